#include "app/screens/FavorateViewController.h"

namespace uydict {

// Only the confirm button (index 0) acts; cancelling changes nothing.
void FavorateViewController::DeleteAlertViewDelegate::Clicked(ui::ActionSheet& /*sheet*/,
                                                              int buttonIndex) {
  if (buttonIndex == 0 && onConfirm_) onConfirm_();
}

}  // namespace uydict
