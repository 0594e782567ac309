#include "data/IniFile.h"

#include <gtest/gtest.h>

#include <optional>

#include "script/Error.h"
#include "tests/support/TempDir.h"

namespace uydict {
namespace {

using Value = std::optional<std::u16string>;

// One file that exercises every line rule at once.
constexpr char kFixture[] =
    "\xEF\xBB\xBF"
    "early=before any header\n"
    "; a comment\n"
    "# another = comment\n"
    "  [ Dictionary ]  \r\n"
    "Id=ug_en\r"
    "  Name  =  Uyghur English  \n"
    "\n"
    "   \n"
    "=no name\n"
    "  = also no name\n"
    "bare line\n"
    "Empty=\n"
    "Twice=first\n"
    "a=b=c\n"
    "[dictionary]\n"
    "TWICE=second\n"
    "bare LINE=later value wins\n"
    "[Other]\n"
    "Id=other\n";

class IniFileRules : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::WriteFile(dir_ / "dict.ini", kFixture);
    ini_.Load(dir_ / "dict.ini", false);
  }
  testsupport::TempDir dir_;
  IniFile ini_;
};

TEST_F(IniFileRules, LookUps) {
  struct Case {
    std::u16string_view section, key;
    Value expected;
  };
  const Case cases[] = {
      {u"Dictionary", u"Id", u"ug_en"},
      {u"  DICTIONARY ", u" id", u"ug_en"},         // case and blanks of both names
      {u"Dictionary", u"name", u"  Uyghur English  "},  // the value keeps its blanks
      {u"Dictionary", u"early", u""},               // before the first header: ignored
      {u"Dictionary", u"Empty", u""},
      {u"Dictionary", u"twice", u"second"},         // a repeated header merges, the last line wins
      {u"Dictionary", u"a", u"b=c"},                // the first '=' separates
      {u"Dictionary", u"bare line", u"later value wins"},
      {u"Dictionary", u"missing", u""},
      {u"Missing", u"Id", u""},
      {u"Other", u"Id", u"other"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ini_.GetKeyValue(c.section, c.key), c.expected)
        << std::string(c.section.begin(), c.section.end()) << "/"
        << std::string(c.key.begin(), c.key.end());
  }
}

TEST_F(IniFileRules, SectionsAndKeysThatLinesMake) {
  ASSERT_EQ(ini_.Sections().size(), 2u);
  const auto dict = ini_.GetSection(u"dictionary");
  ASSERT_TRUE(dict);
  EXPECT_EQ(dict->Name(), u"Dictionary");  // the first header names the section
  EXPECT_EQ(dict->Owner(), &ini_);
  // Id, Name, bare line, Empty, Twice, a: white-space lines, comments and empty names add nothing.
  EXPECT_EQ(dict->Keys().size(), 6u);
  EXPECT_FALSE(dict->GetKey(u""));
  EXPECT_FALSE(dict->GetKey(u"no name"));
}

TEST(IniFile, ValueLessLineGivesAbsentValue) {
  IniFile ini;
  ini.LoadText(u"[s]\nflag\nflag=\n[t]\nflag\n", false);
  // A later name=value line sets the value of the bare key.
  EXPECT_EQ(ini.GetKeyValue(u"s", u"flag"), Value(u""));
  EXPECT_EQ(ini.GetKeyValue(u"t", u"flag"), std::nullopt);
  // A later bare line leaves a key with a value as it was.
  ini.LoadText(u"[s]\nk=v\nk\n", false);
  EXPECT_EQ(ini.GetKeyValue(u"s", u"k"), Value(u"v"));
}

TEST(IniFile, MergeAddsAndOverwrites) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "a.ini", "[A]\nk=1\nonlyA=x\n");
  testsupport::WriteFile(dir / "b.ini", "[a]\nK=2\n[B]\nk=3\n");
  IniFile ini;
  ini.Load(dir / "a.ini", false);
  ini.Load(dir / "b.ini", true);
  EXPECT_EQ(ini.GetKeyValue(u"A", u"k"), Value(u"2"));
  EXPECT_EQ(ini.GetKeyValue(u"A", u"onlyA"), Value(u"x"));
  EXPECT_EQ(ini.GetKeyValue(u"B", u"k"), Value(u"3"));
  ini.Load(dir / "b.ini", false);
  EXPECT_EQ(ini.GetKeyValue(u"A", u"onlyA"), Value(u""));
}

TEST(IniFile, MissingFileThrowsAfterClearing) {
  testsupport::TempDir dir;
  IniFile ini;
  ini.LoadText(u"[A]\nk=1\n", false);
  EXPECT_THROW(ini.Load(dir / "absent.ini", true), FileNotFoundError);
  EXPECT_EQ(ini.GetKeyValue(u"A", u"k"), Value(u"1"));
  EXPECT_THROW(ini.Load(dir / "absent.ini", false), FileNotFoundError);
  EXPECT_TRUE(ini.Sections().empty());
}

TEST(IniFile, SaveReadsBackTheSameKeys) {
  testsupport::TempDir dir;
  IniFile ini;
  ini.LoadText(u"[S]\nbare\nempty=\nv= spaced value \n[T]\nx=\u0626\u06C7\n", false);
  ini.Save(dir / "out.ini");
  IniFile back;
  back.Load(dir / "out.ini", false);
  for (auto [s, k] : {std::pair{u"S", u"bare"}, {u"S", u"empty"}, {u"S", u"v"}, {u"T", u"x"}}) {
    EXPECT_EQ(back.GetKeyValue(s, k), ini.GetKeyValue(s, k));
  }
  EXPECT_EQ(back.GetKeyValue(u"S", u"bare"), std::nullopt);
  EXPECT_EQ(back.GetKeyValue(u"S", u"empty"), Value(u""));
}

TEST(IniFile, Editing) {
  IniFile ini;
  EXPECT_FALSE(ini.SetKeyValue(u"S", u"  ", u"v"));
  EXPECT_TRUE(ini.GetSection(u"s"));  // the section is made even when the key is refused
  EXPECT_TRUE(ini.SetKeyValue(u" S ", u"k", u"v"));
  EXPECT_TRUE(ini.SetKeyValue(u"T", u"k", u"w"));

  const auto s = ini.GetSection(u"S");
  EXPECT_EQ(ini.AddSection(u"s"), s);  // an existing section is returned, not replaced
  const auto k = s->GetKey(u"K");
  EXPECT_EQ(s->AddKey(u"k"), k);
  EXPECT_EQ(k->Value(), Value(u"v"));
  EXPECT_EQ(k->Section(), s.get());

  EXPECT_FALSE(ini.RenameSection(u"S", u"t"));  // taken, ignoring case
  EXPECT_FALSE(ini.RenameSection(u"S", u" "));
  EXPECT_FALSE(ini.RenameSection(u"absent", u"x"));
  EXPECT_TRUE(ini.RenameSection(u"S", u"s"));  // its own name in another case
  EXPECT_EQ(s->Name(), u"s");
  EXPECT_TRUE(ini.RenameSection(u"s", u"U"));
  EXPECT_EQ(ini.GetSection(u"u"), s);
  EXPECT_FALSE(ini.GetSection(u"S"));

  EXPECT_TRUE(s->AddKey(u"other"));
  EXPECT_FALSE(ini.RenameKey(u"U", u"k", u"OTHER"));
  EXPECT_FALSE(ini.RenameKey(u"U", u"absent", u"x"));
  EXPECT_TRUE(ini.RenameKey(u"U", u"k", u"renamed"));
  EXPECT_EQ(ini.GetKeyValue(u"U", u"renamed"), Value(u"v"));

  EXPECT_TRUE(s->RemoveKey(u"RENAMED"));
  EXPECT_FALSE(s->RemoveKey(u"renamed"));
  EXPECT_TRUE(s->RemoveKey(s->GetKey(u"other")));
  EXPECT_TRUE(s->Keys().empty());

  EXPECT_TRUE(ini.RemoveSection(s));
  EXPECT_FALSE(ini.RemoveSection(s));
  EXPECT_FALSE(ini.RemoveSection(u"u"));
  EXPECT_TRUE(ini.RemoveSection(u"t"));
  EXPECT_TRUE(ini.RemoveAllSections());
  EXPECT_TRUE(ini.Sections().empty());
}

}  // namespace
}  // namespace uydict
