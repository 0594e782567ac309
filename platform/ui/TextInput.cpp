/*
 * Forwards keyboard input from a text field or text view to its TextEditor and places the shared
 * edit menu beside the editor's selection or caret. Insertion, deletion and composition are
 * refused while the control's TakesText says no. The control supplies TakesText, Self and
 * HostView. The editor is made here, but the control puts it into itself later through
 * AttachEditor, and AddLongPress sends the recognizer back to the control's LongPressed.
 */
#include "platform/ui/TextInput.h"

#include <array>

#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/View.h"

namespace ui {

TextInput::TextInput() : editor_(View::Create<TextEditor>()) {}

void TextInput::InsertText(std::u16string_view text) {
  if (TakesText()) editor_->Insert(text);
}

void TextInput::DeleteBackward() {
  if (TakesText()) editor_->DeleteBackward();
}

void TextInput::SetMarkedText(std::u16string_view text, TextRange selected) {
  if (TakesText()) editor_->SetMarkedText(text, selected);
}

// Unmarking does not check TakesText, so a composition can still be ended on a control that no
// longer takes text.
void TextInput::UnmarkText() { editor_->UnmarkText(); }

Rect TextInput::CaretRect() const {
  return editor_->ConvertRectToView(editor_->CaretRect(), &HostView());
}

bool TextInput::HandleKeyCommand(const KeyCommand& command) {
  // Only forward delete is refused here for a control that takes no text; every other key goes to
  // the editor.
  if (command.key == Key::DeleteForward && !TakesText()) return false;
  return editor_->HandleKey(command);
}

std::optional<TextRange> TextInput::SelectedTextRange() const {
  const TextRange range = editor_->SelectedRange();
  if (range.length == 0 && !Self().IsFirstResponder()) return std::nullopt;
  return range;
}

std::optional<TextRange> TextInput::TextRangeFromPosition(std::size_t from, std::size_t to) const {
  const std::size_t size = editor_->Text().size();
  if (from > size || to > size) return std::nullopt;
  // Positions may come in either order: from 5, to 2 gives location 2, length 3.
  return TextRange{std::min(from, to), from < to ? to - from : from - to};
}

void TextInput::AttachEditor(View& host) {
  // The editor is added only when the host is not already its superview, so this can run on every
  // layout.
  if (editor_->Superview().get() != &host) host.AddSubview(editor_);
}

std::shared_ptr<LongPressGestureRecognizer> TextInput::AddLongPress(View& host) {
  auto recognizer = std::make_shared<LongPressGestureRecognizer>(
      [this, weak = host.weak_from_this()](GestureRecognizer& g) {
        // The weak reference keeps a recognizer that outlives its host from calling into a
        // destroyed control.
        if (const auto alive = weak.lock()) LongPressed(static_cast<LongPressGestureRecognizer&>(g));
      });
  host.AddGestureRecognizer(recognizer);
  return recognizer;
}

void TextInput::ShowEditMenu(View& host) {
  if (editor_->SelectedRange().length == 0) return;
  auto& menu = MenuController::Shared();
  menu.SetTargetRect(editor_->ConvertRectToView(editor_->SelectionBounds(), &host), host.Shared());
  menu.SetMenuVisible(true, true);
}

void TextInput::ShowEditMenuAtCaret(View& host, bool toggles) {
  auto& menu = MenuController::Shared();
  // The menu is hidden only when it is visible and targets this host; a menu shown for another
  // view is moved here instead.
  if (toggles && menu.MenuVisible() && menu.TargetView().get() == &host) {
    menu.SetMenuVisible(false, true);
    return;
  }
  menu.SetTargetRect(editor_->ConvertRectToView(editor_->CaretRect(), &host), host.Shared());
  menu.SetMenuVisible(true, true);
}

bool TextInput::IsEditAction(std::string_view selector) const {
  static constexpr std::array<std::string_view, 5> kSelectors = {"copy:", "cut:", "paste:",
                                                                 "select:", "selectAll:"};
  for (const auto s : kSelectors) {
    if (s == selector) return true;
  }
  return false;
}

}  // namespace ui
