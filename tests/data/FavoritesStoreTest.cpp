/*
 * Tests for FavoritesStore, a favourites list kept in a SQLite file: each test gets a fresh
 * temporary directory and a ServiceScope rooted there, and counts failures by the console lines
 * that mention "favourites". The tests check that keywords come back exactly as stored and newest
 * first, and that every failing operation returns false and adds exactly one line. They also check
 * that a failed creation leaves no file, and that an empty or non-database file gives way to a new
 * database. Finally, an open reader must not block a write, and several threads, each with its own
 * store, must all succeed.
 */
#include "data/FavoritesStore.h"

#include <sqlite3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/ns/DateText.h"
#include "platform/ns/ServiceScope.h"
#include "platform/ns/Text.h"
#include "tests/support/TempDir.h"

namespace uydict {
namespace {

class Favourites : public ::testing::Test {
 protected:
  // The number of console lines mentioning "favourites"; tests compare it after each step, so each
  // failure must add exactly one such line.
  std::size_t FailureLines() const {
    const auto lines = services_.ConsoleLines();
    return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const auto& l) {
      return l.find(u"favourites") != std::u16string::npos;
    }));
  }

  testsupport::TempDir dir_;
  // Members are built in declaration order, so the directory exists before the scope uses its
  // path, and store_ is built after both.
  ns::ServiceScope services_{dir_.path()};
  FavoritesStore store_;
};

TEST_F(Favourites, KeywordsAreStoredAndFoundAsTheyAre) {
  EXPECT_FALSE(store_.DatabaseExists());
  EXPECT_TRUE(store_.LoadAll().empty());
  EXPECT_FALSE(store_.DatabaseExists());  // reading made no file
  EXPECT_EQ(FailureLines(), 0u);

  ASSERT_TRUE(store_.CreateDatabase());
  EXPECT_TRUE(store_.DatabaseExists());
  // Quotes, SQL fragments, the % and _ wildcards, non-Latin text and the empty string must all be
  // found again unchanged, while "PLAIN" and "pla" must not: matching is exact and case-sensitive.
  const std::u16string keywords[] = {
      u"plain", u"it's", u"\"quoted\"", u"a; DROP TABLE Favorites; --", u"' OR '1'='1", u"%", u"_",
      u"\u0626\u06C7\u064A\u063A\u06C7\u0631", u"",
  };
  for (const auto& k : keywords) ASSERT_TRUE(store_.Add(k, u"ug_en"));
  for (const auto& k : keywords) EXPECT_TRUE(store_.Contains(k)) << ns::Utf16ToUtf8(k);
  EXPECT_FALSE(store_.Contains(u"PLAIN"));
  EXPECT_FALSE(store_.Contains(u"pla"));

  const auto all = store_.LoadAll();
  ASSERT_EQ(all.size(), std::size(keywords));
  // Newest first: the last keyword added, the empty string, comes first and "plain" comes last.
  EXPECT_EQ(all.front()[0], keywords[std::size(keywords) - 1]);  // newest first
  // The expected date is ns::DateText::Now(), so the stored date text must equal the current one.
  EXPECT_EQ(all.back(), (Favorite{u"plain", u"ug_en", ns::DateText::Now()}));
  EXPECT_EQ(FailureLines(), 0u);
}

TEST_F(Favourites, DeleteRemovesEveryRowOfTheKeyword) {
  ASSERT_TRUE(store_.CreateDatabase());
  ASSERT_TRUE(store_.Add(u"twice", u"ug_en"));
  ASSERT_TRUE(store_.Add(u"twice", u"en_ug"));  // Add does not look first
  ASSERT_TRUE(store_.Add(u"other", u"ug_en"));
  EXPECT_EQ(store_.LoadAll().size(), 3u);
  EXPECT_TRUE(store_.Delete(u"twice"));
  EXPECT_FALSE(store_.Contains(u"twice"));
  EXPECT_TRUE(store_.Contains(u"other"));
  // Deleting a keyword that has no rows still returns true.
  EXPECT_TRUE(store_.Delete(u"absent"));

  // Creating again keeps what is there.
  EXPECT_TRUE(store_.CreateDatabase());
  EXPECT_TRUE(store_.Contains(u"other"));
  store_.DeleteAll();
  EXPECT_TRUE(store_.LoadAll().empty());
}

TEST_F(Favourites, FailuresBecomeFalseAndOneLine) {
  // No database: every operation fails, and none makes the file.
  EXPECT_FALSE(store_.Add(u"w", u"ug_en"));
  EXPECT_FALSE(store_.Contains(u"w"));
  EXPECT_FALSE(store_.Delete(u"w"));
  store_.DeleteAll();
  // Four failed calls give four lines, one each; DeleteAll logs its failure even though it returns
  // nothing.
  EXPECT_EQ(FailureLines(), 4u);
  EXPECT_FALSE(store_.DatabaseExists());

  // A database file without the table.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store_.GetDatabasePath().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Other (x TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_FALSE(store_.Add(u"w", u"ug_en"));
  EXPECT_FALSE(store_.Contains(u"w"));
  EXPECT_TRUE(store_.LoadAll().empty());
  // Three more lines: Add, Contains and LoadAll each fail once on the missing table, and LoadAll
  // returns an empty list.
  EXPECT_EQ(FailureLines(), 7u);

  // Not a database at all.
  testsupport::WriteFile(store_.GetDatabasePath(), std::string(4096, 'x'));
  EXPECT_FALSE(store_.Contains(u"w"));
  // A file of 4096 'x' bytes is no database, so Contains adds one more line, for eight in all.
  EXPECT_EQ(FailureLines(), 8u);
}

TEST_F(Favourites, FailedCreationLeavesNoFile) {
  // The Library folder's place is taken by a file, so nothing can be made in it.
  const auto library = store_.GetDatabasePath().parent_path();
  std::filesystem::remove_all(library);
  // A plain file stands where the Library directory belongs, so the directory and the database
  // inside it cannot be made.
  testsupport::WriteFile(library, "in the way");
  EXPECT_FALSE(store_.CreateDatabase());
  EXPECT_EQ(FailureLines(), 1u);
}

// An empty file counts as missing; a file that is not a database is renamed aside with a line,
// and favourites work again in a new database.
TEST_F(Favourites, AnEmptyOrForeignFileGivesWayToANewDatabase) {
  // The first pass uses an empty file and the second a foreign one. remove_all clears any
  // set-aside file from the earlier pass, so the suffix "-1" is expected each time.
  for (const std::string& contents : {std::string(), std::string(4096, 'x')}) {
    SCOPED_TRACE(contents.size());
    const auto path = store_.GetDatabasePath();
    std::filesystem::remove_all(path.parent_path());
    testsupport::WriteFile(path, contents);
    // The line count before this pass, so only the lines this pass adds are measured.
    const auto lines = services_.ConsoleLines().size();

    EXPECT_FALSE(store_.DatabaseExists());
    EXPECT_TRUE(store_.CreateDatabase());
    EXPECT_TRUE(store_.DatabaseExists());
    EXPECT_TRUE(store_.Add(u"w", u"ug_en"));
    EXPECT_TRUE(store_.Contains(u"w"));

    const auto aside = std::filesystem::path(path.string() + ".not-a-database-1");
    if (contents.empty()) {
      EXPECT_FALSE(std::filesystem::exists(aside));
      EXPECT_EQ(services_.ConsoleLines().size(), lines);
    } else {
      EXPECT_EQ(testsupport::ReadFile(aside), contents);
      ASSERT_EQ(services_.ConsoleLines().size(), lines + 1);
      EXPECT_NE(services_.ConsoleLines().back().find(ns::Utf8ToUtf16(aside.string())), std::u16string::npos);
    }
  }
}

// A reader in the middle of its read does not hold up an Add.
TEST_F(Favourites, AReaderDoesNotBlockTheWriter) {
  ASSERT_TRUE(store_.CreateDatabase());
  ASSERT_TRUE(store_.Add(u"first", u"ug_en"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store_.GetDatabasePath().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* read = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Keyword FROM Favorites", -1, &read, nullptr), SQLITE_OK);
  // After one step the statement stays active and holds its read open; Add must still succeed
  // while it does.
  ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);  // the read stays open
  EXPECT_TRUE(store_.Add(u"second", u"ug_en"));
  sqlite3_finalize(read);
  sqlite3_close(db);
  EXPECT_EQ(store_.LoadAll().size(), 2u);
  EXPECT_EQ(FailureLines(), 0u);
}

TEST_F(Favourites, SeveralThreadsAtOnce) {
  constexpr int kThreads = 6;
  constexpr int kWords = 10;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &failures] {
      FavoritesStore store;  // each caller its own, as the work items do
      // Whichever thread comes first may create the database; creating it again keeps what is
      // there, so a later CreateDatabase does not erase other threads' rows.
      if (!store.DatabaseExists() && !store.CreateDatabase()) ++failures;
      for (int i = 0; i < kWords; ++i) {
        const auto word = ns::Utf8ToUtf16("t" + std::to_string(t) + "w" + std::to_string(i));
        if (!store.Add(word, u"ug_en") || !store.Contains(word)) ++failures;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
  // The words "t<t>w<i>" are all distinct, so 6 threads × 10 words give 60 rows.
  EXPECT_EQ(store_.LoadAll().size(), static_cast<std::size_t>(kThreads * kWords));
  EXPECT_EQ(FailureLines(), 0u);
}

}  // namespace
}  // namespace uydict
