#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "platform/ns/ReplaceFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplaceFile, ReplacesWholeOrFailsLeavingTheOldFile) {
  testsupport::TempDir dir;
  const auto file = dir / "history.txt";
  ns::ReplaceFile(file, "first\n");
  ns::ReplaceFile(file, "second");
  EXPECT_EQ(testsupport::ReadFile(file), "second");
  ns::ReplaceFile(file, "");
  EXPECT_EQ(testsupport::ReadFile(file), "");
  EXPECT_THROW(ns::ReplaceFile(dir / "no-such-folder" / "x", "x"), std::system_error);
  std::filesystem::create_directories(dir / "occupied" / "child");
  EXPECT_THROW(ns::ReplaceFile(dir / "occupied", "x"), std::system_error);
  // Only the two targets are there: no temporary file was left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            2);
}

// The mode in octal, as ls and chmod say it.
std::string ModeOf(const std::filesystem::path& file) {
  char text[8];
  const auto permissions = std::filesystem::status(file).permissions() & std::filesystem::perms::mask;
  std::snprintf(text, sizeof text, "%o", static_cast<unsigned>(permissions));
  return text;
}

// Under the most private umask, which must change neither what is kept nor what is asked for.
TEST(ReplaceFile, KeepsTheReplacedFilesModeOrTakesTheOneAsked) {
  using std::filesystem::perms;
  struct Case {
    std::optional<perms> before;  // the file replaced, if any
    std::optional<perms> asked;
    const char* after;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, "600"},  // a new file of the user's stays private
      {std::nullopt, ns::kReadableByAll, "644"},
      {ns::kReadableByAll, std::nullopt, "644"},
      {perms::owner_read | perms::owner_write | perms::group_read, std::nullopt, "640"},
      {perms::owner_read | perms::owner_write, ns::kReadableByAll, "644"},
      // Of the replaced file's mode only its permissions: a new content is no program to run
      // under another account, nor a folder.
      {perms::owner_all | perms::group_read | perms::group_exec | perms::set_uid, std::nullopt, "750"},
      {ns::kReadableByAll | perms::set_gid, std::nullopt, "644"},
      {ns::kReadableByAll | perms::sticky_bit, std::nullopt, "644"},
  };
  testsupport::TempDir dir;
  struct PrivateUmask {
    mode_t before = umask(077);
    ~PrivateUmask() { umask(before); }
  } privateUmask;
  int n = 0;
  for (const auto& c : cases) {
    const auto file = dir / ("file" + std::to_string(n++));
    if (c.before) {
      testsupport::WriteFile(file, "old");
      std::filesystem::permissions(file, *c.before);
    }
    ns::ReplaceFile(file, "new", c.asked);
    EXPECT_EQ(ModeOf(file), c.after) << file;
    EXPECT_EQ(testsupport::ReadFile(file), "new");
  }
}

// A process id that no process can have: ids stay below the kernel's pid_max.
std::string DeadProcessId() {
  std::ifstream in("/proc/sys/kernel/pid_max");
  long max = 0;
  in >> max;
  return std::to_string(max > 0 ? max : 4194304);
}

TEST(ReplaceFile, RemovesOnlyTheLeftoversOfProcessesThatEnded) {
  testsupport::TempDir dir;
  const std::string dead = DeadProcessId();
  const std::string self = std::to_string(getpid());
  struct Sibling {
    std::string name;
    bool kept;
  };
  const Sibling siblings[] = {
      {".history.txt." + dead + ".a1B2c3", false},  // a writer killed before its rename
      {".history.txt." + self + ".d4E5f6", true},   // this process may be writing it now
      {".history.txt.1.g7H8i9", true},              // a running process's write
      {".order.bin." + dead + ".j0K1l2", true},     // another file's leftover
      {".history.txt." + dead + ".toolong", true},  // not a temporary's name
      {".history.txt.x" + dead + ".m3N4o5", true},
      {"history.txt." + dead + ".p6Q7r8", true},
  };
  for (const auto& s : siblings) testsupport::WriteFile(dir / s.name, "half");
  ns::ReplaceFile(dir / "history.txt", "whole");
  std::set<std::string> expected{"history.txt"};
  for (const auto& s : siblings) {
    if (s.kept) expected.insert(s.name);
  }
  std::set<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    found.insert(entry.path().filename().string());
  }
  EXPECT_EQ(found, expected);
  EXPECT_EQ(testsupport::ReadFile(dir / "history.txt"), "whole");
}

}  // namespace
