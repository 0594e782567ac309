#pragma once
// The folder the application's tests write their pictures to, made on first use.

#include <filesystem>

namespace uydict::testing {

inline std::filesystem::path OutputFolder() {
  const std::filesystem::path out = UYDICT_TEST_OUTPUT;
  std::filesystem::create_directories(out);
  return out;
}

}  // namespace uydict::testing
