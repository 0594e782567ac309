/*
 * Keeps a dictionary record with its opened files, opening them lazily from the record's
 * DatabasePath; equality follows the records' Id.
 */
#include "data/DictionaryHandle.h"

#include "data/DictionaryFile.h"

namespace uydict {

DictionaryHandle::DictionaryHandle() : info_(std::make_shared<DictionaryInfo>()) {}

DictionaryHandle::DictionaryHandle(std::shared_ptr<const DictionaryInfo> info,
                                   std::shared_ptr<DictionaryFile> database)
    : info_(std::move(info)), database_(std::move(database)) {}

// A failed Create throws before database_ is set, so it stays null and the next call tries again.
std::shared_ptr<DictionaryFile> DictionaryHandle::GetDatabase() {
  if (database_) return database_;
  if (!info_) return nullptr;
  database_ = DictionaryFile::Create(info_->DatabasePath());
  return database_;
}

bool operator==(const DictionaryHandle& a, const DictionaryHandle& b) {
  if (!a.info_ || !b.info_) return a.info_ == b.info_;
  return *a.info_ == *b.info_;
}

}  // namespace uydict
