/*
 * Reads UYDICT_REPORT once into a function-local static, and prints report lines only when its
 * value is exactly "1".
 */
#include "app/main/RunReport.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace uydict {

bool RunReport::Enabled() {
  static const bool enabled = [] {
    const char* value = std::getenv("UYDICT_REPORT");
    return value != nullptr && std::string_view(value) == "1";
  }();
  return enabled;
}

void RunReport::Line(std::string_view line) {
  if (!Enabled()) return;
  std::cout << line << std::endl;
}

}  // namespace uydict
