// The application's font as the build makes it and fontconfig and pango find it: every
// presentation form the converter can write has a glyph, U+FB8C draws the final hamza carrier,
// and what the font lacks falls back to the system font, the Chinese fallback and the emoji font.

#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ns/Text.h"
#include "platform/render/FontLibrary.h"
#include "script/ScriptConverter.h"
#include "tests/support/TempDir.h"

namespace {

using render::FontLibrary;

struct Glyph {
  std::string family;
  PangoGlyph glyph;
};

// The glyphs pango draws for the text in the family list (with the fallbacks), each with the
// family of the font it came from.
std::vector<Glyph> GlyphsOf(const std::u16string& text, const std::string& families) {
  PangoLayout* layout = pango_layout_new(FontLibrary::Context());
  const std::string utf8 = ns::Utf16ToUtf8(text);
  pango_layout_set_text(layout, utf8.c_str(), -1);
  PangoFontDescription* description = pango_font_description_from_string("Sans 20");
  pango_font_description_set_family(description, families.c_str());
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  std::vector<Glyph> glyphs;
  for (GSList* run = pango_layout_get_line_readonly(layout, 0)->runs; run; run = run->next) {
    const auto* item = static_cast<PangoGlyphItem*>(run->data);
    PangoFontDescription* used = pango_font_describe(item->item->analysis.font);
    const std::string family = pango_font_description_get_family(used);
    pango_font_description_free(used);
    for (int i = 0; i < item->glyphs->num_glyphs; ++i) {
      glyphs.push_back({family, item->glyphs->glyphs[i].glyph});
    }
  }
  g_object_unref(layout);
  return glyphs;
}

const std::string kAppFamily = ns::Utf16ToUtf8(FontLibrary::kAppFamily);

class AppFontTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH); }
};

// Shapes every run of one to three joining letters, which reaches each letter's isolated,
// initial, medial and final form and the lam-alef ligatures.
std::set<char16_t> FormsTheConverterWrites() {
  const uydict::ScriptConverter converter;
  std::vector<char16_t> letters;
  for (std::size_t i = 0; i < converter.GlyphForms().size(); ++i) {
    if (converter.GlyphForms()[i]) {
      letters.push_back(static_cast<char16_t>(uydict::ScriptConverter::ArabicFirst + i));
    }
  }
  std::set<char16_t> forms;
  const auto collect = [&](const std::u16string& text) {
    for (const char16_t c : converter.ShapeArabic(text)) {
      if (c >= uydict::ScriptConverter::PresentationFirst) forms.insert(c);
    }
  };
  for (const char16_t a : letters) {
    collect({a});
    for (const char16_t b : letters) {
      collect({a, b});
      for (const char16_t c : letters) collect({a, b, c});
    }
  }
  return forms;
}

TEST_F(AppFontTest, HasAGlyphForEveryPresentationFormTheConverterWrites) {
  const std::set<char16_t> forms = FormsTheConverterWrites();
  // The forms the font has to stand in for, among them.
  for (const char16_t c : {u'\uFB8C', u'\uFEFB', u'\uFEFC', u'\uFBE8', u'\uFEEB'}) {
    ASSERT_TRUE(forms.contains(c)) << std::hex << static_cast<int>(c);
  }

  PangoFontDescription* description = pango_font_description_from_string("Sans 20");
  pango_font_description_set_family(description, kAppFamily.c_str());
  PangoFont* font =
      pango_font_map_load_font(FontLibrary::FontMap(), FontLibrary::Context(), description);
  pango_font_description_free(description);
  ASSERT_NE(font, nullptr);
  PangoFontDescription* loaded = pango_font_describe(font);
  EXPECT_EQ(pango_font_description_get_family(loaded), kAppFamily)
      << "fontconfig gave another font for the application's family";
  pango_font_description_free(loaded);
  for (const char16_t c : forms) {
    EXPECT_TRUE(pango_font_has_char(font, c)) << "no glyph for U+" << std::hex << int{c};
  }
  g_object_unref(font);
}

TEST_F(AppFontTest, FinalHamzaCarrierDrawsTheGlyphOfTheStandardFinalForm) {
  const std::vector<Glyph> used = GlyphsOf(u"\uFB8C", kAppFamily);
  const std::vector<Glyph> standard = GlyphsOf(u"\uFE8A", kAppFamily);
  ASSERT_EQ(used.size(), 1u);
  ASSERT_EQ(standard.size(), 1u);
  EXPECT_EQ(used[0].family, kAppFamily);
  EXPECT_EQ(standard[0].family, kAppFamily);
  EXPECT_EQ(used[0].glyph, standard[0].glyph);
  // ... and not the glyph of the letter U+FB8C stands for in the standard.
  EXPECT_NE(used[0].glyph, GlyphsOf(u"\uFB8D", kAppFamily).at(0).glyph);
}

TEST_F(AppFontTest, WhatAFamilyLacksComesFromTheFallbacks) {
  struct Case {
    std::u16string family;
    std::u16string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {std::u16string(FontLibrary::kAppFamily), u"\uFEB3\uFE8E\uFEFB\uFEE1", kAppFamily},
      {std::u16string(FontLibrary::kAppFamily), u"\u4E2D\u6587", "WenQuanYi Micro Hei"},
      {u"DejaVu Sans", u"Dictionary", "DejaVu Sans"},
      {u"DejaVu Sans", u"\u8BCD\u5178", "WenQuanYi Micro Hei"},
      {u"No Such Family", u"Dictionary", "DejaVu Sans"},
  };
  for (const auto& c : cases) {
    const auto glyphs = GlyphsOf(c.text, FontLibrary::FamilyList(c.family));
    EXPECT_EQ(glyphs.size(), c.text.size()) << ns::Utf16ToUtf8(c.text);  // one glyph per letter
    for (const Glyph& glyph : glyphs) {
      EXPECT_EQ(glyph.family, c.expected) << ns::Utf16ToUtf8(c.text);
      EXPECT_NE(glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG, PANGO_GLYPH_UNKNOWN_FLAG);
    }
  }
}

TEST_F(AppFontTest, AnEmojiSequenceIsOnePictureOfTheEmojiFont) {
  struct Case {
    std::u16string family;
    std::u16string text;
  };
  const std::vector<Case> cases = {
      {std::u16string(FontLibrary::kAppFamily), u"\U0001F44D\U0001F3FD"},  // a skin tone
      {std::u16string(FontLibrary::kAppFamily), u"\U0001F468\u200D\U0001F469\u200D\U0001F467"},
      {u"DejaVu Sans", u"\U0001F1E8\U0001F1F3"},  // a flag
      {u"DejaVu Sans", u"\U0001F600"},  // which the system font has too, in outline
  };
  for (const auto& c : cases) {
    const auto glyphs = GlyphsOf(c.text, FontLibrary::FamilyList(c.family));
    ASSERT_EQ(glyphs.size(), 1u) << ns::Utf16ToUtf8(c.text);
    EXPECT_EQ(glyphs[0].family, "Noto Color Emoji") << ns::Utf16ToUtf8(c.text);
    EXPECT_NE(glyphs[0].glyph & PANGO_GLYPH_UNKNOWN_FLAG, PANGO_GLYPH_UNKNOWN_FLAG);
  }
  // Digits and the number sign, which the emoji font also has, stay text.
  for (const Glyph& glyph : GlyphsOf(u"1#", FontLibrary::FamilyList(u"DejaVu Sans"))) {
    EXPECT_EQ(glyph.family, "DejaVu Sans");
  }
}

TEST(AppFontRegistrationTest, RefusesWhatIsNoFont) {
  testsupport::TempDir dir;
  testsupport::WriteFile(dir / "NotAFont.ttf", "plain text");
  EXPECT_THROW(FontLibrary::RegisterAppFont(dir / "Missing.ttf"), std::runtime_error);
  EXPECT_THROW(FontLibrary::RegisterAppFont(dir / "NotAFont.ttf"), std::runtime_error);
  EXPECT_THROW(FontLibrary::RegisterAppFont(dir.path()), std::runtime_error);
}

}  // namespace
