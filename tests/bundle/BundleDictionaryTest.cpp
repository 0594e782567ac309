#include <gtest/gtest.h>

#include "data/DictionaryFile.h"
#include "platform/ns/Text.h"
#include "script/Error.h"
#include "tests/support/TempDir.h"
#include "tools/bundledict/BundleDictionary.h"

namespace uydict::bundle {
namespace {

TEST(FillMetadataTemplate, EveryPlaceholderTakesTheCount) {
  EXPECT_EQ(FillMetadataTemplate("Id=x\nEntries=@ENTRIES@\n", 147306), "Id=x\nEntries=147306\n");
  EXPECT_EQ(FillMetadataTemplate("@ENTRIES@ and @ENTRIES@", 7), "7 and 7");
  EXPECT_THROW(FillMetadataTemplate("Id=x\nEntries=\n", 1), FormatError);
  EXPECT_THROW(FillMetadataTemplate("Entries=@ENTRIES", 1), FormatError);
}

TEST(BundleDictionary, DataAndMetadataAgreeOnTheCount) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "list.tsv", "b\tsecond\na\tfirst\\nline\nB\tthird\n");
  testsupport::WriteFile(dir / "x.ini.in", "[Dictionary]\nId=x\nEntries=@ENTRIES@\n");
  EXPECT_EQ(BundleDictionary(dir / "list.tsv", dir / "x.ini.in", dir / "out" / "x.dic", dir / "out" / "x.ini"), 3);
  EXPECT_EQ(testsupport::ReadFile(dir / "out" / "x.ini"), "[Dictionary]\nId=x\nEntries=3\n");

  const auto file = std::make_shared<DictionaryFile>(ns::Utf8ToUtf16((dir / "out" / "x.dic").string()));
  std::int32_t block = 0;
  std::int32_t index = 0;
  const auto a = file->Find(u"A", block, index);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(file->GetDefinition(a[0]), u"first\nline");
  EXPECT_EQ(file->Find(u"b", block, index).size(), 2u);

  EXPECT_THROW(BundleDictionary(dir / "none.tsv", dir / "x.ini.in", dir / "y.dic", dir / "y.ini"), Error);
  EXPECT_THROW(BundleDictionary(dir / "list.tsv", dir / "none.in", dir / "y.dic", dir / "y.ini"),
               FileNotFoundError);
}

}  // namespace
}  // namespace uydict::bundle
