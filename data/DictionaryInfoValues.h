#pragma once
// How the values of a metadata file are read. Numbers use the C locale's rules and letter case
// the root locale's, so that a file reads the same on every machine whatever the user's language.

#include <cstdint>
#include <string>
#include <string_view>

namespace uydict::metadata {

// "true" or "false" in any letter case; anything else throws FormatError.
bool ParseBool(std::u16string_view text);
// Optional blanks and sign, decimal digits; anything else, or a value outside int32, throws
// FormatError.
std::int32_t ParseInt32(std::u16string_view text);
// Optional blanks and sign, digits with ',' group separators, an optional decimal point and
// exponent; anything else, or a value outside float, throws FormatError.
float ParseFloat(std::u16string_view text);
// The shortest text that parses back to the same float.
std::u16string FormatFloat(float value);
// Lower case under the root locale.
std::u16string ToLowerRoot(std::u16string_view text);

// An Id names a file in the dictionary folder, so it must stay a plain file name: not empty, no
// path separator, no "..", no NUL, not absolute.
bool IsSafeId(std::u16string_view id);

}  // namespace uydict::metadata
