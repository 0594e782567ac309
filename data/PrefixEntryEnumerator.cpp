/*
 * Carries out the out-of-line steps of a pass: building the cursor, decoding the current headword
 * on demand, the decoded match test, and entering and leaving blocks. MoveNext and VisitUtf8 call
 * StartBlock whenever no scanner is held, scan its records, and call EndBlock at the block's end,
 * which either stops the pass or steps to the next block.
 */
#include "data/PrefixEntryEnumerator.h"

#include <algorithm>

#include "data/DictionaryFile.h"
#include "data/DictionaryFormat.h"
#include "platform/ns/Text.h"

namespace uydict {

PrefixEntryEnumerator::Cursor::Cursor(const PrefixEntryEnumerator& sequence)
    : file_(sequence.file_),
      key_(sequence.key_),
      prefixMode_(sequence.prefixMode_),
      wordsOnly_(sequence.wordsOnly_),
      block_(sequence.startBlock_),
      startOffset_(sequence.startOffset_),
      upperKey_(ns::ToUpperInvariant(key_)),
      lastUnit_(key_.size(), u'\0'),
      lastMatch_(key_.size()),
      leadingOnly_(file_->LeadingUnitsDecide()),
      utf8_(file_->DecodesUtf8()) {
  for (std::size_t i = 0; i < key_.size(); ++i) {
    // lastUnit_ starts as zero units, so each remembered match is seeded for a zero unit; the
    // first record's differing units replace both.
    lastMatch_[i] = ns::ToUpperInvariant(lastUnit_[i]) == upperKey_[i] ? 1 : 0;
  }
}

void PrefixEntryEnumerator::Cursor::DecodeCurrent() const {
  file_->Decode(raw_, current_.Word);
  decoded_ = true;
}

bool PrefixEntryEnumerator::Cursor::MatchesDecoded() const {
  const std::u16string& word = Current().Word;
  // Outside prefix mode a record belongs when it sorts at or after the key.
  if (!prefixMode_) return file_->primary_(word, key_) >= 0;
  // A word shorter than the key never matches.
  return word.size() >= key_.size() && file_->primary_(word.substr(0, key_.size()), key_) == 0;
}

bool PrefixEntryEnumerator::Cursor::StartBlock() {
  if (block_ < 0 || block_ >= file_->BlockCount()) return false;
  const std::string_view bytes = file_->ReadBlock(block_, buffer_);
  // Past the block's end the scan finds nothing, as for a block without a match.
  const auto start = std::min(static_cast<std::size_t>(startOffset_), bytes.size());
  // Only the start block's scan begins at startOffset_; every later block is scanned from 0.
  startOffset_ = 0;
  scanner_.emplace(bytes, file_->headwordPath_, block_, start);
  return true;
}

void PrefixEntryEnumerator::Cursor::EndBlock() {
  scanner_.reset();
  // A start block without a match ends the sequence without reading the next block.
  if (prefixMode_ && !matched_) {
    goOn_ = false;
  } else {
    ++block_;
  }
}

}  // namespace uydict
