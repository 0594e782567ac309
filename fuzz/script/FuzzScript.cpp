// Every public conversion of the script converter and the display helpers over arbitrary UTF-16
// (the input's bytes taken in pairs, little-endian), with the round trip that shaping promises.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "script/DisplayScript.h"
#include "script/ScriptConverter.h"
#include "script/TextUtil.h"

namespace {

// Looks for any unit in the half-open range from PresentationFirst up to, but not including,
// PresentationLast. If the input already holds such forms, unshaping would change them too, so the
// round trip below cannot be required.
bool HasPresentationForm(std::u16string_view text) {
  for (char16_t c : text) {
    if (c >= uydict::ScriptConverter::PresentationFirst && c < uydict::ScriptConverter::PresentationLast) {
      return true;
    }
  }
  return false;
}

// Aborting makes the fuzzer record the input as a crash whenever one of the promised properties
// fails.
void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using uydict::ScriptConverter;
  std::u16string text;
  // Each pair of bytes makes one unit, low byte first, and an odd last byte is dropped. For
  // example, size 5 gives i = 0 and 2: bytes 0x41 then 0x06 make 0x0641, and byte 4 is never read.
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  }
  const ScriptConverter& sc = uydict::DisplayScript::Converter();

  const std::u16string shaped = sc.ShapeArabic(text);
  // Shaping never lengthens the text, unshaping at most doubles it, reversing twice is the
  // identity, and display shaping is the shaped text reversed.
  Require(shaped.size() <= text.size());
  if (!HasPresentationForm(text)) Require(sc.UnshapePresentationForms(shaped) == text);
  Require(sc.UnshapePresentationForms(text).size() <= 2 * text.size());
  Require(ScriptConverter::ReverseChars(ScriptConverter::ReverseChars(text)) == text);
  Require(sc.ShapeForDisplay(text) == ScriptConverter::ReverseChars(shaped));

  // The results are discarded: these calls only have to finish without crashing.
  sc.ArabicToLatin(text);
  sc.ArabicToLatinVariant(text);
  sc.ArabicToCyrillic(text);
  sc.CyrillicToArabic(text);
  for (bool flag : {false, true}) {
    sc.LatinToArabicCore(text, flag);
    sc.ConvertLatinToArabic(text, flag);
    sc.LatinToArabicForDisplay(text, flag);
    sc.LatinToArabicString(text, flag);
  }
  sc.RemapArabicLettersA(text);
  sc.RemapArabicLettersB(text);
  sc.LegacyAToUnicode(text);
  sc.LegacyBToUnicode(text);
  sc.LegacyAToUnicodeLines(text);
  sc.LegacyBToUnicodeLines(text);
  ScriptConverter::NormalizeArabicPunctuation(text);
  for (char16_t c : text) {
    sc.IsArabicVowel(c);
    ScriptConverter::IsLatinVowel(c);
    ScriptConverter::IsArabicBlock(c);
    sc.IsKeyboardLetter(c);
    sc.ArabicToKeyChar(c);
    sc.KeyCharToArabic(c);
    ScriptConverter::IsVowelKey(c);
  }
  // The mode is global state; ending on 0 leaves every input's run with the same mode for the next
  // one.
  for (int mode : {1, 2, 3, 0}) {
    uydict::DisplayScript::SetMode(mode);
    uydict::TextUtil::Localize(text);
    uydict::TextUtil::ConvertForDisplay(text);
  }
  return 0;
}
