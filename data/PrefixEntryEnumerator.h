#pragma once
// From a start block on, the headwords that begin with a key ignoring case, read lazily block by
// block straight from the file (never through the block cache, so that a long run cannot flush
// the blocks Find keeps). In prefix mode the sequence is the run of consecutive matches that
// begins in the start block: it follows the run across block boundaries and ends at the first
// record after it, at the end of the start block when that holds no match (the next block is not
// read), or at the end of the file. The prefix test is the file's primary comparison (ordinal,
// ignoring case) on the headword's leading code units, so the run is exactly a run of the file's
// order. Without prefix mode it yields every record from the start block on that sorts at or after
// the key.
//
// Items are DictEntry values with Position -1. With wordsOnly an item is the headword text alone:
// Word, with -1 in all three numbers, as in a request for the word.
//
// Every begin() starts a new pass from the start block; the sequence and its passes keep their
// DictionaryFile alive. Read errors reach the caller at the advance (begin() or ++) that needed the
// read, and end that pass.

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/BlockRecordScanner.h"
#include "data/DictEntry.h"
#include "data/EntryIterator.h"

namespace uydict {

class DictionaryFile;

class PrefixEntryEnumerator {
 public:
  class Cursor {
   public:
    Cursor(std::shared_ptr<const DictionaryFile> file, std::int32_t startBlock,
           std::u16string key, bool prefixMode, bool wordsOnly);
    // The next item; false when the sequence has ended. Throws the file's errors.
    bool MoveNext();
    const DictEntry& Current() const { return current_; }

   private:
    bool Matches(std::u16string_view word) const;

    std::shared_ptr<const DictionaryFile> file_;
    std::u16string key_;
    bool prefixMode_;
    bool wordsOnly_;
    std::int32_t block_;
    std::shared_ptr<const std::string> bytes_;
    std::optional<BlockRecordScanner> scanner_;
    bool matched_ = false;
    bool goOn_ = true;
    DictEntry current_;
  };

  using iterator = EntryIterator<Cursor>;

  PrefixEntryEnumerator(std::shared_ptr<const DictionaryFile> file, std::int32_t startBlock,
                        std::u16string key, bool prefixMode, bool wordsOnly)
      : file_(std::move(file)),
        startBlock_(startBlock),
        key_(std::move(key)),
        prefixMode_(prefixMode),
        wordsOnly_(wordsOnly) {}

  iterator begin() const {
    return iterator(std::make_unique<Cursor>(file_, startBlock_, key_, prefixMode_, wordsOnly_));
  }
  std::default_sentinel_t end() const { return {}; }

  std::int32_t StartBlock() const { return startBlock_; }

 private:
  std::shared_ptr<const DictionaryFile> file_;
  std::int32_t startBlock_;
  std::u16string key_;
  bool prefixMode_;
  bool wordsOnly_;
};

}  // namespace uydict
