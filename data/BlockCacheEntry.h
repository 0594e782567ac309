#pragma once
// One block of the headword file as the block cache keeps it. Entries are equal when their block
// numbers are, whatever their bytes, so an entry with a block number and no bytes is a lookup key.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace uydict {

struct BlockCacheEntry {
  std::int32_t BlockIndex = 0;
  // The block's bytes exactly as they lie in the file: where they lie in the mapped file (the
  // pointer keeps the mapping), or a copy of them. Shared with the enumerations that scan them.
  std::shared_ptr<const char> Data;
  std::size_t Size = 0;

  BlockCacheEntry() = default;
  explicit BlockCacheEntry(std::int32_t blockIndex) : BlockIndex(blockIndex) {}
  BlockCacheEntry(std::int32_t blockIndex, std::shared_ptr<const char> data, std::size_t size)
      : BlockIndex(blockIndex), Data(std::move(data)), Size(size) {}

  std::string_view Bytes() const { return {Data.get(), Size}; }

  friend bool operator==(const BlockCacheEntry& a, const BlockCacheEntry& b) {
    return a.BlockIndex == b.BlockIndex;
  }
};

}  // namespace uydict
