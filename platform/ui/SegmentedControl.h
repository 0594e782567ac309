#pragma once
// A row of segments of equal width, one selected (or none, -1). Each segment is a subview of its
// own holding one plain label with the segment's title, made once per segment and only
// positioned afterwards, so that a screen may restyle those labels (text, font, alignment) and
// keep its styling through selection changes and relayouts; selection changes only the segment's
// background and its label's colour. A tap on another segment selects it and sends value-changed;
// selecting in code sends nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace ui {

class Label;

class SegmentedControl : public Control {
 public:
  static constexpr int kNoSegment = -1;

  SegmentedControl();
  explicit SegmentedControl(const Rect& frame);
  explicit SegmentedControl(std::vector<std::u16string> titles);

  int NumberOfSegments() const { return static_cast<int>(segments_.size()); }
  // An index past the end appends.
  void InsertSegment(std::u16string title, int index, bool animated = false);
  void RemoveAllSegments();
  std::u16string TitleForSegment(int index) const;
  void SetTitle(std::u16string title, int index);
  int SelectedSegment() const { return selected_; }
  void SetSelectedSegment(int index);
  const Color& TintColor() const { return tint_; }
  void SetTintColor(const Color& tint);

  // The view of segment i and its label (null for an index out of range).
  std::shared_ptr<View> SegmentView(int index) const;
  std::shared_ptr<Label> SegmentLabel(int index) const;

  void TouchesEnded(const TouchList& touches, const TouchEvent& event) override;
  void LayoutSubviews() override;

 private:
  struct Segment {
    std::shared_ptr<View> view;
    std::shared_ptr<Label> label;
  };
  void Restyle();
  int SegmentAt(const Point& point) const;

  std::vector<Segment> segments_;
  int selected_ = kNoSegment;
  Color tint_ = Color::Rgba(0, 122.0 / 255, 1);
};

}  // namespace ui
