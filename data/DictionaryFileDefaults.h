#pragma once
// The two string orders of the dictionary data and the definition scrambling rule.

#include <string>
#include <string_view>

namespace uydict {

// <0, 0 or >0, comparing UTF-16 code units.
using StringComparison = int (*)(std::u16string_view, std::u16string_view);

class DictionaryFileDefaults {
 public:
  // true: the exact comparison (ordinal); false: the primary comparison (ordinal ignoring case,
  // by the invariant one-to-one upper-case mapping), which orders every headword file.
  static StringComparison GetComparer(bool caseSensitive);

  // Unscrambles a text's own UTF-8 bytes: the first byte is the key, the rest are XORed with it and
  // decoded. An empty text comes back unchanged.
  static std::u16string Descramble(std::u16string_view text);
};

}  // namespace uydict
