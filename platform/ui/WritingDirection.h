#pragma once
// The base writing direction of a paragraph, with the phone's values. Text is never asked which
// direction it has: the application knows, and says so (a text's base direction decides where
// a natural alignment puts it and in which order runs of both directions stand).

namespace ui {

enum class WritingDirection { LeftToRight = 0, RightToLeft = 1 };

}  // namespace ui
