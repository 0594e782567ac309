/*
 * Runs the multi-line text view by reacting to its editor. Each text change, selection move or
 * composition change resizes the scroll content to the editor's measured height, and while the
 * view is editable and first responder it scrolls the caret into view, before the delegate and the
 * events are told. Per-paragraph writing directions live in the editor's style, so setting them
 * restyles the editor. Touches and the long press place the caret or select words and show the
 * shared edit menu.
 */
#include "platform/ui/TextView.h"

#include <algorithm>

#include "platform/ui/KeyboardArea.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/ParagraphBreaks.h"
#include "platform/ui/TextViewDelegate.h"
#include "platform/ui/Touch.h"

namespace ui {

TextView::TextView() : TextView(kRectZero) {}

TextView::TextView(const Rect& frame) : ScrollView(frame) {
  SetAdjustsForKeyboardArea(true);
  editor_->onChange = [this] {
    // The strong reference keeps the view alive while the delegate and event handlers run.
    const auto self = Shared();
    UpdateContent();
    if (BeingEdited()) FollowCaret(false);
    if (delegate_) delegate_->Changed(*this);
    changed_.Raise(*this);
  };
  // Every edit moves the selection, compositions and their backspace included (which tell of no
  // change): the content takes the text's height there, from the text the box measured.
  editor_->onSelectionChange = [this] {
    const auto self = Shared();
    FollowTextAndCaret();
    if (delegate_) delegate_->SelectionChanged(*this);
    selectionChanged_.Raise(*this);
  };
  editor_->onMarkedTextChange = [this] { FollowTextAndCaret(); };
  // Starts with one natural direction, so Directions() is never empty and its front() and back()
  // are valid.
  SetDirections({WritingDirection::Natural});
  UpdateContent();
}

TextView::~TextView() = default;

void TextView::FollowTextAndCaret() {
  // While SetText replaces the text, the selection moves it causes are ignored so that the caret
  // is not followed; SetText updates the content itself afterwards.
  if (settingText_) return;
  UpdateContent();
  // Only a caret is followed here; a selection stretched by a key is followed in HandleKeyCommand.
  if (BeingEdited() && editor_->SelectedRange().length == 0) FollowCaret(false);
}

void TextView::SetText(std::u16string text) {
  // Text set in code moves the caret to its end but scrolls only as far as the content shrank.
  settingText_ = true;
  editor_->SetText(std::move(text));
  settingText_ = false;
  // One entry for each paragraph ParagraphBreaks counts in the new text, each set to the old first
  // paragraph's direction.
  SetDirections(std::vector<WritingDirection>(ParagraphBreaks::Count(Text()), Directions().front()));
  UpdateContent();
}

void TextView::SetFont(ui::Font font) {
  TextStyle style = editor_->Style();
  style.font = std::move(font);
  editor_->SetStyle(style);
  UpdateContent();
}

void TextView::SetTextAlignment(ui::TextAlignment alignment) {
  TextStyle style = editor_->Style();
  style.alignment = alignment;
  editor_->SetStyle(style);
}

void TextView::SetEditable(bool editable) {
  editable_ = editable;
  // The editor is active only while the view is editable and first responder, so turning editing
  // off removes the caret at once.
  editor_->SetActive(editable_ && IsFirstResponder());
}

std::size_t TextView::ParagraphAt(std::size_t index) const {
  return ParagraphBreaks::ParagraphAt(Text(), index);
}

const std::vector<WritingDirection>& TextView::Directions() const {
  return editor_->Style().paragraphDirections;
}

void TextView::SetDirections(std::vector<WritingDirection> directions) {
  // Equal directions leave the editor's style untouched.
  if (editor_->Style().paragraphDirections == directions) return;
  TextStyle style = editor_->Style();
  style.paragraphDirections = std::move(directions);
  editor_->SetStyle(style);
}

WritingDirection TextView::BaseWritingDirection(std::size_t position) const {
  const auto& directions = Directions();
  return directions[std::min(ParagraphAt(position), directions.size() - 1)];
}

void TextView::SetBaseWritingDirection(WritingDirection direction, TextRange range) {
  if (range.End() > Text().size()) return;
  std::vector<WritingDirection> directions = Directions();
  const std::size_t last = ParagraphAt(range.End());
  // Missing entries are filled with the last stored direction before the range's paragraphs are
  // set: {RTL} with a range in paragraph 2 grows to {RTL, RTL, RTL} and becomes {RTL, RTL, d}.
  if (directions.size() <= last) directions.resize(last + 1, directions.back());
  for (std::size_t p = ParagraphAt(range.location); p <= last; ++p) directions[p] = direction;
  SetDirections(std::move(directions));
}

void TextView::SetSelectedRange(TextRange range) {
  TextInput::SetSelectedRange(range);
  if (range.length == 0) MenuController::Shared().ResponderResigned(this);
}

Responder::Action TextView::ActionFor(std::string_view selector) {
  if (auto action = EditActionFor(selector)) return action;
  return ScrollView::ActionFor(selector);
}

bool TextView::CanPerformAction(std::string_view selector, const void* sender) {
  if (IsEditAction(selector)) return CanEdit(selector);
  return ScrollView::CanPerformAction(selector, sender);
}

void TextView::TouchesEnded(const TouchList& touches, const TouchEvent& event) {
  ScrollView::TouchesEnded(touches, event);
  if (touches.empty()) return;
  const Point at = touches.front()->LocationInView(editor_.get());
  const std::size_t index = editor_->IndexAtPoint(at);
  // A double tap selects a word in any selectable view, editable or not.
  if (touches.front()->TapCount() >= 2 && selectable_) {
    if (!IsFirstResponder()) BecomeFirstResponder();
    editor_->SelectWord(index);
    ShowEditMenu(*this);
    return;
  }
  if (editable_) {
    // A view that cannot become first responder keeps its selection.
    if (!IsFirstResponder() && !BecomeFirstResponder()) return;
    SetSelectedRange({index, 0});
  } else if (editor_->SelectedRange().length > 0) {
    SetSelectedRange({0, 0});
  }
}

void TextView::LongPressed(LongPressGestureRecognizer& recognizer) {
  if (!selectable_) return;
  const std::size_t index = editor_->IndexAtPoint(recognizer.LocationInView(editor_.get()));
  switch (recognizer.State()) {
    case GestureRecognizerState::Began:
      if (!IsFirstResponder()) BecomeFirstResponder();
      // The pressed word's index stays the anchor; dragging extends the selection by words from it
      // to the finger.
      pressAnchor_ = index;
      editor_->SelectWord(index);
      break;
    case GestureRecognizerState::Changed:
      editor_->SelectWords(pressAnchor_, index);
      break;
    case GestureRecognizerState::Ended:
      ShowEditMenu(*this);
      break;
    default:
      break;
  }
}

void TextView::UpdateContent() {
  const Rect bounds = Bounds();
  const double width = std::max(0.0, bounds.Width() - 2 * kHorizontalInset);
  // The box takes the width first, so that its height is read from the text it measures there.
  if (editor_->Frame().Width() != width) {
    editor_->Place(Rect(kHorizontalInset, kVerticalInset, width, editor_->Frame().Height()));
  }
  const double height = editor_->Box()->SizeThatFits(Size{width, 0}).height;
  editor_->Place(Rect(kHorizontalInset, kVerticalInset, width, height));
  // The content adds the vertical inset above and below the text, then the offset is kept inside
  // the new content.
  SetContentSize(Size{bounds.Width(), height + 2 * kVerticalInset});
  KeepOffsetInside(false);
}

void TextView::FollowCaret(bool animated) {
  // The caret view stands where the editor last laid the caret out, so no new layout is needed.
  FollowRect(editor_->CaretView()->Frame(), animated);
}

void TextView::FollowRect(const Rect& inEditor, bool animated) {
  const Rect caret = editor_->ConvertRectToView(inEditor, this);
  // The rectangle grows by the vertical inset on both sides so that the margin shows with it: a
  // caret at y 40, height 20 asks for 32 to 68.
  ScrollRectToVisible(Rect(caret.X(), caret.Y() - kVerticalInset, caret.Width(),
                           caret.Height() + 2 * kVerticalInset),
                      animated);
}

bool TextView::HandleKeyCommand(const KeyCommand& command) {
  if (!TextInput::HandleKeyCommand(command)) return false;
  // A selection that a key stretched shows where its moving end went, as a caret is followed.
  // Select-all, a word selected by hand, stretch nothing by key: they scroll nothing.
  if (BeingEdited() && editor_->SelectedRange().length > 0) {
    FollowRect(editor_->MovingEndRect(), false);
  }
  return true;
}

void TextView::KeyboardAreaChanged() {
  ScrollView::KeyboardAreaChanged();
  if (BeingEdited()) FollowCaret(true);
}

void TextView::LayoutSubviews() {
  ScrollView::LayoutSubviews();
  AttachEditor(*this);
  UpdateContent();
}

Size TextView::SizeThatFits(const Size& size) const {
  const double width = std::max(0.0, size.width - 2 * kHorizontalInset);
  return Size{size.width, editor_->Box()->SizeThatFits(Size{width, 0}).height + 2 * kVerticalInset};
}

void TextView::DidBecomeFirstResponder() {
  editor_->SetActive(editable_);
  // Only an editable view asks for the keyboard area; a view that is only selectable becomes first
  // responder without it.
  if (editable_) KeyboardArea::Shared().Show(*this);
}

void TextView::DidResignFirstResponder() {
  editor_->SetActive(false);
  KeyboardArea::Shared().Hide(*this);
}

void TextView::DidMoveToWindow() {
  ScrollView::DidMoveToWindow();
  AttachEditor(*this);
  UpdateContent();
  // The recognizer is added only once; later moves between windows keep the same one.
  if (longPress_) return;
  longPress_ = AddLongPress(*this);
}

}  // namespace ui
