#pragma once
// What the converter's tests share: one converter, and tables of input and expected output.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/ns/Text.h"
#include "script/ScriptConverter.h"

namespace uydict::testing {

inline const ScriptConverter& Converter() {
  static const ScriptConverter converter;
  return converter;
}

struct Case {
  std::u16string input;
  std::u16string expected;
};

inline void ExpectAll(const std::function<std::u16string(std::u16string_view)>& convert,
                      std::initializer_list<Case> cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(convert(c.input), c.expected) << "input: " << ns::Utf16ToUtf8(c.input);
  }
}

}  // namespace uydict::testing
