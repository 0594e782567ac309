/*
 * Exercises the JSON-backed key/value store through the shared ServicesTest fixture. Values are
 * set, written with Synchronize, and read back through ReloadDefaults, which hands out a new store
 * read from the same file. Other tests write the file by hand to check conversions between types
 * and the handling of unreadable files, block the save path with a folder, and use one store from
 * several threads. The scope's console lines count each problem the store reports.
 */
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/ns/UserDefaults.h"
#include "tests/ns/Services.h"

namespace nstest {
namespace {

using testsupport::WriteFile;
using UserDefaultsTest = ServicesTest;

TEST_F(UserDefaultsTest, TypedValuesSurviveSynchronizeAndReload) {
  ns::UserDefaults& d = services_.Defaults();
  d.SetBool(u"searchAll", false);
  d.SetBool(u"rated", true);
  d.SetInteger(u"uses", -7);
  d.SetInteger(u"max", std::numeric_limits<std::int32_t>::max());
  d.SetDouble(u"firstUse", 45366.5);
  d.SetDouble(u"zero", 0.0);
  d.SetString(u"current", u"ug-zh ئۇيغۇر");
  d.SetString(u"empty", u"");
  d.SetString(u"gone", u"x");
  d.Remove(u"gone");
  // The reload below sees only what this write put in the file, so every later check depends on it
  // succeeding.
  EXPECT_TRUE(d.Synchronize());

  ns::UserDefaults& r = services_.ReloadDefaults();
  // A distinct object, so every read below comes from disk and not from the first store's memory.
  EXPECT_NE(&r, &d);
  EXPECT_TRUE(r.HasKey(u"searchAll"));
  EXPECT_FALSE(r.BoolForKey(u"searchAll"));
  EXPECT_TRUE(r.BoolForKey(u"rated"));
  EXPECT_EQ(r.IntegerForKey(u"uses"), -7);
  EXPECT_EQ(r.IntegerForKey(u"max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(r.DoubleForKey(u"firstUse"), 45366.5);
  // A stored 0.0 still counts as present; only HasKey tells it apart from an absent key, which
  // also reads as 0.
  EXPECT_TRUE(r.HasKey(u"zero"));
  EXPECT_EQ(r.StringForKey(u"current"), u"ug-zh ئۇيغۇر");
  EXPECT_EQ(r.StringForKey(u"empty"), u"");
  EXPECT_FALSE(r.HasKey(u"gone"));
  // Absent keys read as false, 0 and none.
  EXPECT_FALSE(r.HasKey(u"never"));
  EXPECT_FALSE(r.BoolForKey(u"never"));
  EXPECT_EQ(r.IntegerForKey(u"never"), 0);
  EXPECT_EQ(r.DoubleForKey(u"never"), 0.0);
  EXPECT_EQ(r.StringForKey(u"never"), std::nullopt);
  EXPECT_TRUE(services_.ConsoleLines().empty());
}

TEST_F(UserDefaultsTest, ValuesReadAsOtherTypesConvert) {
  WriteFile(services_.TheFolders().UserDefaultsFile(),
            R"({"t": true, "i": 42, "neg": -3.9, "big": 1e12, "s": " 12.5xyz", "yes": "YES",
                "no": "no", "word": "abc", "null": null, "list": [1]})");
  ns::UserDefaults& d = services_.ReloadDefaults();
  struct Case {
    const char16_t* key;
    bool asBool;
    std::int32_t asInt;
    double asDouble;
    std::optional<std::u16string> asString;
  };
  // Conversions shown here: the integer truncates toward zero (-3.9 gives -3) and saturates at the
  // int32 maximum (1e12). A string yields the number at its start after spaces, ignoring trailing
  // text (" 12.5xyz" gives 12 and 12.5). "YES" reads as true yet as 0 as a number. Null and lists
  // have no string, and the null key is not even present.
  const Case cases[] = {
      {u"t", true, 1, 1.0, u"1"},
      {u"i", true, 42, 42.0, u"42"},
      {u"neg", true, -3, -3.9, u"-3.9"},
      {u"big", true, std::numeric_limits<std::int32_t>::max(), 1e12, u"1000000000000.0"},
      {u"s", true, 12, 12.5, u" 12.5xyz"},
      {u"yes", true, 0, 0.0, u"YES"},
      {u"no", false, 0, 0.0, u"no"},
      {u"word", false, 0, 0.0, u"abc"},
      {u"null", false, 0, 0.0, std::nullopt},
      {u"list", false, 0, 0.0, std::nullopt},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE takes narrow text; every key here is ASCII, so copying each char16_t unit into
    // a char is enough.
    SCOPED_TRACE(std::string(c.key, c.key + std::char_traits<char16_t>::length(c.key)));
    EXPECT_EQ(d.BoolForKey(c.key), c.asBool);
    EXPECT_EQ(d.IntegerForKey(c.key), c.asInt);
    EXPECT_EQ(d.DoubleForKey(c.key), c.asDouble);
    EXPECT_EQ(d.StringForKey(c.key), c.asString);
  }
  EXPECT_FALSE(d.HasKey(u"null"));
  EXPECT_TRUE(d.HasKey(u"list"));
}

TEST_F(UserDefaultsTest, UnreadableFileGivesEmptyDefaultsAndOneConsoleLine) {
  // Empty bytes, cut-off JSON, a top-level array or string, bytes that do not begin JSON text, and
  // extra content after a valid object.
  const std::string bad[] = {"", "{\"a\": tru", "[1, 2]", "\"text\"", "\xFF\xFE{}", "{} {}"};
  for (const std::string& bytes : bad) {
    SCOPED_TRACE(bytes);
    testsupport::TempDir dir;
    // A fresh folder and scope per case, so each console count starts at zero.
    ns::ServiceScope scope(dir.path());
    WriteFile(scope.TheFolders().UserDefaultsFile(), bytes);
    ns::UserDefaults& d = scope.ReloadDefaults();
    EXPECT_FALSE(d.HasKey(u"a"));
    // Each unreadable file is reported exactly once.
    EXPECT_EQ(scope.ConsoleLines().size(), 1u);
    // The next save replaces the broken file with a readable one.
    d.SetInteger(u"a", 1);
    EXPECT_TRUE(d.Synchronize());
    EXPECT_EQ(scope.ReloadDefaults().IntegerForKey(u"a"), 1);
  }
}

TEST_F(UserDefaultsTest, MissingFileIsAQuietFirstStart) {
  EXPECT_FALSE(services_.Defaults().HasKey(u"anything"));
  EXPECT_TRUE(services_.Defaults().Synchronize());  // nothing changed: nothing written
  // With no changes, Synchronize succeeds without creating the file.
  EXPECT_FALSE(std::filesystem::exists(services_.TheFolders().UserDefaultsFile()));
  EXPECT_TRUE(services_.ConsoleLines().empty());
}

TEST_F(UserDefaultsTest, FailedSaveKeepsValuesLeavesNoTemporaryAndTriesAgain) {
  // A folder where the file should be: the rename fails, for root too.
  const auto file = dir_ / "blocked" / "UserDefaults.json";
  std::filesystem::create_directories(file / "inside");
  ns::UserDefaults d(file);  // unreadable too: one line
  d.SetInteger(u"new", 2);
  EXPECT_FALSE(d.Synchronize());
  // Two lines: one from reading the blocked path at construction, one from the failed save.
  EXPECT_EQ(services_.ConsoleLines().size(), 2u);
  // A failed save leaves the value in memory.
  EXPECT_EQ(d.IntegerForKey(u"new"), 2);
  std::vector<std::filesystem::path> left;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    left.push_back(entry.path().filename());
  }
  // Only the blocking folder remains in the parent, so whatever the save wrote on the way is gone.
  EXPECT_EQ(left, std::vector<std::filesystem::path>{"UserDefaults.json"});
  std::filesystem::remove_all(file);
  // Once the folder is removed the same object saves again, so the change made before the failure
  // was still pending.
  EXPECT_TRUE(d.Synchronize());
  EXPECT_EQ(ns::UserDefaults(file).IntegerForKey(u"new"), 2);
}

TEST_F(UserDefaultsTest, SafeFromManyThreadsAtOnce) {
  ns::UserDefaults& d = services_.Defaults();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&d, t] {
      const std::u16string key = u"count" + std::u16string(1, static_cast<char16_t>(u'0' + t));
      for (int i = 1; i <= 200; ++i) {
        // Each thread has its own key, so its read-then-set pairs never race with the other
        // threads; what is checked is that concurrent sets and reads, with a Synchronize every 50
        // steps, lose no update on any key.
        d.SetInteger(key, d.IntegerForKey(key) + 1);
        if (i % 50 == 0) d.Synchronize();
      }
    });
  }
  for (auto& t : threads) t.join();
  ns::UserDefaults& r = services_.ReloadDefaults();
  for (char16_t t = u'0'; t < u'4'; ++t) EXPECT_EQ(r.IntegerForKey(std::u16string(u"count") + t), 200);
}

}  // namespace
}  // namespace nstest
