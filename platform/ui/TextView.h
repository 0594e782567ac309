#pragma once
// The multi-line text view, on the scroll view (its scrolling can be off): typed text at the
// caret, Return as a line break, Changed (delegate, then event) once per edit that changed the
// text and never for text set in code, SelectionChanged likewise. Editable and selectable apart:
// a view that is only selectable takes no typing but selects words by a long press. A base
// writing direction is kept per paragraph (natural until set: the paragraph's first strong
// character decides; a Return's new paragraph takes the one it was split from; text set in code
// takes the first paragraph's throughout), and the first paragraph's stays when the text is
// emptied, so that it is the typing direction of what is written next. Each paragraph is laid out
// in its own direction, from the moment it is set; the selection keeps its indices.
//
// While it is being edited, the view keeps its caret in the part that the keyboard area leaves
// uncovered: after every edit and caret move, and when the area shows or goes. Content that
// shrinks (the text emptied in code) takes the offset back inside it; text set in code scrolls
// no further.

#include <memory>
#include <string>
#include <vector>

#include "platform/ns/Event.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/WritingDirection.h"

namespace ui {

class TextViewDelegate;
class LongPressGestureRecognizer;

class TextView : public ScrollView, public TextInput {
 public:
  // Between the bounds and the text.
  static constexpr double kVerticalInset = 8;
  static constexpr double kHorizontalInset = 5;

  using ChangedEvent = ns::Event<TextView&>;
  using SelectionChangedEvent = ns::Event<TextView&>;

  TextView();
  explicit TextView(const Rect& frame);
  ~TextView() override;

  const std::u16string& Text() const { return editor_->Text(); }
  void SetText(std::u16string text);
  const ui::Font& Font() const { return editor_->Style().font; }
  void SetFont(ui::Font font);
  const Color& TextColor() const { return editor_->TextColor(); }
  void SetTextColor(const Color& color) { editor_->SetTextColor(color); }
  ui::TextAlignment TextAlignment() const { return editor_->Style().alignment; }
  void SetTextAlignment(ui::TextAlignment alignment);
  bool Editable() const { return editable_; }
  // Not editable also takes the caret away.
  void SetEditable(bool editable);
  bool Selectable() const { return selectable_; }
  void SetSelectable(bool selectable) { selectable_ = selectable; }
  // The direction set for the paragraph at a position (past the end: the last paragraph's;
  // natural until one is set); setting one for a range sets it for every paragraph the range
  // touches. A range past the end is ignored.
  WritingDirection BaseWritingDirection(std::size_t position = 0) const;
  void SetBaseWritingDirection(WritingDirection direction, TextRange range);
  // An empty range set here also hides the edit menu shown for this view.
  void SetSelectedRange(TextRange range);

  // Held strongly.
  const std::shared_ptr<TextViewDelegate>& Delegate() const { return delegate_; }
  void SetDelegate(std::shared_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }
  ChangedEvent& Changed() { return changed_; }
  SelectionChangedEvent& SelectionChanged() { return selectionChanged_; }

  std::shared_ptr<LongPressGestureRecognizer> LongPressRecognizer() const { return longPress_; }

  bool CanBecomeFirstResponder() const override { return editable_ || selectable_; }
  Responder::Action ActionFor(std::string_view selector) override;
  bool CanPerformAction(std::string_view selector, const void* sender) override;
  void TouchesEnded(const TouchList& touches, const TouchEvent& event) override;
  void LayoutSubviews() override;
  // The wrapped text's height at the width of `size`, with the insets.
  Size SizeThatFits(const Size& size) const override;
  void KeyboardAreaChanged() override;
  bool HandleKeyCommand(const KeyCommand& command) override;

 protected:
  void LongPressed(LongPressGestureRecognizer& recognizer) override;
  bool TakesText() const override { return editable_; }
  const Responder& Self() const override { return *this; }
  const View& HostView() const override { return *this; }
  void DidBecomeFirstResponder() override;
  void DidResignFirstResponder() override;
  void DidMoveToWindow() override;

 private:
  void UpdateContent();
  // After a move of the selection or a change of the marked text: the content takes the text's
  // height, and the caret is followed while the view is edited.
  void FollowTextAndCaret();
  bool BeingEdited() const { return editable_ && IsFirstResponder(); }
  // Scrolls the caret, with the text's inset above and below it, into the uncovered part; a
  // rectangle in the editor's coordinates likewise.
  void FollowCaret(bool animated);
  void FollowRect(const Rect& inEditor, bool animated);
  // The paragraph of an index (ParagraphBreaks).
  std::size_t ParagraphAt(std::size_t index) const;
  // One a paragraph, never empty: the box's style keeps them, and its edits take them along.
  const std::vector<WritingDirection>& Directions() const;
  void SetDirections(std::vector<WritingDirection> directions);

  std::shared_ptr<TextViewDelegate> delegate_;
  std::shared_ptr<LongPressGestureRecognizer> longPress_;
  ChangedEvent changed_;
  SelectionChangedEvent selectionChanged_;
  std::size_t pressAnchor_ = 0;
  bool editable_ = true;
  bool selectable_ = true;
  bool settingText_ = false;
};

}  // namespace ui
