// A program killed at any point while it saves the history, the catalogue order and the user
// defaults leaves each file whole, as one round or another wrote it, and the next save of each
// file removes the temporary files the killed writer left.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "data/DictionaryInfoArchive.h"
#include "data/DictionaryManager.h"
#include "data/HistoryStore.h"
#include "data/TextFile.h"
#include "platform/ns/ServiceScope.h"
#include "platform/ns/Text.h"
#include "platform/ns/UserDefaults.h"
#include "tests/data/SaveRounds.h"
#include "tests/host/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace uydict {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWait = 30s;

void WriteCatalogue(const fs::path& root) {
  for (int i = 0; i < savetest::kDictionaries; ++i) {
    const std::string id = savetest::DictionaryId(i);
    testsupport::WriteFile(root / "bundle" / "Dictionaries" / (id + ".ini"),
                           "[Dictionary]\nId = " + id + "\nName = " + id +
                               "\nDescription = About it\nSource = ug\nTarget = en\nEnabled = " +
                               (i == 0 ? "true" : "false") +
                               "\nVersion = 1.0\nEntries = 10\nYear = 2024\n");
  }
}

// The temporary files under the data folders: every name that starts with a dot.
std::set<std::string> Temporaries(const fs::path& root) {
  std::set<std::string> found;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root / "data", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(".")) found.insert(name);
  }
  return found;
}

// Each of the three files, where there is one yet, reads back whole as one round wrote it.
void ExpectWhole(const fs::path& root, const std::string& when) {
  SCOPED_TRACE(when);
  ns::ServiceScope services(root, root / "bundle");
  if (fs::exists(HistoryStore::FilePath())) {
    HistoryStore history;
    const auto entries = history.Entries();
    ASSERT_EQ(entries->size(), static_cast<std::size_t>(savetest::kHistoryEntries));
    const std::u16string first = entries->front()[0];
    const std::u16string round = first.substr(0, first.find(u'-') + 1);
    for (const auto& entry : *entries) EXPECT_TRUE(entry[0].starts_with(round)) << ns::Utf16ToUtf8(entry[0]);
  }
  if (const auto path = DictionaryManager::GetOrderFilePath(); fs::exists(path)) {
    std::optional<SavedOrder> order;
    EXPECT_NO_THROW(order = DictionaryInfoArchive::Decode(ReadFileBytes(path)));
    ASSERT_TRUE(order);
    std::set<std::u16string> ids;
    for (const auto& record : order->records) ids.insert(record.Id());
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(savetest::kDictionaries));
  }
  if (const auto file = services.TheFolders().UserDefaultsFile(); fs::exists(file)) {
    ns::UserDefaults defaults(file);
    ASSERT_TRUE(defaults.HasKey(savetest::kRoundKey));
    EXPECT_EQ(defaults.StringForKey(savetest::kPayloadKey),
              ns::Utf8ToUtf16(savetest::Payload(defaults.IntegerForKey(savetest::kRoundKey))));
  }
}

TEST(KillDuringSave, EachFileIsWholeAndTheNextSaveRemovesTheLeftovers) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the program is killed, not raced; ThreadSanitizer adds nothing here";
#endif
  testsupport::TempDir dir;
  const fs::path root = dir.path();
  WriteCatalogue(root);
  // Killed just after it says which file it saves next, at each step of the first rounds: the
  // kill lands before, inside or after that file's write.
  const char* const steps[] = {"history", "order", "defaults", "saved"};
  int leftBehind = 0;
  for (int kill = 0; kill < 24; ++kill) {
    const std::string at = std::string(steps[kill % 4]) + " " + std::to_string(1 + kill / 4 % 3);
    hosttest::ChildProcess writer({UYDICT_SAVE_ROUNDS_APP, root.string(), "0"}, {},
                                  hosttest::ChildProcess::Capture::Output);
    ASSERT_TRUE(writer.WaitForLine(at, kWait)) << "the program did not reach " << at;
    writer.Signal(SIGKILL);
    ASSERT_EQ(writer.Wait(kWait), 128 + SIGKILL);
    ExpectWhole(root, "killed after \"" + at + "\"");
    if (!Temporaries(root).empty()) ++leftBehind;
  }
  RecordProperty("KillsThatLeftATemporaryFile", leftBehind);

  hosttest::ChildProcess next({UYDICT_SAVE_ROUNDS_APP, root.string(), "1"}, {},
                              hosttest::ChildProcess::Capture::Output);
  ASSERT_EQ(next.Wait(kWait), 0);
  EXPECT_EQ(Temporaries(root), std::set<std::string>{});
  ExpectWhole(root, "after a whole round");
}

}  // namespace
}  // namespace uydict
