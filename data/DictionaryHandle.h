#pragma once
// One catalogue entry: a dictionary's metadata record and its data files, opened on first use and
// kept until the owner lets them go. Handles are compared and hashed by the record's Id.

#include <functional>
#include <memory>

#include "data/DictionaryInfo.h"

namespace uydict {

class DictionaryFile;

class DictionaryHandle {
 public:
  DictionaryHandle();
  DictionaryHandle(std::shared_ptr<const DictionaryInfo> info, std::shared_ptr<DictionaryFile> database);

  const std::shared_ptr<const DictionaryInfo>& Info() const { return info_; }
  void SetInfo(std::shared_ptr<const DictionaryInfo> info) { info_ = std::move(info); }
  // The opened files, or null while they are closed.
  const std::shared_ptr<DictionaryFile>& Database() const { return database_; }
  void SetDatabase(std::shared_ptr<DictionaryFile> database) { database_ = std::move(database); }

  // Opens the files on first use and keeps them; null without a record. A failure to open them
  // (FileNotFoundError for a missing file) reaches the caller and the next call tries again.
  std::shared_ptr<DictionaryFile> GetDatabase();

  // Equal when both records have the same Id (two handles without a record are equal too).
  friend bool operator==(const DictionaryHandle& a, const DictionaryHandle& b);

 private:
  std::shared_ptr<const DictionaryInfo> info_;
  std::shared_ptr<DictionaryFile> database_;
};

}  // namespace uydict

template <>
struct std::hash<uydict::DictionaryHandle> {
  std::size_t operator()(const uydict::DictionaryHandle& handle) const noexcept {
    return handle.Info() ? std::hash<uydict::DictionaryInfo>()(*handle.Info()) : 0;
  }
};
