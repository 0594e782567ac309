/*
 * Throws the error for a record whose terminator lies too close to its block's end, naming file,
 * block and the record's offset.
 */
#include "data/BlockRecordScanner.h"

#include "script/Error.h"

namespace uydict {

void BlockRecordScanner::ThrowCutOff() const {
  throw FormatError(file_->filename().string() + ": block " + std::to_string(blockNumber_) +
                    ": headword record at block offset " + std::to_string(pos_) +
                    " is cut off by the end of its block");
}

}  // namespace uydict
