#pragma once
// The fast path of decoding headwords and definitions: the one- and two-byte UTF-8 sequences that
// nearly all of their text is made of (ASCII, Arabic script, Latin, Cyrillic), decoded into UTF-16
// up to the first other sequence, where the caller hands the rest to the full decoder. The units
// are exactly those the full decoder gives for the same bytes.

#include <cstddef>
#include <utility>

namespace uydict {

class ShortSequenceDecoder {
 public:
  using Result = std::pair<const unsigned char*, char16_t*>;

  // Room for units past the decoded ones that o must have when a slack is given.
  static constexpr std::size_t kSlackUnits = 16;

  // Decodes the short sequences of [p, end) into o up to the first other sequence and returns
  // where it stopped in both. o must have room for a unit per byte. slack: how many bytes after
  // end may be loaded too (what they hold makes no difference), so that short texts and the ends
  // of long ones are decoded as a whole; then o must have room for kSlackUnits more.
  static Result Decode(const unsigned char* p, const unsigned char* end, char16_t* o,
                       std::size_t slack = 0);
  // The same for bytes that are unscrambled (XORed with key) as they are loaded, so that a
  // definition is decoded straight from the mapped file.
  static Result DecodeUnscrambled(const unsigned char* p, const unsigned char* end,
                                  unsigned char key, char16_t* o, std::size_t slack = 0);
};

}  // namespace uydict
