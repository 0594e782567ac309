#pragma once
// One block of the headword file as the block cache keeps it. Entries are equal when their block
// numbers are, whatever their bytes, so an entry with a block number and no bytes is a lookup key.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace uydict {

struct BlockCacheEntry {
  std::int32_t BlockIndex = 0;
  // The block's bytes exactly as they lie in the file; shared with the enumerations that scan them.
  std::shared_ptr<const std::string> Data;

  BlockCacheEntry() = default;
  explicit BlockCacheEntry(std::int32_t blockIndex) : BlockIndex(blockIndex) {}
  BlockCacheEntry(std::int32_t blockIndex, std::shared_ptr<const std::string> data)
      : BlockIndex(blockIndex), Data(std::move(data)) {}

  friend bool operator==(const BlockCacheEntry& a, const BlockCacheEntry& b) {
    return a.BlockIndex == b.BlockIndex;
  }
};

}  // namespace uydict
