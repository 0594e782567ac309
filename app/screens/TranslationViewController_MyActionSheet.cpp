/*
 * Builds the share sheet for one word and restyles its parts when the sheet restyles its subviews.
 * Each button and label title passes through TextUtil::Localize, and in script mode 1 it also
 * takes the 17-point title font held in font_.
 */
#include <typeinfo>

#include "app/Globals.h"
#include "app/Texts.h"
#include "app/screens/TranslationViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Label.h"
#include "script/TextUtil.h"

namespace uydict {

TranslationViewController::MyActionSheet::MyActionSheet(const std::u16string& word)
    : font_(ui::Font::Named(Globals::TitleFontName(), 17)) {
  SetTitle(Texts::Format(Texts::ShareTitleFormat, {TextUtil::Localize(word)}));
  AddButtonWithTitle(TextUtil::Localize(Texts::ShareCopyButton));
  AddButtonWithTitle(TextUtil::Localize(Texts::ShareWebButton));
  // Mail, message and cancel titles go in as they stand; RestyleSubviews later passes every button
  // title through Localize.
  AddButtonWithTitle(std::u16string(Texts::ShareMailButton));
  AddButtonWithTitle(std::u16string(Texts::ShareMessageButton));
  AddButtonWithTitle(std::u16string(Texts::ShareCancelButton));
  // Index 4 is the fifth button added, so the order of the AddButtonWithTitle calls must match the
  // index constants.
  SetCancelButtonIndex(kCancelIndex);
}

void TranslationViewController::MyActionSheet::RestyleSubviews() {
  const bool mode1 = Globals::ScriptMode() == 1;
  for (const auto& subview : Subviews()) {
    // typeid compares exact dynamic types, so subclasses of Button or Label are left as they are.
    if (typeid(*subview) == typeid(ui::Button)) {
      auto& button = static_cast<ui::Button&>(*subview);
      button.SetTitle(TextUtil::Localize(button.TitleLabel()->Text()), ui::ControlStates::Normal);
      if (mode1) button.TitleLabel()->SetFont(font_);
    } else if (typeid(*subview) == typeid(ui::Label)) {
      auto& label = static_cast<ui::Label&>(*subview);
      label.SetText(TextUtil::Localize(label.Text()));
      if (mode1) label.SetFont(font_);
    }
  }
}

}  // namespace uydict
