/*
 * Starts a program with posix_spawnp, optionally wiring its standard output and standard error to
 * close-on-exec pipes whose read ends the object keeps. It buffers what arrives so that a test can
 * take output line by line and error lines on demand. ReadLine, Wait and the error accessors each
 * poll the pipes and drain whatever is ready. Wait reaps the child once and caches its status, and
 * the destructor kills and reaps a child that still runs and then closes the pipes.
 */
#include "tests/host/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>

// Declared here since POSIX requires this variable but no standard header has to declare it.
extern char** environ;

namespace hosttest {

namespace {

using Clock = std::chrono::steady_clock;

// Folds a waitpid status into one number: exit code 3 stays 3, death by signal 9 becomes 137, and
// anything else is -1.
int StatusOf(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment, Capture capture,
                           int extraFd) {
  const bool captureOutput = capture != Capture::Nothing;
  const bool captureErrors = capture == Capture::OutputAndErrors;
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  for (const auto& entry : environment) {
    // The name keeps its '=', so "DISPLAY=:1" removes only inherited entries that begin with
    // "DISPLAY=" and not, say, "DISPLAYX=..."; a later entry for the same name replaces an earlier
    // one the same way.
    const std::string name = entry.substr(0, entry.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.starts_with(name); });
    env.push_back(entry);
  }
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int pipeFds[2] = {-1, -1};
  int errorFds[2] = {-1, -1};
  // Close-on-exec keeps the pipe ends out of the child, except where dup2 puts a copy on
  // descriptor 1 or 2, which clears that flag on the copy.
  if (captureOutput && pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  if (captureErrors && pipe2(errorFds, O_CLOEXEC) != 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    throw std::runtime_error("pipe2 failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (captureOutput) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  if (captureErrors) posix_spawn_file_actions_adddup2(&actions, errorFds[1], STDERR_FILENO);
  if (extraFd >= 0) posix_spawn_file_actions_adddup2(&actions, extraFd, 3);
  const int error = posix_spawnp(&pid_, argv.at(0).c_str(), &actions, nullptr, args.data(),
                                 envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (captureOutput) {
    // The parent's write ends must be closed, or reading would never see end of file after the
    // child exits.
    close(pipeFds[1]);
    output_ = pipeFds[0];
  }
  if (captureErrors) {
    close(errorFds[1]);
    errors_ = errorFds[0];
  }
  if (error != 0) {
    // With the spawn failed there is no child, so the read ends are closed here before the throw;
    // a destructor never runs for a constructor that throws.
    if (output_ >= 0) close(output_);
    if (errors_ >= 0) close(errors_);
    throw std::runtime_error("cannot start " + argv.at(0) + ": " + std::strerror(error));
  }
}

ChildProcess::~ChildProcess() {
  if (Running()) {
    Signal(SIGKILL);
    // Reaping after the kill leaves no zombie behind, and Wait also drains the pipes meanwhile.
    Wait(std::chrono::seconds(5));
  }
  if (output_ >= 0) close(output_);
  if (errors_ >= 0) close(errors_);
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    if (const auto end = buffer_.find('\n'); end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      lines_.push_back(line);
      return line;
    }
    if (output_ < 0) return std::nullopt;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd fds[2] = {{output_, POLLIN, 0}, {errors_, POLLIN, 0}};
    // A timeout or an interrupted poll loops back, and the recomputed time left then ends the call
    // once the deadline has passed.
    if (poll(fds, errors_ >= 0 ? 2 : 1, static_cast<int>(left)) <= 0) continue;
    // Standard error is drained even while waiting for output, keeping only whole lines so that a
    // half-written one is finished by a later read.
    if (errors_ >= 0 && fds[1].revents != 0) TakeErrors(true);
    if (fds[0].revents == 0) continue;
    TakeOutput();
  }
}

bool ChildProcess::TakeOutput() {
  char chunk[4096];
  // n is 0 at end of file and negative on error; either way the descriptor is closed and output_
  // becomes -1, which ReadLine takes as no more lines.
  const ssize_t n = read(output_, chunk, sizeof chunk);
  if (n <= 0) {
    close(output_);
    output_ = -1;
    return false;
  }
  buffer_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

std::optional<std::string> ChildProcess::WaitForLine(const std::string& prefix,
                                                     std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    // Each ReadLine gets only the time left on the shared deadline, so lines that do not match
    // cannot stretch the total wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return std::nullopt;
    const auto line = ReadLine(left);
    if (!line) return std::nullopt;
    if (line->starts_with(prefix)) return line;
  }
}

void ChildProcess::TakeErrors(bool wholeLinesOnly) const {
  // Polls with a zero timeout so that only what is already there is read, and the loop stops at
  // the first empty poll.
  while (errors_ >= 0) {
    pollfd fd{errors_, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0) break;
    char chunk[4096];
    const ssize_t n = read(errors_, chunk, sizeof chunk);
    if (n <= 0) {
      close(errors_);
      errors_ = -1;
      // The child is done with it: a last line without its end is a line.
      wholeLinesOnly = false;
      break;
    }
    errorBuffer_.append(chunk, static_cast<std::size_t>(n));
  }
  std::size_t end = 0;
  while ((end = errorBuffer_.find('\n')) != std::string::npos) {
    errorLines_.push_back(errorBuffer_.substr(0, end));
    errorBuffer_.erase(0, end + 1);
  }
  if (!wholeLinesOnly && !errorBuffer_.empty()) {
    errorLines_.push_back(errorBuffer_);
    errorBuffer_.clear();
  }
}

std::vector<std::string> ChildProcess::ErrorLines() const {
  TakeErrors(true);
  return errorLines_;
}

std::vector<std::string> ChildProcess::GuardLines() const {
  std::vector<std::string> guarded;
  for (const auto& line : ErrorLines()) {
    if (IsGuardLine(line)) guarded.push_back(line);
  }
  return guarded;
}

bool ChildProcess::IsGuardLine(std::string_view line) {
  // The window loop's guard: "uydict: " and what it ran ("an input event", "a frame", ...),
  // then " failed", a colon and why; it may go on or give up after it.
  constexpr std::string_view kLoop = "uydict: ";
  if (line.starts_with(kLoop)) {
    const std::string_view rest = line.substr(kLoop.size());
    const std::size_t colon = rest.find(':');
    // For example, "uydict: a frame failed: x" gives the rest "a frame failed: x", whose text
    // before the first colon ends with " failed".
    if (colon != std::string_view::npos && rest.substr(0, colon).ends_with(" failed")) return true;
    return rest.starts_with("the window cannot be painted");
  }
  // The pool's and the background threads' guard (ns::RunReportingFailure).
  for (const std::string_view what : {"work item", "background thread"}) {
    if (line.starts_with(what) && line.substr(what.size()).starts_with(" ended by an exception")) {
      return true;
    }
  }
  return false;
}

std::string ChildProcess::Said() const {
  std::string said = "the program said:\n";
  for (const auto& line : lines_) said += line + "\n";
  if (errors_ >= 0 || !errorLines_.empty() || !errorBuffer_.empty()) {
    said += "and on standard error:\n";
    for (const auto& line : ErrorLines()) said += line + "\n";
    if (!errorBuffer_.empty()) said += errorBuffer_ + "\n";
  }
  return said;
}

void ChildProcess::Signal(int signal) const {
  // Guarded because kill with pid -1 would signal every process the test is allowed to signal.
  if (pid_ > 0) kill(pid_, signal);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  // waitpid can reap a child only once, so the first status is kept and returned by every later
  // call.
  if (status_) return status_;
  const auto deadline = Clock::now() + timeout;
  while (true) {
    int raw = 0;
    const pid_t done = waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      status_ = StatusOf(raw);
      return status_;
    }
    if (done < 0 || Clock::now() >= deadline) return std::nullopt;
    // A child that writes more than a pipe holds ends only once it is read.
    pollfd fds[2] = {{output_, POLLIN, 0}, {errors_, POLLIN, 0}};
    // poll ignores negative descriptors, so a stream that was not captured or is already closed is
    // skipped; the 10 ms wait sets how often waitpid is retried.
    if (poll(fds, 2, 10) <= 0) continue;
    if (fds[1].revents != 0) TakeErrors(true);
    if (fds[0].revents != 0) TakeOutput();
  }
}

bool ChildProcess::Running() { return pid_ > 0 && !Wait(std::chrono::milliseconds(0)); }

int ChildProcess::Run(const std::vector<std::string>& argv,
                      const std::vector<std::string>& environment,
                      std::chrono::milliseconds timeout) {
  ChildProcess child(argv, environment, Capture::Nothing);
  if (const auto status = child.Wait(timeout)) return *status;
  return -1;
}

std::string ChildProcess::Find(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string paths = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // `<=` lets an empty last entry count: PATH "/usr/bin:/bin" tries "/usr/bin" (end 8), then
  // "/bin" (end 13), and stops at start 14; a trailing colon adds a try of the bare name in the
  // current directory.
  while (start <= paths.size()) {
    const std::size_t end = std::min(paths.find(':', start), paths.size());
    const std::filesystem::path candidate = std::filesystem::path(paths.substr(start, end - start)) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

}  // namespace hosttest
