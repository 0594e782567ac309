#pragma once
// The fonts text is drawn with. They come through fontconfig: the system's DejaVu Sans, WenQuanYi
// Micro Hei as the fallback for Chinese, Noto Color Emoji for emoji, and the application's own
// font (also the fallback for Uyghur forms the system font lacks), which the build makes
// from UKIJ Tuz Tom and puts in the bundle. The application's font is registered for this process
// only (fontconfig's application fonts), so nothing is installed on the machine.
//
// One pango font map serves all drawing and all measuring, so that measured and drawn text never
// disagree. Main thread only, like all UI work.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ui/WritingDirection.h"

using PangoFontMap = struct _PangoFontMap;
using PangoContext = struct _PangoContext;

namespace render {

class FontLibrary {
 public:
  // The family name the build gives the application's font (both come from the render
  // CMakeLists); the application asks for its named font by this name.
  static constexpr std::u16string_view kAppFamily = u"" UYDICT_APP_FONT_FAMILY;
  // Where the build puts the font, relative to the bundle folder.
  static constexpr std::string_view kAppFontFile = UYDICT_APP_FONT_FILE;
  // What stands behind every family: the system font, the application's font for the Uyghur
  // presentation forms the system font lacks (so that system-font text never shows them as boxes
  // or in the Chinese font), then the fallback for Chinese.
  //
  // Emoji come from fontconfig's fallback behind these, Noto Color Emoji (colour bitmaps, which
  // cairo draws as they are): pango takes it for what shows as emoji, a skin tone, a family of
  // joined people or a flag as one picture. It is not named here: named, it would also draw
  // every digit, # and *, which it has too.
  static constexpr std::string_view kFallbackFamilies =
      "DejaVu Sans," UYDICT_APP_FONT_FAMILY ",WenQuanYi Micro Hei";

  // Registers the font file for this process and starts a new font map that sees it. Throws
  // std::runtime_error when the file is missing or fontconfig cannot read it; the fonts that were
  // there before stay usable. Registering a file again changes nothing.
  static void RegisterAppFont(const std::filesystem::path& file);
  // The application's font from the main bundle; false (and one console line) when the bundle
  // has none, so that the application still shows its text in the fallback fonts.
  static bool RegisterAppFontFromBundle();

  // The font map, made on first use, and the contexts on it that every layout uses, one for each
  // base direction (all are made anew when a font is registered).
  static PangoFontMap* FontMap();
  static PangoContext* Context(ui::WritingDirection direction = ui::WritingDirection::LeftToRight);

  // The pango family list for a family: itself, then the fallbacks.
  static std::string FamilyList(std::u16string_view family);
};

}  // namespace render
