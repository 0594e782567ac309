/*
 * Tests the dictionary catalogue: building it from metadata files in the bundle's Dictionaries
 * folder, saving and reusing the order file, and the operations on its groups. The Catalogue
 * fixture gives each test a temporary folder and a service scope, writes INI-style metadata files
 * from Meta values, reads back the saved order and counts console lines. A manager scans the
 * metadata unless the saved order is readable and matches the bundle version and the set of
 * metadata file names, in which case it takes the records from that order. CatalogueOperations
 * skips the files and feeds records through Split and SetGroups to test moving, switching source,
 * lookups and the Current event.
 */
#include "data/DictionaryManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "data/DictionaryInfoArchive.h"
#include "data/TextFile.h"
#include "platform/ns/ServiceScope.h"
#include "platform/ns/Text.h"
#include "script/Error.h"
#include "tests/support/TempDir.h"

namespace uydict {
namespace {

namespace fs = std::filesystem;

// A metadata file's values; an absent one leaves its line out.
struct Meta {
  // The defaults give a complete, valid file except for Id and Note, which are left out unless
  // set.
  std::optional<std::string> id, name = "Title", description = "About it", source = "ug",
                             target = "en", enabled = "true", version = "1.5", note,
                             entries = "10", year = "2014";
};

// Writes a comment line and a [Dictionary] section, then one "Key = value" line for each present
// field in a fixed order.
std::string MetaText(const Meta& m) {
  std::string text = "; written by the test\n[Dictionary]\n";
  const std::pair<const char*, const std::optional<std::string>*> lines[] = {
      {"Id", &m.id},         {"Name", &m.name},         {"Description", &m.description},
      {"Source", &m.source}, {"Target", &m.target},     {"Enabled", &m.enabled},
      {"Version", &m.version}, {"Note", &m.note},       {"Entries", &m.entries},
      {"Year", &m.year}};
  for (const auto& [key, value] : lines) {
    if (*value) text += std::string(key) + " = " + **value + "\n";
  }
  return text;
}

// Enabled is written as "True" or "false" to show that the flag is read regardless of case.
Meta Dict(std::string id, std::string source, std::string target, bool enabled = true) {
  Meta m;
  m.id = id;
  m.source = std::move(source);
  m.target = std::move(target);
  m.enabled = enabled ? "True" : "false";
  return m;
}

std::vector<std::u16string> Ids(const DictionaryGroup& group) {
  std::vector<std::u16string> ids;
  for (const auto& h : group) ids.push_back(h->Info()->Id());
  return ids;
}

std::vector<std::vector<std::u16string>> Ids(const DictionaryGroups& groups) {
  std::vector<std::vector<std::u16string>> ids;
  for (const auto& g : groups) ids.push_back(Ids(g));
  return ids;
}

class Catalogue : public ::testing::Test {
 public:
  // The metadata folder sits under bundle/Dictionaries in the temporary folder; nothing creates it
  // until a file is written there.
  fs::path Folder() const { return dir_ / "bundle" / "Dictionaries"; }
  void Write(const std::string& file, const Meta& meta) const {
    testsupport::WriteFile(Folder() / file, MetaText(meta));
  }
  void SetBundleVersion(const std::string& version) const {
    // Writes the bundle's version and installs the bundle as the main one, so the next manager
    // sees the new version.
    testsupport::WriteFile(dir_ / "bundle" / "Info.json", "{\"BundleVersion\": \"" + version + "\"}");
    ns::Bundle::InstallMain(std::make_shared<ns::Bundle>(dir_ / "bundle"));
  }
  std::optional<SavedOrder> SavedFile() const {
    // Decodes the order file the manager wrote: empty when it is of another kind, an exception
    // when it is damaged.
    return DictionaryInfoArchive::Decode(ReadFileBytes(DictionaryManager::GetOrderFilePath()));
  }
  // Counts console lines containing part, which is how the tests check what the manager reported.
  size_t LinesContaining(std::u16string_view part) const {
    const auto lines = services_.ConsoleLines();
    return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
      return l.find(part) != std::u16string::npos;
    }));
  }
  // The standard folder: two pairs with an enabled and a disabled dictionary, a duplicate enabled
  // pair, languages outside the scan's tables, and files that are not metadata files.
  void WriteStandardFolder() const {
    // The source is written "UG" in upper case and must still be read as language 0.
    Write("ug_en.ini", Dict("ug_en", "UG", "en"));
    Write("ug_en2.ini", Dict("ug_en2", "ug", "en"));  // same pair, enabled: dropped
    Write("ug_en_old.ini", Dict("ug_en_old", "ug", "en", false));
    Write("en_ug.ini", Dict("en_ug", "en", "ug"));
    Write("zh_ug.ini", Dict("zh_ug", "zh", "ug"));
    Write("zh_ug_b.ini", Dict("zh_ug_b", "zh", "ug", false));
    Write("zh_ug_a.ini", Dict("zh_ug_a", "zh", "ug", false));
    Write("ug_ru.ini", Dict("ug_ru", "ug", "ru"));
    // ru and ar are outside the scan's tables, so neither of these two reaches the groups.
    Write("ar_ug.ini", Dict("ar_ug", "ar", "ug"));
    // A non-.ini file and a directory named like one, both of which the scan must skip.
    testsupport::WriteFile(Folder() / "proverbs.txt", "not metadata");
    fs::create_directories(Folder() / "folder.ini");
  }

  testsupport::TempDir dir_;
  // Declared after dir_, so the scope is built inside the temporary folder and destroyed before
  // that folder is.
  ns::ServiceScope services_{dir_.path()};
};

TEST_F(Catalogue, ScanSplitsIntoGroupsAndSavesTheOrder) {
  WriteStandardFolder();
  DictionaryManager manager;
  using V = std::vector<std::u16string>;
  // Group 0 holds the enabled dictionaries and group 1 the disabled ones, each sorted by ascending
  // source (ug 0, en 1, zh 2); the enabled ug_en2 is dropped as a second ug to en.
  EXPECT_EQ(Ids(manager.Groups()),
            (std::vector<V>{{u"ug_en", u"en_ug", u"zh_ug"}, {u"ug_en_old", u"zh_ug_a", u"zh_ug_b"}}));
  // A scan leaves no current dictionary.
  EXPECT_EQ(manager.Current(), nullptr);
  EXPECT_EQ(LinesContaining(u"No saved dictionary order"), 1u);

  const auto& first = *manager.Groups()[0][0]->Info();
  EXPECT_EQ(first.SourceLanguage(), 0);
  EXPECT_EQ(first.TargetLanguage(), 1);
  EXPECT_EQ(first.Name(), u"Title");
  EXPECT_EQ(first.Description(), std::optional<std::u16string>(u"About it"));
  EXPECT_EQ(first.Note(), std::optional<std::u16string>(u""));  // optional: empty when absent
  EXPECT_EQ(first.Number(), 1.5f);
  // FirstNumber comes from Entries (10) and SecondNumber from Year (2014).
  EXPECT_EQ(first.FirstNumber(), 10);
  EXPECT_EQ(first.SecondNumber(), 2014);
  EXPECT_TRUE(first.ExtraFlag());
  // The data path is the metadata folder made absolute, joined with the Id plus ".dic".
  EXPECT_EQ(PathFromText(first.DatabasePath()), fs::absolute(Folder()) / "ug_en.dic");

  // The order file right after a scan: sorted by source language descending, listing order within.
  const auto saved = SavedFile();
  ASSERT_TRUE(saved);
  V savedIds;
  for (const auto& r : saved->records) savedIds.push_back(r.Id());
  // Seven records here, zh first and ug last: ug_en2 is still listed, while ar_ug and ug_ru are
  // not.
  EXPECT_EQ(savedIds, (V{u"zh_ug", u"zh_ug_a", u"zh_ug_b", u"en_ug", u"ug_en", u"ug_en2", u"ug_en_old"}));
  // All nine .ini files are named, including ar_ug and ug_ru, but neither the directory nor the
  // .txt file.
  EXPECT_EQ(saved->metadataFiles.size(), 9u);
  // The order file must not be excluded from backup, and an unknown answer counts as excluded.
  EXPECT_FALSE(ns::Folders::Current()->ExcludedFromBackup(DictionaryManager::GetOrderFilePath()).value_or(true));

  // The dropped duplicate is not in the groups, so the next save leaves it out.
  manager.SaveOrder();
  // Six records: the seven above minus ug_en2.
  EXPECT_EQ(SavedFile()->records.size(), 6u);
}

TEST_F(Catalogue, NoEnabledDictionaryGivesNoGroups) {
  Write("a.ini", Dict("ug_en", "ug", "en", false));
  DictionaryManager manager;
  // A single disabled dictionary yields no groups at all, not even one disabled group, and
  // GetDefault then throws.
  EXPECT_TRUE(manager.Groups().empty());
  EXPECT_FALSE(manager.HasDictionaries());
  EXPECT_THROW(manager.GetDefault(), IndexOutOfRangeError);
}

TEST_F(Catalogue, BadMetadataEndsTheBuild) {
  struct Case {
    const char* what;
    Meta meta;
    enum { Missing, Format, Other } error;
  };
  // Starts from a valid ug_en file and applies one change to it.
  auto with = [](auto change) {
    Meta m = Dict("ug_en", "ug", "en");
    change(m);
    return m;
  };
  const Case cases[] = {
      {"no Id", with([](Meta& m) { m.id.reset(); }), Case::Missing},
      {"blank Id", with([](Meta& m) { m.id = "  "; }), Case::Missing},
      {"no name", with([](Meta& m) { m.name.reset(); }), Case::Missing},
      {"no description", with([](Meta& m) { m.description.reset(); }), Case::Missing},
      {"no source", with([](Meta& m) { m.source.reset(); }), Case::Missing},
      {"no version", with([](Meta& m) { m.version.reset(); }), Case::Missing},
      {"no enabled flag", with([](Meta& m) { m.enabled.reset(); }), Case::Format},
      {"bad flag before missing Id", with([](Meta& m) { m.enabled = "yes"; m.id.reset(); }), Case::Format},
      {"no entry count", with([](Meta& m) { m.entries.reset(); }), Case::Format},
      {"bad year", with([](Meta& m) { m.year = "MMXIV"; }), Case::Format},
      {"bad version", with([](Meta& m) { m.version = "1.2.3"; }), Case::Format},
      {"Id with a separator", with([](Meta& m) { m.id = "ug/en"; }), Case::Format},
      {"Id leading out", with([](Meta& m) { m.id = "../../ug_en"; }), Case::Format},
      {"absolute Id", with([](Meta& m) { m.id = "/tmp/ug_en"; }), Case::Format},
      {"unknown language", with([](Meta& m) { m.target = "xx"; }), Case::Other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // ok.ini is written again on each pass, and z.ini replaces the previous case's file.
    Write("ok.ini", Dict("en_ug", "en", "ug"));
    Write("z.ini", c.meta);
    switch (c.error) {
      case Case::Missing: EXPECT_THROW(DictionaryManager(), MissingValueError); break;
      case Case::Format: EXPECT_THROW(DictionaryManager(), FormatError); break;
      case Case::Other:
        // For an unknown language, any Error type is accepted.
        EXPECT_THROW(DictionaryManager(), Error);
        break;
    }
    // A failed build writes no order file.
    EXPECT_FALSE(fs::exists(DictionaryManager::GetOrderFilePath()));
  }
}

TEST_F(Catalogue, MissingDictionaryFolderFails) {
  // Nothing was written, so the Dictionaries folder does not exist.
  EXPECT_THROW(DictionaryManager(), FileNotFoundError);
  EXPECT_THROW(DictionaryManager::GetDictionaryFolder(), FileNotFoundError);
}

TEST_F(Catalogue, SavedOrderIsUsedAsSaved) {
  WriteStandardFolder();
  {
    DictionaryManager first;
    // Index 2 of the disabled group is zh_ug_b; MoveUp swaps it with zh_ug_a.
    ASSERT_TRUE(first.MoveUp(2));  // zh_ug_b above zh_ug_a
    first.SaveOrder();
  }
  // Metadata files changed in place (same names) are not read again: the saved order holds.
  Write("ug_en.ini", Dict("ug_en", "ug", "en", false));
  DictionaryManager second;
  using V = std::vector<std::u16string>;
  EXPECT_EQ(Ids(second.Groups()),
            (std::vector<V>{{u"ug_en", u"en_ug", u"zh_ug"}, {u"ug_en_old", u"zh_ug_b", u"zh_ug_a"}}));
  EXPECT_EQ(LinesContaining(u"No saved dictionary order"), 1u);  // only the first start's
}

// Records from the order file stay even with a language a scan refuses, and their data path is
// rebuilt from the current folder.
TEST_F(Catalogue, SavedRecordsKeepOtherLanguagesAndFollowTheFolder) {
  Write("x.ini", Dict("ug_en", "ug", "en"));
  { DictionaryManager first; }
  // An order written elsewhere, with a language a scan would refuse and an old data path.
  SavedOrder order = *SavedFile();
  DictionaryInfo russian = order.records[0];
  russian.SetId(u"ru_ug");
  russian.SetSourceLanguage(4);
  russian.SetDatabasePath(u"/old/install/ru_ug.dic");
  order.records.insert(order.records.begin(), russian);
  // The bundle version and the file list are kept as they were, so the manager still uses this
  // order.
  testsupport::WriteFile(DictionaryManager::GetOrderFilePath(), DictionaryInfoArchive::Encode(order));

  DictionaryManager manager;
  // ru_ug was inserted first yet comes after ug_en, matching a sort by ascending source (4 after
  // 0).
  EXPECT_EQ(Ids(manager.Groups()), (std::vector<std::vector<std::u16string>>{{u"ug_en", u"ru_ug"}}));
  const auto ru = manager.FindById(u"ru_ug");
  ASSERT_TRUE(ru);
  // The old path is replaced by the current folder plus the Id and ".dic".
  EXPECT_EQ(PathFromText(ru->Info()->DatabasePath()), fs::absolute(Folder()) / "ru_ug.dic");
}

// Each case makes the saved order unusable in one way, and the manager must then scan. It reports
// "cannot be used" once for damage, and not at all for a missing, foreign, empty or outdated file.
TEST_F(Catalogue, UnusableOrderFileLeadsToAScan) {
  struct Case {
    const char* what;
    std::function<void(const Catalogue&)> spoil;
    size_t errorLines;
  };
  const Case cases[] = {
      {"missing", [](const Catalogue&) { fs::remove(DictionaryManager::GetOrderFilePath()); }, 0},
      {"empty file", [](const Catalogue&) { testsupport::WriteFile(DictionaryManager::GetOrderFilePath(), ""); }, 0},
      {"another kind", [](const Catalogue&) { testsupport::WriteFile(DictionaryManager::GetOrderFilePath(), "{}"); }, 0},
      {"empty list",
       [](const Catalogue& t) {
         SavedOrder o = *t.SavedFile();
         o.records.clear();
         testsupport::WriteFile(DictionaryManager::GetOrderFilePath(), DictionaryInfoArchive::Encode(o));
       },
       0},
      {"truncated",
       [](const Catalogue&) {
         const auto bytes = ReadFileBytes(DictionaryManager::GetOrderFilePath());
         // Cutting off the last 3 bytes leaves a file of this kind that ends too early.
         testsupport::WriteFile(DictionaryManager::GetOrderFilePath(), bytes.substr(0, bytes.size() - 3));
       },
       1},
      {"unsafe Id",
       [](const Catalogue& t) {
         SavedOrder o = *t.SavedFile();
         o.records[0].SetId(u"../../../home/x");
         testsupport::WriteFile(DictionaryManager::GetOrderFilePath(), DictionaryInfoArchive::Encode(o));
       },
       1},
      {"a changed byte",
       [](const Catalogue&) {
         auto bytes = ReadFileBytes(DictionaryManager::GetOrderFilePath());
         // Flips one bit in the middle of the file, which the decoder must notice.
         bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x04);
         testsupport::WriteFile(DictionaryManager::GetOrderFilePath(), bytes);
       },
       1},
      {"a language outside the six",
       [](const Catalogue& t) {
         SavedOrder o = *t.SavedFile();
         o.records[0].SetSourceLanguage(17);
         testsupport::WriteFile(DictionaryManager::GetOrderFilePath(), DictionaryInfoArchive::Encode(o));
       },
       1},
      {"bundle updated", [](const Catalogue& t) { t.SetBundleVersion("2.0"); }, 0},
      {"dictionary added", [](const Catalogue& t) { t.Write("zz.ini", Dict("zh_ug", "zh", "ug")); }, 0},
      {"dictionary removed", [](const Catalogue& t) { fs::remove(t.Folder() / "b.ini"); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Folder());
    fs::remove(DictionaryManager::GetOrderFilePath());
    // Every pass starts from the same two files at bundle version 1.0.
    SetBundleVersion("1.0");
    Write("a.ini", Dict("ug_en", "ug", "en"));
    Write("b.ini", Dict("en_ug", "en", "ug"));
    { DictionaryManager first; }
    // What the saved order says if it were used: only en_ug, which a scan would not give.
    {
      SavedOrder o = *SavedFile();
      // Records run by descending source, so index 1 is ug_en (source 0) after en_ug (source 1);
      // only a scan can bring ug_en back.
      o.records.erase(o.records.begin() + 1);
      testsupport::WriteFile(DictionaryManager::GetOrderFilePath(), DictionaryInfoArchive::Encode(o));
    }
    c.spoil(*this);
    const size_t before = LinesContaining(u"cannot be used");
    DictionaryManager manager;
    EXPECT_TRUE(manager.FindById(u"ug_en")) << "the folder was not scanned";
    // Counts only the lines added by this pass, since the console keeps the output of earlier
    // passes.
    EXPECT_EQ(LinesContaining(u"cannot be used") - before, c.errorLines);
    // At least one record: the scan wrote the folder's records over the spoiled file.
    EXPECT_GE(SavedFile()->records.size(), 1u);  // the scan wrote a usable order again
  }
}

TEST_F(Catalogue, AnOrderFileOfTheEarlierFormatIsReadAndWrittenAgain) {
  WriteStandardFolder();
  {
    DictionaryManager first;
    ASSERT_TRUE(first.MoveUp(2));  // zh_ug_b above zh_ug_a
    first.SaveOrder();
  }
  // The same order as format 1 wrote it: no checksum.
  std::string earlier = ReadFileBytes(DictionaryManager::GetOrderFilePath());
  // Drops the 4-byte checksum and sets the version byte to 1, as in the archive test.
  earlier.resize(earlier.size() - 4);
  earlier[DictionaryInfoArchive::kMagic.size() + 1] = 1;
  testsupport::WriteFile(DictionaryManager::GetOrderFilePath(), earlier);

  DictionaryManager second;
  using V = std::vector<std::u16string>;
  // The user's move survives reading the earlier format.
  EXPECT_EQ(Ids(second.Groups()),
            (std::vector<V>{{u"ug_en", u"en_ug", u"zh_ug"}, {u"ug_en_old", u"zh_ug_b", u"zh_ug_a"}}));
  const auto saved = SavedFile();
  ASSERT_TRUE(saved);
  // The manager wrote the order again in the current format, with six records since ug_en2 is
  // gone.
  EXPECT_FALSE(saved->earlierFormat);
  EXPECT_EQ(saved->records.size(), 6u);
}

// An update of the bundle, or of the dictionaries in it, keeps the user's arrangement of those
// still installed; new ones go where the scan puts them, and the records follow the metadata.
TEST_F(Catalogue, AnUpdateKeepsTheArrangement) {
  const struct {
    const char* what;
    std::function<void(const Catalogue&)> update;
    std::vector<std::vector<std::u16string>> groups;
  } cases[] = {
      {"bundle updated",
       [](const Catalogue& t) { t.SetBundleVersion("2.0"); },
       {{u"ug_en", u"en_ug", u"zh_ug"}, {u"ug_en_old", u"zh_ug_b", u"zh_ug_a"}}},
      {"one added, one removed",
       [](const Catalogue& t) {
         // A new disabled zh_ug_c joins, and en_ug leaves with its file.
         t.Write("zh_ug_c.ini", Dict("zh_ug_c", "zh", "ug", false));
         fs::remove(t.Folder() / "en_ug.ini");
       },
       {{u"ug_en", u"zh_ug"}, {u"ug_en_old", u"zh_ug_b", u"zh_ug_c", u"zh_ug_a"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Folder());
    fs::remove(DictionaryManager::GetOrderFilePath());
    SetBundleVersion("1.0");
    WriteStandardFolder();
    {
      DictionaryManager first;
      ASSERT_TRUE(first.MoveUp(2));  // zh_ug_b above zh_ug_a
      first.SaveOrder();
    }
    c.update(*this);
    // Renaming zh_ug_b after the update checks that the records of kept dictionaries are refreshed
    // from their metadata.
    Meta renamed = Dict("zh_ug_b", "zh", "ug", false);
    renamed.name = "New title";
    Write("zh_ug_b.ini", renamed);

    DictionaryManager updated;
    EXPECT_EQ(Ids(updated.Groups()), c.groups);
    EXPECT_EQ(updated.FindById(u"zh_ug_b")->Info()->Name(), u"New title");
    // Written at once for the new set, so the next start reads it as it stands.
    DictionaryManager next;
    EXPECT_EQ(Ids(next.Groups()), c.groups);
  }
}

TEST_F(Catalogue, ARelativeBundleFolderGivesAbsoluteDataPaths) {
  Write("x.ini", Dict("ug_en", "ug", "en"));
  // A relative bundle path: data paths must still come out absolute.
  ns::Bundle::InstallMain(
      std::make_shared<ns::Bundle>(fs::relative(dir_.path() / "bundle", fs::current_path())));
  // The first manager scans; the second reads the order the first one saved, and both must give
  // the same path.
  const auto scanned = DictionaryManager().FindById(u"ug_en")->Info()->DatabasePath();
  const auto saved = DictionaryManager().FindById(u"ug_en")->Info()->DatabasePath();
  EXPECT_TRUE(PathFromText(scanned).is_absolute());
  EXPECT_EQ(saved, scanned);
}

TEST_F(Catalogue, UnwritableOrderFileIsReportedAndTheCatalogueWorksOn) {
  Write("a.ini", Dict("ug_en", "ug", "en"));
  // A file at the data folder's path keeps the order file from being written.
  testsupport::WriteFile(DictionaryManager::GetDataFolder(), "a file where the folder should be");
  DictionaryManager manager;
  EXPECT_TRUE(manager.FindById(u"ug_en"));
  // The build reports one "cannot be used" line and carries on, and each later SaveOrder adds one
  // more.
  EXPECT_EQ(LinesContaining(u"cannot be used"), 1u);
  manager.SaveOrder();
  EXPECT_EQ(LinesContaining(u"cannot be used"), 2u);
}

// Catalogue operations over groups made from records, without files.
class CatalogueOperations : public Catalogue {
 protected:
  // An empty Dictionaries folder lets the manager build with no records; each test then installs
  // its groups with Use.
  void SetUp() override {
    fs::create_directories(Folder());
    manager_ = std::make_unique<DictionaryManager>();
  }
  // Languages are given as indices: 0 ug, 1 en, 2 zh and 3 ar in these tests.
  static DictionaryInfo Record(std::u16string id, int source, int target, bool enabled = true) {
    DictionaryInfo r;
    r.SetId(std::move(id));
    r.SetSourceLanguage(source);
    r.SetTargetLanguage(target);
    r.SetEnabled(enabled);
    return r;
  }
  // Split turns records into groups as a scan would, and SetGroups replaces the manager's groups
  // with them.
  void Use(const std::vector<DictionaryInfo>& records) { manager_->SetGroups(DictionaryManager::Split(records)); }
  std::shared_ptr<DictionaryHandle> H(std::u16string_view id) const { return manager_->FindById(id); }

  std::unique_ptr<DictionaryManager> manager_;
};

TEST_F(CatalogueOperations, SplitSortsStablyByAscendingSource) {
  // en_ug2 is dropped as a second enabled en to ug. zh_en and zh_ug are different pairs, so both
  // stay in input order, and the disabled ones are ordered by source (ug_x first).
  Use({Record(u"zh_en", 2, 1), Record(u"en_ug", 1, 0), Record(u"zh_ug", 2, 0), Record(u"ug_en", 0, 1),
       Record(u"en_ug2", 1, 0), Record(u"zh_x", 2, 1, false), Record(u"ug_x", 0, 1, false),
       Record(u"zh_y", 2, 1, false)});
  using V = std::vector<std::u16string>;
  EXPECT_EQ(Ids(manager_->Groups()),
            (std::vector<V>{{u"ug_en", u"en_ug", u"zh_en", u"zh_ug"}, {u"ug_x", u"zh_x", u"zh_y"}}));
  EXPECT_EQ(manager_->GroupCount(), 2);
}

TEST_F(CatalogueOperations, MoveUp) {
  Use({Record(u"ug_en", 0, 1), Record(u"ug_a", 0, 1, false), Record(u"ug_b", 0, 1, false),
       Record(u"en_a", 1, 0, false)});
  // Index 0 has nothing above it.
  EXPECT_FALSE(manager_->MoveUp(0));
  EXPECT_FALSE(manager_->MoveUp(2));  // en_a past ug_b: another source language
  EXPECT_EQ(Ids(manager_->Groups()[1]), (std::vector<std::u16string>{u"ug_a", u"ug_b", u"en_a"}));
  // Both entries have source 0, so the swap is allowed.
  EXPECT_TRUE(manager_->MoveUp(1));
  EXPECT_EQ(Ids(manager_->Groups()[1]), (std::vector<std::u16string>{u"ug_b", u"ug_a", u"en_a"}));
  // Indexes outside the disabled group's 0 to 2 throw instead of returning false.
  EXPECT_THROW(manager_->MoveUp(3), IndexOutOfRangeError);
  EXPECT_THROW(manager_->MoveUp(-1), IndexOutOfRangeError);
}

TEST_F(CatalogueOperations, SwitchSource) {
  Use({Record(u"ug_en", 0, 1), Record(u"ug_zh", 0, 2), Record(u"en_ug", 1, 0), Record(u"zh_en", 2, 1),
       Record(u"zh_ug", 2, 0), Record(u"en_zh_x", 1, 2, false), Record(u"ar_ug", 3, 0, false)});
  struct Case {
    std::u16string_view current;
    int language;
    std::u16string_view expected;
  };
  // With a different source, the pick is an enabled dictionary from that language into Current's
  // source: ug_en with 2 gives zh_ug (2 to 0) ahead of zh_en. Failing that, it is the first
  // enabled one of the language, and with none it is Current itself.
  const Case cases[] = {
      {u"ug_en", 0, u"ug_en"},   // already that source, even with a better pair about
      {u"ug_zh", 0, u"ug_zh"},
      {u"ug_zh", 2, u"zh_ug"},   // the reverse pair wins over the first of the language
      {u"ug_en", 2, u"zh_ug"},
      {u"en_ug", 2, u"zh_en"},
      {u"zh_en", 0, u"ug_zh"},   // reverse of zh_en is ug->zh
      {u"zh_en", 1, u"en_ug"},   // no en->zh in the first group: the first en dictionary
      {u"ug_en", 3, u"ug_en"},   // only in the second group: Current stays
      {u"ug_en", 5, u"ug_en"},
  };
  for (const auto& c : cases) {
    manager_->SetCurrent(H(c.current));
    const auto got = manager_->SwitchSource(c.language);
    EXPECT_EQ(got->Info()->Id(), c.expected) << std::string(c.current.begin(), c.current.end()) << " " << c.language;
    // SwitchSource only returns its pick; Current stays as it was set.
    EXPECT_EQ(manager_->Current(), H(c.current));
  }
}

TEST_F(CatalogueOperations, LookUps) {
  Use({Record(u"ug_en", 0, 1), Record(u"zh_zh", 2, 2), Record(u"ug_ug", 0, 0, false),
       Record(u"en_ug", 1, 0, false), Record(u"ug_zh", 0, 2, false)});
  // The default prefers English to Uyghur wherever it stands.
  EXPECT_EQ(manager_->GetDefault(), H(u"en_ug"));
  EXPECT_EQ(manager_->FindById(u"UG_EN"), nullptr);
  // ug_ug is found although it is disabled; there is no English single-language dictionary, so 1
  // gives null.
  EXPECT_EQ(manager_->FindSingleLanguage(0), H(u"ug_ug"));
  EXPECT_EQ(manager_->FindSingleLanguage(1), nullptr);
  // With nothing set through SetSingleLanguage2, this yields zh_zh here.
  EXPECT_EQ(manager_->SingleLanguage2(), H(u"zh_zh"));

  // Same source: the handle first, then both groups in order; an equal copy is listed as well.
  auto outsider = std::make_shared<DictionaryHandle>(std::make_shared<const DictionaryInfo>(Record(u"ug_en", 0, 1)), nullptr);
  // outsider equals ug_en by Id but is another object, so both are listed: outsider first, then
  // the group's ug_en, then ug_ug and ug_zh from group 1.
  EXPECT_EQ(Ids(manager_->SameSourceList(outsider)),
            (std::vector<std::u16string>{u"ug_en", u"ug_en", u"ug_ug", u"ug_zh"}));
  EXPECT_EQ(manager_->SameSourceList(outsider)[0], outsider);
  manager_->SetCurrent(H(u"ug_ug"));
  // For Current, the list starts with Current itself and does not repeat it at its place in the
  // groups.
  EXPECT_EQ(Ids(manager_->SameSourceListOfCurrent()), (std::vector<std::u16string>{u"ug_ug", u"ug_en", u"ug_zh"}));

  // IndexOf matches by Id, so outsider finds ug_en at (0, 0), and an unknown Id gives (-1, -1).
  EXPECT_EQ(manager_->IndexOf(*outsider), (std::pair<std::int32_t, std::int32_t>(0, 0)));
  EXPECT_EQ(manager_->IndexOf(*H(u"ug_zh")), (std::pair<std::int32_t, std::int32_t>(1, 1)));
  DictionaryHandle absent(std::make_shared<const DictionaryInfo>(Record(u"xx", 0, 1)), nullptr);
  EXPECT_EQ(manager_->IndexOf(absent), (std::pair<std::int32_t, std::int32_t>(-1, -1)));
  // Group 1 sorts as ug_ug, ug_zh, en_ug, so position 2 is en_ug and ug_zh sits at 1.
  EXPECT_EQ(manager_->Get(1, 2), H(u"en_ug"));
  // There are only two groups, so group 2 is out of range.
  EXPECT_THROW(manager_->Get(2, 0), IndexOutOfRangeError);

  Use({Record(u"ug_en", 0, 1), Record(u"zh_en", 2, 1)});
  // With no English-source dictionary, the default here is ug_en, the first in group 0.
  EXPECT_EQ(manager_->GetDefault(), H(u"ug_en"));
}

TEST_F(CatalogueOperations, CurrentRaisesItsEventOnlyOnChange) {
  Use({Record(u"ug_en", 0, 1), Record(u"en_ug", 1, 0)});
  int raised = 0;
  // The handler expects a null sender and null args.First().
  const auto token = manager_->CurrentChanged().Add([&](const void* sender, const DictionaryChangedArgs& args) {
    EXPECT_EQ(sender, nullptr);
    EXPECT_EQ(args.First(), nullptr);
    EXPECT_EQ(*manager_->Current(), *H(u"en_ug"));  // already set when handlers run
    ++raised;
  });
  manager_->SetCurrent(H(u"en_ug"));
  manager_->SetCurrent(H(u"en_ug"));
  // null is ignored: no event is raised and Current stays.
  manager_->SetCurrent(nullptr);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(manager_->Current(), H(u"en_ug"));
  // Another handle object with the same Id is a change: identity, not equality, decides.
  manager_->SetCurrent(std::make_shared<DictionaryHandle>(H(u"en_ug")->Info(), nullptr));
  EXPECT_EQ(raised, 2);
  // Remove returns true for a token that was added, and later changes no longer reach the handler.
  EXPECT_TRUE(manager_->CurrentChanged().Remove(token));
  manager_->SetCurrent(H(u"ug_en"));
  EXPECT_EQ(raised, 2);

  // The single-language cache takes neither null nor the current dictionary.
  manager_->SetSingleLanguage2(nullptr);
  // ug_en is Current at this point, so it is refused.
  manager_->SetSingleLanguage2(H(u"ug_en"));
  EXPECT_EQ(manager_->SingleLanguage2(), nullptr);
  manager_->SetSingleLanguage2(H(u"en_ug"));
  EXPECT_EQ(manager_->SingleLanguage2(), H(u"en_ug"));
}

}  // namespace
}  // namespace uydict
