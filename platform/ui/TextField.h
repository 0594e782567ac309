#pragma once
// The one-line text field: typed text at the caret, Return asked of the delegate (nothing is
// inserted), editing-changed as a control event once per edit that changed the text (typing, an
// on-screen keyboard's insert and delete, a paste), and never for text set in code. Its base
// writing direction is the field's as a whole: with a natural alignment it decides which side the
// text and an empty field's caret stand on. A placeholder shows in grey while the field is
// empty.
//
// The text stays on one line. While the field is edited a text longer than the field scrolls
// sideways, so that the caret stays in view (moved no further than it takes); otherwise it is
// cut with an ellipsis at its end, on the side where the text's own direction ends it (the left
// for right-to-left text).
//
// A long press places the caret under the finger while it is held (the field becoming first
// responder) and shows the edit menu there on release; a tap on the caret of the field being
// edited shows the menu, and another hides it; a double tap selects the word.

#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/WritingDirection.h"

namespace ui {

class Label;
class LongPressGestureRecognizer;
class TextFieldDelegate;

class TextField : public Control, public TextInput {
 public:
  // The text's distance from the left and right edges.
  static constexpr double kHorizontalInset = 4;

  TextField();
  explicit TextField(const Rect& frame);

  const std::u16string& Text() const { return editor_->Text(); }
  void SetText(std::u16string text);
  const std::u16string& Placeholder() const { return placeholder_; }
  void SetPlaceholder(std::u16string placeholder);
  // Null until a placeholder is set.
  const std::shared_ptr<Label>& PlaceholderLabel() const { return placeholderLabel_; }
  const ui::Font& Font() const { return editor_->Style().font; }
  void SetFont(ui::Font font);
  const Color& TextColor() const { return editor_->TextColor(); }
  void SetTextColor(const Color& color) { editor_->SetTextColor(color); }
  ui::TextAlignment TextAlignment() const { return editor_->Style().alignment; }
  void SetTextAlignment(ui::TextAlignment alignment);
  WritingDirection BaseWritingDirection() const { return editor_->Style().baseDirection; }
  // The field has one direction; the range only has to lie in the text.
  void SetBaseWritingDirection(WritingDirection direction, TextRange range);

  // Held strongly: a delegate made for the field lives as long as the field holds it.
  const std::shared_ptr<TextFieldDelegate>& Delegate() const { return delegate_; }
  void SetDelegate(std::shared_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

  void InsertText(std::u16string_view text) override;

  bool CanBecomeFirstResponder() const override { return Enabled(); }
  Responder::Action ActionFor(std::string_view selector) override;
  bool CanPerformAction(std::string_view selector, const void* sender) override;
  void TouchesEnded(const TouchList& touches, const TouchEvent& event) override;
  void LayoutSubviews() override;
  Size SizeThatFits(const Size& size) const override;

 protected:
  void LongPressed(LongPressGestureRecognizer& recognizer) override;
  bool TakesText() const override { return Enabled(); }
  const Responder& Self() const override { return *this; }
  const View& HostView() const override { return *this; }
  void DidBecomeFirstResponder() override;
  void DidResignFirstResponder() override;
  void DidMoveToWindow() override;

 private:
  void UpdatePlaceholder();
  // The index under a touch of the field; `starts`: the touch is making it first responder, and
  // the text keeps the place it showed at out of editing.
  std::size_t IndexAtTouch(const Point& inField, bool starts);
  // Puts the text on its line: the editor as wide as the text while editing, shifted so that
  // the caret shows; as wide as the field's text area otherwise.
  void PlaceText();
  // While edited: the scroll that shows the text's start, as it shows out of editing.
  double StartScroll() const;

  // The text area's window: it cuts off what a scrolled text puts outside it.
  std::shared_ptr<View> clip_;
  // How far the editor's text is shifted to the left (points, never negative).
  double scroll_ = 0;
  std::shared_ptr<TextFieldDelegate> delegate_;
  std::u16string placeholder_;
  std::shared_ptr<Label> placeholderLabel_;
  std::shared_ptr<LongPressGestureRecognizer> longPress_;
};

}  // namespace ui
