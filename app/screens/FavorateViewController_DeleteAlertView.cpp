/*
 * Builds the clear-all confirmation sheet. When its subviews are restyled, every button title and
 * label text is passed through TextUtil::Localize, and in script mode 1 they also take the text
 * font at size 17.
 */
#include <typeinfo>

#include "app/Globals.h"
#include "app/Texts.h"
#include "app/screens/FavorateViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Label.h"
#include "script/TextUtil.h"

namespace uydict {

using Sheet = FavorateViewController::DeleteAlertView;

Sheet::DeleteAlertView() : buttonFont_(ui::Font::Named(Globals::TextFontName(), 17)) {
  SetTitle(TextUtil::Localize(Texts::ClearAllQuestion));
  // Converted with the other texts of the sheet when it is shown.
  AddButtonWithTitle(std::u16string(Texts::ClearAllConfirm));
  AddButtonWithTitle(TextUtil::Localize(Texts::CancelButton));
  // The delegate acts only on index 0, so confirm must stay first and cancel second.
  SetDestructiveButtonIndex(0);
  SetCancelButtonIndex(1);
}

void Sheet::RestyleSubviews() {
  const bool scriptFont = Globals::ScriptMode() == 1;
  for (const auto& view : Subviews()) {
    const auto& type = typeid(*view);
    // Exact type match: subclasses of Button or Label are left untouched.
    if (type == typeid(ui::Button)) {
      auto& button = static_cast<ui::Button&>(*view);
      button.SetTitle(TextUtil::Localize(button.TitleLabel()->Text()), ui::ControlStates::Normal);
      if (scriptFont) button.TitleLabel()->SetFont(buttonFont_);
    } else if (type == typeid(ui::Label)) {
      auto& label = static_cast<ui::Label&>(*view);
      label.SetText(TextUtil::Localize(label.Text()));
      if (scriptFont) label.SetFont(buttonFont_);
    }
  }
}

}  // namespace uydict
