/*
 * Supplies the texts set by the build, with fallbacks when the build defines none, and fills
 * numbered placeholders in interface formats.
 */
#include "app/Texts.h"

#ifndef UYDICT_STORE_APP_ID
#define UYDICT_STORE_APP_ID 0
#endif
#ifndef UYDICT_FEEDBACK_ADDRESS
#define UYDICT_FEEDBACK_ADDRESS "feedback@example.invalid"
#endif

namespace uydict {

std::int32_t Texts::StoreAppId() { return UYDICT_STORE_APP_ID; }

// The empty u prefix turns the build's literal into a UTF-16 literal by concatenation.
std::u16string_view Texts::FeedbackAddress() { return u"" UYDICT_FEEDBACK_ADDRESS; }

std::u16string Texts::Format(std::u16string_view format,
                             std::initializer_list<std::u16string_view> values) {
  std::u16string out;
  std::size_t i = 0;
  while (i < format.size()) {
    // A placeholder is one decimal digit in braces; texts here never need ten values.
    if (format[i] == u'{' && i + 2 < format.size() && format[i + 2] == u'}' &&
        format[i + 1] >= u'0' && format[i + 1] <= u'9') {
      const auto index = static_cast<std::size_t>(format[i + 1] - u'0');
      // A digit beyond the values, as in {5} with two values, stays as text; so does {10}, whose
      // third character is not a brace.
      if (index < values.size()) {
        out += *(values.begin() + index);
        i += 3;
        continue;
      }
    }
    out += format[i++];
  }
  return out;
}

}  // namespace uydict
