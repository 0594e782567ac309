#include "script/ScriptConverterTables.h"

#include <array>

namespace uydict::converter_data {
namespace {

constexpr std::array kLatinToArabicRows = std::to_array<CaseMapping>({
    {u'A', u'a', u'\u0627'},          // ا
    {u'B', u'b', u'\u0628'},          // ب
    {u'C', u'c', u'\u0643'},          // ك
    {u'D', u'd', u'\u062F'},          // د
    {u'E', u'e', u'\u06D5'},          // ە
    {u'F', u'f', u'\u0641'},          // ف
    {u'G', u'g', u'\u06AF'},          // گ
    {u'H', u'h', u'\u06BE'},          // ھ
    {u'I', u'i', u'\u0649'},          // ى
    {u'J', u'j', u'\u062C'},          // ج
    {u'K', u'k', u'\u0643'},          // ك
    {u'L', u'l', u'\u0644'},          // ل
    {u'M', u'm', u'\u0645'},          // م
    {u'N', u'n', u'\u0646'},          // ن
    {u'O', u'o', u'\u0648'},          // و
    {u'P', u'p', u'\u067E'},          // پ
    {u'Q', u'q', u'\u0642'},          // ق
    {u'R', u'r', u'\u0631'},          // ر
    {u'S', u's', u'\u0633'},          // س
    {u'T', u't', u'\u062A'},          // ت
    {u'U', u'u', u'\u06C7'},          // ۇ
    {u'V', u'v', u'\u06CB'},          // ۋ
    {u'W', u'w', u'\u06CB'},          // ۋ
    {u'X', u'x', u'\u062E'},          // خ
    {u'Y', u'y', u'\u064A'},          // ي
    {u'Z', u'z', u'\u0632'},          // ز
    {u'\u00C9', u'\u00E9', u'\u06D0'},  // É é → ې
    {u'\u00D6', u'\u00F6', u'\u06C6'},  // Ö ö → ۆ
    {u'\u00DC', u'\u00FC', u'\u06C8'},  // Ü ü → ۈ
    {u',', u',', u'\u060C'},
    {u';', u';', u'\u061B'},
    {u'?', u'?', u'\u061F'},
});

constexpr std::array kVariantChangeRows = std::to_array<CaseMapping>({
    {u'E', u'e', u'\u0647'},          // ه
    {u'U', u'u', u'\u0676'},          // ٶ
    {u'\u00DC', u'\u00FC', u'\u0676'},  // ٶ
    {u'V', u'v', u'\u06C6'},          // ۆ
    {u'X', u'x', u'\u062D'},          // ح
    {u'\u00CF', u'\u00EF', u'\u0678'},  // Ï ï → ٸ
});

constexpr std::array kCyrillicRows = std::to_array<CyrillicMapping>({
    {u'\u0410', u'\u0430', u'a', 0},  // А
    {u'\u0411', u'\u0431', u'b', 0},  // Б
    {u'\u0412', u'\u0432', u'v', 0},  // В
    {u'\u0413', u'\u0433', u'g', 0},  // Г
    {u'\u0414', u'\u0434', u'd', 0},  // Д
    {u'\u0415', u'\u0435', u'\u00E9', 0},  // Е
    {u'\u0416', u'\u0436', 0, u'\u0698'},  // Ж → LetterZhe
    {u'\u0417', u'\u0437', u'z', 0},  // З
    {u'\u0418', u'\u0438', u'i', 0},  // И
    {u'\u0419', u'\u0439', u'y', 0},  // Й
    {u'\u041A', u'\u043A', u'k', 0},  // К
    {u'\u041B', u'\u043B', u'l', 0},  // Л
    {u'\u041C', u'\u043C', u'm', 0},  // М
    {u'\u041D', u'\u043D', u'n', 0},  // Н
    {u'\u041E', u'\u043E', u'o', 0},  // О
    {u'\u041F', u'\u043F', u'p', 0},  // П
    {u'\u0420', u'\u0440', u'r', 0},  // Р
    {u'\u0421', u'\u0441', u's', 0},  // С
    {u'\u0422', u'\u0442', u't', 0},  // Т
    {u'\u0423', u'\u0443', u'u', 0},  // У
    {u'\u0424', u'\u0444', u'f', 0},  // Ф
    {u'\u0425', u'\u0445', u'x', 0},  // Х
    {u'\u0427', u'\u0447', 0, u'\u0686'},  // Ч → LetterChe
    {u'\u0428', u'\u0448', 0, u'\u0634'},  // Ш → LetterSheen
    {u'\u0492', u'\u0493', 0, u'\u063A'},  // Ғ → LetterGhain
    {u'\u0496', u'\u0497', u'j', 0},  // Җ
    {u'\u049A', u'\u049B', u'q', 0},  // Қ
    {u'\u04A2', u'\u04A3', 0, u'\u06AD'},  // Ң → LetterNg
    {u'\u04AE', u'\u04AF', u'\u00FC', 0},  // Ү
    {u'\u04BA', u'\u04BB', u'h', 0},  // Һ
    {u'\u04D8', u'\u04D9', u'e', 0},  // Ә
    {u'\u04E8', u'\u04E9', u'\u00F6', 0},  // Ө
});

constexpr std::array kKeyboardRows = std::to_array<KeyMapping>({
    {u'a', u'\u06BE', u'\u06BE'},  // ھ ھ
    {u'b', u'\u0628', u'\u0628'},  // ب ب
    {u'c', u'\u063A', u'\u063A'},  // غ غ
    {u'd', u'\u062F', u'\u0698'},  // د ژ
    {u'e', u'\u06D0', u'\u06D0'},  // ې ې
    {u'f', u'\u0627', u'\u0641'},  // ا ف
    {u'g', u'\u06D5', u'\u06AF'},  // ە گ
    {u'h', u'\u0649', u'\u062E'},  // ى خ
    {u'i', u'\u06AD', u'\u06AD'},  // ڭ ڭ
    {u'j', u'\u0642', u'\u062C'},  // ق ج
    {u'k', u'\u0643', u'\u06C6'},  // ك ۆ
    {u'l', u'\u0644', u'\u0644'},  // ل ل
    {u'm', u'\u0645', u'\u0645'},  // م م
    {u'n', u'\u0646', u'\u0646'},  // ن ن
    {u'o', u'\u0648', u'\u0648'},  // و و
    {u'p', u'\u067E', u'\u067E'},  // پ پ
    {u'q', u'\u0686', u'\u0686'},  // چ چ
    {u'r', u'\u0631', u'\u0631'},  // ر ر
    {u's', u'\u0633', u'\u0633'},  // س س
    {u't', u'\u062A', u'\u0640'},  // ت ـ
    {u'u', u'\u06C7', u'\u06C7'},  // ۇ ۇ
    {u'v', u'\u06C8', u'\u06C8'},  // ۈ ۈ
    {u'w', u'\u06CB', u'\u06CB'},  // ۋ ۋ
    {u'x', u'\u0634', u'\u0634'},  // ش ش
    {u'y', u'\u064A', u'\u064A'},  // ي ي
    {u'z', u'\u0632', u'\u0632'},  // ز ز
    {u',', u'\u060C', 0},
    {u'.', u'.', 0},
    {u'/', u'\u0626', 0},  // ئ
    {u';', u'\u061B', 0},
    {u'?', u'\u061F', 0},
});

constexpr std::array kGlyphRows = std::to_array<GlyphRow>({
    {u'\u0626', u'\uFE8B', u'\uFE8B', u'\uFE8C', u'\uFB8C', 2},  // ئ
    {u'\u0627', u'\uFE8D', u'\uFE8D', u'\uFE8D', u'\uFE8E', 0},  // ا
    {u'\u0628', u'\uFE8F', u'\uFE91', u'\uFE92', u'\uFE90', 2},  // ب
    {u'\u062A', u'\uFE95', u'\uFE97', u'\uFE98', u'\uFE96', 2},  // ت
    {u'\u062C', u'\uFE9D', u'\uFE9F', u'\uFEA0', u'\uFE9E', 2},  // ج
    {u'\u062E', u'\uFEA5', u'\uFEA7', u'\uFEA8', u'\uFEA6', 2},  // خ
    {u'\u062F', u'\uFEA9', u'\uFEA9', u'\uFEAA', u'\uFEAA', 1},  // د
    {u'\u0631', u'\uFEAD', u'\uFEAD', u'\uFEAE', u'\uFEAE', 1},  // ر
    {u'\u0632', u'\uFEAF', u'\uFEAF', u'\uFEB0', u'\uFEB0', 1},  // ز
    {u'\u0633', u'\uFEB1', u'\uFEB3', u'\uFEB4', u'\uFEB2', 2},  // س
    {u'\u0634', u'\uFEB5', u'\uFEB7', u'\uFEB8', u'\uFEB6', 2},  // ش
    {u'\u063A', u'\uFECD', u'\uFECF', u'\uFED0', u'\uFECE', 2},  // غ
    {u'\u0641', u'\uFED1', u'\uFED3', u'\uFED4', u'\uFED2', 2},  // ف
    {u'\u0642', u'\uFED5', u'\uFED7', u'\uFED8', u'\uFED6', 2},  // ق
    {u'\u0643', u'\uFED9', u'\uFEDB', u'\uFEDC', u'\uFEDA', 2},  // ك
    {u'\u0644', u'\uFEDD', u'\uFEDF', u'\uFEE0', u'\uFEDE', 2},  // ل
    {u'\u0645', u'\uFEE1', u'\uFEE3', u'\uFEE4', u'\uFEE2', 2},  // م
    {u'\u0646', u'\uFEE5', u'\uFEE7', u'\uFEE8', u'\uFEE6', 2},  // ن
    {u'\u0648', u'\uFEED', u'\uFEED', u'\uFEEE', u'\uFEEE', 1},  // و
    {u'\u0649', u'\uFEEF', u'\uFBE8', u'\uFBE9', u'\uFEF0', 2},  // ى
    {u'\u064A', u'\uFEF1', u'\uFEF3', u'\uFEF4', u'\uFEF2', 2},  // ي
    {u'\u067E', u'\uFB56', u'\uFB58', u'\uFB59', u'\uFB57', 2},  // پ
    {u'\u0686', u'\uFB7A', u'\uFB7C', u'\uFB7D', u'\uFB7B', 2},  // چ
    {u'\u0698', u'\uFB8A', u'\uFB8A', u'\uFB8B', u'\uFB8B', 1},  // ژ
    {u'\u06AD', u'\uFBD3', u'\uFBD5', u'\uFBD6', u'\uFBD4', 2},  // ڭ
    {u'\u06AF', u'\uFB92', u'\uFB94', u'\uFB95', u'\uFB93', 2},  // گ
    {u'\u06BE', u'\uFEEB', u'\uFEEB', u'\uFEEC', u'\uFEEC', 2},  // ھ
    {u'\u06C6', u'\uFBD9', u'\uFBD9', u'\uFBDA', u'\uFBDA', 1},  // ۆ
    {u'\u06C7', u'\uFBD7', u'\uFBD7', u'\uFBD8', u'\uFBD8', 1},  // ۇ
    {u'\u06C8', u'\uFBDB', u'\uFBDB', u'\uFBDC', u'\uFBDC', 1},  // ۈ
    {u'\u06CB', u'\uFBDE', u'\uFBDE', u'\uFBDF', u'\uFBDF', 1},  // ۋ
    {u'\u06D0', u'\uFBE4', u'\uFBE6', u'\uFBE7', u'\uFBE5', 2},  // ې
    {u'\u06D5', u'\uFEE9', u'\uFEE9', u'\uFEE9', u'\uFEEA', 0},  // ە
});

// One form per row here: first == last.
constexpr std::array kExtraPresentation = std::to_array<LetterRow>({
    {u'\uFBAA', u'\uFBAA', u'\u06BE', 0},
    {u'\uFBAB', u'\uFBAB', u'\u06BE', 0},
    {u'\uFBAC', u'\uFBAC', u'\u06BE', 0},
    {u'\uFBAD', u'\uFBAD', u'\u06BE', 0},
    {u'\uFEFB', u'\uFEFB', u'\u0644', u'\u0627'},
    {u'\uFEFC', u'\uFEFC', u'\u0644', u'\u0627'},
    {u'\uFBEA', u'\uFBEA', u'\u0626', u'\u0627'},
    {u'\uFBEB', u'\uFBEB', u'\u0626', u'\u0627'},
    {u'\uFBEC', u'\uFBEC', u'\u0626', u'\u06D5'},
    {u'\uFBED', u'\uFBED', u'\u0626', u'\u06D5'},
    {u'\uFBF6', u'\uFBF6', u'\u0626', u'\u06D0'},
    {u'\uFBF7', u'\uFBF7', u'\u0626', u'\u06D0'},
    {u'\uFBF8', u'\uFBF8', u'\u0626', u'\u06D0'},
    {u'\uFBD1', u'\uFBD1', u'\u0626', u'\u06D0'},  // unassigned; read as ئ ې all the same
    {u'\uFBF9', u'\uFBF9', u'\u0626', u'\u0649'},
    {u'\uFBFA', u'\uFBFA', u'\u0626', u'\u0649'},
    {u'\uFBFB', u'\uFBFB', u'\u0626', u'\u0649'},
    {u'\uFBEE', u'\uFBEE', u'\u0626', u'\u0648'},
    {u'\uFBEF', u'\uFBEF', u'\u0626', u'\u0648'},
    {u'\uFBF2', u'\uFBF2', u'\u0626', u'\u06C6'},
    {u'\uFBF3', u'\uFBF3', u'\u0626', u'\u06C6'},
    {u'\uFBF0', u'\uFBF0', u'\u0626', u'\u06C7'},
    {u'\uFBF1', u'\uFBF1', u'\u0626', u'\u06C7'},
    {u'\uFBF4', u'\uFBF4', u'\u0626', u'\u06C8'},
    {u'\uFBF5', u'\uFBF5', u'\u0626', u'\u06C8'},
});

// Legacy encodings keep contextual shapes as separate bytes, so most letters have several. The
// two-letter cells hold alef before lam: the line decoders reverse visual order into logical.
constexpr std::array kLegacyARows = std::to_array<LetterRow>({
    {34, 35, u'\u0626', 0},        // ئ
    {36, 37, u'\u0627', u'\u0644'},  // ا ل
    {38, 39, u'\u0627', 0},        // ا
    {40, 41, u'\u06D5', 0},        // ە
    {42, 43, u'\u0628', 0},        // ب
    {44, 44, u'\u060C', 0},        // ،
    {45, 45, u'\u0628', 0},        // ب
    {46, 46, u'\u0640', 0},        // ـ
    {47, 49, u'\u067E', 0},        // پ
    {50, 52, u'\u062A', 0},        // ت
    {53, 56, u'\u062C', 0},        // ج
    {57, 58, u'\u0686', 0},        // چ
    {59, 59, u'\u061B', 0},        // ؛
    {60, 61, u'\u0686', 0},        // چ
    {62, 62, u'\u062E', 0},        // خ
    {63, 63, u'\u061F', 0},        // ؟
    {64, 66, u'\u062E', 0},        // خ
    {67, 67, u'\u062F', 0},        // د
    {68, 68, u'\u0631', 0},        // ر
    {69, 69, u'\u0632', 0},        // ز
    {70, 70, u'\u0698', 0},        // ژ
    {71, 74, u'\u0633', 0},        // س
    {75, 78, u'\u0634', 0},        // ش
    {79, 82, u'\u063A', 0},        // غ
    {83, 85, u'\u0641', 0},        // ف
    {86, 88, u'\u0642', 0},        // ق
    {89, 90, u'\u06AF', 0},        // گ
    {91, 91, u'\u0628', 0},        // ب
    {92, 93, u'\u0643', 0},        // ك
    {94, 94, u'\u067E', 0},        // پ
    {95, 96, u'\u06AD', 0},        // ڭ
    {97, 97, u'\u062A', 0},        // ت
    {98, 100, u'\u0644', 0},       // ل
    {101, 104, u'\u0645', 0},      // م
    {105, 107, u'\u0646', 0},      // ن
    {108, 109, u'\u06BE', 0},      // ھ
    {110, 110, u'\u0648', 0},      // و
    {111, 111, u'\u06C7', 0},      // ۇ
    {112, 112, u'\u06C6', 0},      // ۆ
    {113, 113, u'\u06C8', 0},      // ۈ
    {114, 114, u'\u06CB', 0},      // ۋ
    {115, 118, u'\u06D0', 0},      // ې
    {119, 122, u'\u0649', 0},      // ى
    {123, 126, u'\u064A', 0},      // ي
});

constexpr std::array kLegacyBRows = std::to_array<LetterRow>({
    {35, 35, u'\u06D5', 0},        // ە
    {36, 36, u'\u064A', 0},        // ي
    {38, 38, u'\u0634', 0},        // ش
    {44, 44, u'\u060C', 0},        // ،
    {47, 47, u'\u0626', 0},        // ئ
    {59, 59, u'\u061B', 0},        // ؛
    {60, 60, u'\u06D5', 0},        // ە
    {61, 61, u'\u06D0', 0},        // ې
    {62, 62, u'\u064A', 0},        // ي
    {63, 63, u'\u061F', 0},        // ؟
    {64, 64, u'\u0644', 0},        // ل
    {65, 65, u'\u0627', 0},        // ا
    {66, 66, u'\u0628', 0},        // ب
    {67, 67, u'\u063A', 0},        // غ
    {68, 68, u'\u0698', 0},        // ژ
    {69, 69, u'\u06D0', 0},        // ې
    {70, 70, u'\u0641', 0},        // ف
    {71, 71, u'\u06AF', 0},        // گ
    {72, 72, u'\u062E', 0},        // خ
    {73, 73, u'\u06AD', 0},        // ڭ
    {74, 74, u'\u062C', 0},        // ج
    {75, 75, u'\u06C6', 0},        // ۆ
    {76, 76, u'\u0627', u'\u0644'},  // ا ل
    {77, 77, u'\u0645', 0},        // م
    {78, 78, u'\u0646', 0},        // ن
    {79, 79, u'\u0642', 0},        // ق
    {80, 80, u'\u067E', 0},        // پ
    {81, 81, u'\u0643', 0},        // ك
    {82, 83, u'\u0641', 0},        // ف
    {84, 84, u'\u062A', 0},        // ت
    {85, 85, u'\u0642', 0},        // ق
    {86, 86, u'\u06BE', 0},        // ھ
    {87, 87, u'\u0626', 0},        // ئ
    {88, 88, u'\u063A', 0},        // غ
    {89, 89, u'\u064A', 0},        // ي
    {90, 91, u'\u062C', 0},        // ج
    {92, 93, u'\u0686', 0},        // چ
    {94, 95, u'\u062E', 0},        // خ
    {96, 96, u'\u063A', 0},        // غ
    {123, 123, u'\u0633', 0},      // س
    {124, 125, u'\u0649', 0},      // ى
    {126, 126, u'\u0634', 0},      // ش
});

// The keyboard remaps turn text typed on another layout into the letters that the same keys type
// on the Latin keyboard map. Both layouts are phonetic: a key types the letter that the Latin
// transliteration writes with it (layout A after the Latin map, layout B after its variant), and
// Shift on C E G N O S U Z types the letters that Latin writes with a digraph or an accent.
constexpr std::u16string_view kRemapKeyText = u"abcdefghijklmnopqrstuvwxyzCEGNOSUZ";

// Offsets from U+0600 of the letter that each key of kRemapKeyText types on layout A.
constexpr std::array<int, 34> kRemapIndexARows = {
    0x27, 0x28, 0x43, 0x2F, 0xD5, 0x41, 0xAF, 0xBE, 0x49, 0x2C,  // a b c d e f g h i j
    0x43, 0x44, 0x45, 0x46, 0x48, 0x7E, 0x42, 0x31, 0x33, 0x2A,  // k l m n o p q r s t
    0xC7, 0xCB, 0xCB, 0x2E, 0x4A, 0x32,                          // u v w x y z
    0x86, 0xD0, 0x3A, 0xAD, 0xC6, 0x34, 0xC8, 0x98,              // C E G N O S U Z
};

// Layout B types ه, ٶ, ۆ and ح on e, u, v and x, and ٶ on Shift-U.
constexpr std::array<int, 34> kRemapIndexBRows = {
    0x27, 0x28, 0x43, 0x2F, 0x47, 0x41, 0xAF, 0xBE, 0x49, 0x2C,  // a b c d e f g h i j
    0x43, 0x44, 0x45, 0x46, 0x48, 0x7E, 0x42, 0x31, 0x33, 0x2A,  // k l m n o p q r s t
    0x76, 0xC6, 0xCB, 0x2D, 0x4A, 0x32,                          // u v w x y z
    0x86, 0xD0, 0x3A, 0xAD, 0xC6, 0x34, 0x76, 0x98,              // C E G N O S U Z
};

// The converter indexes its key map by these keys and its remap tables by these offsets.
constexpr bool RemapDataInRange() {
  for (char16_t key : kRemapKeyText) {
    if (key >= 256) return false;
  }
  for (const auto& index : {kRemapIndexARows, kRemapIndexBRows}) {
    for (int offset : index) {
      if (offset < 0 || offset > 255) return false;
    }
  }
  return true;
}
static_assert(kRemapKeyText.size() == 34);
static_assert(RemapDataInRange());

}  // namespace

const std::span<const CaseMapping> kLatinToArabic{kLatinToArabicRows};
const std::span<const CaseMapping> kLatinToArabicVariantChanges{kVariantChangeRows};
const std::span<const CyrillicMapping> kCyrillicToArabic{kCyrillicRows};
const std::span<const KeyMapping> kKeyboard{kKeyboardRows};
const std::span<const GlyphRow> kGlyphForms{kGlyphRows};
const std::span<const LetterRow> kExtraPresentationRows{kExtraPresentation};
const std::span<const LetterRow> kLegacyA{kLegacyARows};
const std::span<const LetterRow> kLegacyB{kLegacyBRows};
const std::u16string_view kRemapKeys{kRemapKeyText};
const std::span<const int> kRemapIndexA{kRemapIndexARows};
const std::span<const int> kRemapIndexB{kRemapIndexBRows};

}  // namespace uydict::converter_data
