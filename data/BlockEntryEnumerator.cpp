/*
 * Advances a block cursor, decoding one record per call into the entry it reuses.
 */
#include "data/BlockEntryEnumerator.h"

#include "data/DictionaryFile.h"

namespace uydict {

bool BlockEntryEnumerator::Cursor::MoveNext() {
  if (!scanner_) {
    // Kept in bytes_ so the scanner's view of the block stays valid while the cursor lives.
    bytes_ = file_->CachedBlock(block_);
    scanner_.emplace(bytes_.Bytes(), file_->headwordPath_, block_);
  }
  BlockRecord record;
  if (!scanner_->Next(record)) return false;
  file_->Decode(record.Word, current_.Word);
  current_.Position = record.Start;
  current_.DefinitionOffset = record.DefinitionOffset;
  current_.DefinitionLength = record.DefinitionLength;
  return true;
}

}  // namespace uydict
