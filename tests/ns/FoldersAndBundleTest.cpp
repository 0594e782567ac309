/*
 * Checks the data folders and the resource bundle. In the fixture tests, both are the ones made by
 * the test services under their temporary folder dir_. Other tests build them from the environment
 * or from given paths. The tests cover backup exclusion, resource lookup and the entries read from
 * the bundle's Info.json.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/ns/Bundle.h"
#include "platform/ns/Folders.h"
#include "tests/ns/Services.h"
#include "tests/support/EnvVar.h"

namespace nstest {
namespace {

using testsupport::WriteFile;
using FoldersTest = ServicesTest;
using BundleTest = ServicesTest;

using testsupport::EnvVar;

TEST_F(FoldersTest, DocumentsAndLibraryAreMadeUnderTheRootWithDefaultsBeside) {
  ns::Folders& folders = *ns::Folders::Current();
  EXPECT_EQ(&folders, &services_.TheFolders());
  const auto root = dir_ / "data";
  EXPECT_EQ(folders.Documents(), root / "Documents");
  EXPECT_EQ(folders.Library(), root / "Library");
  EXPECT_TRUE(std::filesystem::is_directory(root / "Documents"));
  EXPECT_TRUE(std::filesystem::is_directory(root / "Library"));
  EXPECT_EQ(folders.UserDefaultsFile().parent_path(), folders.Library().parent_path());
  // The data stores reach Library from the Personal folder.
  EXPECT_EQ((folders.Documents() / ".." / "Library").lexically_normal(), folders.Library());
}

TEST_F(FoldersTest, DefaultRootFromTheEnvironment) {
  struct Case {
    const char* dataDir;
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
  };
  // UYDICT_DATA_DIR wins when it is set and not empty. Otherwise XDG_DATA_HOME plus "uydict" is
  // used. Otherwise the fallback is HOME/.local/share/uydict. The third case shows that empty
  // values count as unset.
  const Case cases[] = {
      {"/d/own", "/x", "/h", "/d/own"},
      {nullptr, "/x", "/h", "/x/uydict"},
      {"", "", "/h", "/h/.local/share/uydict"},
      {nullptr, nullptr, "/h", "/h/.local/share/uydict"},
  };
  for (const Case& c : cases) {
    // A nullptr value stands for an unset variable.
    EnvVar dataDir("UYDICT_DATA_DIR", c.dataDir);
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(ns::Folders::DefaultRoot(), c.expected) << c.expected;
  }
}

TEST_F(FoldersTest, ExcludeFromBackupIsRecordedForEveryCall) {
  ns::Folders& folders = services_.TheFolders();
  const auto file = folders.Library() / "order.bin";
  // Setting the flag on a missing file returns false, but the call is still recorded.
  EXPECT_FALSE(folders.SetExcludedFromBackup(file, false));  // not there yet: false, still recorded
  // The lookup through Documents/.. finds the entry recorded for the plain Library path, so the
  // paths are compared after normalising.
  EXPECT_EQ(folders.ExcludedFromBackup(folders.Documents() / ".." / "Library" / "order.bin"), false);
  WriteFile(file, "x");
  EXPECT_TRUE(folders.SetExcludedFromBackup(file, true));
  EXPECT_EQ(folders.ExcludedFromBackup(file), true);
  // A path that was never recorded gives nullopt, which is distinct from a recorded false.
  EXPECT_EQ(folders.ExcludedFromBackup(folders.Library() / "other"), std::nullopt);
}

TEST_F(BundleTest, ResourcesAndInformationEntries) {
  const auto folder = dir_ / "bundle";
  WriteFile(folder / "Info.json", R"({"BundleName": "uydict", "BundleVersion": "1.2", "Build": 7})");
  WriteFile(folder / "proverbs.txt", "x");
  WriteFile(folder / "README", "x");
  // A directory with a resource's name, used to check that only files are found.
  std::filesystem::create_directories(folder / "dict.txt");
  ns::Bundle& bundle = *ns::Bundle::Main();
  EXPECT_EQ(bundle.Folder(), folder);
  EXPECT_EQ(bundle.PathForResource(u"proverbs", u"txt"), folder / "proverbs.txt");
  // An empty extension looks up the bare name.
  EXPECT_EQ(bundle.PathForResource(u"README", u""), folder / "README");
  EXPECT_EQ(bundle.PathForResource(u"missing", u"txt"), std::nullopt);
  EXPECT_EQ(bundle.PathForResource(u"dict", u"txt"), std::nullopt);  // a folder is no resource
  EXPECT_EQ(bundle.InfoEntry(ns::Bundle::kNameEntry), u"uydict");
  EXPECT_EQ(bundle.InfoEntry(ns::Bundle::kVersionEntry), u"1.2");
  EXPECT_EQ(bundle.InfoEntry(u"Build"), u"7");
  EXPECT_EQ(bundle.InfoEntry(u"Absent"), std::nullopt);
  // A readable Info.json logs nothing.
  EXPECT_TRUE(services_.ConsoleLines().empty());
}

TEST_F(BundleTest, MissingOrBrokenInformationGivesNoEntriesAndOneLine) {
  // Three inputs: no file at all, truncated JSON, and JSON that is an array rather than an object.
  const std::optional<std::string> infos[] = {std::nullopt, "{\"BundleName\": ", "[]"};
  for (const auto& info : infos) {
    testsupport::TempDir dir;
    if (info) WriteFile(dir / "Info.json", *info);
    // Each case gets its own folder and services, so the console lines are counted per case.
    ns::ServiceScope scope(dir.path(), dir.path());
    EXPECT_EQ(scope.MainBundle().InfoEntry(ns::Bundle::kVersionEntry), std::nullopt);
    EXPECT_EQ(scope.MainBundle().InfoEntry(ns::Bundle::kNameEntry), std::nullopt);
    EXPECT_EQ(scope.ConsoleLines().size(), 1u) << info.value_or("missing");
  }
}

TEST(BundleDefault, BesideTheExecutableUnlessTheEnvironmentSaysOtherwise) {
  {
    EnvVar bundle("UYDICT_BUNDLE_DIR", nullptr);
    const auto folder = ns::Bundle::DefaultFolder();
    // Unset, the default is a folder named "bundle" beside the ns_tests executable.
    EXPECT_EQ(folder.filename(), "bundle");
    EXPECT_TRUE(std::filesystem::exists(folder.parent_path() / "ns_tests"));
  }
  // The variable, when set, replaces the default as given.
  EnvVar bundle("UYDICT_BUNDLE_DIR", "/opt/b");
  EXPECT_EQ(ns::Bundle::DefaultFolder(), "/opt/b");
}

// Relative folders (from the environment, say) are made absolute when they are given, so that
// paths built from them compare equal to paths read back from files.
TEST(FoldersAndBundle, RelativeFoldersBecomeAbsolute) {
  const std::filesystem::path relative = "some/where";
  EXPECT_EQ(ns::Bundle(relative).Folder(), std::filesystem::current_path() / relative);
  EXPECT_EQ(ns::Folders(relative).Root(), std::filesystem::current_path() / relative);
  EXPECT_EQ(ns::Bundle("/opt/b").Folder(), "/opt/b");
}

}  // namespace
}  // namespace nstest
