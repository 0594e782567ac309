// A child that writes more than a pipe holds while the test only waits for its end still ends,
// and what it wrote is all there afterwards.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>

#include "tests/host/ChildProcess.h"

namespace hosttest {
namespace {

// Twice what a pipe holds by default, in lines of six bytes.
constexpr int kLines = 20000;

struct Stream {
  const char* name;
  const char* redirect;  // where the shell sends the lines
  std::size_t (*linesKept)(ChildProcess& child);
};

const Stream kStreams[] = {
    {"Output", "",
     [](ChildProcess& child) {
       std::size_t lines = 0;
       // Ended, the child closed its output: the lines left in the pipe come without waiting.
       while (child.ReadLine(std::chrono::seconds(10))) ++lines;
       return lines;
     }},
    {"Errors", " >&2", [](ChildProcess& child) { return child.ErrorLines().size(); }},
};

void PrintTo(const Stream& stream, std::ostream* out) { *out << stream.name; }

class ChildProcessTest : public testing::TestWithParam<Stream> {};

TEST_P(ChildProcessTest, AChildThatFillsItsPipeEndsWhileTheTestWaits) {
  const std::string script =
      "yes line | head -n " + std::to_string(kLines) + GetParam().redirect + "; exit 3";
  ChildProcess child({"/bin/sh", "-c", script}, {}, ChildProcess::Capture::OutputAndErrors);
  EXPECT_EQ(child.Wait(std::chrono::seconds(30)), 3) << "the child waits on a full pipe";
  EXPECT_EQ(GetParam().linesKept(child), static_cast<std::size_t>(kLines));
}

INSTANTIATE_TEST_SUITE_P(Streams, ChildProcessTest, testing::ValuesIn(kStreams),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace hosttest
