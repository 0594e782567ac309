#pragma once
// A dictionary whose files fail a read (a damaged or cut file) is treated by the search screen as
// one that cannot be opened: each kind of failure is written to the console once for the opened
// files (a damaged record fails again at every drawing of its row), and the screen's alert for a
// dictionary that cannot be opened is shown once for them, not at every keystroke and row. Files
// opened again (after a memory warning) are new files and may be told again. Only the data
// layer's own failures are taken so: anything else a read throws (memory running out, a fault of
// the program's own) is no damaged file, and goes on to the caller. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "script/Error.h"

namespace uydict {

class DictionaryFile;

class DictionaryReadFailure {
 public:
  static void Report(const std::shared_ptr<const DictionaryFile>& file, const Error& error);

  // Runs a read of the file; a failure is reported as above. False when the read failed.
  template <typename Read>
  static bool Attempt(const std::shared_ptr<const DictionaryFile>& file, Read&& read) {
    try {
      read();
      return true;
    } catch (const Error& e) {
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
