/*
 * Keeps the segments as view-and-label pairs plus one selected index. Inserting, selecting and
 * retinting recolour every segment through Restyle. Only LayoutSubviews attaches the segment views
 * to the control and sizes them to equal shares of its width. A finished tap is mapped to a
 * segment by the same equal division, and only a change of segment sends value-changed.
 */
#include "platform/ui/SegmentedControl.h"

#include <cmath>
#include <utility>

#include "platform/ui/Label.h"
#include "platform/ui/Touch.h"

namespace ui {

namespace {
constexpr double kTitleFontSize = 13;
}  // namespace

SegmentedControl::SegmentedControl() : SegmentedControl(Rect(0, 0, 200, 29)) {}

SegmentedControl::SegmentedControl(const Rect& frame) : Control(frame) {
  Layer().SetBorderWidth(1);
  Layer().SetCornerRadius(4);
  // tint_ already holds its default here, because members are initialised before the constructor
  // body runs.
  Layer().SetBorderColor(tint_);
  SetClipsToBounds(true);
}

SegmentedControl::SegmentedControl(std::vector<std::u16string> titles) : SegmentedControl() {
  // Each title is appended, since the index passed is always the current count.
  for (auto& title : titles) InsertSegment(std::move(title), NumberOfSegments());
}

void SegmentedControl::InsertSegment(std::u16string title, int index, bool /*animated*/) {
  Segment segment{View::Create(), View::Create<Label>()};
  // A tap belongs to the control, never to a segment.
  segment.view->SetUserInteractionEnabled(false);
  segment.view->Layer().SetBorderWidth(0.5);
  segment.label->SetText(std::move(title));
  segment.label->SetFont(Font::System(kTitleFontSize));
  segment.label->SetTextAlignment(TextAlignment::Center);
  segment.view->AddSubview(segment.label);
  // An index below zero or above the count appends: index 7 with 3 segments inserts at 3.
  const auto at = index < 0 || index > NumberOfSegments() ? segments_.size()
                                                          : static_cast<std::size_t>(index);
  // The selection moves with its segment: with segment 1 selected, inserting at 0 or 1 makes it 2,
  // while inserting at 2 leaves it; no selection (-1) is never shifted.
  if (selected_ >= static_cast<int>(at)) ++selected_;
  segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(at), std::move(segment));
  Restyle();
  // The new segment view joins the control only at the next LayoutSubviews.
  SetNeedsLayout();
}

void SegmentedControl::RemoveAllSegments() {
  for (const auto& segment : segments_) segment.view->RemoveFromSuperview();
  segments_.clear();
  selected_ = kNoSegment;
}

std::u16string SegmentedControl::TitleForSegment(int index) const {
  const auto label = SegmentLabel(index);
  return label ? label->Text() : std::u16string();
}

void SegmentedControl::SetTitle(std::u16string title, int index) {
  if (const auto label = SegmentLabel(index)) label->SetText(std::move(title));
}

void SegmentedControl::SetSelectedSegment(int index) {
  // An out-of-range index clears the selection, and no value-changed is sent from here.
  selected_ = index >= 0 && index < NumberOfSegments() ? index : kNoSegment;
  Restyle();
}

void SegmentedControl::SetTintColor(const Color& tint) {
  tint_ = tint;
  Layer().SetBorderColor(tint);
  Restyle();
}

std::shared_ptr<View> SegmentedControl::SegmentView(int index) const {
  if (index < 0 || index >= NumberOfSegments()) return nullptr;
  return segments_[static_cast<std::size_t>(index)].view;
}

std::shared_ptr<Label> SegmentedControl::SegmentLabel(int index) const {
  if (index < 0 || index >= NumberOfSegments()) return nullptr;
  return segments_[static_cast<std::size_t>(index)].label;
}

void SegmentedControl::Restyle() {
  for (int i = 0; i < NumberOfSegments(); ++i) {
    const auto& segment = segments_[static_cast<std::size_t>(i)];
    const bool selected = i == selected_;
    segment.view->SetBackgroundColor(selected ? tint_ : Color::WhiteColor());
    segment.view->Layer().SetBorderColor(tint_);
    segment.label->SetTextColor(selected ? Color::WhiteColor() : tint_);
  }
}

int SegmentedControl::SegmentAt(const Point& point) const {
  if (segments_.empty() || !Bounds().Contains(point)) return kNoSegment;
  const double width = Bounds().Width() / static_cast<double>(segments_.size());
  // This is the same equal division LayoutSubviews uses: with bounds 200 wide and 4 segments each
  // is 50, so x = 120 gives floor(2.4) = 2.
  const int index = static_cast<int>(std::floor((point.x - Bounds().X()) / width));
  // The range check stops any quotient that reaches the count from naming a segment past the end.
  return index >= 0 && index < NumberOfSegments() ? index : kNoSegment;
}

void SegmentedControl::TouchesEnded(const TouchList& touches, const TouchEvent& event) {
  // A touch this control tracked is highlighted while it is inside.
  const bool tracked = Highlighted() && !touches.empty();
  // The segment is found before the base call, so it reads Highlighted() as this touch left it; a
  // touch that ended outside the control maps to no segment.
  const int index = tracked ? SegmentAt(touches.front()->LocationInView(this)) : kNoSegment;
  Control::TouchesEnded(touches, event);
  // A tap on the segment already selected changes nothing and sends nothing.
  if (index == kNoSegment || index == selected_) return;
  SetSelectedSegment(index);
  SendActionsForControlEvents(ControlEvent::ValueChanged);
}

void SegmentedControl::LayoutSubviews() {
  const Rect bounds = Bounds();
  const double width = segments_.empty() ? 0 : bounds.Width() / static_cast<double>(segments_.size());
  for (std::size_t i = 0; i < segments_.size(); ++i) {
    const auto& segment = segments_[i];
    // A segment view is attached on its first layout after insertion.
    if (segment.view->Superview().get() != this) AddSubview(segment.view);
    segment.view->SetFrame(Rect(width * static_cast<double>(i), 0, width, bounds.Height()));
    segment.label->SetFrame(segment.view->Bounds());
  }
}

}  // namespace ui
