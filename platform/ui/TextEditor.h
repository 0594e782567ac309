#pragma once
// What a text field and a text view share: the text with its selection and marked text, the edits
// typing makes, caret moves by key, and the views that show it all (a text box, the selection
// rectangles behind it and a caret that blinks on the frame ticker). The control around it owns
// the events: the editor tells it once per edit that changed the text, and whenever the
// selection changes; setting the text in code tells nothing.
//
// Indices are UTF-16 units; the editor never leaves the caret or a selection edge inside a
// character (CharacterBoundaries: an emoji sequence, a flag, a surrogate pair), and deletes one
// whole.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/FrameTicker.h"
#include "platform/ui/KeyCommand.h"
#include "platform/ui/MeasuredText.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextRange.h"
#include "platform/ui/View.h"

namespace ui {

class TextEditor : public View {
 public:
  static constexpr double kBlinkInterval = 0.5;
  static constexpr Color kCaretColor = Color::Rgba(0.26, 0.42, 0.95);
  static constexpr Color kSelectionColor = Color::Rgba(0.26, 0.42, 0.95, 0.25);

  TextEditor();

  // An edit changed the text (once per edit); the selection changed.
  std::function<void()> onChange;
  std::function<void()> onSelectionChange;
  // The marked text changed, which reports no edit, also where the selection stays (an input
  // method's composition turned into another of the same length).
  std::function<void()> onMarkedTextChange;

  const std::u16string& Text() const { return box_->Text(); }
  // Replaces the text without telling anyone; the caret goes to the end, marked text is gone. A
  // one-line box takes each line break as a space ("\r\n" as one).
  void SetText(std::u16string text);
  const TextStyle& Style() const { return box_->Style(); }
  void SetStyle(const TextStyle& style);
  const Color& TextColor() const { return box_->TextColor(); }
  void SetTextColor(const Color& color) { box_->SetTextColor(color); }
  const std::shared_ptr<TextBox>& Box() const { return box_; }

  TextRange SelectedRange() const { return selection_; }
  // Clamped to the text, its ends moved off the middle of a character. It ends a composition
  // wherever it goes, inside the marked text and at its end too (the composed text stays).
  void SetSelectedRange(TextRange range);
  std::u16string SelectedText() const;
  const std::optional<TextRange>& MarkedRange() const { return marked_; }

  // The edits. Insert replaces the marked text (committing it) or else the selection; delete
  // takes the selection, or the character before the caret. Any edit but the input method's own
  // (delete forward, cut, a caret moved by key or by hand) ends a composition first, so that the
  // marked range always covers the composed characters.
  void Insert(std::u16string_view text);
  void DeleteBackward();
  void DeleteForward();
  void SetMarkedText(std::u16string_view text, TextRange selected);
  void UnmarkText();
  // Arrows (visual moves, as the text is shown), Home, End and delete forward; Shift extends the
  // selection. False for a key the editor does not take.
  bool HandleKey(const KeyCommand& command);
  // The word under an index selected; the selection stretched by whole words between two
  // indices (either order).
  void SelectWord(std::size_t index);
  void SelectWords(std::size_t anchor, std::size_t index);

  // The caret shows (and blinks) while active and the selection is empty; made inactive, the
  // editor ends a composition.
  void SetActive(bool active);
  bool CaretVisible() const;
  const std::shared_ptr<View>& CaretView() const { return caret_; }
  const std::vector<std::shared_ptr<View>>& SelectionViews() const { return selectionViews_; }

  // The text as its box measured it (in the box's coordinates, which the rest are converted
  // from); in this view's coordinates.
  const MeasuredText& Measure() const;
  Rect CaretRect() const;
  // Where the end of the selection that a Shift move moves stands, as a caret there would.
  Rect MovingEndRect() const;
  std::size_t IndexAtPoint(const Point& point) const;
  Rect SelectionBounds() const;

  // The edit actions (copy:, cut:, paste:, select:, selectAll:) bound to this editor, or empty;
  // whether one makes sense now (editable decides cut and paste).
  Responder::Action EditAction(std::string_view selector);
  bool CanPerformEdit(std::string_view selector, bool editable) const;

  // Sets the frame and lays the text out in it at once.
  void Place(const Rect& frame);
  void LayoutSubviews() override;

 private:
  // Replaces a range, puts the caret after the new text and reports the edit.
  void Replace(TextRange range, std::u16string_view with);
  void ReportIfChanged();
  // Ends the input method's composition at the editor's end, keeping what it composed as text,
  // and reports the text changed.
  void CommitComposition();
  // The marked text stops being marked, its text kept; a composition the editor ends itself is
  // noted (EndedCompositions), so that the input method drops its own. False when there was none.
  bool DropComposition();
  void SetSelection(TextRange range);
  void Refresh();
  void ShowCaret();
  void RestartBlink();
  std::size_t Before(std::size_t index) const;
  std::size_t After(std::size_t index) const;
  std::size_t Snap(std::size_t index) const;
  // The end of the selection away from the anchor.
  std::size_t MovingEnd() const;
  Rect CaretRectAt(std::size_t index) const;

  std::shared_ptr<TextBox> box_;
  std::shared_ptr<View> caret_;
  std::vector<std::shared_ptr<View>> selectionViews_;
  TextRange selection_;
  // The end a Shift move moves; the other end stays.
  std::size_t anchor_ = 0;
  std::optional<TextRange> marked_;
  std::u16string reported_;
  FrameTicker::Subscription blink_;
  double blinkStart_ = -1;
  bool active_ = false;
  bool caretOn_ = true;
};

}  // namespace ui
