#pragma once
// The one-button message box of the screens: a converted message, an OK button that is its
// cancel button, no title. Shown, its labels and buttons take the application's font before it is
// sized. Callers show it themselves.

#include <string_view>

#include "platform/ui/AlertView.h"
#include "platform/ui/Font.h"

namespace uydict {

class SimpleAlertView : public ui::AlertView {
 public:
  explicit SimpleAlertView(std::u16string_view message);

 protected:
  void RestyleSubviews() override;

 private:
  ui::Font font_;
};

}  // namespace uydict
