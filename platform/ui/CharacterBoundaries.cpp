#include "platform/ui/CharacterBoundaries.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace ui {

namespace {

// One character iterator, made once; the root locale's rules are Unicode's own.
icu::BreakIterator* Characters(std::u16string_view text, icu::UnicodeString& alias) {
  static const std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  if (iterator == nullptr) return nullptr;
  alias.setTo(false, text.data(), static_cast<int32_t>(text.size()));
  iterator->setText(alias);
  return iterator.get();
}

}  // namespace

// ICU takes an index inside a surrogate pair as the pair's start; so do these, before they ask.
// Without ICU's rules (its data missing) a character is a code point: surrogate pairs still whole.

std::size_t CharacterBoundaries::Start(std::u16string_view text, std::size_t index) {
  index = std::min(index, text.size());
  if (index == 0 || index == text.size()) return index;
  auto at = static_cast<int32_t>(index);
  U16_SET_CP_START(text.data(), 0, at);
  icu::UnicodeString alias;
  icu::BreakIterator* characters = Characters(text, alias);
  if (characters == nullptr || characters->isBoundary(at)) return static_cast<std::size_t>(at);
  return static_cast<std::size_t>(characters->preceding(at));
}

std::size_t CharacterBoundaries::Previous(std::u16string_view text, std::size_t index) {
  index = std::min(index, text.size());
  if (index == 0) return 0;
  const std::size_t start = Start(text, index);
  if (start < index) return start;
  icu::UnicodeString alias;
  icu::BreakIterator* characters = Characters(text, alias);
  auto at = static_cast<int32_t>(index);
  if (characters == nullptr) {
    U16_BACK_1(text.data(), 0, at);
    return static_cast<std::size_t>(at);
  }
  return static_cast<std::size_t>(characters->preceding(at));
}

std::size_t CharacterBoundaries::Next(std::u16string_view text, std::size_t index) {
  if (index >= text.size()) return text.size();
  icu::UnicodeString alias;
  icu::BreakIterator* characters = Characters(text, alias);
  auto at = static_cast<int32_t>(index);
  if (characters == nullptr) {
    U16_FWD_1(text.data(), at, static_cast<int32_t>(text.size()));
    return static_cast<std::size_t>(at);
  }
  return static_cast<std::size_t>(characters->following(at));
}

std::size_t CharacterBoundaries::NearerEdge(const MeasuredText& measured,
                                            std::u16string_view text, std::size_t index,
                                            double x) {
  const auto inCharacter = [&](std::size_t start) -> std::optional<std::size_t> {
    if (start >= text.size()) return std::nullopt;  // past the last character: none to be in
    const std::size_t end = Next(text, start);
    auto second = static_cast<int32_t>(start);
    U16_FWD_1(text.data(), second, static_cast<int32_t>(text.size()));
    if (static_cast<std::size_t>(second) >= end) return std::nullopt;  // one code point
    const Rect a = measured.CaretRect(start);
    const Rect b = measured.CaretRect(end);
    const bool oneLine = std::abs(a.MidY() - b.MidY()) < std::min(a.Height(), b.Height()) / 2;
    if (!oneLine || x < std::min(a.MidX(), b.MidX()) || x > std::max(a.MidX(), b.MidX())) {
      return std::nullopt;
    }
    return std::abs(x - a.MidX()) <= std::abs(x - b.MidX()) ? start : end;
  };
  const std::size_t start = Start(text, index);
  if (const auto edge = inCharacter(start)) return *edge;
  // At a boundary the hit may still lie on the character before it.
  if (start == index && start > 0) {
    if (const auto edge = inCharacter(Previous(text, start))) return *edge;
  }
  return start;
}

}  // namespace ui
