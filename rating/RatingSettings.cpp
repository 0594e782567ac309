/*
 * Keeps the process-wide rating settings in one installable slot, which Current reads and Install
 * replaces, and fills placeholders into their formats.
 */
#include "rating/RatingSettings.h"

#include "platform/ns/Installed.h"

namespace uydict {

namespace {
ns::Installed<const RatingSettings>& Slot() {
  // Never deleted, so no destructor runs at exit; the lambda makes the default settings.
  static auto* slot = new ns::Installed<const RatingSettings>(
      [] { return std::make_shared<const RatingSettings>(); });
  return *slot;
}
}  // namespace

std::u16string RatingSettings::Format(std::u16string_view format, std::u16string_view value) {
  std::u16string text;
  for (std::size_t i = 0; i < format.size();) {
    // A match skips the whole placeholder, so "Rate {0}" with "Dict" gives "Rate Dict", and the
    // inserted value is never scanned again.
    if (format.substr(i, kPlaceholder.size()) == kPlaceholder) {
      text += value;
      i += kPlaceholder.size();
    } else {
      text += format[i++];
    }
  }
  return text;
}

std::shared_ptr<const RatingSettings> RatingSettings::Current() { return Slot().Get(); }

std::shared_ptr<const RatingSettings> RatingSettings::Install(
    std::shared_ptr<const RatingSettings> settings) {
  return Slot().Install(std::move(settings));
}

}  // namespace uydict
