#pragma once
// The text attributes a bar item or control title may be given: font and colour; what is not
// set keeps the toolkit's default.

#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace ui {

struct TextAttributes {
  std::optional<ui::Font> font;
  std::optional<Color> textColor;

  friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

}  // namespace ui
