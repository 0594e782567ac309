#pragma once
// A first responder that keeps what the keyboard gives it as a text field would: the text, the
// selection and the marked text, the changes it would report (composing reports none) and the
// key commands it was sent.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/KeyInput.h"
#include "platform/ui/View.h"

namespace uitest {

class TextProbe : public ui::View, public ui::KeyInput {
 public:
  using ui::View::View;

  bool CanBecomeFirstResponder() const override { return true; }
  bool HasText() const override { return !text.empty(); }
  void InsertText(std::u16string_view typed) override {
    Replace(selection, typed);
    ++changes;
  }
  void DeleteBackward() override {
    deletes.push_back(text);
    if (selection.length == 0 && selection.location > 0) selection = {selection.location - 1, 1};
    Replace(selection, u"");
    ++changes;
  }
  void SetMarkedText(std::u16string_view typed, ui::TextRange selected) override {
    const ui::TextRange replaced = marked.value_or(selection);
    Replace(replaced, typed);
    marked = typed.empty() ? std::nullopt
                           : std::optional<ui::TextRange>({replaced.location, typed.size()});
    selection = {replaced.location + selected.location, selected.length};
  }
  void UnmarkText() override {
    if (!marked) return;
    selection = {marked->End(), 0};
    marked.reset();
    ++changes;
  }
  std::optional<ui::TextRange> MarkedTextRange() const override { return marked; }
  ui::TextRange SelectedRange() const override { return selection; }
  ui::Rect CaretRect() const override { return ui::Rect(4, 2, 2, 20); }
  bool HandleKeyCommand(const ui::KeyCommand& command) override {
    commands.push_back(command);
    return true;
  }

  std::u16string text;
  ui::TextRange selection;
  std::optional<ui::TextRange> marked;
  int changes = 0;
  std::vector<std::u16string> deletes;  // the text before each delete
  std::vector<ui::KeyCommand> commands;

 private:
  void Replace(ui::TextRange range, std::u16string_view with) {
    range.location = std::min(range.location, text.size());
    range.length = std::min(range.length, text.size() - range.location);
    text.replace(range.location, range.length, with);
    selection = {range.location + with.size(), 0};
  }
};

}  // namespace uitest
