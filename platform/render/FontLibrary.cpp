#include "platform/render/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/ns/Bundle.h"
#include "platform/ns/Console.h"
#include "platform/ns/Text.h"

namespace render {

namespace {

struct State {
  PangoFontMap* fontMap = nullptr;
  PangoContext* contexts[2] = {nullptr, nullptr};  // by base direction
  std::set<std::filesystem::path> registered;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

void FontLibrary::RegisterAppFont(const std::filesystem::path& file) {
  State& state = TheState();
  std::error_code error;
  const std::filesystem::path path = std::filesystem::canonical(file, error);
  if (error || !std::filesystem::is_regular_file(path)) {
    throw std::runtime_error("the application's font " + file.string() + " is missing");
  }
  if (state.registered.contains(path)) return;
  // FcInit makes the current configuration when none exists yet; the application font goes into
  // that one, which is the configuration pango's font maps read.
  if (!FcInit() ||
      !FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str()))) {
    throw std::runtime_error("fontconfig cannot read the application's font " + path.string());
  }
  state.registered.insert(path);
  // A font map caches what fontconfig offered when it was made; a new one sees the new font.
  for (PangoContext*& context : state.contexts) {
    if (context != nullptr) g_object_unref(std::exchange(context, nullptr));
  }
  if (state.fontMap != nullptr) g_object_unref(std::exchange(state.fontMap, nullptr));
}

bool FontLibrary::RegisterAppFontFromBundle() {
  const std::filesystem::path file = ns::Bundle::Main()->Folder() / kAppFontFile;
  try {
    RegisterAppFont(file);
    return true;
  } catch (const std::runtime_error& e) {
    ns::Console::WriteLine(std::string(e.what()) + "; text is drawn in the fallback fonts");
    return false;
  }
}

PangoFontMap* FontLibrary::FontMap() {
  State& state = TheState();
  if (state.fontMap == nullptr) state.fontMap = pango_cairo_font_map_new();
  return state.fontMap;
}

// No hinting of metrics or outlines and unrounded glyph positions, so that a text measures the
// same at every scale and a layout made for measuring draws exactly so at any scale.
PangoContext* FontLibrary::Context(ui::WritingDirection direction) {
  State& state = TheState();
  const bool rightToLeft = direction == ui::WritingDirection::RightToLeft;
  PangoContext*& slot = state.contexts[rightToLeft ? 1 : 0];
  if (slot != nullptr) return slot;
  PangoContext* context = pango_font_map_create_context(FontMap());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  // Text arrives shaped into presentation forms; the bidirectional algorithm only reorders it,
  // and alignment means what it says: the base direction is the one the text layout resolved
  // for the paragraphs it lays out here.
  pango_context_set_base_dir(context, rightToLeft ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
  slot = context;
  return context;
}

std::string FontLibrary::FamilyList(std::u16string_view family) {
  std::string list = ns::Utf16ToUtf8(family);
  if (!list.empty()) list += ',';
  list += kFallbackFamilies;
  return list;
}

}  // namespace render

#if defined(__SANITIZE_ADDRESS__)
// LeakSanitizer's list of leaks that are not ours: fontconfig keeps its configuration and
// pattern caches until exit without a last reference, and SDL's D-Bus connection (for the
// screen saver) does the same. Here because every program that draws text or opens the window
// links this file.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}
#endif

#if defined(__SANITIZE_THREAD__)
// ThreadSanitizer's list of races it cannot judge: pango matches fonts on a thread of its own and
// hands the results over through glib's locks, which are not instrumented, so every hand-over
// looks like a race inside these libraries.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libglib-2.0.so\n"
         "race:libfontconfig.so\n"
         "race:libpango-1.0.so\n"
         "race:libpangoft2-1.0.so\n";
}
#endif
