/*
 * Parses and formats metadata values by hand rather than through locale-aware calls. Each number
 * is checked character by character and rebuilt as plain ASCII, and only then handed to
 * std::from_chars, so the accepted grammar never depends on the user's settings. ParseInt32 and
 * ParseFloat share the blank stripping, the sign handling and the range check in Convert. Every
 * rejection goes through Bad, which throws FormatError quoting the value as it was given.
 */
#include "data/DictionaryInfoValues.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "platform/ns/Text.h"
#include "script/Error.h"

namespace uydict::metadata {
namespace {

// The blanks that number parsing allows around a value: tab to carriage return and space.
bool IsNumberBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Only blanks at the two ends are removed; an inner blank stays and fails later, e.g. "1 2"
// reaches the digit loop at the space and is rejected.
std::u16string_view StripNumberBlanks(std::u16string_view text) {
  while (!text.empty() && IsNumberBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsNumberBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

[[noreturn]] void Bad(std::string_view what, std::u16string_view text) {
  // The message quotes the text as passed in, before any stripping, so it matches what the file
  // holds.
  throw FormatError(std::string(what) + " \"" + ns::Utf16ToUtf8(text) + "\"");
}

bool EqualsAsciiIgnoreCase(std::u16string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char16_t c = text[i];
    // Only A to Z are folded, so word must be given in lower-case ASCII; "TRUE" matches "true",
    // but no locale case rules apply.
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != static_cast<char16_t>(word[i])) return false;
  }
  return true;
}

// A leading sign: '-' goes to ascii, '+' is dropped. Returns where the digits start.
std::size_t TakeSign(std::u16string_view t, std::string& ascii) {
  // A bare sign is left for the caller to reject: "-" returns 1 with nothing after it.
  if (t.empty() || (t[0] != u'+' && t[0] != u'-')) return 0;
  if (t[0] == u'-') ascii.push_back('-');
  return 1;
}

// The checked ASCII text of a number to its value; out of the type's range is a format error.
template <typename T>
T Convert(const std::string& ascii, std::u16string_view text) {
  T value{};
  const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  // from_chars reports result_out_of_range for too large a value, e.g. "2147483648" for int32;
  // that error and any character left unread both become a format error.
  if (ec != std::errc() || end != ascii.data() + ascii.size()) Bad("Number out of range:", text);
  return value;
}

}  // namespace

bool ParseBool(std::u16string_view text) {
  const auto t = ns::Trim(text);
  if (EqualsAsciiIgnoreCase(t, "true")) return true;
  if (EqualsAsciiIgnoreCase(t, "false")) return false;
  Bad("Not a Boolean:", text);
}

std::int32_t ParseInt32(std::u16string_view text) {
  const auto t = StripNumberBlanks(text);
  std::string ascii;
  std::size_t i = TakeSign(t, ascii);
  // Catches "" and a lone "+" or "-", which have no digits at all.
  if (i == t.size()) Bad("Not a whole number:", text);
  for (; i < t.size(); ++i) {
    if (!IsDigit(t[i])) Bad("Not a whole number:", text);
    // Each char16_t here is a checked ASCII digit, so narrowing it to char keeps its value.
    ascii.push_back(static_cast<char>(t[i]));
  }
  return Convert<std::int32_t>(ascii, text);
}

float ParseFloat(std::u16string_view text) {
  const auto t = StripNumberBlanks(text);
  std::string ascii;
  std::size_t i = TakeSign(t, ascii);
  std::size_t digits = 0;
  // Group separators may stand between the digits of the whole part, never first.
  for (; i < t.size() && (IsDigit(t[i]) || (t[i] == u',' && digits > 0)); ++i) {
    if (t[i] == u',') continue;
    ascii.push_back(static_cast<char>(t[i]));
    ++digits;
  }
  if (i < t.size() && t[i] == u'.') {
    ascii.push_back('.');
    // Fraction digits count as digits too, so ".5" and "5." are accepted while "." alone fails
    // just below.
    for (++i; i < t.size() && IsDigit(t[i]); ++i, ++digits) ascii.push_back(static_cast<char>(t[i]));
  }
  if (digits == 0) Bad("Not a number:", text);
  if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
    // The exponent needs at least one digit after its optional sign, so "1e" and "1e+" are
    // rejected.
    ascii.push_back('e');
    ++i;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ascii.push_back(static_cast<char>(t[i++]));
    const std::size_t start = i;
    for (; i < t.size() && IsDigit(t[i]); ++i) ascii.push_back(static_cast<char>(t[i]));
    if (i == start) Bad("Not a number:", text);
  }
  // Anything still left, such as a second point in "1.2.3", is rejected.
  if (i != t.size()) Bad("Not a number:", text);
  // A value beyond float, such as 1e60, makes from_chars report out of range, which Convert turns
  // into a FormatError.
  return Convert<float>(ascii, text);
}

std::u16string FormatFloat(float value) {
  char buffer[64];
  // to_chars without a format or precision writes the shortest text that reads back to the same
  // float, e.g. 1.5f gives "1.5".
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return u"0";
  return ns::Utf8ToUtf16(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

std::u16string ToLowerRoot(std::u16string_view text) {
  // The read-only alias avoids copying text; ICU copies the characters before toLower writes, so
  // the caller's text is left as it was.
  icu::UnicodeString s(false, text.data(), static_cast<int32_t>(text.size()));
  s.toLower(icu::Locale::getRoot());
  return std::u16string(s.getBuffer(), static_cast<std::size_t>(s.length()));
}

bool IsSafeId(std::u16string_view id) {
  // Any "..", even inside a name such as "a..b", is refused, as is a separator of either kind or a
  // NUL anywhere.
  if (id.empty() || id.find(u"..") != std::u16string_view::npos) return false;
  for (char16_t c : id) {
    if (c == u'/' || c == u'\\' || c == u'\0') return false;
  }
  return true;
}

}  // namespace uydict::metadata
