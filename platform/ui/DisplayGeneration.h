#pragma once
// A counter that every visible change of a view or layer advances, so that the desktop window can
// paint only when something changed. UI work happens on the main thread only.

#include <cstdint>

namespace ui {

class DisplayGeneration {
 public:
  static std::uint64_t Current() { return value_; }
  static void Advance() { ++value_; }

 private:
  static inline std::uint64_t value_ = 0;
};

}  // namespace ui
