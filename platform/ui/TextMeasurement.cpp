#include "platform/ui/TextMeasurement.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <utility>

#include "platform/ns/Installed.h"
#include "platform/ui/FixedAdvanceTextMeasurement.h"

namespace ui {

namespace {

ns::Installed<TextMeasurement>& Slot() {
  static auto& slot = ns::Installed<TextMeasurement>::Leaked(
      [] { return std::make_shared<FixedAdvanceTextMeasurement>(); });
  return slot;
}

// One word iterator, made once: the root locale's rules cover Arabic-script words (presentation
// forms are letters to them) and Latin ones, and its dictionary splits Chinese into words.
icu::BreakIterator* WordIterator() {
  static const std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  return iterator.get();
}

}  // namespace

std::shared_ptr<TextMeasurement> TextMeasurement::Installed() { return Slot().Get(); }

std::shared_ptr<TextMeasurement> TextMeasurement::Install(
    std::shared_ptr<TextMeasurement> measurement) {
  return Slot().Install(std::move(measurement));
}

std::unique_ptr<MeasuredText> TextMeasurement::Relayout(std::unique_ptr<MeasuredText>,
                                                       std::u16string_view text,
                                                       const TextStyle& style, Edit) const {
  return Layout(text, style);
}

ui::Size TextMeasurement::Measure(std::u16string_view text, const TextStyle& style) {
  return Installed()->Layout(text, style)->Size();
}

TextRange TextMeasurement::WordRangeAt(std::u16string_view text, std::size_t index) {
  index = std::min(index, text.size());
  icu::BreakIterator* words = WordIterator();
  if (words == nullptr || text.empty()) return TextRange{index, 0};
  const icu::UnicodeString alias(false, text.data(), static_cast<int32_t>(text.size()));
  words->setText(alias);
  const auto isWord = [&] { return words->getRuleStatus() != UBRK_WORD_NONE; };
  const auto at = static_cast<int32_t>(index);
  // The segment that holds the index, unless the index is the text's end.
  if (at < alias.length()) {
    // A boundary's rule status describes the segment that ends at it.
    const int32_t end = words->following(at);
    const bool word = isWord();
    const int32_t start = words->previous();
    if (word) return TextRange{static_cast<std::size_t>(start),
                                   static_cast<std::size_t>(end - start)};
    if (start != at) return TextRange{index, 0};
  }
  // At a segment's start (or the end): the word that ends here, if there is one.
  if (at == 0) return TextRange{index, 0};
  const int32_t start = words->preceding(at);
  words->following(start);
  if (!isWord()) return TextRange{index, 0};
  return TextRange{static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)};
}

}  // namespace ui
