#pragma once
// A program started for a test (posix_spawn with an argument vector, never a shell), with its
// standard output read line by line, and stopped when the test is done with it.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace hosttest {

class ChildProcess {
 public:
  // `environment` entries ("NAME=value") are added to the test's own environment. Standard
  // output is read through a pipe when captureOutput is set; standard error is the test's.
  // `extraFd` is handed to the child as descriptor 3 (for Xvfb's -displayfd), when not -1.
  // Throws std::runtime_error when the program cannot be started.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               bool captureOutput, int extraFd = -1);
  ~ChildProcess();  // kills the child if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line of standard output, without its end; none when the child closed its output or
  // nothing came within the timeout.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  // Reads lines until one starts with prefix; the lines read on the way are kept in Lines().
  std::optional<std::string> WaitForLine(const std::string& prefix, std::chrono::milliseconds timeout);
  const std::vector<std::string>& Lines() const { return lines_; }

  void Signal(int signal) const;
  // The exit status (or 128 + signal), or none when it did not end within the timeout.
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
};

}  // namespace hosttest
