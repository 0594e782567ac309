/*
 * Sends lines to the installed console, held in a leaked slot that starts with a standard-error
 * console until another is installed. Write holds the console's mutex, so each line is captured or
 * written whole.
 */
#include "platform/ns/Console.h"

#include <cstdio>

#include "platform/ns/Installed.h"
#include "platform/ns/Text.h"

namespace ns {

namespace {
Installed<Console>& Slot() {
  static auto& slot = Installed<Console>::Leaked([] { return std::make_shared<Console>(); });
  return slot;
}
}  // namespace

Console::Console(Sink sink) : sink_(sink) {}

void Console::WriteLine(std::u16string_view line) { Current()->Write(line); }
void Console::WriteLine(std::string_view utf8Line) { Current()->Write(Utf8ToUtf16(utf8Line)); }

std::shared_ptr<Console> Console::Current() { return Slot().Get(); }

std::shared_ptr<Console> Console::Install(std::shared_ptr<Console> console) {
  return Slot().Install(std::move(console));
}

void Console::Write(std::u16string_view line) {
  std::lock_guard lock(mutex_);
  if (sink_ == Sink::Capture) {
    // Captured lines keep no newline.
    lines_.emplace_back(line);
    return;
  }
  std::string text = Utf16ToUtf8(line);
  text.push_back('\n');
  // The line and its newline go out in one write, flushed at once.
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

std::vector<std::u16string> Console::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void Console::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace ns
