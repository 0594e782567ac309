#pragma once
// A dictionary whose files fail a read (a damaged or cut file) is treated by the search screen as
// one that cannot be opened: every failure is written to the console, and the screen's alert for
// a dictionary that cannot be opened is shown once for the opened files, not at every keystroke
// and row. Files opened again (after a memory warning) are new files and may be told again.
// Main thread only.

#include <exception>
#include <memory>
#include <vector>

namespace uydict {

class DictionaryFile;

class DictionaryReadFailure {
 public:
  static void Report(const std::shared_ptr<const DictionaryFile>& file, const std::exception& error);

 private:
  static std::vector<std::weak_ptr<const DictionaryFile>>& Reported();
};

}  // namespace uydict
