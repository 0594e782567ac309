#pragma once
// The base writing direction of a paragraph, with the phone's values. Natural is what a text
// gets unless its owner sets one: each paragraph takes the direction of its first strong
// character (left to right when it has none), so that a Uyghur text and a format around it
// (« », a dash, a number) read in the text's order. A base direction decides where a natural
// alignment puts a paragraph and in which order runs of both directions stand.

#include <string_view>

namespace ui {

enum class WritingDirection { Natural = -1, LeftToRight = 0, RightToLeft = 1 };

// The direction of a text's first strong character; natural when it has none.
WritingDirection FirstStrongDirection(std::u16string_view text);

}  // namespace ui
