/*
 * Builds and keeps the dictionary catalogue. Construction runs Load: it takes stamp_ from the
 * bundle version and the metadata file names, tries the order file through LoadSavedList, and
 * otherwise scans, turning each metadata file into a record with CreateInfo. It then reorders the
 * scan after any outdated saved order with KeepArrangement, and saves the result at once. Split
 * turns the flat record list into the enabled group and the group of the others, made of shared
 * handles, which the look-up methods search group by group. stamp_ must be set before
 * LoadSavedList compares against it and before SaveList writes it into the file.
 */
#include "data/DictionaryManager.h"

#include <algorithm>
#include <span>
#include <system_error>
#include <utility>

#include "data/DictionaryFormat.h"
#include "data/DictionaryInfoArchive.h"
#include "data/DictionaryInfoKeys.h"
#include "data/DictionaryInfoValues.h"
#include "data/IniFile.h"
#include "data/TextFile.h"
#include "platform/ns/Bundle.h"
#include "platform/ns/Console.h"
#include "platform/ns/Folders.h"
#include "platform/ns/ReplaceFile.h"
#include "platform/ns/Text.h"
#include "script/Error.h"
#include "script/TextUtil.h"

namespace uydict {
namespace {

constexpr std::string_view kCatalogueFolderName = "Catalogue";
constexpr std::string_view kOrderFileName = "order.bin";

constexpr std::string_view kMissingOrderLine =
    "No saved dictionary order; reading the dictionary folder.";
constexpr std::string_view kOrderFileErrorLine = "The saved dictionary order cannot be used: ";
constexpr std::string_view kScanSaveFailureLine = "Saving the dictionary order after a scan failed: ";

void ConsoleLine(const std::string& line) { ns::Console::WriteLine(std::string_view(line)); }

bool HasSource(const DictionaryHandle& h, std::int32_t language) {
  // A handle without Info never matches any language.
  return h.Info() && h.Info()->SourceLanguage() == language;
}

bool HasPair(const DictionaryHandle& h, std::int32_t source, std::int32_t target) {
  return HasSource(h, source) && h.Info()->TargetLanguage() == target;
}

// Group after group, in order within each.
template <typename Predicate>
std::shared_ptr<DictionaryHandle> FindFirst(std::span<const DictionaryGroup> groups, Predicate matches) {
  // Null handles are skipped; the null result when nothing matches lets callers chain tries with
  // if (auto h = ...).
  for (const auto& group : groups) {
    for (const auto& h : group) {
      if (h && matches(*h)) return h;
    }
  }
  return nullptr;
}

bool Contains(const std::array<std::int32_t, 3>& table, std::int32_t language) {
  return std::find(table.begin(), table.end(), language) != table.end();
}

// The dictionary folder is found from the bundle, never from the working directory.
std::filesystem::path DictionaryFolderPath() {
  return ns::Bundle::Main()->Folder() / metadata::kDictionaryFolderName;
}

std::u16string BundleVersion() {
  // A bundle without a version entry gives "", which still compares equal to a saved empty
  // version.
  return ns::Bundle::Main()->InfoEntry(ns::Bundle::kVersionEntry).value_or(std::u16string());
}

// The metadata files of a folder (not its sub-folders), sorted by name so that a scan does not
// depend on the order in which the file system lists them.
std::vector<std::filesystem::path> ListMetadataFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // The error_code forms are used so that every listing failure is thrown as IoError naming the
  // folder.
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) throw IoError("Cannot list " + folder.string() + ": " + ec.message());
  // A failing increment sets ec and can end the loop, so ec is checked once more after it.
  for (const auto end = std::filesystem::directory_iterator(); it != end; it.increment(ec)) {
    if (ec) throw IoError("Cannot list " + folder.string() + ": " + ec.message());
    const auto& path = it->path();
    std::error_code typeError;
    // The suffix test is case sensitive, so "UG_EN.INI" is not listed; a path whose type cannot be
    // read counts as not a regular file and is skipped.
    if (path.filename().string().ends_with(metadata::kFileExtension) &&
        std::filesystem::is_regular_file(path, typeError)) {
      files.push_back(path);
    }
  }
  if (ec) throw IoError("Cannot list " + folder.string() + ": " + ec.message());
  // Sorted by native file name, i.e. by code units, not by a collation: "B.ini" comes before
  // "a.ini". Scan and CurrentStamp both use this order, so their name lists compare equal for the
  // same files.
  std::sort(files.begin(), files.end(),
            [](const auto& a, const auto& b) { return a.filename().native() < b.filename().native(); });
  return files;
}

std::u16string DatabasePathFor(const std::filesystem::path& folder, std::u16string_view id) {
  return PathToText(folder / (ns::Utf16ToUtf8(id) + std::string(dictformat::kHeadwordExtension)));
}

// A value of the metadata file's one section, trimmed; missing and value-less keys give "".
std::u16string Value(const IniFile& ini, std::u16string_view key) {
  const auto value = ini.GetKeyValue(metadata::kSection, key);
  return value ? std::u16string(ns::Trim(*value)) : std::u16string();
}

void SortBySource(std::vector<DictionaryInfo>& list, bool ascending) {
  // Stable, so records with the same source keep the order they arrived in: the scan's file-name
  // order, or the arrangement kept from a saved order.
  std::stable_sort(list.begin(), list.end(), [ascending](const auto& a, const auto& b) {
    return ascending ? a.SourceLanguage() < b.SourceLanguage() : a.SourceLanguage() > b.SourceLanguage();
  });
}

DictionaryGroup Handles(const std::vector<DictionaryInfo>& records) {
  DictionaryGroup group;
  group.reserve(records.size());
  for (const auto& r : records) {
    // Each handle gets its own const copy of the record, so later changes to the list do not reach
    // the handles.
    group.push_back(std::make_shared<DictionaryHandle>(std::make_shared<const DictionaryInfo>(r), nullptr));
  }
  return group;
}

// The scanned records in the order the user left the saved ones in: those still installed (by
// Id) in their saved order, each new one right after the record the scan put before it.
std::vector<DictionaryInfo> KeepArrangement(std::vector<DictionaryInfo> scanned,
                                            const std::vector<DictionaryInfo>& saved) {
  // With nothing saved, the scan order is used as it is.
  if (saved.empty()) return scanned;
  std::vector<std::size_t> order;  // indices into scanned
  std::vector<bool> kept(scanned.size(), false);
  // First pass: the saved records in their order, each matched to the first unclaimed scanned
  // record with its Id. Saved Ids that the scan lacks are dropped, and kept stops one scanned
  // record being taken twice for a duplicate Id.
  for (const auto& record : saved) {
    for (std::size_t j = 0; j < scanned.size(); ++j) {
      if (!kept[j] && scanned[j].Id() == record.Id()) {
        kept[j] = true;
        order.push_back(j);
        break;
      }
    }
  }
  // E.g. scanned A B C D and saved C A: the first pass gives C A. Then A sets next to 2, B goes in
  // at 2 (C A B), C sets next to 1, and D goes in at 1, giving C D A B.
  std::size_t next = 0;  // where a new record goes: after the last scanned record met
  for (std::size_t j = 0; j < scanned.size(); ++j) {
    if (kept[j]) {
      // The position is looked up in order as it stands now, so records inserted earlier are
      // counted.
      next = static_cast<std::size_t>(std::find(order.begin(), order.end(), j) - order.begin()) + 1;
    } else {
      // next++ keeps several new records in a row in their scan order.
      order.insert(order.begin() + static_cast<std::ptrdiff_t>(next++), j);
    }
  }
  std::vector<DictionaryInfo> list;
  list.reserve(order.size());
  // Each index appears exactly once in order, so every scanned record is moved out once.
  for (const std::size_t j : order) list.push_back(std::move(scanned[j]));
  return list;
}

}  // namespace

// --- SwitchSourceClosure ---

bool SwitchSourceClosure::IsReverseOfCurrent(const DictionaryHandle& h) const {
  const auto& current = Manager->Current();
  // Matches a handle from Language to the current source; e.g. with current 1 to 0 and Language 0,
  // a 0 to 1 dictionary matches.
  return current && current->Info() && HasPair(h, Language, current->Info()->SourceLanguage());
}

bool SwitchSourceClosure::HasSource(const DictionaryHandle& h) const {
  // The qualified name reaches the free function in this file, not this member.
  return uydict::HasSource(h, Language);
}

// --- DictionaryManager ---

DictionaryManager::DictionaryManager() { groups_ = Load(false); }

void DictionaryManager::SetCurrent(std::shared_ptr<DictionaryHandle> value) {
  if (!value || value == current_) return;
  current_ = std::move(value);
  // The arguments carry no handles, so a listener reads the new dictionary through Current().
  currentChanged_.Raise(nullptr, DictionaryChangedArgs(nullptr, nullptr));
}

bool DictionaryManager::MoveUp(std::int32_t index) {
  // Index 0 answers false before the range check, even when there is no second group.
  if (index == 0) return false;
  if (groups_.size() < 2 || index < 0 || static_cast<std::size_t>(index) >= groups_[1].size()) {
    throw IndexOutOfRangeError("No entry " + std::to_string(index) + " in the second group");
  }
  auto& group = groups_[1];
  const auto i = static_cast<std::size_t>(index);
  const auto& a = group[i];
  const auto& b = group[i - 1];
  // A handle without Info, or a different source above, refuses the move, so entries move only
  // within a run of one source and the group stays sorted by source.
  if (!a->Info() || !b->Info() || a->Info()->SourceLanguage() != b->Info()->SourceLanguage()) return false;
  std::swap(group[i], group[i - 1]);
  return true;
}

std::shared_ptr<DictionaryHandle> DictionaryManager::SwitchSource(std::int32_t language) const {
  const SwitchSourceClosure closure{this, language};
  if (current_ && closure.HasSource(*current_)) return current_;
  if (groups_.empty()) return current_;
  // Only the first group is searched; SwitchSource never picks a dictionary of the second group.
  const auto first = std::span<const DictionaryGroup>(groups_).first(1);
  // A reverse of the current pair wins over any other dictionary with that source, even one placed
  // earlier.
  if (auto h = FindFirst(first, [&](const DictionaryHandle& x) { return closure.IsReverseOfCurrent(x); })) return h;
  if (auto h = FindFirst(first, [&](const DictionaryHandle& x) { return closure.HasSource(x); })) return h;
  return current_;
}

DictionaryGroup DictionaryManager::SameSourceList(const std::shared_ptr<DictionaryHandle>& handle) const {
  // The handle comes first even when null or without Info, and is then the only entry.
  DictionaryGroup list{handle};
  if (!handle || !handle->Info()) return list;
  const auto source = handle->Info()->SourceLanguage();
  for (const auto& group : groups_) {
    for (const auto& e : group) {
      // Compared by pointer, so the given handle is skipped wherever it stands in the groups.
      if (e != handle && HasSource(*e, source)) list.push_back(e);
    }
  }
  return list;
}

std::shared_ptr<DictionaryHandle> DictionaryManager::GetDefault() const {
  // Both groups are searched, so a matching dictionary of the second group can be the default;
  // Get(0, 0) throws when there are no groups.
  if (auto h = FindFirst(groups_, [](const DictionaryHandle& x) { return HasPair(x, 1, 0); })) return h;
  return Get(0, 0);
}

std::shared_ptr<DictionaryHandle> DictionaryManager::FindById(std::u16string_view id) const {
  return FindFirst(groups_, [id](const DictionaryHandle& x) { return x.Info() && x.Info()->Id() == id; });
}

std::shared_ptr<DictionaryHandle> DictionaryManager::FindSingleLanguage(std::int32_t language) const {
  return FindFirst(groups_, [language](const DictionaryHandle& x) { return HasPair(x, language, language); });
}

std::pair<std::int32_t, std::int32_t> DictionaryManager::IndexOf(const DictionaryHandle& handle) const {
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    const auto& group = groups_[g];
    for (std::size_t p = 0; p < group.size(); ++p) {
      // Compared by value through operator==, not by pointer as in SameSourceList.
      if (group[p] && *group[p] == handle) return {static_cast<std::int32_t>(g), static_cast<std::int32_t>(p)};
    }
  }
  return {-1, -1};
}

std::shared_ptr<DictionaryHandle> DictionaryManager::Get(std::int32_t group, std::int32_t position) const {
  // Each index is checked for being negative before it is cast to size_t, so -1 throws instead of
  // wrapping round.
  if (group < 0 || static_cast<std::size_t>(group) >= groups_.size() || position < 0 ||
      static_cast<std::size_t>(position) >= groups_[static_cast<std::size_t>(group)].size()) {
    throw IndexOutOfRangeError("No dictionary at group " + std::to_string(group) + ", position " +
                               std::to_string(position));
  }
  return groups_[static_cast<std::size_t>(group)][static_cast<std::size_t>(position)];
}

std::pair<std::vector<DictEntry>, PrefixEntryEnumerator> DictionaryManager::Lookup(
    std::u16string_view word) const {
  if (!current_) throw Error("no current dictionary to look a word up in");
  return current_->GetDatabase()->FindPrefix(word);
}

std::shared_ptr<DictionaryHandle> DictionaryManager::SingleLanguage2() {
  // Looked up on first use; a null result is not kept, so the search runs again on each call until
  // one is found.
  if (!singleLanguage2_) singleLanguage2_ = FindSingleLanguage(2);
  return singleLanguage2_;
}

void DictionaryManager::SetSingleLanguage2(std::shared_ptr<DictionaryHandle> value) {
  // Null, or the current dictionary, is ignored and the kept handle stays.
  if (value && value != current_) singleLanguage2_ = std::move(value);
}

void DictionaryManager::SaveOrder() {
  std::vector<DictionaryInfo> list;
  for (const auto& group : groups_) {
    for (const auto& h : group) {
      // The enabled group comes first, then the others; handles without Info are left out.
      if (h && h->Info()) list.push_back(*h->Info());
    }
  }
  SaveList(list);
}

std::filesystem::path DictionaryManager::GetDictionaryFolder() {
  const auto folder = DictionaryFolderPath();
  std::error_code ec;
  // An error while reading the path's type counts as a missing folder.
  if (!std::filesystem::is_directory(folder, ec)) {
    throw FileNotFoundError("The dictionary folder is missing: " + folder.string());
  }
  return std::filesystem::absolute(folder, ec);
}

std::filesystem::path DictionaryManager::GetDataFolder() { return ns::Folders::Current()->Library() / kCatalogueFolderName; }

std::filesystem::path DictionaryManager::GetOrderFilePath() { return GetDataFolder() / kOrderFileName; }

DictionaryGroups DictionaryManager::Split(const std::vector<DictionaryInfo>& list) {
  std::vector<DictionaryInfo> enabled;
  std::vector<DictionaryInfo> others;
  for (const auto& r : list) {
    // Every disabled record goes to the second group, even several for one language pair.
    if (!r.Enabled()) {
      others.push_back(r);
      continue;
    }
    // Of several enabled records for one pair, the first in list order wins; the later ones are
    // dropped, not moved to the second group.
    const bool pairTaken = std::any_of(enabled.begin(), enabled.end(), [&](const auto& e) {
      return e.SourceLanguage() == r.SourceLanguage() && e.TargetLanguage() == r.TargetLanguage();
    });
    if (!pairTaken) enabled.push_back(r);
  }
  SortBySource(enabled, true);
  SortBySource(others, true);
  // With no enabled record there are no groups at all, even if disabled ones exist, and
  // HasDictionaries then answers false.
  if (enabled.empty()) return {};
  DictionaryGroups groups{Handles(enabled)};
  if (!others.empty()) groups.push_back(Handles(others));
  return groups;
}

DictionaryInfo DictionaryManager::CreateInfo(const std::filesystem::path& path) {
  DictionaryInfo record;
  IniFile ini;
  ini.Load(path, false);
  const std::u16string id = Value(ini, metadata::kId);
  const std::u16string name = Value(ini, metadata::kName);
  const std::u16string description = Value(ini, metadata::kDescription);
  // Codes are lower-cased first, so "UG" and "ug" read alike.
  const std::u16string source = metadata::ToLowerRoot(Value(ini, metadata::kSourceLanguage));
  const std::u16string target = metadata::ToLowerRoot(Value(ini, metadata::kTargetLanguage));
  // The Boolean and the numbers are parsed before the required-value check, so an empty Enabled,
  // Entries or Year throws FormatError rather than MissingValueError.
  const bool enabled = metadata::ParseBool(Value(ini, metadata::kEnabled));
  const std::u16string number = Value(ini, metadata::kVersion);
  const std::u16string note = Value(ini, metadata::kNote);
  const std::int32_t first = metadata::ParseInt32(Value(ini, metadata::kEntries));
  const std::int32_t second = metadata::ParseInt32(Value(ini, metadata::kYear));
  if (id.empty() || name.empty() || description.empty() || source.empty() || target.empty() ||
      number.empty()) {
    throw MissingValueError("A dictionary metadata file lacks a required value: " + path.string());
  }
  // The Id names the data files, so it must not lead out of the dictionary folder.
  if (!metadata::IsSafeId(id)) {
    throw FormatError("Dictionary Id \"" + ns::Utf16ToUtf8(id) + "\" is not a plain file name: " +
                      path.string());
  }
  record.SetExtraFlag(true);
  record.SetDescription(description);
  record.SetName(name);
  record.SetEnabled(enabled);
  record.SetId(id);
  record.SetSourceLanguage(TextUtil::ParseLanguageCode(source));
  record.SetTargetLanguage(TextUtil::ParseLanguageCode(target));
  // The folder is looked up again for each record, and this throws FileNotFoundError if it has
  // gone.
  record.SetDatabasePath(DatabasePathFor(GetDictionaryFolder(), id));
  record.SetFirstNumber(first);
  record.SetNumberText(number);
  record.SetSecondNumber(second);
  record.SetNote(note);
  return record;
}

DictionaryGroups DictionaryManager::Load(bool ignoreSaved) {
  // The stamp is taken before the saved list is read, because LoadSavedList compares the saved
  // order against it.
  stamp_ = CurrentStamp();
  std::optional<std::vector<DictionaryInfo>> list;
  if (!ignoreSaved) list = LoadSavedList();
  if (!list || list->empty()) {
    // std::exchange hands any outdated arrangement to this scan only and leaves the member empty
    // for later reloads.
    list = KeepArrangement(Scan(), std::exchange(earlierArrangement_, {}));
    try {
      // A catalogue whose order cannot be saved is still built; the failure only goes to the
      // console.
      SaveList(*list);
    } catch (const std::exception& e) {
      ConsoleLine(std::string(kScanSaveFailureLine) + e.what());
    }
  }
  return Split(*list);
}

std::vector<DictionaryInfo> DictionaryManager::Scan() {
  const auto folder = GetDictionaryFolder();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    throw FileNotFoundError("The dictionary folder vanished during the scan: " + folder.string());
  }
  std::vector<DictionaryInfo> list;
  const auto files = ListMetadataFiles(folder);
  // Every metadata file is named in the stamp, including those whose languages the scan rejects
  // below, so they do not force a rescan at the next start.
  stamp_.metadataFiles.clear();
  for (const auto& file : files) {
    stamp_.metadataFiles.push_back(PathToText(file.filename()));
    // A bad metadata file throws out of Scan and out of Load, so no partial catalogue is built.
    DictionaryInfo record = CreateInfo(file);
    if (Contains(AllowedSources, record.SourceLanguage()) && Contains(AllowedTargets, record.TargetLanguage())) {
      list.push_back(std::move(record));
    }
  }
  // Descending here fixes the order that KeepArrangement and the order file see; Split later sorts
  // each group ascending, stably, so within one source the file-name order remains.
  SortBySource(list, false);
  return list;
}

DictionaryManager::Stamp DictionaryManager::CurrentStamp() {
  Stamp stamp{BundleVersion(), {}};
  const auto folder = DictionaryFolderPath();
  std::error_code ec;
  // A missing folder gives an empty name list here, not an error; only Scan reports it.
  if (std::filesystem::is_directory(folder, ec)) {
    for (const auto& file : ListMetadataFiles(folder)) stamp.metadataFiles.push_back(PathToText(file.filename()));
  }
  return stamp;
}

std::optional<std::vector<DictionaryInfo>> DictionaryManager::LoadSavedList() {
  const auto path = GetOrderFilePath();
  std::error_code ec;
  // An error while checking counts as no file.
  if (!std::filesystem::exists(path, ec)) {
    ConsoleLine(std::string(kMissingOrderLine));
    return std::nullopt;
  }
  std::optional<SavedOrder> order;
  try {
    order = DictionaryInfoArchive::Decode(ReadFileBytes(path));
  } catch (const Error& e) {
    ConsoleLine(std::string(kOrderFileErrorLine) + e.what());
    return std::nullopt;
  }
  // Bytes of another kind lead to a scan without any console line.
  if (!order) return std::nullopt;
  // A saved order that no longer describes the installed dictionaries is not used as it stands,
  // but the scan that follows keeps its arrangement of those still installed.
  if (order->bundleVersion != stamp_.bundleVersion || order->metadataFiles != stamp_.metadataFiles) {
    earlierArrangement_ = std::move(order->records);
    return std::nullopt;
  }
  // The data paths follow the dictionary folder where it is now, not where it was when saved.
  const auto folder = DictionaryFolderPath();
  for (auto& record : order->records) record.SetDatabasePath(DatabasePathFor(folder, record.Id()));
  // Written again at once in the present format, which the next start reads.
  if (order->earlierFormat) SaveList(order->records);
  return std::move(order->records);
}

bool DictionaryManager::SaveList(const std::vector<DictionaryInfo>& list) {
  try {
    const auto path = GetOrderFilePath();
    // Part of the user's backups; on the first save there is no file yet and the answer is false.
    ns::Folders::Current()->SetExcludedFromBackup(path, false);
    // The backup flag is set even for an empty list, but an empty list writes nothing and leaves
    // any older file in place.
    if (list.empty()) return false;
    ns::CreateFolders(path.parent_path());
    // The catalogue folder is created on demand, and the whole file is written anew with the stamp
    // the catalogue was built from.
    ns::ReplaceFile(path, DictionaryInfoArchive::Encode(SavedOrder{stamp_.bundleVersion, stamp_.metadataFiles, list}));
    return true;
  } catch (const std::exception& e) {
    ConsoleLine(std::string(kOrderFileErrorLine) + e.what());
    return false;
  }
}

}  // namespace uydict
