// Pictures of the bars, the segmented control and the toolkit's presented screens, written to
// the tests' output folder and looked at where each thing must be drawn (a title in its colour
// inside its label, the selected segment's and tab's colours, a button's fill), and the pattern
// colour's tiles.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ns/Text.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/TextField.h"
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
  static inline const Rgba kTint = Rgba::Of(ui::Color::Rgba(0, 122.0 / 255, 1));

  static std::filesystem::path Folder() {
    const std::filesystem::path folder = UYDICT_TEST_OUTPUT;
    std::filesystem::create_directories(folder);
    return folder;
  }
  // Paints the view as its own picture, kept in the output folder to look at.
  render::Bitmap Picture(ui::View& view, const char* name) {
    auto bitmap = Paint(view);
    bitmap.WritePng(Folder() / name);
    return bitmap;
  }
  // The view's place in the picture of `root`.
  static ui::Rect In(const ui::View& root, const ui::View& view) {
    return view.ConvertRectToView(view.Bounds(), &root);
  }
  // A text in the colour inside the view.
  static bool Shows(const render::Bitmap& picture, const ui::View& root, const ui::View& view,
                    const Rgba& colour) {
    return rendertest::TextShows(picture, In(root, view), colour);
  }
  // A label's text in its colour inside its frame.
  static bool TextShows(const render::Bitmap& picture, const ui::View& root, const ui::Label& label) {
    return !label.Text().empty() && Shows(picture, root, label, Rgba::Of(label.TextColor()));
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

// Each bordered button's title and border in the tint; a plain image item's image; the done
// button filled with the bar's tint under a white title.
TEST_F(BarsPictureTest, Toolbars) {
  const auto accessory = AccessoryBar();
  const auto plain = Picture(*accessory, "toolbar.png");
  for (const auto& item : accessory->Items()) {
    if (item->IsFlexibleSpace()) continue;
    const auto button = accessory->ButtonForItem(*item);
    SCOPED_TRACE(ns::Utf16ToUtf8(item->Title().value_or(u"")));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(TextShows(plain, *accessory, *button->TitleLabel()));
    EXPECT_TRUE(At(plain, In(*accessory, *button).X() + 0.5, In(*accessory, *button).MidY()).Near(kTint, 0.1))
        << "no border in the tint";
  }

  const Rgba slate = Rgba::Of(ui::Color::Rgba(43.0 / 255, 99.0 / 255, 124.0 / 255));
  auto tinted = ui::View::Create<ui::Toolbar>(ui::Rect(0, 0, 320, 44));
  const auto image = std::make_shared<ui::BarButtonItem>(Square(0xFF2B637Cu), ui::BarButtonItemStyle::Plain);
  const auto share = std::make_shared<ui::BarButtonItem>(u"Share", ui::BarButtonItemStyle::Bordered);
  const auto done = std::make_shared<ui::BarButtonItem>(u"Done", ui::BarButtonItemStyle::Done);
  tinted->SetItems({image, ui::BarButtonItem::FlexibleSpace(), share, done});
  tinted->SetTintColor(ui::Color::Rgba(43.0 / 255, 99.0 / 255, 124.0 / 255));
  const auto picture = Picture(*tinted, "toolbar-tinted.png");
  EXPECT_GT(CountNear(picture, In(*tinted, *tinted->ButtonForItem(*image)), slate), 400) << "no image";
  EXPECT_TRUE(Shows(picture, *tinted, *tinted->ButtonForItem(*share)->TitleLabel(), slate)) << "share";
  const auto doneButton = tinted->ButtonForItem(*done);
  const ui::Rect doneFrame = In(*tinted, *doneButton);
  EXPECT_TRUE(At(picture, doneFrame.X() + 4, doneFrame.MidY()).Near(slate)) << "done is not filled";
  EXPECT_TRUE(Shows(picture, *tinted, *doneButton->TitleLabel(), kWhite)) << "done's title";
}

// The title in the middle and both buttons' titles; in the tab bar the selected tab's title in
// the tint and the others' not, and the selected tab's grey image drawn in the tint at full
// opacity, unlike the others', which are all alike.
TEST_F(BarsPictureTest, NavigationAndTabBars) {
  auto nav = ui::View::Create<ui::NavigationBar>(ui::Rect(0, 0, 320, 44));
  auto item = std::make_shared<ui::NavigationItem>(u"\u062A\u0627\u0631\u0649\u062E");
  item->SetLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(u"Clear", ui::BarButtonItemStyle::Bordered));
  item->SetRightBarButtonItem(std::make_shared<ui::BarButtonItem>(u"Edit", ui::BarButtonItemStyle::Bordered));
  nav->SetItems({item});
  nav->SetTitleTextAttributes({ui::Font::Named(u"Uydict Text", 20), std::nullopt});
  const auto bar = Picture(*nav, "navigation-bar.png");
  EXPECT_TRUE(TextShows(bar, *nav, *nav->TitleLabel()));
  const auto title = InkBounds(bar, In(*nav, *nav->TitleLabel()), Rgba::Of(*nav->BackgroundColor()));
  ASSERT_TRUE(title);
  EXPECT_NEAR(title->MidX(), 160, 2) << "the title is not centred";
  for (const auto& button : {nav->LeftButton(), nav->RightButton()}) {
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(TextShows(bar, *nav, *button->TitleLabel())) << ns::Utf16ToUtf8(button->TitleLabel()->Text());
  }
  EXPECT_LT(In(*nav, *nav->LeftButton()).MaxX(), title->MinX());
  EXPECT_GT(In(*nav, *nav->RightButton()).MinX(), title->MaxX());

  auto tabs = ui::View::Create<ui::TabBar>(ui::Rect(0, 0, 320, 49));
  std::vector<std::shared_ptr<ui::TabBarItem>> items;
  for (int i = 0; i < 5; ++i) {
    auto tab = std::make_shared<ui::TabBarItem>(u"tab", Square(0xFF808080u), i);
    tab->SetTitleTextAttributes({ui::Font::Named(u"Uydict Text", 12), std::nullopt}, ui::ControlStates::Normal);
    items.push_back(tab);
  }
  tabs->SetItems(items);
  constexpr std::size_t kSelected = 1;
  tabs->SetSelectedItem(items[kSelected]);
  const auto tabPicture = Picture(*tabs, "tab-bar.png");
  const auto imageCentre = [&](std::size_t i) {
    const ui::Rect frame = In(*tabs, *tabs->ItemImageView(i));
    return At(tabPicture, frame.MidX(), frame.MidY());
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Shows(tabPicture, *tabs, *tabs->ItemTitleLabel(i), Rgba::Of(tabs->TintColor())), i == kSelected)
        << "the title in the tint";
    EXPECT_TRUE(TextShows(tabPicture, *tabs, *tabs->ItemTitleLabel(i)));
    const bool likeTheFirstUnselected = imageCentre(i).Near(imageCentre(0), 0.01);
    EXPECT_EQ(likeTheFirstUnselected, i != kSelected) << imageCentre(i);
  }
  EXPECT_TRUE(imageCentre(kSelected).Near(Rgba::Of(tabs->TintColor()), 0.01))
      << "the selected image is not drawn in the tint at full opacity: " << imageCentre(kSelected);
}

// The selected segment filled with the tint under a white title, the other white under a title
// in the tint.
TEST_F(BarsPictureTest, SegmentedControl) {
  auto root = Root(320, 45);
  auto control = ui::View::Create<ui::SegmentedControl>(std::vector<std::u16string>{u"\u06BE\u06D5\u0645\u0645\u06D5", u"\u0628\u0649\u0631"});
  control->SetFrame(ui::Rect(20, 10, 280, 25));
  control->SetSelectedSegment(0);
  root->AddSubview(control);
  const auto picture = Picture(*root, "segmented-control.png");
  const Rgba tint = Rgba::Of(control->TintColor());
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const bool selected = i == 0;
    const ui::Rect segment = In(*root, *control->SegmentView(i));
    EXPECT_TRUE(At(picture, segment.X() + 6, segment.MidY()).Near(selected ? tint : kWhite))
        << At(picture, segment.X() + 6, segment.MidY());
    EXPECT_TRUE(Shows(picture, *root, *control->SegmentLabel(i), selected ? kWhite : tint)) << "no title";
  }
}

// The composer's bar and its three fields, the dictionary view's bar, term and definition: each
// text in its colour where its label is.
TEST_F(BarsPictureTest, PresentedScreens) {
  auto mail = std::make_shared<ui::MailComposeViewController>();
  mail->SetToRecipients({u"feedback@example.org"});
  mail->SetSubject(u"\u0626\u0649\u0644\u0627\u06CB\u06D5");
  mail->SetMessageBody(u"\u0643\u0649\u062A\u0627\u0628\nbook", false);
  const auto& composer = *mail->View();
  const auto mailPicture = Picture(*mail->View(), "mail-composer.png");
  for (const auto& label : {mail->Bar()->TitleLabel(), mail->ToLabel(), mail->SubjectLabel(), mail->BodyLabel()}) {
    EXPECT_TRUE(TextShows(mailPicture, composer, *label)) << ns::Utf16ToUtf8(label->Text());
  }
  EXPECT_TRUE(Shows(mailPicture, composer, *mail->SubjectField(), Rgba::Of(mail->SubjectField()->TextColor())))
      << "the subject's field";

  ui_.App().SetDefinitionProvider([](std::u16string_view) -> std::optional<std::u16string> {
    return u"a written work published in printed or electronic form";
  });
  auto dictionary = std::make_shared<ui::ReferenceLibraryViewController>(u"book");
  const auto& page = *dictionary->View();
  const auto dictionaryPicture = Picture(*dictionary->View(), "dictionary-view.png");
  for (const auto& label : {dictionary->TermLabel(), dictionary->DefinitionLabel()}) {
    EXPECT_TRUE(TextShows(dictionaryPicture, page, *label)) << ns::Utf16ToUtf8(label->Text());
  }
  EXPECT_TRUE(TextShows(dictionaryPicture, page, *dictionary->Bar()->RightButton()->TitleLabel()));
}

// The title in its grey, every button's title in the tint on its white face, none red (no button
// is destructive), the cancel button last and apart.
TEST_F(BarsPictureTest, AnActionSheet) {
  auto sheet = ui::View::Create<ui::ActionSheet>();
  sheet->SetTitle(u"كىتاب");
  for (const char16_t* title : {u"Copy", u"Look up", u"Mail", u"Message", u"Cancel"}) sheet->AddButtonWithTitle(title);
  sheet->SetCancelButtonIndex(4);
  sheet->ShowFromToolbar(*AccessoryBar());
  ui_.Advance(ui::ActionSheet::kSlideDuration);
  const auto picture = Picture(*sheet, "action-sheet.png");
  EXPECT_TRUE(TextShows(picture, *sheet, *sheet->TitleLabel()));
  const Rgba red = Rgba::Of(ui::Color::Rgba(1, 59.0 / 255, 48.0 / 255));
  for (int i = 0; i < sheet->NumberOfButtons(); ++i) {
    SCOPED_TRACE(i);
    const auto& button = *sheet->ButtonAtIndex(i);
    EXPECT_TRUE(Shows(picture, *sheet, *button.TitleLabel(), kTint)) << "no title in the tint";
    EXPECT_EQ(CountNear(picture, In(*sheet, button), red), 0);
    const ui::Rect face = In(*sheet, button);
    EXPECT_TRUE(At(picture, face.X() + 8, face.MidY()).Near(kWhite));
  }
  // Just above the cancel button lies the sheet's own background, not another button.
  const ui::Rect cancel = In(*sheet, *sheet->ButtonAtIndex(4));
  EXPECT_TRUE(At(picture, cancel.MidX(), cancel.MinY() - 4).Near(Rgba::Of(*sheet->BackgroundColor())))
      << "the cancel button is not apart";
  EXPECT_GT(cancel.MinY(), In(*sheet, *sheet->ButtonAtIndex(3)).MaxY()) << "the cancel button is not last";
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
