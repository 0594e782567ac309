#pragma once
// The toolkit's text measurement, answered by the same pango layout that draws the text
// (TextLayout), so that sizes, carets, selection rectangles and hit indices match the pixels.
// The renderer installs it (Renderer::InstallTextMeasurement).

#include "platform/ui/TextMeasurement.h"

namespace render {

class TextLayout;

class PangoTextMeasurement : public ui::TextMeasurement {
 public:
  std::unique_ptr<ui::MeasuredText> Layout(std::u16string_view text,
                                           const ui::TextStyle& style) const override;
  // Keeps the paragraphs' layouts that the edit left whole.
  std::unique_ptr<ui::MeasuredText> Relayout(std::unique_ptr<ui::MeasuredText> previous,
                                             std::u16string_view text, const ui::TextStyle& style,
                                             Edit edit) const override;

  // The pango layout a text measured here stands on, to draw it as measured; null for a text
  // another measurement made.
  static const TextLayout* LayoutOf(const ui::MeasuredText& measured);

 private:
  class Laid;
};

}  // namespace render
