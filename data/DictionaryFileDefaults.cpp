/*
 * Chooses between the two ordinal comparisons and unscrambles definition text through its UTF-8
 * bytes.
 */
#include "data/DictionaryFileDefaults.h"

#include "platform/ns/Text.h"

namespace uydict {

StringComparison DictionaryFileDefaults::GetComparer(bool caseSensitive) {
  return caseSensitive ? &ns::CompareOrdinal : &ns::CompareOrdinalIgnoreCase;
}

std::u16string DictionaryFileDefaults::Descramble(std::u16string_view text) {
  if (text.empty()) return std::u16string(text);
  std::string bytes = ns::Utf16ToUtf8(text);
  // Example: bytes 0x20 0x61 give key 0x20 and 0x61 ^ 0x20 = 0x41; the key byte itself is dropped
  // from the result.
  const char key = bytes[0];
  for (std::size_t i = 1; i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ key);
  return ns::Utf8ToUtf16(std::string_view(bytes).substr(1));
}

}  // namespace uydict
