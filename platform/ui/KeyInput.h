#pragma once
// What a responder that takes text from the keyboard offers, as the phone's key-input protocols:
// the application routes typed text, a line break for Return, delete backward, the input
// method's marked (composing) text and key commands to the key window's first responder when it
// offers this.
//
// Marked text is text the input method is still composing: it is shown (with a selected range
// inside it) but is not yet part of the text, so a responder fires no change for it. Setting
// marked text replaces the marked text there is (or the selection, when there is none); an empty
// marked text takes the marked text away and leaves none. UnmarkText commits the marked text as
// it stands: from then on it is ordinary text, and the change is reported once.

#include <optional>
#include <string_view>

#include "platform/ui/Geometry.h"
#include "platform/ui/KeyCommand.h"
#include "platform/ui/TextRange.h"

namespace ui {

class KeyInput {
 public:
  virtual ~KeyInput() = default;
  virtual bool HasText() const = 0;
  virtual void InsertText(std::u16string_view text) = 0;
  virtual void DeleteBackward() = 0;

  // `selected` lies inside the marked text (relative to its start).
  virtual void SetMarkedText(std::u16string_view text, TextRange selected) = 0;
  virtual void UnmarkText() = 0;
  // Where the marked text lies in the whole text, or none.
  virtual std::optional<TextRange> MarkedTextRange() const = 0;
  // The selection in the whole text; an empty range is the caret.
  virtual TextRange SelectedRange() const = 0;
  // The caret in this responder's own coordinates, where the input method puts its window.
  virtual Rect CaretRect() const = 0;

  // A key that types no text. True when this responder handled it; the default handles none.
  virtual bool HandleKeyCommand(const KeyCommand& /*command*/) { return false; }
};

}  // namespace ui
