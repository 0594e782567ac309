#include "platform/ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CharacterBoundaries.h"
#include "platform/ui/KeyboardArea.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/MeasuredText.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/Touch.h"

namespace ui {

TextField::TextField() : TextField(kRectZero) {}

TextField::TextField(const Rect& frame) : Control(frame), clip_(View::Create<View>()) {
  clip_->SetClipsToBounds(true);
  clip_->SetUserInteractionEnabled(false);
  editor_->Box()->SetOneLine(true);
  TextStyle style = editor_->Style();
  style.lineBreakMode = LineBreakMode::TruncateTail;
  editor_->SetStyle(style);
  editor_->onChange = [this] {
    UpdatePlaceholder();
    PlaceText();
    SendActionsForControlEvents(ControlEvent::EditingChanged);
  };
  // Marked text is in the text before it is committed: the placeholder goes at once. Every move
  // of the caret may scroll the text.
  editor_->onSelectionChange = [this] {
    UpdatePlaceholder();
    PlaceText();
  };
  editor_->onMarkedTextChange = editor_->onSelectionChange;
  SetNeedsLayout();
}

void TextField::SetText(std::u16string text) {
  editor_->SetText(std::move(text));
  UpdatePlaceholder();
  PlaceText();
}

void TextField::SetPlaceholder(std::u16string placeholder) {
  placeholder_ = std::move(placeholder);
  if (!placeholderLabel_) {
    if (placeholder_.empty()) return;
    placeholderLabel_ = View::Create<Label>();
    placeholderLabel_->SetTextColor(Color::White(0.7));
    placeholderLabel_->SetUserInteractionEnabled(false);
    // Behind the editor, so that the caret stays in front of it.
    InsertSubviewAt(placeholderLabel_, 0);
  }
  placeholderLabel_->SetText(placeholder_);
  UpdatePlaceholder();
  SetNeedsLayout();
}

void TextField::UpdatePlaceholder() {
  if (!placeholderLabel_) return;
  placeholderLabel_->SetHidden(placeholder_.empty() || !Text().empty());
}

void TextField::SetFont(ui::Font font) {
  TextStyle style = editor_->Style();
  style.font = std::move(font);
  editor_->SetStyle(style);
  if (placeholderLabel_) placeholderLabel_->SetFont(editor_->Style().font);
  PlaceText();
  SetNeedsLayout();
}

void TextField::SetTextAlignment(ui::TextAlignment alignment) {
  TextStyle style = editor_->Style();
  style.alignment = alignment;
  editor_->SetStyle(style);
  if (placeholderLabel_) placeholderLabel_->SetTextAlignment(alignment);
  PlaceText();
}

void TextField::SetBaseWritingDirection(WritingDirection direction, TextRange range) {
  if (range.End() > Text().size()) return;
  TextStyle style = editor_->Style();
  style.baseDirection = direction;
  editor_->SetStyle(style);
  PlaceText();
}

void TextField::InsertText(std::u16string_view text) {
  if (text == u"\n") {
    if (delegate_) {
      // The delegate may resign the field or replace its text; keep the field alive meanwhile.
      const auto self = Shared();
      delegate_->ShouldReturn(*this);
    }
    return;
  }
  TextInput::InsertText(text);
}

Responder::Action TextField::ActionFor(std::string_view selector) {
  if (auto action = EditActionFor(selector)) return action;
  return Control::ActionFor(selector);
}

bool TextField::CanPerformAction(std::string_view selector, const void* sender) {
  if (IsEditAction(selector)) return CanEdit(selector);
  return Control::CanPerformAction(selector, sender);
}

void TextField::TouchesEnded(const TouchList& touches, const TouchEvent& event) {
  Control::TouchesEnded(touches, event);
  if (touches.empty() || !Enabled()) return;
  const bool starts = !IsFirstResponder();
  if (starts && !BecomeFirstResponder()) return;
  const std::size_t index = IndexAtTouch(touches.front()->LocationInView(this), starts);
  if (touches.front()->TapCount() >= 2) {
    editor_->SelectWord(index);
    ShowEditMenu(*this);
    return;
  }
  const bool onCaret = !starts && editor_->SelectedRange() == TextRange{index, 0};
  editor_->SetSelectedRange({index, 0});
  if (onCaret) ShowEditMenuAtCaret(*this, true);
}

std::size_t TextField::IndexAtTouch(const Point& inField, bool starts) {
  // Editing lays the text out anew, whole. Out of editing it showed from its start: the touch is
  // read with that start where it was, and the text stays there (not scrolled to its end).
  Point inEditor = editor_->ConvertPointFromView(inField, this);
  if (starts) {
    const double start = StartScroll();
    inEditor.x += start - scroll_;
    scroll_ = start;
  }
  return editor_->IndexAtPoint(inEditor);
}

void TextField::LongPressed(LongPressGestureRecognizer& recognizer) {
  if (!Enabled()) return;
  switch (recognizer.State()) {
    case GestureRecognizerState::Began: {
      const bool starts = !IsFirstResponder();
      if (starts && !BecomeFirstResponder()) return;
      editor_->SetSelectedRange({IndexAtTouch(recognizer.LocationInView(this), starts), 0});
      break;
    }
    case GestureRecognizerState::Changed:
      if (IsFirstResponder()) {
        editor_->SetSelectedRange({IndexAtTouch(recognizer.LocationInView(this), false), 0});
      }
      break;
    case GestureRecognizerState::Ended:
      if (IsFirstResponder()) ShowEditMenuAtCaret(*this, false);
      break;
    default:
      break;
  }
}

void TextField::LayoutSubviews() { PlaceText(); }

double TextField::StartScroll() const {
  const double width = std::max(0.0, Bounds().Width() - 2 * kHorizontalInset);
  const MeasuredText& measured = editor_->Measure();
  const double textWidth = std::ceil(measured.Size().width);
  if (!editor_->Box()->Unbounded() || textWidth <= width) return 0;
  // A text that starts at its right (right to left) shows its right end.
  return measured.CaretRect(0).MidX() > textWidth / 2 ? textWidth - width : 0;
}

void TextField::PlaceText() {
  // Not while the field is being made: its views cannot take subviews yet.
  if (weak_from_this().expired()) return;
  if (clip_->Superview().get() != this) AddSubview(clip_);
  AttachEditor(*clip_);
  const Rect bounds = Bounds();
  const double width = std::max(0.0, bounds.Width() - 2 * kHorizontalInset);
  // The window reaches half a caret past the text area on each side, so that a caret at either
  // end shows whole.
  const double margin = MeasuredText::kCaretWidth / 2;
  clip_->SetFrame(Rect(kHorizontalInset - margin, 0, width + 2 * margin, bounds.Height()));
  TextBox& box = *editor_->Box();
  // While edited the text is laid out once, on one line as long as it is (the one layout a
  // keystroke makes), and this field aligns and scrolls it; otherwise it is cut at the width.
  const bool editing = IsFirstResponder();
  box.SetUnbounded(editing);
  if (!editing) {
    scroll_ = 0;
    const double height = box.SizeThatFits(Size{width, 0}).height;
    editor_->Place(Rect(margin, (bounds.Height() - height) / 2, width, height));
  } else {
    const MeasuredText& measured = box.Measured();
    const double height = box.SizeThatFits(Size{width, 0}).height;
    const double natural = std::ceil(measured.Size().width);
    const double textWidth = std::max(width, natural);
    // A text shorter than the field stands where its alignment puts it.
    const TextStyle style = box.LayoutStyle();
    const ui::TextAlignment alignment = style.AlignmentFor(style.Paragraphs(Text()).front().direction);
    const double share = alignment == ui::TextAlignment::Right    ? 1
                         : alignment == ui::TextAlignment::Center ? 0.5
                                                              : 0;
    const double offset = (textWidth - natural) * share;
    const std::size_t index = editor_->SelectedRange().End();
    const double caret = offset + measured.CaretRect(index).MidX();
    // The characters on either side of the caret show whole with it (in mixed directions the
    // one just typed may stand away from the caret), when they fit; the caret always. Whole
    // characters: an emoji's modifier alone may measure no width.
    double low = caret;
    double high = caret;
    const std::size_t before = CharacterBoundaries::Previous(Text(), index);
    const std::size_t after = CharacterBoundaries::Next(Text(), index);
    const TextRange beside[] = {{before, index - before}, {index, after - index}};
    for (const TextRange& range : beside) {
      if (range.length == 0) continue;
      for (const Rect& glyph : measured.SelectionRects(range)) {
        low = std::min(low, offset + glyph.MinX());
        high = std::max(high, offset + glyph.MaxX());
      }
    }
    scroll_ = high - low <= width ? std::clamp(scroll_, high - width, low)
                                  : std::clamp(scroll_, caret - width, caret);
    scroll_ = std::clamp(scroll_, 0.0, textWidth - width);
    editor_->Place(
        Rect(margin - scroll_ + offset, (bounds.Height() - height) / 2, textWidth - offset, height));
  }
  // Only a placeholder that shows is placed: measuring it is not a keystroke's work.
  if (placeholderLabel_ && !placeholderLabel_->Hidden()) {
    placeholderLabel_->SetFont(editor_->Style().font);
    placeholderLabel_->SetTextAlignment(editor_->Style().alignment);
    // Measured on its own: an empty text may measure no height.
    const double lineHeight = placeholderLabel_->SizeThatFits(Size{width, 0}).height;
    placeholderLabel_->SetFrame(
        Rect(kHorizontalInset, (bounds.Height() - lineHeight) / 2, width, lineHeight));
  }
}

Size TextField::SizeThatFits(const Size& size) const {
  const double width = std::max(0.0, size.width - 2 * kHorizontalInset);
  return Size{size.width, editor_->Box()->SizeThatFits(Size{width, 0}).height};
}

void TextField::DidMoveToWindow() {
  Control::DidMoveToWindow();
  PlaceText();
  if (longPress_) return;
  longPress_ = AddLongPress(*this);
}

void TextField::DidBecomeFirstResponder() {
  PlaceText();
  editor_->SetActive(true);
  KeyboardArea::Shared().Show(*this);
  SendActionsForControlEvents(ControlEvent::EditingDidBegin);
}

void TextField::DidResignFirstResponder() {
  PlaceText();
  editor_->SetActive(false);
  KeyboardArea::Shared().Hide(*this);
  SendActionsForControlEvents(ControlEvent::EditingDidEnd);
}

}  // namespace ui
