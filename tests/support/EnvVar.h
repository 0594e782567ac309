#pragma once
// Sets (or, with null, unsets) an environment variable for the rest of a test and restores it
// when the test ends.

#include <optional>
#include <string>

namespace testsupport {

class EnvVar {
 public:
  EnvVar(const char* name, const char* value);
  ~EnvVar();
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace testsupport
