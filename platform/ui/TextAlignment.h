#pragma once
// Text alignment, with the phone's values.

namespace ui {

enum class TextAlignment { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };

}  // namespace ui
