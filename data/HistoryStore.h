#pragma once
// The history of looked-up words: at most 50 entries, newest first, no keyword twice. Kept in
// memory and in a tab-separated file in the Library folder, read at construction and written by
// Save. Every access to the list, the store's own and its callers', holds SyncRoot.

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace uydict {

// [0] keyword, [1] dictionary Id, [2] date text: the shape of a favourite too.
using HistoryEntry = std::array<std::u16string, 3>;
using HistoryList = std::vector<HistoryEntry>;

class HistoryStore {
 public:
  static constexpr std::int32_t kCapacity = 50;

  // Loads the history file; a missing, unreadable or over-long file gives an empty history.
  HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  // The live list (not a copy). Clear installs a new one, so a caller that kept this one must ask
  // again; hold SyncRoot while using it.
  std::shared_ptr<HistoryList> Entries() const;
  // Adds the word at the front unless its keyword is there already. Tabs and line breaks in the
  // keyword and the Id become blanks first, since they would break the file's lines.
  void Add(std::u16string_view keyword, std::u16string_view dictionaryId);
  // Writes the whole history, replacing the file; a failure is ignored.
  void Save();
  void Clear();

  bool Modified() const { return modified_; }
  void SetModified(bool value) { modified_ = value; }
  std::int32_t Capacity() const { return kCapacity; }
  std::recursive_mutex& SyncRoot() const { return syncRoot_; }

  static std::filesystem::path FilePath();

 private:
  void Load();

  mutable std::recursive_mutex syncRoot_;
  std::shared_ptr<HistoryList> entries_;
  std::atomic<bool> modified_{false};
};

}  // namespace uydict
