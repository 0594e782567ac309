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

}  // namespace
