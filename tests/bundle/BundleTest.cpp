// The bundle the build made: the catalogue built from its dictionary folder, look-ups in its real
// dictionaries, its proverb file and information entries.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "data/DictionaryFile.h"
#include "data/DictionaryManager.h"
#include "platform/ns/Bundle.h"
#include "platform/ns/ServiceScope.h"
#include "platform/ns/Text.h"
#include "script/LanguageCodes.h"
#include "script/TextUtil.h"
#include "tests/support/TempDir.h"

namespace uydict {
namespace {

namespace fs = std::filesystem;

class BuiltBundle : public ::testing::Test {
 protected:
  // The application's own rule finds the bundle: the environment names the build's folder.
  static fs::path BundleFolder() {
    setenv("UYDICT_BUNDLE_DIR", UYDICT_BUILT_BUNDLE_DIR, 1);
    return ns::Bundle::DefaultFolder();
  }

  std::shared_ptr<DictionaryHandle> Handle(std::u16string_view id) {
    auto handle = manager_->FindById(id);
    if (!handle) ADD_FAILURE() << "no dictionary " << ns::Utf16ToUtf8(id);
    return handle;
  }

  testsupport::TempDir dir_;
  ns::ServiceScope services_{dir_.path(), BundleFolder()};
  std::unique_ptr<DictionaryManager> manager_ = std::make_unique<DictionaryManager>();
};

std::set<std::u16string> Ids(const DictionaryGroup& group) {
  std::set<std::u16string> ids;
  for (const auto& h : group) ids.insert(h->Info()->Id());
  return ids;
}

TEST_F(BuiltBundle, CatalogueGroupsAndEveryDictionaryOpens) {
  ASSERT_EQ(services_.MainBundle().Folder(), fs::path(UYDICT_BUILT_BUNDLE_DIR));
  const auto& groups = manager_->Groups();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(Ids(groups[0]), (std::set<std::u16string>{u"ug_en", u"en_ug", u"ug_zh", u"zh_ug", u"en_en"}));
  EXPECT_EQ(Ids(groups[1]), (std::set<std::u16string>{u"ug_en_regions", u"ug_zh_languages"}));
  EXPECT_EQ(manager_->GetDefault()->Info()->Id(), u"en_ug");

  for (const auto& group : groups) {
    for (const auto& handle : group) {
      const DictionaryInfo& info = *handle->Info();
      const std::string id = ns::Utf16ToUtf8(info.Id());
      // The Id begins with the source language's code; names and descriptions are in Uyghur.
      EXPECT_EQ(TextUtil::ParseLanguageCode(std::u16string_view(info.Id()).substr(0, 2)), info.SourceLanguage()) << id;
      EXPECT_EQ(TextUtil::DetectLanguage(info.Name()), kLanguageUyghur) << id;
      EXPECT_EQ(TextUtil::DetectLanguage(info.Description().value_or(u"")), kLanguageUyghur) << id;
      EXPECT_GT(info.Number(), 0.0f) << id;

      // The headword count in the metadata is the number of entries of the dictionary's word list.
      std::ifstream list(fs::path(UYDICT_BUNDLE_WORDLISTS) / (id + ".tsv"));
      const auto lines = std::count(std::istreambuf_iterator<char>(list), {}, '\n');
      EXPECT_GT(lines, 100) << id;
      EXPECT_EQ(info.FirstNumber(), lines) << id;

      ASSERT_NE(handle->GetDatabase(), nullptr) << id;
      EXPECT_GT(handle->GetDatabase()->BlockCount(), 0) << id;
    }
  }
}

TEST_F(BuiltBundle, SecondGroupRowsOfOneSourceMoveUp) {
  auto& second = manager_->Groups()[1];
  const auto lower = second[1];
  EXPECT_TRUE(manager_->MoveUp(1));
  EXPECT_EQ(second[0], lower);
  EXPECT_FALSE(manager_->MoveUp(0));
}

TEST_F(BuiltBundle, KnownWordsInEveryDirection) {
  struct Case {
    std::u16string_view dictionary, word;
    std::u16string_view definition;  // a part of it; empty: the word is not a headword
  } cases[] = {
      {u"en_ug", u"English", u"ئىنگلىزچە"},
      {u"en_ug", u"china", u"جۇڭگو"},  // ignoring case
      {u"en_ug", u"January", u"يانۋار"},
      {u"en_ug", u"meter", u"مېتىر"},
      {u"ug_en", u"ئىنگلىزچە", u"English"},
      {u"ug_en", u"جۇڭگو", u"China"},
      {u"ug_en", u"دۈشەنبە", u"Monday"},
      {u"ug_zh", u"ئىنگلىزچە", u"英语"},
      {u"ug_zh", u"جۇڭگو", u"中国"},
      {u"zh_ug", u"英语", u"ئىنگلىزچە"},
      {u"zh_ug", u"中国", u"جۇڭگو"},
      {u"zh_ug", u"一月", u"يانۋار"},
      {u"ug_en_regions", u"جۇڭگو", u"China"},
      {u"ug_en_regions", u"ئىنگلىزچە", u""},
      {u"ug_zh_languages", u"ئىنگلىزچە", u"英语"},
      {u"ug_zh_languages", u"جۇڭگو", u""},
      {u"en_en", u"bank", u"sloping land"},
      {u"en_en", u"bank", u"\n2: a financial institution"},
      {u"en_en", u"dog", u"[syn: dog, domestic dog, Canis familiaris]"},
      {u"en_en", u"the hague", u"seat of the International Court of Justice"},
      {u"en_en", u"'hood", u"(slang) a neighborhood"},
      {u"en_en", u"00-database-info", u""},
  };
  for (const auto& c : cases) {
    const std::string label = ns::Utf16ToUtf8(c.dictionary) + " " + ns::Utf16ToUtf8(c.word);
    auto handle = Handle(c.dictionary);
    if (!handle) continue;
    const auto file = handle->GetDatabase();
    std::int32_t block = 0;
    std::int32_t index = 0;
    const auto found = file->Find(c.word, block, index);
    if (c.definition.empty()) {
      EXPECT_TRUE(found.empty()) << label;
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << label;
    EXPECT_EQ(ns::CompareOrdinalIgnoreCase(found[0].Word, c.word), 0) << label;
    EXPECT_NE(file->GetDefinition(found[0]).find(c.definition), std::u16string::npos) << label;
  }
}

// What the search screen lists while the user types: the run of headwords that begin with the
// keyword, in file order, through the catalogue's current dictionary.
TEST_F(BuiltBundle, PrefixLookUpsInTheCurrentDictionary) {
  struct Case {
    std::u16string_view dictionary, prefix, expected;
  } cases[] = {
      {u"en_en", u"dog", u"dogwood"},
      {u"en_en", u"BAN", u"bank"},
      {u"en_ug", u"chin", u"China"},
      {u"ug_en", u"جۇڭ", u"جۇڭگو"},
      {u"zh_ug", u"中", u"中国"},
  };
  for (const auto& c : cases) {
    const std::string label = ns::Utf16ToUtf8(c.dictionary) + " " + ns::Utf16ToUtf8(c.prefix);
    auto handle = Handle(c.dictionary);
    ASSERT_NE(handle, nullptr) << label;
    manager_->SetCurrent(handle);
    auto [found, run] = manager_->Lookup(c.prefix);
    std::vector<std::u16string> words;
    for (const DictEntry& entry : run) words.push_back(entry.Word);
    ASSERT_FALSE(words.empty()) << label;
    for (std::size_t i = 0; i < words.size(); ++i) {
      EXPECT_TRUE(ns::StartsWithOrdinalIgnoreCase(words[i], c.prefix)) << label;
      if (i > 0) {
        EXPECT_LE(ns::CompareOrdinalIgnoreCase(words[i - 1], words[i]), 0) << label;
      }
    }
    EXPECT_NE(std::find(words.begin(), words.end(), c.expected), words.end()) << label;
  }
}

TEST_F(BuiltBundle, ProverbFileAndInformationEntries) {
  std::ifstream in(DictionaryManager::GetDictionaryFolder() / "Proverbs.txt", std::ios::binary);
  ASSERT_TRUE(in);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    const std::u16string proverb = ns::Utf8ToUtf16(line);
    EXPECT_EQ(proverb.find(u'\uFFFD'), std::u16string::npos) << line;
    EXPECT_EQ(TextUtil::DetectLanguage(proverb), kLanguageUyghur) << line;
    EXPECT_EQ(std::count_if(line.begin(), line.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }), 0)
        << line;
    ++count;
  }
  EXPECT_GE(count, 40);

  EXPECT_EQ(services_.MainBundle().InfoEntry(ns::Bundle::kNameEntry), std::u16string(u"uydict"));
  EXPECT_TRUE(services_.MainBundle().InfoEntry(ns::Bundle::kVersionEntry).has_value());
}

// In octal, as ls and chmod say it.
std::string ModeOf(const fs::path& path) {
  char text[8];
  std::snprintf(text, sizeof text, "%o",
                static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask));
  return text;
}

// Any account of the machine may run the application: every file is readable by all and every
// folder open to all.
void ExpectOpenToAll(const fs::path& root) {
  EXPECT_EQ(ModeOf(root), "755");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    SCOPED_TRACE(entry.path().string());
    if (entry.is_directory()) {
      EXPECT_EQ(ModeOf(entry.path()), "755");
    } else {
      ++files;
      EXPECT_EQ(ModeOf(entry.path()), "644");
    }
  }
  EXPECT_GT(files, 0);
}

TEST(BuiltBundleModes, EveryFileIsReadableAndEveryFolderOpenToAll) {
  ExpectOpenToAll(UYDICT_BUILT_BUNDLE_DIR);
}

// The build's umask is commonly 022, which would hide a folder or file left to it: the folders,
// copies, drawn images and font of the bundle's own rules, built in a tree of their own under
// the most private umask (the tools' files are checked so in their own tests).
TEST(BuiltBundleModes, TheBundlesOwnRulesSetTheModesUnderAPrivateUmask) {
  testsupport::TempDir dir;
  const fs::path tree = dir / "tree";
  const fs::path log = dir / "log";
  const std::string command =
      "umask 077 && '" UYDICT_CMAKE_COMMAND "' -S '" UYDICT_SOURCE_DIR "/tests/bundle/umask' -B '" +
      tree.string() + "' -G '" UYDICT_CMAKE_GENERATOR "' -DCMAKE_MAKE_PROGRAM='" UYDICT_MAKE_PROGRAM
      "' -DUYDICT_SOURCE_DIR='" UYDICT_SOURCE_DIR "' -DUYDICT_APP_FONT_SOURCE='" UYDICT_APP_FONT_SOURCE
      "' >'" + log.string() + "' 2>&1 && '" UYDICT_CMAKE_COMMAND "' --build '" + tree.string() +
      "' >>'" + log.string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << testsupport::ReadFile(log);
  ASSERT_EQ(ModeOf(tree / "CMakeCache.txt"), "600") << "the build did not run under the umask";
  ExpectOpenToAll(tree / "bundle");
  for (const char* part : {"Info.json", "Dictionaries/Proverbs.txt", "Layouts/Keyboard.json",
                           "TabSearch@2x.png", "Fonts/UydictText.ttf"}) {
    EXPECT_TRUE(fs::exists(tree / "bundle" / part)) << part;
  }
}

}  // namespace
}  // namespace uydict
