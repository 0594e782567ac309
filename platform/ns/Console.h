#pragma once
// The console: the one line sink of the application (standard error), captured in tests so that
// they can read what was written. Safe from any thread; a line is written whole.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ns {

class Console {
 public:
  enum class Sink { StandardError, Capture };

  explicit Console(Sink sink = Sink::StandardError);

  // Writes one line to the installed console.
  static void WriteLine(std::u16string_view line);
  static void WriteLine(std::string_view utf8Line);

  static std::shared_ptr<Console> Current();
  // Installs a console (null: standard error again) and returns the previous one.
  static std::shared_ptr<Console> Install(std::shared_ptr<Console> console);

  void Write(std::u16string_view line);
  // The captured lines, oldest first (always empty for standard error).
  std::vector<std::u16string> Lines() const;
  void Clear();

 private:
  const Sink sink_;
  mutable std::mutex mutex_;
  std::vector<std::u16string> lines_;
};

}  // namespace ns
