#pragma once
// A counter that a text control advances whenever it ends an input method's composition itself
// (a tap, a cut, a paste, a moved selection, its text set, its editing ended) rather than the
// input method committing it. The input method still composes then: the desktop window compares
// the counter after every event and tells the method to drop its composition, so that its next
// update does not land at the new caret with the old letters in it. UI work happens on the main
// thread only.

#include <cstdint>

namespace ui {

class EndedCompositions {
 public:
  static std::uint64_t Count() { return value_; }
  static void Note() { ++value_; }

 private:
  static inline std::uint64_t value_ = 0;
};

}  // namespace ui
