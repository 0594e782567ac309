#include "platform/ui/TextEditor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ns/RunLoop.h"
#include "platform/ui/CharacterBoundaries.h"
#include "platform/ui/EndedCompositions.h"
#include "platform/ui/LineBreaks.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextMeasurement.h"

namespace ui {

namespace {

double ClockNow() {
  return std::chrono::duration<double>(ns::RunLoop::Main()->GetClock().Now()).count();
}
}  // namespace

TextEditor::TextEditor() : View(kRectZero) {
  // Touches belong to the control around the editor.
  SetUserInteractionEnabled(false);
  box_ = View::Create<TextBox>();
  caret_ = View::Create<View>();
  caret_->SetBackgroundColor(kCaretColor);
  caret_->SetHidden(true);
}

void TextEditor::SetText(std::u16string text) {
  // A one-line box's text stays on its line whatever sets it.
  if (box_->OneLine() && LineBreaks::In(text)) text = LineBreaks::OnOneLine(text);
  DropComposition();
  box_->SetText(std::move(text));
  reported_ = Text();
  SetSelection({Text().size(), 0});
  anchor_ = Text().size();
  Refresh();
}

void TextEditor::SetStyle(const TextStyle& style) {
  box_->SetStyle(style);
  Refresh();
}

std::size_t TextEditor::Snap(std::size_t index) const {
  return CharacterBoundaries::Start(Text(), index);
}

std::size_t TextEditor::Before(std::size_t index) const {
  return CharacterBoundaries::Previous(Text(), index);
}

std::size_t TextEditor::After(std::size_t index) const {
  return CharacterBoundaries::Next(Text(), index);
}

void TextEditor::SetSelectedRange(TextRange range) {
  const std::size_t start = Snap(range.location);
  const std::size_t requestedEnd = std::min(range.location + range.length, Text().size());
  std::size_t end = Snap(requestedEnd);
  // An end inside a character takes the whole character rather than part of it; a caret inside
  // one stays a caret, before it.
  if (end < requestedEnd && range.length > 0) end = After(end);
  const TextRange chosen{start, std::max(end, start) - start};
  // As on the phone, a caret or selection put anywhere, inside the marked text or at its end
  // too, decides the composition where it stands: the input method does not go on with it.
  CommitComposition();
  anchor_ = start;
  SetSelection(chosen);
}

void TextEditor::CommitComposition() {
  if (DropComposition()) ReportIfChanged();
}

bool TextEditor::DropComposition() {
  if (!marked_) return false;
  marked_.reset();
  box_->SetMarkedRange(std::nullopt);
  EndedCompositions::Note();
  return true;
}

std::u16string TextEditor::SelectedText() const {
  return Text().substr(selection_.location, selection_.length);
}

void TextEditor::SetSelection(TextRange range) {
  const bool changed = range != selection_;
  selection_ = range;
  RestartBlink();
  Refresh();
  if (changed && onSelectionChange) onSelectionChange();
}

void TextEditor::Replace(TextRange range, std::u16string_view with) {
  range.location = std::min(range.location, Text().size());
  range.length = std::min(range.length, Text().size() - range.location);
  box_->Replace(range, with);
  anchor_ = range.location + with.size();
  SetSelection({anchor_, 0});
}

void TextEditor::ReportIfChanged() {
  if (Text() == reported_) return;
  reported_ = Text();
  if (onChange) onChange();
}

void TextEditor::Insert(std::u16string_view text) {
  // A one-line box (a field's) takes a pasted line break as a space: its text stays on its line,
  // a definition copied from the entry page included.
  std::u16string flat;
  if (box_->OneLine() && LineBreaks::In(text)) {
    flat = LineBreaks::OnOneLine(text);
    text = flat;
  }
  const TextRange replaced = marked_.value_or(selection_);
  // The input method commits through SetMarkedText and UnmarkText; text inserted over its
  // composition (an on-screen key) ends it behind the method's back.
  DropComposition();
  Replace(replaced, text);
  ReportIfChanged();
}

void TextEditor::DeleteBackward() {
  if (marked_) {
    // A backspace while composing (the input method's own never comes here: it takes it
    // itself) takes the composition, not the text, and the method has to drop it too.
    SetMarkedText(u"", {});
    EndedCompositions::Note();
    return;
  }
  TextRange range = selection_;
  if (range.length == 0) {
    const std::size_t from = Before(range.location);
    range = {from, range.location - from};
  }
  if (range.length == 0) return;
  Replace(range, u"");
  ReportIfChanged();
}

void TextEditor::DeleteForward() {
  // An edit outside the input method's ends its composition, as the text it composed.
  CommitComposition();
  TextRange range = selection_;
  if (range.length == 0) range = {range.location, After(range.location) - range.location};
  if (range.length == 0) return;
  Replace(range, u"");
  ReportIfChanged();
}

void TextEditor::SetMarkedText(std::u16string_view text, TextRange selected) {
  const TextRange replaced = marked_.value_or(selection_);
  Replace(replaced, text);
  marked_ = text.empty() ? std::nullopt
                         : std::optional<TextRange>(TextRange{replaced.location, text.size()});
  box_->SetMarkedRange(marked_);
  selected.location = std::min(selected.location, text.size());
  selected.length = std::min(selected.length, text.size() - selected.location);
  anchor_ = replaced.location + selected.location;
  SetSelection({anchor_, selected.length});
  if (onMarkedTextChange) onMarkedTextChange();
  // Taking the composition away may still have changed the text (it replaced a selection).
  if (!marked_) ReportIfChanged();
}

void TextEditor::UnmarkText() {
  if (!marked_) return;
  const std::size_t end = marked_->End();
  marked_.reset();
  box_->SetMarkedRange(std::nullopt);
  anchor_ = end;
  SetSelection({end, 0});
  ReportIfChanged();
}

bool TextEditor::HandleKey(const KeyCommand& command) {
  if (command.key == Key::None) return false;
  if (command.key == Key::DeleteForward) {
    DeleteForward();
    return true;
  }
  const bool extend = (command.modifiers & KeyModifier::Shift) != 0;
  const std::size_t moving = MovingEnd();
  std::size_t to = moving;
  switch (command.key) {
    case Key::Left:
    case Key::Right: {
      const bool right = command.key == Key::Right;
      if (!extend && selection_.length > 0) {
        // Without Shift a selection collapses to its side on screen.
        const MeasuredText& measured = Measure();
        const Rect a = measured.CaretRect(selection_.location);
        const Rect b = measured.CaretRect(selection_.End());
        const bool startIsLeft = a.MinX() <= b.MinX();
        to = (right != startIsLeft) ? selection_.location : selection_.End();
      } else {
        to = Measure().MoveCaretVisually(moving, right);
      }
      break;
    }
    case Key::Up:
    case Key::Home:
      to = 0;
      break;
    case Key::Down:
    case Key::End:
      to = Text().size();
      break;
    default:
      return false;
  }
  // A caret moved by key ends the composition where it stands (the text stays as it is, so
  // where the move goes does not change).
  CommitComposition();
  // A measurement that steps by code points may stop inside a character: the caret goes on past
  // it the way it was going.
  const std::size_t start = Snap(to);
  to = to > moving && start < to ? After(start) : start;
  if (extend) {
    SetSelection({std::min(anchor_, to), std::max(anchor_, to) - std::min(anchor_, to)});
  } else {
    anchor_ = to;
    SetSelection({to, 0});
  }
  return true;
}

void TextEditor::SelectWord(std::size_t index) { SelectWords(index, index); }

void TextEditor::SelectWords(std::size_t anchor, std::size_t index) {
  const TextRange first = TextMeasurement::WordRangeAt(Text(), anchor);
  const TextRange last = TextMeasurement::WordRangeAt(Text(), index);
  const std::size_t start = std::min(first.location, last.location);
  const std::size_t end = std::max(first.End(), last.End());
  CommitComposition();
  anchor_ = start;
  SetSelection({start, end - start});
}

void TextEditor::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  // Editing that ends decides the composition, as a moved caret does: the input method must not
  // carry it into the next control's text.
  if (!active) CommitComposition();
  RestartBlink();
  Refresh();
}

bool TextEditor::CaretVisible() const { return !caret_->Hidden(); }

void TextEditor::RestartBlink() {
  caretOn_ = true;
  if (!active_) {
    blink_.Cancel();
    return;
  }
  blinkStart_ = ClockNow();
  if (blink_.Active()) return;
  blink_ = FrameTicker::Listen([this](double now) {
    const bool on = std::fmod(now - blinkStart_, 2 * kBlinkInterval) < kBlinkInterval;
    if (on == caretOn_) return;
    caretOn_ = on;
    // A blink moves nothing: the caret stands where the last refresh put it.
    ShowCaret();
  });
}

const MeasuredText& TextEditor::Measure() const { return box_->Measured(); }

std::size_t TextEditor::MovingEnd() const {
  return selection_.location == anchor_ ? selection_.End() : selection_.location;
}

Rect TextEditor::CaretRectAt(std::size_t index) const {
  return ConvertRectFromView(Measure().CaretRect(index), box_.get());
}

Rect TextEditor::CaretRect() const { return CaretRectAt(selection_.End()); }

Rect TextEditor::MovingEndRect() const { return CaretRectAt(MovingEnd()); }

std::size_t TextEditor::IndexAtPoint(const Point& point) const {
  const MeasuredText& measured = Measure();
  const Point at = ConvertPointToView(point, box_.get());
  return CharacterBoundaries::NearerEdge(measured, Text(), measured.IndexAtPoint(at), at.x);
}

Rect TextEditor::SelectionBounds() const {
  if (selection_.length == 0) return CaretRect();
  Rect bounds = kRectZero;
  bool first = true;
  for (const Rect& r : Measure().SelectionRects(selection_)) {
    bounds = first ? r : bounds.Union(r);
    first = false;
  }
  return ConvertRectFromView(bounds, box_.get());
}

void TextEditor::Place(const Rect& frame) {
  SetFrame(frame);
  box_->SetFrame(Bounds());
  Refresh();
}

void TextEditor::LayoutSubviews() {
  box_->SetFrame(Bounds());
  Refresh();
}

void TextEditor::Refresh() {
  if (box_->Frame().size != Bounds().size) box_->SetFrame(Bounds());
  if (box_->Superview().get() != this) AddSubview(box_);
  if (caret_->Superview().get() != this) AddSubview(caret_);
  std::vector<Rect> rects;
  if (selection_.length > 0 && !marked_) rects = Measure().SelectionRects(selection_);
  while (selectionViews_.size() > rects.size()) {
    selectionViews_.back()->RemoveFromSuperview();
    selectionViews_.pop_back();
  }
  while (selectionViews_.size() < rects.size()) {
    auto view = View::Create<View>();
    view->SetBackgroundColor(kSelectionColor);
    InsertSubviewAt(view, 0);
    selectionViews_.push_back(std::move(view));
  }
  for (std::size_t i = 0; i < rects.size(); ++i) {
    selectionViews_[i]->SetFrame(ConvertRectFromView(rects[i], box_.get()));
  }
  ShowCaret();
  if (active_) caret_->SetFrame(CaretRect());
}

void TextEditor::ShowCaret() {
  caret_->SetHidden(!(active_ && (selection_.length == 0 || marked_) && caretOn_));
}

Responder::Action TextEditor::EditAction(std::string_view selector) {
  if (selector == "copy:") {
    return [this](const void*) {
      if (selection_.length > 0) Pasteboard::General()->SetString(SelectedText());
    };
  }
  if (selector == "cut:") {
    return [this](const void*) {
      CommitComposition();
      if (selection_.length == 0) return;
      Pasteboard::General()->SetString(SelectedText());
      Replace(selection_, u"");
      ReportIfChanged();
    };
  }
  if (selector == "paste:") {
    return [this](const void*) {
      const auto text = Pasteboard::General()->String();
      if (!text) return;
      // Pasted beside the composition, which stays as composed.
      CommitComposition();
      Insert(*text);
    };
  }
  if (selector == "select:") {
    return [this](const void*) { SelectWord(Before(selection_.location)); };
  }
  if (selector == "selectAll:") {
    return [this](const void*) {
      CommitComposition();
      anchor_ = 0;
      SetSelection({0, Text().size()});
    };
  }
  return {};
}

bool TextEditor::CanPerformEdit(std::string_view selector, bool editable) const {
  if (selector == "copy:") return selection_.length > 0;
  if (selector == "cut:") return editable && selection_.length > 0;
  if (selector == "paste:") return editable && Pasteboard::General()->HasStrings();
  if (selector == "select:") return selection_.length == 0 && !Text().empty();
  if (selector == "selectAll:") return !Text().empty() && selection_.length < Text().size();
  return false;
}

}  // namespace ui
