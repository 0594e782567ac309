// The dictionary view's English definitions: read from a small dictionary as the entry page reads
// it, with blocks of two records so that the looked-up words lie inside blocks, at their starts
// and across a boundary; no definition for a term it lacks; a missing or damaged dictionary gives
// no definition, one console line and no crash.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main/EnglishDefinitions.h"
#include "platform/ns/ServiceScope.h"
#include "tests/data/DictionaryFixture.h"
#include "tests/support/TempDir.h"
#include "tools/DictionaryWriter.h"

namespace maintest {
namespace {

using uydict::EnglishDefinitions;

class EnglishDefinitionsTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(std::vector<uydict::WordListEntry> entries) {
    const auto path = dir_ / "en_en.dic";
    uydict::DictionaryWriterOptions options;
    options.recordsPerBlock = 2;
    uydict::WriteDictionary(path, std::move(entries), options);
    return path;
  }

  testsupport::TempDir dir_;
  ns::ServiceScope services_{dir_.path()};
};

TEST_F(EnglishDefinitionsTest, ATermGetsItsEntriesDefinitionsAndNothingElse) {
  EnglishDefinitions definitions(Write({
      {u"apple", u"n 1: fruit with red or yellow or green skin"},
      {u"China", u"n 1: a communist nation in eastern Asia"},
      {u"china", u"n 1: dishware made of high quality porcelain"},
      {u"dog", u"n 1: a member of the genus Canis"},
      {u"zebra", u"n 1: any of several fleet black-and-white striped African equines"},
  }));
  const struct {
    std::u16string term;
    std::optional<std::u16string> definition;
  } cases[] = {
      {u"apple", u"n 1: fruit with red or yellow or green skin"},
      {u"DOG", u"n 1: a member of the genus Canis"},  // letter case ignored
      {u"zebra", u"n 1: any of several fleet black-and-white striped African equines"},
      // Entries that differ only in letter case (across a block boundary), in file order.
      {u"CHINA", u"n 1: a communist nation in eastern Asia\n\nn 1: dishware made of high quality porcelain"},
      {u"cat", std::nullopt},     // sorts between headwords
      {u"aardvark", std::nullopt},  // before every headword
      {u"zzz", std::nullopt},     // after every headword
      {u"appl", std::nullopt},    // a prefix is no entry
      {u"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(definitions.Definition(c.term), c.definition) << ns::Utf16ToUtf8(c.term);
  }
  EXPECT_TRUE(services_.ConsoleLines().empty());
}

TEST_F(EnglishDefinitionsTest, AMissingBundledDictionaryGivesNoDefinitionAndOneLine) {
  EXPECT_EQ(EnglishDefinitions::BundledFile(),
            services_.MainBundle().Folder() / "Dictionaries" / "en_en.dic");
  EnglishDefinitions definitions(EnglishDefinitions::BundledFile());
  EXPECT_EQ(definitions.Definition(u"apple"), std::nullopt);
  EXPECT_EQ(definitions.Definition(u"dog"), std::nullopt);
  const auto lines = services_.ConsoleLines();
  ASSERT_EQ(lines.size(), 1u) << "told once, not at every question";
  EXPECT_NE(lines[0].find(u"en_en"), std::u16string::npos) << ns::Utf16ToUtf8(lines[0]);
}

TEST_F(EnglishDefinitionsTest, ADamagedDictionaryGivesNoDefinitionWithoutACrash) {
  // One block whose only record points its definition far past the end of the definitions file.
  const std::string record = uydict::testing::HeadwordRecord("apple", 1 << 20, 40);
  const uydict::testing::RawDictionary raw{
      uydict::testing::IndexRecord(0, static_cast<std::int32_t>(record.size())), record, "short"};
  EnglishDefinitions definitions(raw.Write(dir_));
  EXPECT_EQ(definitions.Definition(u"apple"), std::nullopt);
  EXPECT_EQ(definitions.Definition(u"pear"), std::nullopt);
  EXPECT_FALSE(services_.ConsoleLines().empty());
}

}  // namespace
}  // namespace maintest
