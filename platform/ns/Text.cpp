/*
 * Converts between UTF-8 and UTF-16 through ICU's code-point macros, turning bad input into
 * U+FFFD. It also builds, once, a table of 65536 upper-case units that ToUpperInvariant and the
 * case-insensitive comparisons share.
 */
#include "platform/ns/Text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <array>

namespace ns {
namespace {

// One table lookup per code unit keeps the comparisons that order every dictionary cheap.
const std::array<char16_t, 0x10000>& UpperTable() {
  // Filled on first call; the static's initialisation is thread-safe, so concurrent first callers
  // share one table.
  static const auto table = [] {
    std::array<char16_t, 0x10000> t{};
    for (UChar32 c = 0; c < 0x10000; ++c) {
      const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
      // Surrogate halves stay themselves, and a letter whose upper case lies above U+FFFF keeps
      // itself, so each entry maps one unit to one.
      UChar32 u = surrogate ? c : u_toupper(c);
      t[static_cast<std::size_t>(c)] = u <= 0xFFFF ? static_cast<char16_t>(u) : static_cast<char16_t>(c);
    }
    return t;
  }();
  return table;
}

}  // namespace

void AppendUtf8AsUtf16(std::string_view utf8, std::u16string& out) {
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  const int32_t length = static_cast<int32_t>(utf8.size());
  // Reserves one unit per byte: no UTF-8 sequence yields more UTF-16 units than it has bytes, so
  // appending never outgrows this.
  out.reserve(out.size() + utf8.size());
  int32_t i = 0;
  while (i < length) {
    // ASCII runs are the common case in headwords and definitions.
    if (s[i] < 0x80) {
      out.push_back(static_cast<char16_t>(s[i++]));
      continue;
    }
    UChar32 c;
    // Decodes one sequence and moves i past it; an invalid subpart yields U+FFFD instead of
    // failing.
    U8_NEXT_OR_FFFD(s, i, length, c);
    if (c <= 0xFFFF) {
      out.push_back(static_cast<char16_t>(c));
    } else {
      // A code point above U+FFFF splits into a surrogate pair, e.g. U+1F600 becomes D83D DE00.
      out.push_back(static_cast<char16_t>(U16_LEAD(c)));
      out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    }
  }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  AppendUtf8AsUtf16(utf8, out);
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  const std::size_t n = utf16.size();
  for (std::size_t i = 0; i < n;) {
    uint32_t c = utf16[i++];
    // A lead followed by a trail joins into one code point; any other surrogate, such as a lead at
    // the very end, becomes U+FFFD.
    if (U16_IS_LEAD(c) && i < n && U16_IS_TRAIL(utf16[i])) {
      c = static_cast<uint32_t>(U16_GET_SUPPLEMENTARY(c, utf16[i]));
      ++i;
    } else if (U16_IS_SURROGATE(c)) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

char16_t ToUpperInvariant(char16_t unit) { return UpperTable()[unit]; }

std::u16string ToUpperInvariant(std::u16string_view text) {
  const auto& table = UpperTable();
  std::u16string out(text);
  for (auto& u : out) u = table[u];
  return out;
}

int CompareOrdinal(std::u16string_view a, std::u16string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareOrdinalIgnoreCase(std::u16string_view a, std::u16string_view b) {
  const auto& table = UpperTable();
  // Compares upper-cased units up to the shorter length; on a tie the shorter string sorts first,
  // so u"ab" comes before u"ABC".
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t x = table[a[i]];
    const char16_t y = table[b[i]];
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool StartsWithOrdinalIgnoreCase(std::u16string_view text, std::u16string_view prefix) {
  return text.size() >= prefix.size() &&
         CompareOrdinalIgnoreCase(text.substr(0, prefix.size()), prefix) == 0;
}

bool IsWhiteSpace(char16_t unit) { return u_isUWhiteSpace(unit) != 0; }

std::u16string_view Trim(std::u16string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  while (end > begin && IsWhiteSpace(text[end - 1])) --end;
  // Whitespace-only text gives an empty view; the result points into text and must not outlive it.
  return text.substr(begin, end - begin);
}

}  // namespace ns
