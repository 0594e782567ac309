#pragma once
// A text measurement that counts the layouts asked of it and hands them to the measurement that
// was installed before it (the fixed-advance one, or pango's in the painting tests), so that a
// test can say how much laying out an action costs. Installed while it lives. Given where pango
// counts its work (render::TextLayout::BlocksLaidOut), it counts that too: the blocks laid out,
// made or laid out again because their text or attributes changed, by whoever asked for them (a
// label's painting as well as a text box's measurement).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/ui/TextMeasurement.h"

namespace uitest {

class CountingTextMeasurement : public ui::TextMeasurement {
 public:
  struct Counts {
    int layouts = 0;    // whole texts
    int relayouts = 0;  // texts laid out again after an edit
    std::uint64_t blocks = 0;  // blocks pango laid out (with a source to count them)
    int Total() const { return layouts + relayouts; }
  };

  static std::shared_ptr<CountingTextMeasurement> Install(
      std::function<std::uint64_t()> blocksLaidOut = {}) {
    auto counting = std::make_shared<CountingTextMeasurement>(ui::TextMeasurement::Installed());
    counting->previous_ = ui::TextMeasurement::Install(counting);
    counting->blocksLaidOut_ = std::move(blocksLaidOut);
    if (counting->blocksLaidOut_) counting->blocksSeen_ = counting->blocksLaidOut_();
    return counting;
  }
  explicit CountingTextMeasurement(std::shared_ptr<ui::TextMeasurement> inner)
      : inner_(std::move(inner)) {}
  ~CountingTextMeasurement() override = default;
  void Uninstall() { if (previous_) ui::TextMeasurement::Install(std::move(previous_)); }

  std::unique_ptr<ui::MeasuredText> Layout(std::u16string_view text,
                                           const ui::TextStyle& style) const override {
    ++counts_.layouts;
    return inner_->Layout(text, style);
  }
  std::unique_ptr<ui::MeasuredText> Relayout(std::unique_ptr<ui::MeasuredText> previous,
                                             std::u16string_view text, const ui::TextStyle& style,
                                             Edit edit) const override {
    ++counts_.relayouts;
    return inner_->Relayout(std::move(previous), text, style, edit);
  }

  // The counts since the last call.
  Counts Take() {
    if (blocksLaidOut_) {
      const std::uint64_t now = blocksLaidOut_();
      counts_.blocks = now - std::exchange(blocksSeen_, now);
    }
    return std::exchange(counts_, Counts{});
  }

 private:
  std::shared_ptr<ui::TextMeasurement> inner_;
  std::shared_ptr<ui::TextMeasurement> previous_;
  mutable Counts counts_;
  std::function<std::uint64_t()> blocksLaidOut_;
  std::uint64_t blocksSeen_ = 0;
};

}  // namespace uitest
