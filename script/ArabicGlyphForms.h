#pragma once
// The four presentation forms of one joining letter and how it joins its neighbours.

namespace uydict {

class ArabicGlyphForms {
 public:
  constexpr ArabicGlyphForms(char16_t isolated, char16_t initial, char16_t medial, char16_t final,
                             int joiningClass)
      : Isolated(isolated), Initial(initial), Medial(medial), Final(final),
        JoiningClass(joiningClass) {}

  char16_t Isolated;
  char16_t Initial;
  char16_t Medial;
  char16_t Final;
  // 2: joins on both sides. 1: joins the preceding letter only (Initial == Isolated,
  // Medial == Final). 0: joins the preceding letter only and is never rewritten once written.
  int JoiningClass;

  friend constexpr bool operator==(const ArabicGlyphForms&, const ArabicGlyphForms&) = default;
};

}  // namespace uydict
