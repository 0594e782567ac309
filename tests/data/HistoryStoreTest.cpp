/*
 * Tests for the word history kept by HistoryStore. Adding keeps at most fifty distinct keywords,
 * newest first. Tabs and line breaks become blanks before the duplicate test. The file holds
 * tab-separated lines that load back as saved. Clear replaces the shared list. Adds from the
 * thread pool can overlap readers that hold SyncRoot. Each test runs in its own temporary folder,
 * through the ServiceScope that HistoryStore::FilePath resolves against.
 */
#include "data/HistoryStore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/FavoritesStore.h"
#include "platform/ns/DateText.h"
#include "platform/ns/ServiceScope.h"
#include "platform/ns/Text.h"
#include "platform/ns/ThreadPool.h"
#include "tests/support/TempDir.h"

namespace uydict {
namespace {

// Gives distinct keywords such as u"w0" and u"w7"; Word(i % 80) repeats every eighty.
std::u16string Word(int i) { return u"w" + ns::Utf8ToUtf16(std::to_string(i)); }

class History : public ::testing::Test {
 protected:
  void WriteHistoryFile(const std::string& text) const { testsupport::WriteFile(HistoryStore::FilePath(), text); }
  // Copies the first field, the keyword, of each entry, oldest last. It holds SyncRoot so a
  // concurrent Add cannot change the list while it is read.
  static std::vector<std::u16string> Keywords(const HistoryStore& store) {
    std::lock_guard lock(store.SyncRoot());
    std::vector<std::u16string> words;
    for (const auto& e : *store.Entries()) words.push_back(e[0]);
    return words;
  }

  // Declared before services_ so the folder exists when the scope is built from its path; swapping
  // the two members would build the scope first.
  testsupport::TempDir dir_;
  ns::ServiceScope services_{dir_.path()};
};

TEST_F(History, AddKeepsFiftyDistinctWordsNewestFirst) {
  HistoryStore store;
  EXPECT_EQ(store.Capacity(), 50);
  EXPECT_FALSE(store.Modified());
  store.Add(u"kitab", u"ug_en");
  EXPECT_TRUE(store.Modified());
  store.SetModified(false);
  store.Add(u"kitab", u"en_ug");  // already there: nothing changes, not even the flag
  EXPECT_FALSE(store.Modified());
  store.Add(u"Kitab", u"ug_en");  // another letter case is another word
  EXPECT_EQ(Keywords(store), (std::vector<std::u16string>{u"Kitab", u"kitab"}));
  EXPECT_EQ((*store.Entries())[1][1], u"ug_en");
  // Each entry is keyword, dictionary id, then the date text taken when Add ran.
  EXPECT_EQ((*store.Entries())[1][2], ns::DateText::Now());

  HistoryStore full;
  full.Clear();
  for (int i = 0; i < 50; ++i) full.Add(Word(i), u"ug_en");
  EXPECT_EQ(full.Entries()->size(), 50u);
  EXPECT_EQ(full.Entries()->back()[0], Word(0));
  full.Add(Word(50), u"ug_en");
  EXPECT_EQ(full.Entries()->size(), 50u);
  EXPECT_EQ(full.Entries()->front()[0], Word(50));
  // At capacity, an Add pushes the new word to the front and drops the back entry.
  EXPECT_EQ(full.Entries()->back()[0], Word(1));  // the oldest went
}

TEST_F(History, TabsAndLineBreaksAreBlankedBeforeTheDuplicateTest) {
  HistoryStore store;
  store.Add(u"a\tb", u"ug\nen");
  store.Add(u"a b", u"x");  // the same word once blanked
  store.Add(u"c\r\nd", u"y");
  ASSERT_EQ(store.Entries()->size(), 2u);
  EXPECT_EQ((*store.Entries())[1], (HistoryEntry{u"a b", u"ug en", ns::DateText::Now()}));
  // "\r\n" is two characters, so it becomes two blanks.
  EXPECT_EQ((*store.Entries())[0][0], u"c  d");
  store.Save();
  HistoryStore back;
  EXPECT_EQ(*back.Entries(), *store.Entries());
}

TEST_F(History, FileLines) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<HistoryEntry> expected;
  };
  std::string fifty, fiftyOne;
  for (int i = 0; i < 50; ++i) fifty += "w" + std::to_string(i) + "\tug_en\t2024-01-01 00:00:00\n";
  // One line past capacity makes the whole file load as empty, not cut to fifty.
  fiftyOne = fifty + "extra\tug_en\td\n";
  const Case cases[] = {
      {"empty middle field", "k\t\td\n", {{u"k", u"", u"d"}}},
      {"all fields empty", "\t\t\n", {{u"", u"", u""}}},
      {"too many tabs", "k\ta\tb\tc\nok\tid\td\n", {{u"ok", u"id", u"d"}}},
      {"too few tabs and empty lines", "k\tid\n\nok\tid\td", {{u"ok", u"id", u"d"}}},
      {"every line ending", "a\tb\tc\rd\te\tf\r\ng\th\ti\n", {{u"a", u"b", u"c"}, {u"d", u"e", u"f"}, {u"g", u"h", u"i"}}},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF\xD8\xA6\tug_en\td\n", {{u"\u0626", u"ug_en", u"d"}}},
      {"fifty-one lines", fiftyOne, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteHistoryFile(c.text);
    // A new store reads the file in its constructor, so each case needs a fresh one.
    HistoryStore store;
    EXPECT_EQ(*store.Entries(), c.expected);
  }
  WriteHistoryFile(fifty);
  EXPECT_EQ(HistoryStore().Entries()->size(), 50u);
}

TEST_F(History, SaveAndReloadAndClear) {
  EXPECT_TRUE(HistoryStore().Entries()->empty());  // no file yet
  HistoryStore store;
  store.Add(u"one", u"ug_en");
  store.Add(u"\u0626\u06C7", u"ug_ug");
  store.Save();
  HistoryStore back;
  EXPECT_EQ(*back.Entries(), *store.Entries());

  // Entries hands out a shared list. Clear installs a new empty one and leaves both the Modified
  // flag and the file alone.
  const auto kept = store.Entries();
  store.SetModified(false);
  store.Clear();
  EXPECT_FALSE(store.Modified());
  EXPECT_EQ(kept->size(), 2u);  // a holder of the old list still sees it
  EXPECT_TRUE(store.Entries()->empty());
  EXPECT_EQ(HistoryStore().Entries()->size(), 2u);  // the file keeps its content until a save
  store.Save();
  EXPECT_EQ(testsupport::ReadFile(HistoryStore::FilePath()), "");
}

TEST_F(History, HistoryAndFavouritesShareTheDateText) {
  HistoryStore history;
  FavoritesStore favourites;
  ASSERT_TRUE(favourites.CreateDatabase());
  history.Add(u"word", u"ug_en");
  ASSERT_TRUE(favourites.Add(u"word", u"ug_en"));
  EXPECT_EQ(favourites.LoadAll().at(0)[2], (*history.Entries())[0][2]);
}

TEST_F(History, AddsFromThePoolWhileTheMainThreadReads) {
  HistoryStore store;
  auto pool = ns::ThreadPool::Shared();
  for (int i = 0; i < 400; ++i) {
    // 400 adds over 80 distinct words, so the list ends full at 50. Lambdas capture the store by
    // reference.
    pool->QueueWorkItem([&store, i] { store.Add(Word(i % 80), u"ug_en"); });
  }
  // The screen's way of reading: the list and its rows under SyncRoot, one use at a time.
  for (int i = 0; i < 200; ++i) {
    std::lock_guard lock(store.SyncRoot());
    const auto list = store.Entries();
    ASSERT_LE(list->size(), 50u);
    std::set<std::u16string> words;
    for (const auto& e : *list) words.insert(e[0]);
    ASSERT_EQ(words.size(), list->size());
    // Saves while the pool may still be adding and while this thread holds SyncRoot.
    if (i == 100) store.Save();
  }
  // Must run before the store leaves scope, since queued work still refers to it.
  pool->WaitUntilDrained();
  EXPECT_EQ(store.Entries()->size(), 50u);
}

}  // namespace
}  // namespace uydict
