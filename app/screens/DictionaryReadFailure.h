#pragma once
// A dictionary whose files fail a read (a damaged or cut file) is treated by the search screen as
// one that cannot be opened: each kind of failure is written to the console once for the opened
// files (a damaged record fails again at every drawing of its row), and the screen's alert for a
// dictionary that cannot be opened is shown once for them, not at every keystroke and row. Files
// opened again (after a memory warning) are new files and may be told again. Main thread only.

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace uydict {

class DictionaryFile;

class DictionaryReadFailure {
 public:
  static void Report(const std::shared_ptr<const DictionaryFile>& file, const std::exception& error);

  // Runs a read of the file; a failure is reported as above. False when the read failed.
  template <typename Read>
  static bool Attempt(const std::shared_ptr<const DictionaryFile>& file, Read&& read) {
    try {
      read();
      return true;
    } catch (const std::exception& e) {
      Report(file, e);
      return false;
    }
  }

 private:
  struct Reported {
    std::weak_ptr<const DictionaryFile> file;
    std::vector<std::string> failures;
  };
  static std::vector<Reported>& Told();
};

}  // namespace uydict
