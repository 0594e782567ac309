#include "data/PrefixEntryEnumerator.h"

#include "data/DictionaryFile.h"

namespace uydict {

PrefixEntryEnumerator::Cursor::Cursor(std::shared_ptr<const DictionaryFile> file,
                                      std::int32_t startBlock, std::u16string key,
                                      bool prefixMode, bool wordsOnly)
    : file_(std::move(file)),
      key_(std::move(key)),
      prefixMode_(prefixMode),
      wordsOnly_(wordsOnly),
      block_(startBlock) {}

bool PrefixEntryEnumerator::Cursor::Matches(std::u16string_view word) const {
  if (prefixMode_) {
    return word.size() >= key_.size() && file_->primary_(word.substr(0, key_.size()), key_) == 0;
  }
  return file_->primary_(word, key_) >= 0;
}

bool PrefixEntryEnumerator::Cursor::MoveNext() {
  while (goOn_) {
    if (!scanner_) {
      if (block_ < 0 || block_ >= file_->BlockCount()) return false;
      bytes_ = file_->ReadBlock(block_);
      scanner_.emplace(*bytes_);
    }
    BlockRecord record;
    while (scanner_->Next(record)) {
      file_->Decode(record.Word, current_.Word);
      if (Matches(current_.Word)) {
        matched_ = true;
        current_.DefinitionOffset = wordsOnly_ ? -1 : record.DefinitionOffset;
        current_.DefinitionLength = wordsOnly_ ? -1 : record.DefinitionLength;
        return true;
      }
      // Past the run: the first record after it ends the sequence.
      if (prefixMode_ && matched_) return goOn_ = false;
    }
    scanner_.reset();
    bytes_.reset();
    // A start block without a match ends the sequence without reading the next block.
    if (prefixMode_ && !matched_) return goOn_ = false;
    ++block_;
  }
  return false;
}

}  // namespace uydict
