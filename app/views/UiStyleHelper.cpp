/*
 * Applies the app's display style to toolbar items and labels. Every bar item gets a localized
 * title; in shaped-Arabic mode it also gets the label font. Labels get a fixed text colour and a
 * white shadow.
 */
#include "app/views/UiStyleHelper.h"

#include "app/Globals.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toolbar.h"
#include "script/DisplayScript.h"
#include "script/TextUtil.h"

namespace uydict {

void UiStyleHelper::ConvertBarItems(ui::Toolbar& toolbar) {
  for (const auto& item : toolbar.Items()) {
    // An item without a title is given an empty localized one.
    item->SetTitle(TextUtil::Localize(item->Title().value_or(std::u16string())));
    if (Globals::ScriptMode() == DisplayScript::ShapedArabic) {
      // Only the font: a colour given earlier stays.
      ui::TextAttributes attributes =
          item->TitleTextAttributes(ui::ControlStates::Normal).value_or(ui::TextAttributes{});
      attributes.font = Globals::LabelFont();
      item->SetTitleTextAttributes(attributes, ui::ControlStates::Normal);
    }
  }
}

void UiStyleHelper::StyleLabel(ui::Label& label) {
  label.SetTextColor(ui::Color::Rgba(0.298039, 0.337255, 0.423529, 1));
  label.SetShadowColor(ui::Color::White(1, 1));
  // Moves the shadow 1 point down and 0 points sideways.
  label.SetShadowOffset(ui::Size{0, 1});
}

}  // namespace uydict
