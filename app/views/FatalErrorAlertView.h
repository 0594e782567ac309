#pragma once
// The alert that start-up shows instead of the interface when no dictionary can be used: the
// fatal message and one button (index 0), no title. Shown, its texts are shaped by the shared
// converter directly and take the application's font. Its delegate ends the application.

#include "platform/ui/AlertView.h"
#include "platform/ui/Font.h"

namespace uydict {

class FatalErrorAlertView : public ui::AlertView {
 public:
  FatalErrorAlertView();

 protected:
  void RestyleSubviews() override;

 private:
  ui::Font font_;
};

}  // namespace uydict
