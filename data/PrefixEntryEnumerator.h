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
#include <vector>

#include "data/BlockRecordScanner.h"
#include "data/DictEntry.h"
#include "data/DictionaryFormat.h"
#include "data/EntryIterator.h"
#include "platform/ns/Text.h"

namespace uydict {

class DictionaryFile;

class PrefixEntryEnumerator {
 public:
  class Cursor {
   public:
    // A new pass of sequence.
    explicit Cursor(const PrefixEntryEnumerator& sequence);
    // The next item; false when the sequence has ended. Throws the file's errors. Inline, with
    // the leading-units test, because suggestions run it over a large part of a dictionary.
    bool MoveNext() {
      while (goOn_) {
        if (!scanner_ && !StartBlock()) return false;
        BlockRecord record;
        while (scanner_->Next(record)) {
          if (Matches(record.Word)) {
            raw_ = record.Word;
            decoded_ = false;
            matched_ = true;
            current_.DefinitionOffset = wordsOnly_ ? -1 : record.DefinitionOffset;
            current_.DefinitionLength = wordsOnly_ ? -1 : record.DefinitionLength;
            return true;
          }
          // Past the run: the first record after it ends the sequence.
          if (prefixMode_ && matched_) return goOn_ = false;
        }
        EndBlock();
      }
      return false;
    }
    // Hands the UTF-8 bytes of the current item and of every item after it, in order, to
    // visit(std::string_view word, std::size_t readable), reading blocks as MoveNext would; then
    // the pass has ended. readable is how many bytes from the word's first one may be read (the
    // rest of its block, at least the word). For files whose texts are plain UTF-8 (HasUtf8): the
    // scan with nothing between the records and the caller, which is what suggestions spend
    // their time in. An error ends the pass.
    template <typename Visit>
    void VisitUtf8(Visit&& visit) {
      visit(raw_, static_cast<std::size_t>(scanner_->End() - raw_.data()));
      while (goOn_) {
        // A copy of the scanner, so that its position stays in a register across the visits.
        BlockRecordScanner scanner = *scanner_;
        const char* const blockEnd = scanner.End();
        BlockRecord record;
        while (scanner.Next(record)) {
          if (Matches(record.Word)) {
            visit(record.Word, static_cast<std::size_t>(blockEnd - record.Word.data()));
          } else if (prefixMode_) {
            goOn_ = false;  // past the run: a match was seen, or this would not be running
            return;
          }
        }
        EndBlock();
        if (goOn_ && !StartBlock()) return;
      }
    }
    // The item, its headword decoded on first request.
    const DictEntry& Current() const {
      if (!decoded_) DecodeCurrent();
      return current_;
    }
    // The item's headword as the file holds it, when the file's texts are plain UTF-8 (see
    // DictionaryFile::DecodesUtf8); valid until the next advance.
    bool HasUtf8() const { return utf8_; }
    std::string_view CurrentUtf8() const { return raw_; }

   private:
    // Reads the current block; false when there is none (before the first or past the last).
    bool StartBlock();
    // Leaves the current block: the sequence ends there when the start block held no match.
    void EndBlock();
    void DecodeCurrent() const;
    // Whether the record whose headword is word belongs to the sequence; word becomes the current
    // item's headword when the test has to decode it.
    bool Matches(std::string_view word) {
      if (prefixMode_ && leadingOnly_) {
        // The default order's own test on the leading units alone, so that records the scan only
        // passes over are not decoded. Along a run the leading units repeat: their upper case is
        // remembered.
        const auto* p = reinterpret_cast<const unsigned char*>(word.data());
        const auto* const end = p + word.size();
        std::size_t i = 0;
        for (; i < upperKey_.size() && p < end; ++i) {
          char16_t unit = 0;
          if (!dictformat::DecodeShortSequence(p, end, unit)) break;
          if (unit != lastUnit_[i]) {
            lastUnit_[i] = unit;
            lastMatch_[i] = ns::ToUpperInvariant(unit) == upperKey_[i] ? 1 : 0;
          }
          if (!lastMatch_[i]) return false;
        }
        if (i == upperKey_.size()) return true;
        if (p == end) return false;  // shorter than the key
      }
      raw_ = word;
      decoded_ = false;
      return MatchesDecoded();
    }
    bool MatchesDecoded() const;

    std::shared_ptr<const DictionaryFile> file_;
    std::u16string key_;
    bool prefixMode_;
    bool wordsOnly_;
    std::int32_t block_;
    // Where the scan of the start block begins; 0 once it has begun.
    std::int32_t startOffset_;
    // The current block when it has to be copied out of the file; one buffer for the pass.
    std::string buffer_;
    std::optional<BlockRecordScanner> scanner_;
    std::u16string upperKey_;
    std::u16string lastUnit_;
    std::vector<unsigned char> lastMatch_;
    // The file orders by the default primary comparison, whose prefix test looks at the leading
    // units alone, and decodes UTF-8 with the default decoder.
    bool leadingOnly_;
    bool utf8_;
    bool matched_ = false;
    bool goOn_ = true;
    std::string_view raw_;
    mutable DictEntry current_;
    mutable bool decoded_ = false;
  };

  using iterator = EntryIterator<Cursor>;

  // startOffset: the block offset of a record of the start block before which no record belongs
  // to the sequence; its scan begins there (FindPrefix knows where Find stopped).
  PrefixEntryEnumerator(std::shared_ptr<const DictionaryFile> file, std::int32_t startBlock,
                        std::u16string key, bool prefixMode, bool wordsOnly,
                        std::int32_t startOffset = 0)
      : file_(std::move(file)),
        startBlock_(startBlock),
        key_(std::move(key)),
        prefixMode_(prefixMode),
        wordsOnly_(wordsOnly),
        startOffset_(startOffset) {}

  iterator begin() const { return iterator(std::make_unique<Cursor>(*this)); }
  std::default_sentinel_t end() const { return {}; }

  std::int32_t StartBlock() const { return startBlock_; }

 private:
  std::shared_ptr<const DictionaryFile> file_;
  std::int32_t startBlock_;
  std::u16string key_;
  bool prefixMode_;
  bool wordsOnly_;
  std::int32_t startOffset_;
};

}  // namespace uydict
