/*
 * Builds the fatal alert from localized texts. On restyle, the title of each exact button and the
 * text of each exact label are reshaped through the shared converter, and each gets the alert's
 * 17-point font.
 */
#include "app/views/FatalErrorAlertView.h"

#include <string>
#include <typeinfo>

#include "app/Globals.h"
#include "app/Texts.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Label.h"
#include "script/ScriptConverter.h"
#include "script/TextUtil.h"

namespace uydict {

FatalErrorAlertView::FatalErrorAlertView() : font_(ui::Font::Named(Globals::TextFontName(), 17)) {
  SetMessage(TextUtil::Localize(Texts::FatalMessage));
  AddButtonWithTitle(TextUtil::Localize(Texts::FatalButton));
}

void FatalErrorAlertView::RestyleSubviews() {
  const ScriptConverter& converter = Globals::Converter();
  for (const auto& view : Subviews()) {
    // typeid on the dereferenced view gives its dynamic type, so only exact Button and Label
    // objects match; subclasses keep their text and font.
    const auto& type = typeid(*view);
    if (type == typeid(ui::Button)) {
      auto& button = static_cast<ui::Button&>(*view);
      // Reshapes the title label's current text and sets it back as the normal-state title.
      button.SetTitle(converter.ShapeArabic(button.TitleLabel()->Text()), ui::ControlStates::Normal);
      button.TitleLabel()->SetFont(font_);
    } else if (type == typeid(ui::Label)) {
      auto& label = static_cast<ui::Label&>(*view);
      label.SetText(converter.ShapeArabic(label.Text()));
      label.SetFont(font_);
    }
  }
}

}  // namespace uydict
