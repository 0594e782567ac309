#pragma once
// The fast path of decoding headwords and definitions: the one- and two-byte UTF-8 sequences that
// nearly all of their text is made of (ASCII, Arabic script, Latin, Cyrillic), decoded into UTF-16
// up to the first other sequence, where the caller hands the rest to the full decoder. The units
// are exactly those the full decoder gives for the same bytes.

#include <utility>

namespace uydict {

class ShortSequenceDecoder {
 public:
  using Result = std::pair<const unsigned char*, char16_t*>;

  // Decodes the short sequences of [p, end) into o up to the first other sequence and returns
  // where it stopped in both. o must have room for a unit per byte.
  static Result Decode(const unsigned char* p, const unsigned char* end, char16_t* o);
  // The same for bytes that are unscrambled (XORed with key) as they are loaded, so that a
  // definition is decoded straight from the mapped file.
  static Result DecodeUnscrambled(const unsigned char* p, const unsigned char* end,
                                  unsigned char key, char16_t* o);
};

}  // namespace uydict
