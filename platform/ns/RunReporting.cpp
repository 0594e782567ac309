/*
 * Runs work inside a catch-all: any exception becomes one console line naming what, nothing is
 * rethrown, and an empty function is skipped.
 */
#include "platform/ns/RunReporting.h"

#include <exception>
#include <string>

#include "platform/ns/Console.h"

namespace ns {

void RunReportingFailure(const std::function<void()>& work, std::string_view what) {
  try {
    if (work) work();
  } catch (const std::exception& e) {
    Console::WriteLine(std::string(what) + " ended by an exception: " + e.what());
  } catch (...) {
    Console::WriteLine(std::string(what) + " ended by an exception");
  }
}

}  // namespace ns
