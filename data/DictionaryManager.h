#pragma once
// The one catalogue of installed dictionaries. It is built at construction, from the saved order
// file when that is readable and still describes the installed dictionaries, otherwise from the
// metadata files of the dictionary folder. The enabled dictionaries (one per language pair) form
// the first group, the others the second; the current dictionary is one of them.
//
// The saved order lives in its own folder inside the user's Library folder, which the catalogue
// creates. Beside the records it keeps the bundle's version and the sorted names of the metadata
// files the catalogue was built from: when either has changed since, the folder is scanned again,
// so an update that adds or removes dictionaries is seen; the user's arrangement of the
// dictionaries still installed is kept, and the new ones go where the scan puts them.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/DictionaryFile.h"
#include "data/DictionaryHandle.h"
#include "data/DictionaryInfo.h"
#include "platform/ns/Event.h"

namespace uydict {

using DictionaryGroup = std::vector<std::shared_ptr<DictionaryHandle>>;
using DictionaryGroups = std::vector<DictionaryGroup>;

class DictionaryChangedArgs {
 public:
  DictionaryChangedArgs(std::shared_ptr<DictionaryHandle> first, std::shared_ptr<DictionaryHandle> second)
      : first_(std::move(first)), second_(std::move(second)) {}
  const std::shared_ptr<DictionaryHandle>& First() const { return first_; }
  const std::shared_ptr<DictionaryHandle>& Second() const { return second_; }

 private:
  std::shared_ptr<DictionaryHandle> first_;
  std::shared_ptr<DictionaryHandle> second_;
};

// Raised with a null sender.
using DictionaryChangedEvent = ns::Event<const void*, const DictionaryChangedArgs&>;

class DictionaryManager;

// The state of one SwitchSource call and its two tests.
struct SwitchSourceClosure {
  const DictionaryManager* Manager;
  std::int32_t Language;
  bool IsReverseOfCurrent(const DictionaryHandle& h) const;
  bool HasSource(const DictionaryHandle& h) const;
};

class DictionaryManager {
 public:
  DictionaryManager();
  virtual ~DictionaryManager() = default;
  DictionaryManager(const DictionaryManager&) = delete;
  DictionaryManager& operator=(const DictionaryManager&) = delete;

  // The source and target languages a scan admits.
  static constexpr std::array<std::int32_t, 3> AllowedSources{1, 2, 0};
  static constexpr std::array<std::int32_t, 3> AllowedTargets{1, 2, 0};

  const std::shared_ptr<DictionaryHandle>& Current() const { return current_; }
  // Null, or the handle already current, changes nothing; otherwise CurrentChanged is raised once,
  // on the calling thread, before the setter returns.
  void SetCurrent(std::shared_ptr<DictionaryHandle> value);
  DictionaryChangedEvent& CurrentChanged() { return currentChanged_; }

  DictionaryGroups& Groups() { return groups_; }
  const DictionaryGroups& Groups() const { return groups_; }
  void SetGroups(DictionaryGroups groups) { groups_ = std::move(groups); }

  // Moves entry index of the second group one place up when the entry above has the same source
  // language. A position outside the second group throws IndexOutOfRangeError.
  bool MoveUp(std::int32_t index);
  // The dictionary to use for a keyword of that language: Current when its source is the language,
  // else the first of the first group that reverses the current pair, else the first of the first
  // group with that source, else Current. Current itself is not changed.
  std::shared_ptr<DictionaryHandle> SwitchSource(std::int32_t language) const;
  // The handle first, then every other handle of both groups with its source language.
  DictionaryGroup SameSourceList(const std::shared_ptr<DictionaryHandle>& handle) const;
  DictionaryGroup SameSourceListOfCurrent() const { return SameSourceList(current_); }
  // The first dictionary from language 1 to language 0, else the first of the first group
  // (IndexOutOfRangeError when there is none).
  std::shared_ptr<DictionaryHandle> GetDefault() const;
  std::shared_ptr<DictionaryHandle> FindById(std::u16string_view id) const;
  std::shared_ptr<DictionaryHandle> FindSingleLanguage(std::int32_t language) const;
  // (group, position) of the first entry equal to the handle (same Id), or (-1, -1).
  std::pair<std::int32_t, std::int32_t> IndexOf(const DictionaryHandle& handle) const;
  std::shared_ptr<DictionaryHandle> Get(std::int32_t group, std::int32_t position) const;
  bool HasDictionaries() const { return !groups_.empty() && !groups_[0].empty(); }
  std::int32_t GroupCount() const { return static_cast<std::int32_t>(groups_.size()); }

  // The prefix look-up of the current dictionary (DictionaryFile::FindPrefix); Error without one.
  std::pair<std::vector<DictEntry>, PrefixEntryEnumerator> Lookup(std::u16string_view word) const;

  // The Chinese single-language dictionary, looked up once and kept.
  std::shared_ptr<DictionaryHandle> SingleLanguage2();
  void SetSingleLanguage2(std::shared_ptr<DictionaryHandle> value);

  // Writes the records of both groups, in their present order, to the order file.
  void SaveOrder();
  // Rebuilds the groups from a scan of the folder, ignoring the saved order.
  void Reload() { groups_ = Load(true); }

  // The bundle's dictionary folder; FileNotFoundError when it does not exist.
  static std::filesystem::path GetDictionaryFolder();
  // The catalogue's own folder inside the user's Library folder, and its order file.
  static std::filesystem::path GetDataFolder();
  static std::filesystem::path GetOrderFilePath();

  // The groups that a list of records makes: enabled records, one per language pair, then the
  // others, each sorted by source language ascending (stably); no groups without an enabled one.
  static DictionaryGroups Split(const std::vector<DictionaryInfo>& list);
  // One record from a metadata file; throws MissingValueError, FormatError or Error for bad values.
  static DictionaryInfo CreateInfo(const std::filesystem::path& path);

 protected:
  DictionaryGroups Load(bool ignoreSaved);
  // The saved records with their data paths derived again, or absent when there is none usable.
  virtual std::optional<std::vector<DictionaryInfo>> LoadSavedList();
  bool SaveList(const std::vector<DictionaryInfo>& list);

 private:
  // What the catalogue was built from: the bundle's version and its metadata file names.
  struct Stamp {
    std::u16string bundleVersion;
    std::vector<std::u16string> metadataFiles;
  };
  static Stamp CurrentStamp();
  std::vector<DictionaryInfo> Scan();

  std::shared_ptr<DictionaryHandle> current_;
  std::shared_ptr<DictionaryHandle> singleLanguage2_;
  DictionaryGroups groups_;
  DictionaryChangedEvent currentChanged_;
  Stamp stamp_;
  // The records of a saved order made for another set of dictionaries, for the next scan.
  std::vector<DictionaryInfo> earlierArrangement_;
};

}  // namespace uydict
