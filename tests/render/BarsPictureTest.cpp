// Pictures of the bars, the segmented control and the toolkit's presented screens, written to
// the tests' output folder, and the pattern colour's tiles.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ReferenceLibraryViewController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Toolbar.h"
#include "tests/render/PaintFixture.h"

namespace rendertest {
namespace {

class BarsPictureTest : public PaintFixture {
 protected:
  static std::filesystem::path Folder() {
    const std::filesystem::path folder = UYDICT_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    return folder;
  }
  // Writes the picture and checks that something besides the background was painted.
  void Picture(ui::View& view, const char* name) {
    render::Renderer::WriteViewPng(view, Folder() / name, 2);
    const auto bitmap = render::Bitmap::ReadPng(Folder() / name, 2);
    EXPECT_TRUE(InkBounds(bitmap, view.Bounds(), At(bitmap, 1, 1))) << name;
  }
  static std::shared_ptr<ui::Image> Square(std::uint32_t argb) {
    return ui::Image::FromPixels(44, 44, 2, std::vector<std::uint32_t>(44 * 44, argb));
  }
  static std::shared_ptr<ui::Toolbar> AccessoryBar() {
    auto bar = ui::View::Create<ui::Toolbar>(ui::Rect(0, 0, 320, 44));
    const auto space = ui::BarButtonItem::FlexibleSpace();
    std::vector<std::shared_ptr<ui::BarButtonItem>> items;
    for (const char16_t* title : {u"\u0626\u0627", u"Clear", u"RTL", u"LTR", u"OK"}) {
      if (!items.empty()) items.push_back(space);
      items.push_back(std::make_shared<ui::BarButtonItem>(title, ui::BarButtonItemStyle::Bordered));
    }
    bar->SetItems(items);
    return bar;
  }
};

TEST_F(BarsPictureTest, Toolbars) {
  Picture(*AccessoryBar(), "toolbar.png");
  auto tinted = ui::View::Create<ui::Toolbar>(ui::Rect(0, 0, 320, 44));
  tinted->SetItems({std::make_shared<ui::BarButtonItem>(Square(0xFF2B637Cu), ui::BarButtonItemStyle::Plain),
                    ui::BarButtonItem::FlexibleSpace(),
                    std::make_shared<ui::BarButtonItem>(u"Share", ui::BarButtonItemStyle::Bordered),
                    std::make_shared<ui::BarButtonItem>(u"Done", ui::BarButtonItemStyle::Done)});
  tinted->SetTintColor(ui::Color::Rgba(43.0 / 255, 99.0 / 255, 124.0 / 255));
  Picture(*tinted, "toolbar-tinted.png");
}

TEST_F(BarsPictureTest, NavigationAndTabBars) {
  auto nav = ui::View::Create<ui::NavigationBar>(ui::Rect(0, 0, 320, 44));
  auto item = std::make_shared<ui::NavigationItem>(u"\u062A\u0627\u0631\u0649\u062E");
  item->SetLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(u"Clear", ui::BarButtonItemStyle::Bordered));
  item->SetRightBarButtonItem(std::make_shared<ui::BarButtonItem>(u"Edit", ui::BarButtonItemStyle::Bordered));
  nav->SetItems({item});
  nav->SetTitleTextAttributes({ui::Font::Named(u"Uydict Text", 20), std::nullopt});
  Picture(*nav, "navigation-bar.png");

  auto tabs = ui::View::Create<ui::TabBar>(ui::Rect(0, 0, 320, 49));
  std::vector<std::shared_ptr<ui::TabBarItem>> items;
  for (int i = 0; i < 5; ++i) {
    auto tab = std::make_shared<ui::TabBarItem>(u"tab", Square(0xFF808080u), i);
    tab->SetTitleTextAttributes({ui::Font::Named(u"Uydict Text", 12), std::nullopt}, ui::ControlStates::Normal);
    items.push_back(tab);
  }
  tabs->SetItems(items);
  tabs->SetSelectedItem(items[1]);
  Picture(*tabs, "tab-bar.png");
}

TEST_F(BarsPictureTest, SegmentedControl) {
  auto root = Root(320, 45);
  auto control = ui::View::Create<ui::SegmentedControl>(std::vector<std::u16string>{u"\u06BE\u06D5\u0645\u0645\u06D5", u"\u0628\u0649\u0631"});
  control->SetFrame(ui::Rect(20, 10, 280, 25));
  control->SetSelectedSegment(0);
  root->AddSubview(control);
  Picture(*root, "segmented-control.png");
}

TEST_F(BarsPictureTest, PresentedScreens) {
  auto mail = std::make_shared<ui::MailComposeViewController>();
  mail->SetToRecipients({u"feedback@example.org"});
  mail->SetSubject(u"\u0626\u0649\u0644\u0627\u06CB\u06D5");
  mail->SetMessageBody(u"\u0643\u0649\u062A\u0627\u0628\nbook", false);
  Picture(*mail->View(), "mail-composer.png");

  ui_.App().SetDefinitionProvider([](std::u16string_view) -> std::optional<std::u16string> {
    return u"a written work published in printed or electronic form";
  });
  auto dictionary = std::make_shared<ui::ReferenceLibraryViewController>(u"book");
  Picture(*dictionary->View(), "dictionary-view.png");
}

TEST_F(BarsPictureTest, AnActionSheet) {
  auto sheet = ui::View::Create<ui::ActionSheet>();
  sheet->SetTitle(u"كىتاب");
  for (const char16_t* title : {u"Copy", u"Look up", u"Mail", u"Message", u"Cancel"}) sheet->AddButtonWithTitle(title);
  sheet->SetCancelButtonIndex(4);
  sheet->ShowFromToolbar(*AccessoryBar());
  ui_.Advance(ui::ActionSheet::kSlideDuration);
  Picture(*sheet, "action-sheet.png");
  sheet->DismissWithClickedButtonIndex(4, false);
}

TEST_F(BarsPictureTest, APatternColourTilesItsImage) {
  // 2 x 1 points at scale 2: red on the left point, blue on the right.
  std::vector<std::uint32_t> pixels(4 * 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) pixels[static_cast<std::size_t>(y * 4 + x)] = x < 2 ? 0xFFFF0000u : 0xFF0000FFu;
  }
  auto root = Root(10, 4);
  root->SetBackgroundColor(ui::Color::WithPatternImage(ui::Image::FromPixels(4, 2, 2, pixels)));
  const auto bitmap = Paint(*root);
  EXPECT_TRUE(At(bitmap, 0.5, 0.5).Near(kRed));
  EXPECT_TRUE(At(bitmap, 1.5, 2.5).Near(kBlue));
  EXPECT_TRUE(At(bitmap, 8.5, 3.5).Near(kRed));
}

}  // namespace
}  // namespace rendertest
