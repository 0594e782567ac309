/*
 * Tests the step that packs a word list into dictionary files for the bundle. MetadataText reads
 * an ini template and an entry count and returns the metadata text the catalogue reads.
 * BundleDictionary writes the data files and that metadata, and returns the count. Templates are
 * built from kTemplateLines with one key left out or a line added, so each case names the key it
 * tests. BundleStep gives each test a temporary folder, a three-line word list and an empty
 * Dictionaries folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "data/DictionaryFile.h"
#include "data/TextFile.h"
#include "platform/ns/Bundle.h"
#include "platform/ns/ReplaceFile.h"
#include "script/Error.h"
#include "tests/support/TempDir.h"
#include "tools/bundledict/BundleDictionary.h"
#include "tools/wordlist/WordListFile.h"

namespace uydict::bundle {
namespace {

namespace fs = std::filesystem;

// Keys in another order, case and spacing than the metadata files are written in.
const char* const kTemplateLines[] = {
    "year = 2006", "ID=x", "Name=Title", "Description = About it", "source=UG", "Target=en",
    "Enabled=true", "Version=3.0", "Note=from the test",
};

// A line is left out when it starts with leaveOut (case-sensitive), so Template("Name") drops only
// "Name=Title". An empty leaveOut keeps every line.
std::string Template(std::string_view leaveOut = {}, std::string_view add = {}) {
  std::string text = "; a template\n[Dictionary]\n";
  for (std::string_view line : kTemplateLines) {
    if (leaveOut.empty() || !line.starts_with(leaveOut)) text += std::string(line) + "\n";
  }
  return text + std::string(add);
}

TEST(MetadataText, CatalogueKeysInOneOrderWithTheWritersCount) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "x.ini.in", Template());
  // Keys come out in a fixed order and casing ("ID" becomes "Id", "year" becomes "Year"), with
  // spaces around '=' trimmed and the comment and section line dropped. Entries takes the count
  // argument.
  EXPECT_EQ(MetadataText(dir / "x.ini.in", 147306),
            "[Dictionary]\nId=x\nName=Title\nDescription=About it\nSource=UG\nTarget=en\nEnabled=true\n"
            "Version=3.0\nNote=from the test\nEntries=147306\nYear=2006\n");

  testsupport::WriteFile(dir / "x.ini.in", Template("Note"));
  // Note is the one optional key: leaving it out writes an empty value.
  EXPECT_NE(MetadataText(dir / "x.ini.in", 1).find("\nNote=\n"), std::string::npos);

  for (std::string_view required : {"year", "ID", "Name", "Description", "source", "Target", "Enabled",
                                    "Version"}) {
    testsupport::WriteFile(dir / "x.ini.in", Template(required));
    EXPECT_THROW(MetadataText(dir / "x.ini.in", 1), MissingValueError) << required;
  }
  // A template may not give Entries itself, since the count comes from the writer.
  testsupport::WriteFile(dir / "x.ini.in", Template({}, "Entries=5\n"));
  EXPECT_THROW(MetadataText(dir / "x.ini.in", 1), FormatError);
  EXPECT_THROW(MetadataText(dir / "none.ini.in", 1), FileNotFoundError);
}

class BundleStep : public ::testing::Test {
 protected:
  fs::path Dictionaries() const { return dir_ / "bundle" / "Dictionaries"; }
  // base names both the .dic and the .ini output, and the call returns the written entry count.
  std::int32_t Run(const std::string& templateText, const std::string& base = "x") {
    testsupport::WriteFile(dir_ / "t.ini.in", templateText);
    return BundleDictionary(dir_ / "list.tsv", dir_ / "t.ini.in", Dictionaries() / (base + ".dic"),
                            Dictionaries() / (base + ".ini"));
  }

  testsupport::TempDir dir_;
  // Captured when the fixture is built, so tests can check that the step left the process's main
  // bundle unchanged.
  const std::shared_ptr<ns::Bundle> mainBefore_ = ns::Bundle::Main();
  void SetUp() override {
    // "b" and "B" differ only in case, so they count as two entries. The escaped "\\n" must come
    // out as a real newline in the definition.
    testsupport::WriteFile(dir_ / "list.tsv", "b\tsecond\na\tfirst\\nline\nB\tthird\n");
    fs::create_directories(Dictionaries());
  }
};

// Every account reads the bundle: the tool's files are 0644 even under the most private umask.
TEST_F(BundleStep, FilesReadableByAllWhateverTheUmask) {
  struct PrivateUmask {
    // Under 077 a new file would be 0600. The destructor restores the old umask when the test
    // ends.
    mode_t before = umask(077);
    ~PrivateUmask() { umask(before); }
  } privateUmask;
  // The list is rewritten by the word-list writer so that its mode is checked too.
  fs::remove(dir_ / "list.tsv");
  wordlist::WriteWordList(dir_ / "list.tsv", {{u"a", u"first"}, {u"b", u"second"}});
  Run(Template());
  for (const fs::path& file : {dir_ / "list.tsv", Dictionaries() / "x.dic", Dictionaries() / "x.def",
                               Dictionaries() / "x.idx", Dictionaries() / "x.ini"}) {
    char mode[8];
    const auto permissions = fs::status(file).permissions() & fs::perms::mask;
    std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(permissions));
    EXPECT_STREQ(mode, "644") << file;
  }
}

TEST_F(BundleStep, DataAndMetadataAgreeOnTheCount) {
  // All three list lines count as entries: 3, not 2.
  EXPECT_EQ(Run(Template()), 3);
  const std::string written = testsupport::ReadFile(Dictionaries() / "x.ini");
  EXPECT_NE(written.find("\nEntries=3\n"), std::string::npos) << written;
  EXPECT_EQ(ns::Bundle::Main(), mainBefore_);

  const auto file = DictionaryFile::Create(PathToText(Dictionaries() / "x.dic"));
  std::int32_t block = 0;
  std::int32_t index = 0;
  // "A" finds the "a" entry, so the look-up ignores case, and "b" finds both "b" and "B".
  const auto a = file->Find(u"A", block, index);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(file->GetDefinition(a[0]), u"first\nline");
  EXPECT_EQ(file->Find(u"b", block, index).size(), 2u);
}

TEST_F(BundleStep, MetadataTheCatalogueWouldRefuseFailsTheStep) {
  EXPECT_THROW(Run(Template("Name")), MissingValueError);
  EXPECT_FALSE(fs::exists(Dictionaries() / "x.dic"));  // the template is checked before writing

  EXPECT_THROW(Run(Template("ID", "Id=y\n")), Error);          // names other data files
  EXPECT_THROW(Run(Template("Enabled", "Enabled=yes\n")), FormatError);
  EXPECT_THROW(Run(Template("Target", "Target=xx\n")), Error);  // not a language code
  EXPECT_EQ(ns::Bundle::Main(), mainBefore_);

  fs::remove(dir_ / "list.tsv");
  // Without a word list the step fails even with a good template.
  EXPECT_THROW(Run(Template()), Error);
}

}  // namespace
}  // namespace uydict::bundle
