#pragma once
// How a text's lines break and where a text that does not fit is cut, with the phone's values.

namespace ui {

enum class LineBreakMode {
  WordWrap = 0,       // wrap at word boundaries; lines past the limit are left out
  CharacterWrap = 1,  // wrap at any character
  Clip = 2,           // wrap at words; what does not fit is cut without a mark
  TruncateHead = 3,   // an ellipsis stands for what is cut: at the start,
  TruncateTail = 4,   // at the end (a label's default),
  TruncateMiddle = 5  // or in the middle
};

}  // namespace ui
