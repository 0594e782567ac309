/*
 * Builds the development screen as a screen-sized root with a light background, holding a white,
 * rounded panel with a shadow and, below it, a button. The panel holds three labels made by one
 * helper: Uyghur text shaped by the script converter, right aligned in the application font;
 * English, left aligned; and Chinese, centred, both in the system font. Make fills every shared
 * pointer and returns the struct by value, so callers can reach each view directly.
 */
#include "tests/render/DevelopmentScreen.h"

#include <string>

#include "platform/render/FontLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "script/ScriptConverter.h"

namespace rendertest {

namespace {

// Creates a label at the frame and sets its text, font and alignment, moving the text and font in.
std::shared_ptr<ui::Label> MakeLabel(const ui::Rect& frame, std::u16string text, ui::Font font,
                                     ui::TextAlignment alignment) {
  auto label = ui::View::Create<ui::Label>(frame);
  label->SetText(std::move(text));
  label->SetFont(std::move(font));
  label->SetTextAlignment(alignment);
  return label;
}

}  // namespace

DevelopmentScreen DevelopmentScreen::Make() {
  DevelopmentScreen screen;
  screen.root = ui::View::Create(ui::Screen::Main().Bounds());
  screen.root->SetBackgroundColor(kBackground);

  screen.panel = ui::View::Create(ui::Rect(20, 40, 280, 200));
  screen.panel->SetBackgroundColor(kPanelColor);
  auto& layer = screen.panel->Layer();
  layer.SetCornerRadius(8);
  layer.SetShadowOpacity(0.5F);
  layer.SetShadowRadius(5);
  layer.SetShadowOffset({0, 3});
  // The shadow path is a rectangle over the panel's bounds, which come from the 280 by 200 frame
  // set above.
  layer.SetShadowPath(ui::Path::Rectangle(screen.panel->Bounds()));
  screen.root->AddSubview(screen.panel);

  const uydict::ScriptConverter converter;
  // "Uyghur dictionary": a word that ends in the hamza carrier's final form comes along.
  screen.uyghur = MakeLabel(ui::Rect(10, 10, 260, 40),
                            converter.ShapeArabic(u"\u0626\u06C7\u064A\u063A\u06C7\u0631\u0686\u06D5 "
                                                  u"\u0644\u06C7\u063A\u06D5\u062A"),
                            ui::Font::Named(render::FontLibrary::kAppFamily, 20),
                            ui::TextAlignment::Right);
  screen.english = MakeLabel(ui::Rect(10, 60, 260, 30), u"Dictionary", ui::Font::System(17),
                             ui::TextAlignment::Left);
  screen.chinese = MakeLabel(ui::Rect(10, 100, 260, 30), u"\u7EF4\u543E\u5C14\u8BED\u8BCD\u5178",
                             ui::Font::System(17), ui::TextAlignment::Center);
  // The labels go into the panel, not the root, so their frames are panel coordinates: the Uyghur
  // label's origin lies at 30, 50 in the root.
  for (const auto& label : {screen.uyghur, screen.english, screen.chinese}) {
    screen.panel->AddSubview(label);
  }

  // The button is placed on the root at y 300, below the panel, which ends at 240.
  screen.button = ui::Button::WithType(ui::ButtonType::Custom);
  screen.button->SetFrame(ui::Rect(60, 300, 200, 44));
  screen.button->SetBackgroundColor(kButtonColor);
  screen.button->Layer().SetCornerRadius(6);
  screen.button->SetTitle(u"Search", ui::ControlStates::Normal);
  screen.root->AddSubview(screen.button);
  return screen;
}

}  // namespace rendertest
