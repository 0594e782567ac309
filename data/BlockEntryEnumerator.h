#pragma once
// The records of one headword block in file order, read lazily: the block is fetched (through the
// block cache when the dictionary caches blocks) at the first advance, not when the sequence is
// made. Each entry's Position is its record's offset inside the block. Every begin() starts a new
// pass from the first record; the sequence keeps its DictionaryFile alive.

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "data/BlockCacheEntry.h"
#include "data/BlockRecordScanner.h"
#include "data/DictEntry.h"
#include "data/EntryIterator.h"

namespace uydict {

class DictionaryFile;

class BlockEntryEnumerator {
 public:
  class Cursor {
   public:
    Cursor(std::shared_ptr<const DictionaryFile> file, std::int32_t block)
        : file_(std::move(file)), block_(block) {}
    // The next record; false after the last. Throws IndexOutOfRangeError for a block outside the
    // dictionary and the file's errors when the block cannot be read.
    bool MoveNext();
    const DictEntry& Current() const { return current_; }

   private:
    std::shared_ptr<const DictionaryFile> file_;
    std::int32_t block_;
    BlockCacheEntry bytes_;
    std::optional<BlockRecordScanner> scanner_;
    DictEntry current_;
  };

  using iterator = EntryIterator<Cursor>;

  BlockEntryEnumerator(std::shared_ptr<const DictionaryFile> file, std::int32_t block)
      : file_(std::move(file)), block_(block) {}

  iterator begin() const { return iterator(std::make_unique<Cursor>(file_, block_)); }
  std::default_sentinel_t end() const { return {}; }

 private:
  std::shared_ptr<const DictionaryFile> file_;
  std::int32_t block_;
};

}  // namespace uydict
