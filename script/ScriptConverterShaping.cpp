// Presentation-form shaping and unshaping of ScriptConverter.

#include "script/ScriptConverter.h"

namespace uydict {

std::u16string ScriptConverter::ShapeArabic(std::u16string_view text) const {
  const char16_t lam = latinToArabicMap_[u'l'];
  const char16_t alef = latinToArabicMap_[u'a'];
  const ArabicGlyphForms& lamForms = *GlyphFormsOf(lam);

  std::u16string out(text.size(), u'\0');
  std::size_t written = 0;
  int prevClass = 0;
  const ArabicGlyphForms* prevForms = nullptr;
  char16_t last = 0;  // the last letter form written

  // Each letter is written as if it ended the word and rewritten when a following letter joins it.
  for (char16_t c : text) {
    const ArabicGlyphForms* forms = GlyphFormsOf(c);
    if (forms == nullptr) {
      // Anything without a record, presentation forms included, breaks joining on both sides.
      out[written++] = c;
      prevClass = 0;
      continue;
    }
    if (prevClass != 0) {
      if (c == alef && (last == lamForms.Isolated || last == lamForms.Final)) {
        out[written - 1] = last == lamForms.Isolated ? LamAlefIsolated : LamAlefFinal;
        prevClass = 0;
        continue;
      }
      if (last == prevForms->Isolated) {
        out[written - 1] = prevForms->Initial;
      } else if (last == prevForms->Final) {
        out[written - 1] = prevForms->Medial;
      }
    }
    const char16_t form = prevClass == 2 ? forms->Final : forms->Isolated;
    out[written++] = form;
    prevClass = forms->JoiningClass;
    prevForms = forms;
    last = form;
  }
  out.resize(written);
  return out;
}

std::u16string ScriptConverter::UnshapePresentationForms(std::u16string_view text) const {
  std::u16string out;
  out.reserve(text.size() * 2);
  for (char16_t c : text) {
    if (c >= PresentationFirst && c < PresentationLast) {
      const LetterPair& letters = presentationFormLetters_[c - PresentationFirst];
      if (letters[0] != 0) {
        out.push_back(letters[0]);
        if (letters[1] != 0) out.push_back(letters[1]);
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

std::u16string ScriptConverter::ReverseChars(std::u16string_view text) {
  return std::u16string(text.rbegin(), text.rend());
}

std::u16string ScriptConverter::ShapeForDisplay(std::u16string_view text) const {
  return ReverseChars(ShapeArabic(text));
}

}  // namespace uydict
