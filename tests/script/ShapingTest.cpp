// Presentation-form shaping and unshaping, checked on worked examples, on a word list, and against
// two independent shapers.

#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/ns/Text.h"
#include "script/ScriptConverter.h"
#include "tests/script/ConverterCases.h"
#include "tests/script/ShapingPeers.h"

namespace uydict {
namespace {

using testing::Converter;
using testing::ExpectAll;
using testing::kAgreedLetters;
using testing::OnlyAgreedLetters;

// Reads one word per line from the fixture, skipping empty lines and lines that start with '#'. If
// the file cannot be opened the list comes back empty, which the callers' size assertions catch.
std::vector<std::u16string> FixtureWords() {
  std::ifstream in(UYDICT_SCRIPT_FIXTURES "/uyghur-words.txt");
  std::vector<std::u16string> words;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') words.push_back(ns::Utf8ToUtf16(line));
  }
  return words;
}

// Input is in logical order and output is presentation forms. In "بلا" the beh starts a run
// (FE91), and the lam-alef joins it, so it takes its final form FEFC.
TEST(ShapeArabic, WorkedExamples) {
  ExpectAll([](auto t) { return Converter().ShapeArabic(t); }, {
      // The lam after the non-joining alef starts a run, so its ligature is isolated.
      {u"سالام", u"\uFEB3\uFE8E\uFEFB\uFEE1"},
      {u"لا", u"\uFEFB"},
      {u"بلا", u"\uFE91\uFEFC"},
      {u"للا", u"\uFEDF\uFEFC"},
      {u"بلال", u"\uFE91\uFEFC\uFEDD"},  // after a ligature the next letter starts a new run
      {u"لاب", u"\uFEFB\uFE8F"},
      {u"بابا", u"\uFE91\uFE8E\uFE91\uFE8E"},
      {u"كىتاب", u"\uFEDB\uFBE9\uFE98\uFE8E\uFE8F"},
      {u"بئ", u"\uFE91\uFB8C"},
      {u"بئا", u"\uFE91\uFE8C\uFE8E"},
      {u"ئا", u"\uFE8B\uFE8E"},
      {u"ھە", u"\uFEEB\uFEEA"},
      {u"بھ", u"\uFE91\uFEEC"},
      {u"ىى", u"\uFBE8\uFEF0"},
      {u"ۋى", u"\uFBDE\uFEEF"},
      {u"دب", u"\uFEA9\uFE8F"},
      {u"بدب", u"\uFE91\uFEAA\uFE8F"},
      // A character without a record breaks joining on both sides.
      {u"ب ب", u"\uFE8F \uFE8F"},
      {u"ب\u0640ب", u"\uFE8F\u0640\uFE8F"},
      {u"ب\u0663ب", u"\uFE8F\u0663\uFE8F"},
      {u"ب\u0647ب", u"\uFE8F\u0647\uFE8F"},
      {u"ب\uFE91ب", u"\uFE8F\uFE91\uFE8F"},  // a presentation form already in the text
      {u"Latin text 123", u"Latin text 123"},
      {u"", u""},
  });
}

// Each single code must come back unchanged: below or past the block, a block code with no record,
// or a code that is not Arabic at all.
TEST(ShapeArabic, EdgesOfTheArabicBlockPassThrough) {
  // U+06FF lies inside the block but past the last table row that shaping reads.
  for (char16_t c : {u'\u05FF', u'\u0600', u'\u06FF', u'\u0700', u'\uFEFF', u'\uFFFF'}) {
    EXPECT_EQ(Converter().ShapeArabic(std::u16string(1, c)), std::u16string(1, c));
  }
}

// Ligature rows expand to two letters, for example FBD1 becomes ئې. FB00 lies inside the table but
// has an empty row, and FEFF lies past it; U+FAFF lies below the table and U+FFFF above it. All
// four pass through unchanged.
TEST(UnshapePresentationForms, WorkedExamples) {
  ExpectAll([](auto t) { return Converter().UnshapePresentationForms(t); }, {
      {u"\uFEB3\uFE8E\uFEFB\uFEE1", u"سالام"},
      {u"\uFBD1", u"ئې"},
      {u"\uFB8C", u"ئ"},
      {u"\uFBEA", u"ئا"},
      {u"\uFB00", u"\uFB00"},  // no row
      {u"\uFEFF", u"\uFEFF"},  // outside the table
      {u"\uFAFF\uFFFF abc", u"\uFAFF\uFFFF abc"},
      {u"", u""},
  });
}

TEST(ReverseChars, ReversesCodeUnits) {
  EXPECT_EQ(ScriptConverter::ReverseChars(u"abc"), u"cba");
  EXPECT_EQ(ScriptConverter::ReverseChars(u""), u"");
  // Surrogate pairs are not kept together.
  EXPECT_EQ(ScriptConverter::ReverseChars(u"a\U0001F600"), u"\xDE00\xD83D" u"a");
  // ShapeForDisplay shapes and then reverses. "بلا" shapes to FE91 FEFC, which reads backwards as
  // FEFC FE91.
  EXPECT_EQ(Converter().ShapeForDisplay(u"بلا"), u"\uFEFC\uFE91");
}

// Round trip over every fixture word. The sentence then mixes the words with commas, digits and
// blanks, to check that the characters between words neither join nor break the unshaping.
TEST(ShapeArabic, UnshapingGivesEveryWordBack) {
  const std::vector<std::u16string> words = FixtureWords();
  ASSERT_GT(words.size(), 500u);
  std::u16string sentence;
  for (const auto& word : words) {
    const std::u16string shaped = Converter().ShapeArabic(word);
    EXPECT_EQ(Converter().UnshapePresentationForms(shaped), word) << ns::Utf16ToUtf8(word);
    sentence += word + u", 12 ";
  }
  EXPECT_EQ(Converter().UnshapePresentationForms(Converter().ShapeArabic(sentence)), sentence);
}

TEST(ShapeArabic, MatchesFriBidiAndIcuWhereTheyAgree) {
  // Every one-, two- and three-letter string over the 28 agreed letters: 28 + 784 + 21952 = 22764
  // inputs, before the fixture words are added.
  std::vector<std::u16string> inputs;
  for (char16_t a : kAgreedLetters) {
    inputs.push_back({a});
    for (char16_t b : kAgreedLetters) {
      inputs.push_back({a, b});
      for (char16_t c : kAgreedLetters) inputs.push_back({a, b, c});
    }
  }
  std::size_t fromWords = 0;
  for (const auto& word : FixtureWords()) {
    if (OnlyAgreedLetters(word)) {
      inputs.push_back(word);
      ++fromWords;
    }
  }
  // Guards against a fixture that yields too few words made only of agreed letters.
  ASSERT_GT(fromWords, 50u);
  inputs.push_back(u"سالام، بالا لاي 12 قول");
  int failures = 0;
  for (const auto& input : inputs) {
    const std::u16string ours = Converter().ShapeArabic(input);
    if (ours != testing::FriBidiShape(input) || ours != testing::IcuShape(input)) {
      ADD_FAILURE() << "differs from a peer: " << ns::Utf16ToUtf8(input);
      // Stops after the eleventh mismatch to keep the failure output short.
      if (++failures > 10) break;
    }
  }
}

// For each case, ours is the required output, and each flag says whether that output must differ
// from that peer; a false flag requires agreement.
TEST(ShapeArabic, IntendedDifferencesFromThePeers) {
  struct Difference {
    std::u16string input;
    std::u16string ours;
    bool fromFriBidi;
    bool fromIcu;
    const char* why;
  };
  const Difference differences[] = {
      {u"ئ", u"\uFE8B", true, true, "isolated hamza carrier is drawn in its initial form"},
      {u"بئ", u"\uFE91\uFB8C", true, true, "final hamza carrier is U+FB8C, which our font draws so"},
      {u"ھ", u"\uFEEB", true, true, "heh doachashmee takes the heh forms"},
      {u"بھب", u"\uFE91\uFEEC\uFE90", true, true, "heh doachashmee takes the heh forms"},
      {u"ە", u"\uFEE9", true, true, "ae takes the heh forms; the peers leave it unshaped"},
      {u"بە", u"\uFE91\uFEEA", true, true, "ae joins the preceding letter"},
      {u"ىب", u"\uFBE8\uFE90", false, true, "alef maksura joins the following letter"},
      {u"ڭ", u"\uFBD3", false, true, "ng is shaped; ICU leaves it alone"},
      {u"ب\u0640ب", u"\uFE8F\u0640\uFE8F", true, true, "tatweel breaks the join"},
      {u"ب\u064Eب", u"\uFE8F\u064E\uFE8F", true, true, "a vowel mark breaks the join"},
      {u"به", u"\uFE8F\u0647", true, true, "heh U+0647 is not the language's letter and is left"},
  };
  for (const auto& d : differences) {
    SCOPED_TRACE(d.why);
    const std::u16string ours = Converter().ShapeArabic(d.input);
    EXPECT_EQ(ours, d.ours);
    EXPECT_EQ(ours != testing::FriBidiShape(d.input), d.fromFriBidi);
    EXPECT_EQ(ours != testing::IcuShape(d.input), d.fromIcu);
  }
}

// Every filled row is compared with the NFKC form of its presentation code. The set of rows that
// disagree must equal the exceptions exactly, so a new disagreement fails, and so does an
// exception that starts to agree.
TEST(UnshapePresentationForms, EveryRowIsItsCompatibilityDecompositionExceptTheBorrowedForms) {
  // Rows whose letters are not what NFKC makes of the form.
  const std::set<char16_t> exceptions = {
      0xFB8C,          // rreh isolated, our final hamza carrier
      0xFBD1,          // unassigned, read as hamza carrier and e
      0xFEE9, 0xFEEA,  // heh isolated and final, our ae
      0xFEEB, 0xFEEC,  // heh initial and medial, our heh doachashmee
  };
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  ASSERT_TRUE(U_SUCCESS(status));
  std::set<char16_t> differing;
  const auto& rows = Converter().PresentationFormLetters();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Empty rows have nothing to compare; unshaping passes those forms through.
    if (rows[i][0] == 0) continue;
    const auto form = static_cast<char16_t>(ScriptConverter::PresentationFirst + i);
    const icu::UnicodeString normalized = nfkc->normalize(icu::UnicodeString(form), status);
    ASSERT_TRUE(U_SUCCESS(status));
    const std::u16string expected(normalized.getBuffer(),
                                  static_cast<std::size_t>(normalized.length()));
    if (Converter().UnshapePresentationForms(std::u16string(1, form)) != expected) {
      differing.insert(form);
    }
  }
  EXPECT_EQ(differing, exceptions);
}

}  // namespace
}  // namespace uydict
