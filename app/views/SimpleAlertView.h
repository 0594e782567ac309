#pragma once
// The one-button message box of the screens: a converted message, an OK button that is its
// cancel button, no title. Drawn, its labels and buttons take the application's font. Callers
// show it themselves.

#include <string_view>

#include "platform/ui/AlertView.h"
#include "platform/ui/Font.h"

namespace uydict {

class SimpleAlertView : public ui::AlertView {
 public:
  explicit SimpleAlertView(std::u16string_view message);

  void Draw(const ui::Rect& rect) override;

 private:
  ui::Font font_;
};

}  // namespace uydict
