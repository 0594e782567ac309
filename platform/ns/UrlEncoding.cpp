/*
 * Both encoders turn the text into UTF-8 first and then decide byte by byte, so a non-ASCII
 * character becomes several %XX escapes.
 */
#include "platform/ns/UrlEncoding.h"

#include "platform/ns/Text.h"

namespace ns {

namespace {

bool IsAlphaNumeric(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

void AppendEscaped(unsigned char byte, std::u16string& out) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  out.push_back(u'%');
  // High nibble, then low, in upper-case hex: a space would give %20.
  out.push_back(kHex[byte >> 4]);
  out.push_back(kHex[byte & 0xF]);
}

}  // namespace

std::u16string UrlEncoding::FormEncode(std::u16string_view text) {
  std::u16string out;
  for (const char c : Utf16ToUtf8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsAlphaNumeric(byte) || byte == '*' || byte == '-' || byte == '.' || byte == '_') {
      out.push_back(static_cast<char16_t>(byte));
    } else if (byte == ' ') {
      // Besides keeping '*', this is where form encoding differs: a space becomes '+', not %20.
      out.push_back(u'+');
    } else {
      AppendEscaped(byte, out);
    }
  }
  return out;
}

std::u16string UrlEncoding::PercentEncode(std::u16string_view text, std::u16string_view keep) {
  std::u16string out;
  for (const char c : Utf16ToUtf8(text)) {
    const auto byte = static_cast<unsigned char>(c);
    // keep is consulted for ASCII bytes only, so it cannot let a UTF-8 lead or continuation byte
    // through unescaped.
    const bool kept = byte < 0x80 && keep.find(static_cast<char16_t>(byte)) != keep.npos;
    if (IsAlphaNumeric(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~' || kept) {
      out.push_back(static_cast<char16_t>(byte));
    } else {
      AppendEscaped(byte, out);
    }
  }
  return out;
}

}  // namespace ns
