// Latin transliteration of ScriptConverter, both ways.

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "script/Error.h"
#include "script/ScriptConverter.h"

namespace uydict {
namespace {

constexpr char16_t kApostrophe = u'\'';
constexpr char16_t kDoubleQuote = u'"';

bool InArabicBlock(char16_t c) {
  return c >= ScriptConverter::ArabicFirst && c <= ScriptConverter::ArabicLast;
}

bool IsApostrophe(char16_t c) { return c == kApostrophe || c == ScriptConverter::RightSingleQuote; }

bool IsLetterH(char16_t c) { return c == u'h' || c == u'H'; }

// Spans of Latin input that the protected conversion copies unconverted: each rule marks its group
// 1, or (with a context group 1 that is still converted) its group 2, between placeholder marks.
// A mark inside an earlier span would end that span early, so later rules take no match that starts
// inside a span already marked (and do not start right after a character that can belong to an
// address).
struct ProtectionRule {
  const char16_t* pattern;
  bool contextGroup;  // true: "$1…$2…", false: "…$1…"
};

constexpr ProtectionRule kProtectionRules[] = {
    // 1. web addresses with a scheme
    {u"((?:https?|ftp)://[^\\s\u2026]+)", false},
    // 2. e-mail addresses
    {u"((?<![\\w.+/:\u2026-])[\\w.+-]+@[\\w-]+(?:\\.[\\w-]+)+)", false},
    // 3. web addresses without a scheme
    {u"(^|[\\s(\\[])(www\\.[^\\s\u2026]+)", true},
    // 4. names of accounts
    {u"(^|[\\s(\\[])(@\\w+)", true},
    // 5. tags
    {u"(^|[\\s(\\[])(#\\w+)", true},
    // 6. units of measure after a number
    {u"((?<![\\w./:@\u2026-])\\d+(?:[.,]\\d+)?\\s?)(km|kg|cm|mm|ml|m|g|l)\\b", true},
    // 7. abbreviations in capitals
    {u"(?<![\\w./:@#\u2026-])([A-Z]{2,})(?![\\w./@\u2026-])", false},
};

const std::vector<std::unique_ptr<icu::RegexPattern>>& ProtectionPatterns() {
  // Compiled once; a compiled pattern may be shared between threads, each call makes its matchers.
  static const std::vector<std::unique_ptr<icu::RegexPattern>> patterns = [] {
    std::vector<std::unique_ptr<icu::RegexPattern>> compiled;
    for (const auto& rule : kProtectionRules) {
      UErrorCode status = U_ZERO_ERROR;
      UParseError parseError;
      compiled.emplace_back(
          icu::RegexPattern::compile(icu::UnicodeString(rule.pattern), 0, parseError, status));
      if (U_FAILURE(status)) throw Error("A span protection pattern does not compile");
    }
    return compiled;
  }();
  return patterns;
}

}  // namespace

bool ScriptConverter::IsArabicVowel(char16_t c) const {
  for (char16_t latin : {u'a', u'e', u'i', u'\u00E9', u'o', u'\u00F6', u'u', u'\u00FC'}) {
    if (c == latinToArabicMap_[latin]) return true;
  }
  return false;
}

bool ScriptConverter::IsLatinVowel(char16_t c) {
  switch (c) {
    case u'A': case u'E': case u'I': case u'O': case u'U':
    case u'a': case u'e': case u'i': case u'o': case u'u':
    case u'\u00C9': case u'\u00D6': case u'\u00DC':
    case u'\u00E9': case u'\u00F6': case u'\u00FC':
      return true;
    default:
      return false;
  }
}

bool ScriptConverter::IsAsciiLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

char16_t ScriptConverter::ConvertQuote(char16_t c, bool& nextQuoteOpens) const {
  if (c == kDoubleQuote) {
    if (!useGuillemets_) return c;
    const char16_t guillemet = nextQuoteOpens ? OpenGuillemet : CloseGuillemet;
    nextQuoteOpens = !nextQuoteOpens;
    return guillemet;
  }
  if (c == OpenDoubleQuote) return useGuillemets_ ? OpenGuillemet : kDoubleQuote;
  if (c == CloseDoubleQuote) return useGuillemets_ ? CloseGuillemet : kDoubleQuote;
  return 0;
}

std::u16string ScriptConverter::ArabicToLatin(std::u16string_view text) const {
  return ArabicToLatinPass(text, false);
}

std::u16string ScriptConverter::ArabicToLatinVariant(std::u16string_view text) const {
  return ArabicToLatinPass(text, true);
}

std::u16string ScriptConverter::ArabicToLatinPass(std::u16string_view text, bool variant) const {
  constexpr char16_t kHamza = u'\u0621';
  constexpr char16_t kAin = u'\u0639';
  const CharMap& letters = variant ? latinToArabicVariantMap_ : latinToArabicMap_;
  const char16_t noon = letters[u'n'];
  const char16_t gaf = letters[u'g'];
  const char16_t seen = letters[u's'];
  const char16_t heh = letters[u'h'];
  // The variant texts write ain where the others write ghain, and their ghain is foreign.
  const char16_t ghain = variant ? kAin : LetterGhain;

  std::u16string out;
  out.reserve(text.size() * 2);
  char16_t prev = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (variant && c == kHamza) continue;
    if (!variant && c == HamzaCarrier) {
      // Written only where it separates a consonant from a following vowel; invisible to the rules
      // of the next letter either way.
      const bool hasNext = i + 1 < text.size() && InArabicBlock(text[i + 1]);
      if (InArabicBlock(prev) && !IsArabicVowel(prev) && hasNext) out.push_back(kApostrophe);
      continue;
    }
    if (c == ghain) {
      if (prev == noon) out.push_back(kApostrophe);
      out.append(u"gh");
    } else if (c == LetterZhe) {
      out.push_back(u'j');
    } else if (c == LetterChe) {
      out.append(u"ch");
    } else if (c == LetterSheen) {
      out.append(u"sh");
    } else if (c == LetterNg) {
      out.append(u"ng");
    } else if (const char16_t latin = ByArabicCode(arabicToLatinMap_, c); latin != 0) {
      // n'g and s'h are two letters where ng and sh would be one.
      if ((prev == noon && c == gaf) || (prev == seen && c == heh)) out.push_back(kApostrophe);
      out.push_back(latin);
    } else if (c == OpenGuillemet || c == CloseGuillemet) {
      out.push_back(kDoubleQuote);
    } else {
      out.push_back(c);
    }
    prev = c;
  }
  return out;
}

std::u16string ScriptConverter::LatinToArabicCore(std::u16string_view text,
                                                  bool keepLetters) const {
  if (text.empty()) return {};
  std::u16string out;
  out.reserve(text.size() * 2 + 1);
  bool syllableStart = true;
  bool nextQuoteOpens = true;
  bool inPlaceholder = false;
  bool inProtected = false;
  char16_t prev = 0;
  const auto at = [&text](std::size_t i) { return i < text.size() ? text[i] : char16_t{0}; };

  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const char16_t next1 = at(i + 1);
    const char16_t next2 = at(i + 2);

    if (c == placeholderMark_) {
      inPlaceholder = !inPlaceholder;
      continue;
    }
    if (inPlaceholder) {
      out.push_back(c);
      continue;
    }
    if (inProtected) {
      if (c == protectCloseMark_) {
        inProtected = false;
      } else {
        out.push_back(c);
      }
      continue;
    }
    if (c == protectOpenMark_) {
      inProtected = true;
      continue;
    }
    // u|a: the vertical line keeps the vowel after u from starting a syllable.
    if (c == u'|' && (prev == u'u' || prev == u'U') &&
        (next1 == u'A' || next1 == u'E' || next1 == u'a' || next1 == u'e')) {
      syllableStart = false;
      continue;
    }
    if (syllableStart) {
      if (IsLatinVowel(c)) {
        out.push_back(HamzaCarrier);
      } else if (IsApostrophe(c) && IsLatinVowel(next1)) {
        continue;  // the vowel after it still starts the syllable
      }
    } else if (IsApostrophe(c) && IsLatinVowel(next1)) {
      out.push_back(HamzaCarrier);
      syllableStart = false;
      continue;
    } else if (IsApostrophe(c) && IsAsciiLetter(next1)) {
      syllableStart = false;  // n'g is two letters, ng one
      continue;
    }

    syllableStart = IsLatinVowel(c) || !IsAsciiLetter(c);
    const char16_t lower = IsAsciiLetter(c) ? static_cast<char16_t>(c | 0x20) : c;
    const char16_t lowerNext = IsAsciiLetter(next1) ? static_cast<char16_t>(next1 | 0x20) : next1;
    char16_t digraph = 0;
    if (lower == u'c' && lowerNext == u'h') {
      digraph = LetterChe;
    } else if (lower == u'g' && lowerNext == u'h') {
      digraph = LetterGhain;
    } else if (lower == u's' && lowerNext == u'h') {
      digraph = LetterSheen;
    } else if (lower == u's' && lowerNext == u'z') {
      digraph = LetterZhe;
    } else if (lower == u'n' && lowerNext == u'g' && !IsLetterH(next2)) {
      digraph = LetterNg;  // in ngh the n stands alone and gh is one letter
    }

    if (digraph != 0) {
      out.push_back(digraph);
      ++i;
    } else if (c < latinToArabicMap_.size() && latinToArabicMap_[c] != 0) {
      out.push_back(latinToArabicMap_[c]);
    } else if (const char16_t quote = ConvertQuote(c, nextQuoteOpens); quote != 0) {
      out.push_back(quote);
    } else {
      out.push_back(c);
    }
    prev = c;
  }
  return keepLetters ? out : ShapeArabic(out);
}

std::u16string ScriptConverter::ConvertLatinToArabic(std::u16string_view text,
                                                     bool protectSpans) const {
  if (text.empty()) return {};
  if (!protectSpans) return LatinToArabicCore(text, false);

  // A and B, the two replacement texts, in the engine's substitution syntax.
  static const icu::UnicodeString kWholeSpan(u"\u2026$1\u2026");
  static const icu::UnicodeString kSpanAfterContext(u"$1\u2026$2\u2026");
  icu::UnicodeString working(text.data(), static_cast<int32_t>(text.size()));
  const auto& patterns = ProtectionPatterns();
  for (std::size_t r = 0; r < patterns.size(); ++r) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(patterns[r]->matcher(working, status));
    if (U_FAILURE(status)) continue;
    const icu::UnicodeString& replacement =
        kProtectionRules[r].contextGroup ? kSpanAfterContext : kWholeSpan;
    // marksBefore[i]: the number of marks in front of position i; odd means inside a span.
    std::vector<std::int32_t> marksBefore(static_cast<std::size_t>(working.length()) + 1, 0);
    for (int32_t i = 0; i < working.length(); ++i) {
      marksBefore[static_cast<std::size_t>(i) + 1] =
          marksBefore[static_cast<std::size_t>(i)] + (working.charAt(i) == placeholderMark_ ? 1 : 0);
    }
    icu::UnicodeString replaced;
    while (U_SUCCESS(status) && matcher->find(status)) {
      const int32_t start = matcher->start(status);
      if (U_FAILURE(status)) break;
      if (marksBefore[static_cast<std::size_t>(start)] % 2 != 0) continue;  // copied with the text
      matcher->appendReplacement(replaced, replacement, status);
    }
    matcher->appendTail(replaced);
    if (U_SUCCESS(status)) working = replaced;
  }
  const icu::UnicodeString& result = working;
  return LatinToArabicCore(
      std::u16string_view(result.getBuffer(), static_cast<std::size_t>(result.length())), true);
}

std::u16string ScriptConverter::LatinToArabicForDisplay(std::u16string_view text,
                                                        bool keepLetters) const {
  return ReverseChars(LatinToArabicCore(text, keepLetters));
}

std::u16string ScriptConverter::LatinToArabicString(std::u16string_view text,
                                                    bool keepLetters) const {
  return LatinToArabicForDisplay(LatinToArabicCore(text, keepLetters), keepLetters);
}

}  // namespace uydict
