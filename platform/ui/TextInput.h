#pragma once
// What text fields and text views have in common as keyboard targets: the keyboard input
// forwarded to their editor (refused while they are not editable), the views the keyboard area
// shows for them, the selection, positions and ranges, and the edit actions. The input and
// accessory views are read when the control becomes first responder: a change made while it is
// first shows the next time it becomes first.

#include <memory>
#include <optional>
#include <string_view>

#include "platform/ui/KeyInput.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TextEditor.h"

namespace ui {

class LongPressGestureRecognizer;
class View;

class TextInput : public KeyInput {
 public:
  // KeyInput. Insert and delete are the control's own text insertion: an on-screen keyboard
  // calls them directly and the control reports the change as for typing.
  bool HasText() const override { return !editor_->Text().empty(); }
  void InsertText(std::u16string_view text) override;
  void DeleteBackward() override;
  void SetMarkedText(std::u16string_view text, TextRange selected) override;
  void UnmarkText() override;
  std::optional<TextRange> MarkedTextRange() const override { return editor_->MarkedRange(); }
  TextRange SelectedRange() const override { return editor_->SelectedRange(); }
  Rect CaretRect() const override;
  bool HandleKeyCommand(const KeyCommand& command) override;

  void SetSelectedRange(TextRange range) { editor_->SetSelectedRange(range); }
  // The selection while there is one to show (a caret in a first responder, or a non-empty
  // range); none otherwise.
  std::optional<TextRange> SelectedTextRange() const;
  // Positions are UTF-16 indices; the beginning of the document is always there.
  std::optional<std::size_t> BeginningOfDocument() const { return 0; }
  std::optional<std::size_t> EndOfDocument() const { return editor_->Text().size(); }
  // None when a position lies past the end.
  std::optional<TextRange> TextRangeFromPosition(std::size_t from, std::size_t to) const;

  const std::shared_ptr<View>& InputView() const { return inputView_; }
  void SetInputView(std::shared_ptr<View> view) { inputView_ = std::move(view); }
  const std::shared_ptr<View>& InputAccessoryView() const { return accessoryView_; }
  void SetInputAccessoryView(std::shared_ptr<View> view) { accessoryView_ = std::move(view); }

  const std::shared_ptr<TextEditor>& Editor() const { return editor_; }

 protected:
  TextInput();
  virtual bool TakesText() const = 0;
  virtual const Responder& Self() const = 0;
  virtual const View& HostView() const = 0;

  Responder::Action EditActionFor(std::string_view selector) { return editor_->EditAction(selector); }
  bool CanEdit(std::string_view selector) const { return editor_->CanPerformEdit(selector, TakesText()); }
  bool IsEditAction(std::string_view selector) const;
  // Puts the editor into the control (not possible while the control is being made).
  void AttachEditor(View& host);
  // A long-press recognizer on the control (`host`, this input) that tells LongPressed.
  std::shared_ptr<LongPressGestureRecognizer> AddLongPress(View& host);
  virtual void LongPressed(LongPressGestureRecognizer& recognizer) = 0;
  // The shared edit menu beside the selection, once a touch selected words (a long press, a
  // double tap); nothing while none is selected.
  void ShowEditMenu(View& host);
  // The menu at the caret (a long press placed it there, or a tap on it), or hidden when it shows
  // for this control already and `toggles`.
  void ShowEditMenuAtCaret(View& host, bool toggles);

  std::shared_ptr<TextEditor> editor_;

 private:
  std::shared_ptr<View> inputView_;
  std::shared_ptr<View> accessoryView_;
};

}  // namespace ui
