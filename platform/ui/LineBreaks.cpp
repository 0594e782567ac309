/*
 * Copies a text onto one line, keeping every other character and turning each line break into one
 * space.
 */
#include "platform/ui/LineBreaks.h"

namespace ui {

std::u16string LineBreaks::OnOneLine(std::u16string_view text) {
  std::u16string flat;
  flat.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kAll.find(text[i]) == std::u16string_view::npos) {
      flat.push_back(text[i]);
      continue;
    }
    // "\r\n" counts as one break, so "a\r\nb" becomes "a b" and not "a  b".
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    flat.push_back(u' ');
  }
  return flat;
}

}  // namespace ui
