#include <unistd.h>

#include <fstream>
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
