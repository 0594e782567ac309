#pragma once
// The system's strings are UTF-16 (std::u16string). UTF-8 exists only at the edges (files, SQLite,
// rendering) and crosses into the system through these conversions, which never fail.

#include <cstdint>
#include <string>
#include <string_view>

namespace ns {

// Invalid UTF-8 becomes U+FFFD, one for each maximal invalid subpart (the Unicode recommendation).
std::u16string Utf8ToUtf16(std::string_view utf8);
// Appends instead of returning, so hot loops can reuse one buffer.
void AppendUtf8AsUtf16(std::string_view utf8, std::u16string& out);

// Lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// The culture-independent one-to-one upper-case mapping of one UTF-16 code unit (Unicode simple
// case mapping). Surrogates map to themselves, so the mapping never changes a string's length.
char16_t ToUpperInvariant(char16_t unit);
std::u16string ToUpperInvariant(std::u16string_view text);

// Ordinal comparisons of code units: <0, 0 or >0, the shorter prefix first.
int CompareOrdinal(std::u16string_view a, std::u16string_view b);
int CompareOrdinalIgnoreCase(std::u16string_view a, std::u16string_view b);
bool StartsWithOrdinalIgnoreCase(std::u16string_view text, std::u16string_view prefix);

// Unicode White_Space characters.
bool IsWhiteSpace(char16_t unit);
std::u16string_view Trim(std::u16string_view text);

}  // namespace ns
