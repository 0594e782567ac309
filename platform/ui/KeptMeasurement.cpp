#include "platform/ui/KeptMeasurement.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace ui {

namespace {

bool SameButDirections(TextStyle a, const TextStyle& b) {
  a.paragraphDirections = b.paragraphDirections;
  return a == b;
}

}  // namespace

void KeptMeasurement::TextReplaced() {
  textChanged_ = true;
  edit_.reset();
}

void KeptMeasurement::TextEdited(TextMeasurement::Edit edit) {
  if (!textChanged_) {
    edit_ = edit;
  } else if (edit_) {
    // Two edits in one: from the first one's start (or the second's) to the later of their
    // ends in the text between them, counted back into the text before and on into the one after.
    const std::size_t start = std::min(edit_->location, edit.location);
    const std::size_t end =
        std::max(edit_->location + edit_->inserted, edit.location + edit.removed);
    edit_ = TextMeasurement::Edit{start, end + edit_->removed - edit_->inserted - start,
                                  end + edit.inserted - edit.removed - start};
  }
  textChanged_ = true;
}

const MeasuredText* KeptMeasurement::KeptUnder(const TextStyle& style) const {
  const bool current = measured_ && !textChanged_ && measuredBy_ == TextMeasurement::Installed() &&
                       measuredStyle_ == style;
  return current ? measured_.get() : nullptr;
}

const MeasuredText& KeptMeasurement::Get(std::u16string_view text, const TextStyle& style,
                                         const std::optional<TextRange>& underline) const {
  auto measurement = TextMeasurement::Installed();
  const bool sameMeasurement = measured_ && measuredBy_ == measurement;
  // Asked on every question of the text's geometry: nothing is copied while nothing changed.
  const bool same = sameMeasurement && measuredStyle_ == style;
  if (!same || textChanged_) {
    // The paragraphs' directions are the measurement's to compare, paragraph by paragraph.
    const bool sameButDirections = same || (sameMeasurement && SameButDirections(measuredStyle_, style));
    if (sameButDirections && (edit_ || !textChanged_)) {
      const TextMeasurement::Edit edit =
          edit_.value_or(TextMeasurement::Edit{std::numeric_limits<std::size_t>::max(), 0, 0});
      measured_ = measurement->Relayout(std::move(measured_), text, style, edit);
    } else {
      measured_ = measurement->Layout(text, style);
    }
    measuredBy_ = std::move(measurement);
    measuredStyle_ = style;
    textChanged_ = false;
    edit_.reset();
    underline_.reset();
  }
  if (underline != underline_) {
    measured_->SetUnderline(underline);
    underline_ = underline;
  }
  return *measured_;
}

}  // namespace ui
