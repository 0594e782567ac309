#pragma once
// A program started for a test (posix_spawn with an argument vector, never a shell), with its
// standard output read line by line and, when asked, its standard error kept, and stopped when the
// test is done with it.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hosttest {

class ChildProcess {
 public:
  // What is read through pipes; the rest is the test's own.
  enum class Capture { Nothing, Output, OutputAndErrors };

  // `environment` entries ("NAME=value") are added to the test's own environment. `extraFd` is
  // handed to the child as descriptor 3 (for Xvfb's -displayfd), when not -1. Throws
  // std::runtime_error when the program cannot be started.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               Capture capture, int extraFd = -1);
  ~ChildProcess();  // kills the child if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line of standard output, without its end; none when the child closed its output or
  // nothing came within the timeout.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  // Reads lines until one starts with prefix; the lines read on the way are kept in Lines().
  std::optional<std::string> WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout);
  const std::vector<std::string>& Lines() const { return lines_; }

  // The lines of standard error so far (Capture::OutputAndErrors), without their ends: what has
  // come is taken without waiting; once the child ended, all it wrote.
  std::vector<std::string> ErrorLines() const;
  // Those of them that the program's guards wrote (IsGuardLine).
  std::vector<std::string> GuardLines() const;
  // A line that a guard writes when it caught what a handler or a piece of background work let
  // escape: the window loop's "uydict: <what> failed: ..." and the threads' "<what> ended by an
  // exception". The one place that knows these lines.
  static bool IsGuardLine(std::string_view line);
  // Standard output's lines and then standard error's, for a failure's message.
  std::string Said() const;

  void Signal(int signal) const;
  // The exit status (or 128 + signal), or none when it did not end within the timeout. What
  // the child writes meanwhile is taken as it comes (and kept for ReadLine and ErrorLines).
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  bool Running();

  // Runs a program to its end; its exit status (-1 when it did not end within the timeout and
  // was killed).
  static int Run(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 std::chrono::milliseconds timeout);
  // Finds a program on the PATH; empty when there is none.
  static std::string Find(const std::string& name);

 private:
  int pid_ = -1;
  int output_ = -1;
  std::string buffer_;
  std::vector<std::string> lines_;
  std::optional<int> status_;
  // Standard error is taken as it comes whenever the test reads or waits, so that the child
  // never waits on a full pipe; reading it does not change what the program said.
  mutable int errors_ = -1;
  mutable std::string errorBuffer_;
  mutable std::vector<std::string> errorLines_;
  void TakeErrors(bool wholeLinesOnly) const;
  // Standard output that has come, into the buffer ReadLine takes its lines from; false once the
  // child closed it.
  bool TakeOutput();
};

}  // namespace hosttest
