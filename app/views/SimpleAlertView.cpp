/*
 * Builds a message alert with a localized message and one localized OK button. On restyle, exact
 * labels and buttons get the alert's 17-point font, and their text is left as it is.
 */
#include "app/views/SimpleAlertView.h"

#include <string>
#include <typeinfo>

#include "app/Globals.h"
#include "app/Texts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "script/TextUtil.h"

namespace uydict {

SimpleAlertView::SimpleAlertView(std::u16string_view message)
    : font_(ui::Font::Named(Globals::TextFontName(), 17)) {
  SetMessage(TextUtil::Localize(message));
  // The index returned for the OK button becomes the cancel index, so that single button is the
  // cancel button.
  SetCancelButtonIndex(AddButtonWithTitle(TextUtil::Localize(Texts::OkButton)));
}

void SimpleAlertView::RestyleSubviews() {
  // Exact types only: a subclass of a label or button keeps its own font.
  for (const auto& view : Subviews()) {
    const auto& type = typeid(*view);
    if (type == typeid(ui::Button)) {
      static_cast<ui::Button&>(*view).TitleLabel()->SetFont(font_);
    } else if (type == typeid(ui::Label)) {
      static_cast<ui::Label&>(*view).SetFont(font_);
    }
  }
}

}  // namespace uydict
