// Toolbars, navigation bars, the tab bar's item views, segmented controls and switches, driven
// through the screen by taps.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::BarButtonItem;
using ui::BarButtonItemStyle;
using ui::Rect;

class BarsTest : public ::testing::Test {
 protected:
  // Shows the window and pumps the harness once, so every test starts from a window that is
  // already key and visible before it adds any views.
  void SetUp() override {
    ui.Window()->MakeKeyAndVisible();
    ui.Pump();
  }
  // Adds the view to the window and lays the window out at once, so frames read right after Put
  // already reflect layout. It returns the same pointer, so a test can create and place a view in
  // one expression.
  template <typename T>
  std::shared_ptr<T> Put(std::shared_ptr<T> view) {
    ui.Window()->AddSubview(view);
    ui.Window()->LayoutIfNeeded();
    return view;
  }
  // Taps in window coordinates because a view inside a bar has a frame relative to its superview.
  // For example, a button at x 10 to 60 in a bar placed at y 100 is tapped at x 35 and at y 100
  // plus its own mid y.
  void TapCentre(const ui::View& view) {
    const Rect frame = uitest::UiHarness::FrameInWindow(view);
    ui.Tap({frame.MidX(), frame.MidY()});
  }

  // Owns the window and drives the run loop and the synthetic taps for each test.
  uitest::UiHarness ui;
};

// The accessory bar's shape: five bordered buttons with four flexible spaces between them; one
// space item serves all four places.
std::vector<std::shared_ptr<BarButtonItem>> NineItems(std::vector<std::shared_ptr<BarButtonItem>>& buttons,
                                                      const std::vector<std::u16string>& titles) {
  // One flexible space object is pushed into the list four times, so the toolbar must accept the
  // same item in several places.
  const auto space = BarButtonItem::FlexibleSpace();
  std::vector<std::shared_ptr<BarButtonItem>> items;
  for (const auto& title : titles) {
    auto button = std::make_shared<BarButtonItem>(title, BarButtonItemStyle::Bordered);
    button->SetTitleTextAttributes({ui::Font::System(18), std::nullopt}, ui::ControlStates::Normal);
    // A space goes only between buttons. Five titles therefore give 5 + 4 = 9 items, and the list
    // starts and ends with a button.
    if (!items.empty()) items.push_back(space);
    items.push_back(button);
    // buttons is only appended to, never cleared, and receives just the buttons in order, so the
    // caller can look up each one's view.
    buttons.push_back(button);
  }
  return items;
}

TEST_F(BarsTest, NineItemsLieInOrderWithinTheBarAndSpacesShareTheRest) {
  struct Case {
    const char* name;
    std::vector<std::u16string> titles;
  };
  // The first case's titles are short; the second's are long enough that five of them at full
  // width may not fit in 320 points.
  const Case cases[] = {
      {"short titles leave room for the spaces", {u"\u0623", u"\u0628\u062A", u"RTL", u"LTR", u"OK"}},
      {"long titles are narrowed to fit", {u"Keyboard", u"Clear all", u"Right-to-left", u"Left-to-right", u"Done"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::shared_ptr<BarButtonItem>> buttons;
    // Each case gets a new bar, removed at the end of the loop, so the cases share no layout.
    auto bar = Put(ui::View::Create<ui::Toolbar>(Rect(0, 0, 320, 44)));
    bar->SetItems(NineItems(buttons, c.titles));
    bar->LayoutIfNeeded();
    ASSERT_EQ(bar->Items().size(), 9u);
    // Because previousEnd starts at 0, the first button only has to start inside the bar.
    double previousEnd = 0;
    std::vector<double> gaps;
    for (const auto& item : buttons) {
      const auto button = bar->ButtonForItem(*item);
      ASSERT_TRUE(button);
      const Rect f = button->Frame();
      // Buttons must lie left to right in item order, without overlapping.
      EXPECT_GE(f.MinX(), previousEnd);
      EXPECT_LE(f.MaxX(), 320);
      // 22 is half of the 44-point bar height, so each button is centred vertically.
      EXPECT_EQ(f.MidY(), 22);
      EXPECT_EQ(button->TitleLabel()->Font(), ui::Font::System(18));
      // Gaps are recorded from the second button on, so five buttons give four gaps.
      if (previousEnd > 0) gaps.push_back(f.MinX() - previousEnd);
      previousEnd = f.MaxX();
    }
    // All four gaps must be equal, so the spaces share the leftover width evenly. For example, 80
    // points left over gives a 20-point gap each.
    for (const double gap : gaps) EXPECT_NEAR(gap, gaps.front(), 1e-9);
    bar->RemoveFromSuperview();
  }
}

TEST_F(BarsTest, ATapClicksAnEnabledItemOnlyAndTheButtonFollowsItsItem) {
  auto item = std::make_shared<BarButtonItem>(u"Send", BarButtonItemStyle::Bordered);
  int clicks = 0;
  // The token is kept so the handler can be removed later in the test.
  const auto token = item->Clicked().Add([&](BarButtonItem&) { ++clicks; });
  auto bar = Put(ui::View::Create<ui::Toolbar>(Rect(0, 100, 320, 44)));
  // The flexible space in front pushes the item to the bar's trailing end.
  bar->SetItems({BarButtonItem::FlexibleSpace(), item});
  ui.Window()->LayoutIfNeeded();
  // The button is fetched once and reused, so every later check shows that this same view follows
  // changes made to the item.
  const auto button = bar->ButtonForItem(*item);
  TapCentre(*button);
  EXPECT_EQ(clicks, 1);

  // Disabling the item must disable its button, and a tap on the disabled button adds no click.
  item->SetEnabled(false);
  EXPECT_FALSE(button->Enabled());
  TapCentre(*button);
  EXPECT_EQ(clicks, 1);

  // The item is enabled again, so the last tap can fail to count only because the handler was
  // removed.
  item->SetEnabled(true);
  item->SetTitle(u"Again");
  EXPECT_EQ(button->TitleLabel()->Text(), u"Again");
  item->Clicked().Remove(token);
  TapCentre(*button);
  EXPECT_EQ(clicks, 1);
}

TEST_F(BarsTest, TheTintColoursTitlesAndBordersUnlessAttributesGiveAColour) {
  const ui::Color tint = ui::Color::Rgba(43.0 / 255, 99.0 / 255, 124.0 / 255);
  const ui::Color own = ui::Color::Rgba(1, 0, 0);
  auto plain = std::make_shared<BarButtonItem>(u"Back", BarButtonItemStyle::Bordered);
  auto coloured = std::make_shared<BarButtonItem>(u"Own", BarButtonItemStyle::Plain);
  // The font is left unset and only a colour is given, so only the colour overrides the bar's
  // styling.
  coloured->SetTitleTextAttributes({std::nullopt, own}, ui::ControlStates::Normal);
  auto bar = Put(ui::View::Create<ui::Toolbar>(Rect(0, 0, 320, 44)));
  bar->SetItems({plain, coloured});
  // The tint is set after SetItems, so buttons that already exist must pick it up.
  bar->SetTintColor(tint);
  EXPECT_EQ(bar->ButtonForItem(*plain)->TitleColorForState(ui::ControlStates::Normal), tint);
  EXPECT_EQ(bar->ButtonForItem(*plain)->Layer().BorderColor(), tint);
  // A colour given in the title attributes wins over the bar's tint.
  EXPECT_EQ(bar->ButtonForItem(*coloured)->TitleColorForState(ui::ControlStates::Normal), own);
}

TEST_F(BarsTest, ImageItemsAreCentredInTheirButtons) {
  // 1600 is 40 × 40, one value per pixel.
  auto image = ui::Image::FromPixels(40, 40, 2, std::vector<std::uint32_t>(1600, 0xFF000000u));
  auto item = std::make_shared<BarButtonItem>(image, BarButtonItemStyle::Plain);
  // With the title cleared, the button shows only the image.
  item->SetTitle(std::nullopt);
  auto bar = Put(ui::View::Create<ui::Toolbar>(Rect(0, 0, 320, 44)));
  // Equal flexible spaces on both sides centre the item, which puts its mid x at 160 in the
  // 320-point bar.
  bar->SetItems({BarButtonItem::FlexibleSpace(), item, BarButtonItem::FlexibleSpace()});
  bar->LayoutIfNeeded();
  const auto button = bar->ButtonForItem(*item);
  EXPECT_EQ(button->CurrentImage(), image);
  EXPECT_EQ(button->Frame().MidX(), 160);
  EXPECT_EQ(button->Frame().MidY(), 22);
  // The button keeps the item's natural width rather than being stretched by the spaces.
  EXPECT_EQ(button->Frame().Width(), item->NaturalWidth());
}

TEST_F(BarsTest, ANavigationBarShowsItsTopItemInTheTitleAttributes) {
  auto bar = Put(ui::View::Create<ui::NavigationBar>(Rect(0, 20, 320, 44)));
  auto first = std::make_shared<ui::NavigationItem>(u"\u062A\u0627\u0631\u0649\u062E");
  auto edit = std::make_shared<BarButtonItem>(u"Edit", BarButtonItemStyle::Bordered);
  first->SetRightBarButtonItem(edit);
  // A single item is both the first item and the top item.
  bar->SetItems({first});
  // Title attributes are set after the items, so the existing title label must take the new font.
  bar->SetTitleTextAttributes({ui::Font::Named(u"Uydict Title", 20), std::nullopt});
  ui.Window()->LayoutIfNeeded();
  EXPECT_EQ(bar->Items().front(), first);
  EXPECT_EQ(bar->TopItem(), first);
  EXPECT_EQ(bar->TitleLabel()->Text(), first->Title());
  EXPECT_EQ(bar->TitleLabel()->Font(), ui::Font::Named(u"Uydict Title", 20));
  // The title is centred on the bar's midpoint, 320 / 2 = 160.
  EXPECT_EQ(bar->TitleLabel()->Frame().MidX(), 160);
  ASSERT_TRUE(bar->RightButton());
  EXPECT_LE(bar->RightButton()->Frame().MaxX(), 320);

  // Renaming the item updates the label without setting the items again.
  first->SetTitle(u"Favourites");
  EXPECT_EQ(bar->TitleLabel()->Text(), u"Favourites");
  int clicks = 0;
  edit->Clicked().Add([&](BarButtonItem&) { ++clicks; });
  TapCentre(*bar->RightButton());
  EXPECT_EQ(clicks, 1);
}

TEST_F(BarsTest, TabItemsDrawImageOverTitleInTheirFontAndATapSelects) {
  auto bar = Put(ui::View::Create<ui::TabBar>(Rect(0, 519, 320, 49)));
  std::vector<std::shared_ptr<ui::TabBarItem>> items;
  const ui::Font small = ui::Font::Named(u"Uydict Text", 12);
  for (int i = 0; i < 5; ++i) {
    // 2500 is 50 × 50, one value per pixel.
    auto image = ui::Image::FromPixels(50, 50, 2, std::vector<std::uint32_t>(2500, 0xFF000000u));
    // Titles run from "tab 0" to "tab 4" by adding i to '0'; i is also passed as the item's third
    // argument.
    auto item = std::make_shared<ui::TabBarItem>(u"tab " + std::u16string(1, static_cast<char16_t>(u'0' + i)),
                                                 image, i);
    item->SetTitleTextAttributes({small, std::nullopt}, ui::ControlStates::Normal);
    items.push_back(item);
  }
  bar->SetItems(items);
  bar->SetSelectedItem(items[0]);
  // 99 lies outside 0 to 4, so an unchanged value shows that the callback never ran.
  std::size_t tapped = 99;
  // The bar only reports the tapped index; this handler does the selecting, so the selection
  // checks below depend on it.
  bar->SetOnSelect([&](std::size_t index) {
    tapped = index;
    bar->SetSelectedItem(items[index]);
  });
  ui.Window()->LayoutIfNeeded();
  for (std::size_t i = 0; i < 5; ++i) {
    const auto label = bar->ItemTitleLabel(i);
    const auto image = bar->ItemImageView(i);
    EXPECT_EQ(label->Font(), small);
    EXPECT_EQ(label->Text(), items[i]->Title());
    EXPECT_EQ(image->Image(), items[i]->Image());
    // The image must end strictly above where the title begins.
    EXPECT_LT(image->Frame().MaxY(), label->Frame().MinY());
    EXPECT_EQ(bar->ItemView(i)->Frame(), bar->ItemFrame(i));
  }
  EXPECT_EQ(bar->ItemTitleLabel(0)->TextColor(), bar->TintColor());

  // The tap reaches item 3, the callback gets index 3, and items[3] becomes selected.
  TapCentre(*bar->ItemView(3));
  EXPECT_EQ(tapped, 3u);
  EXPECT_EQ(bar->ItemTitleLabel(3)->TextColor(), bar->TintColor());
  // The item selected before loses the tint colour.
  EXPECT_NE(bar->ItemTitleLabel(0)->TextColor(), bar->TintColor());
  // Only the selected item's image is tinted, with its title's colour.
  EXPECT_EQ(bar->ItemImageView(3)->TintColor(), std::optional(bar->ItemTitleLabel(3)->TextColor()));
  EXPECT_EQ(bar->ItemImageView(0)->TintColor(), std::nullopt);
  // The items' views follow the items.
  items[1]->SetTitle(u"renamed");
  EXPECT_EQ(bar->ItemTitleLabel(1)->Text(), u"renamed");
}

TEST_F(BarsTest, ASegmentTapSelectsAndFiresOnceAndCodeFiresNothing) {
  // The control is built from titles alone, and its frame is set after it is placed.
  auto control = Put(ui::View::Create<ui::SegmentedControl>(std::vector<std::u16string>{u"all", u"one"}));
  control->SetFrame(Rect(20, 100, 280, 44));
  int changes = 0;
  // The target is added before the selection is set in code, so the next check shows that code
  // fires nothing.
  control->AddTarget(this, ui::ControlEvent::ValueChanged, [&](ui::Control&) { ++changes; });
  control->SetSelectedSegment(0);
  EXPECT_EQ(changes, 0);

  // The settings screen's restyle: centred, converted text, its own font.
  const ui::Font small = ui::Font::Named(u"Uydict Text", 12);
  // Walks the control's view tree directly; every subview of each segment must be a label, or the
  // ASSERT stops the test.
  for (const auto& segment : control->Subviews()) {
    for (const auto& sub : segment->Subviews()) {
      auto* label = dynamic_cast<ui::Label*>(sub.get());
      ASSERT_NE(label, nullptr);
      label->SetTextAlignment(ui::TextAlignment::Center);
      // Wraps the existing text, so "all" becomes "[all]".
      label->SetText(u"[" + label->Text() + u"]");
      label->SetFont(small);
    }
  }
  // Checks that the restyle survives later taps and relayouts, and that each label fills its
  // segment's bounds.
  const auto restyled = [&] {
    for (int i = 0; i < 2; ++i) {
      const auto label = control->SegmentLabel(i);
      EXPECT_EQ(label->Text(), i == 0 ? u"[all]" : u"[one]");
      EXPECT_EQ(label->Font(), small);
      EXPECT_EQ(label->TextAlignment(), ui::TextAlignment::Center);
      EXPECT_EQ(label->Frame(), control->SegmentView(i)->Bounds());
    }
  };

  TapCentre(*control->SegmentView(1));
  EXPECT_EQ(control->SelectedSegment(), 1);
  EXPECT_EQ(changes, 1);
  restyled();
  TapCentre(*control->SegmentView(1));  // the selected one again
  // A tap on the segment that is already selected fires nothing, so the count stays at 1.
  EXPECT_EQ(changes, 1);

  const Rect frame = control->Frame();
  // Only the height changes, to 25; the origin and width are kept.
  control->SetFrame(Rect(frame.X(), frame.Y(), frame.Width(), 25));
  ui.Window()->LayoutIfNeeded();
  EXPECT_EQ(control->SegmentView(0)->Frame().Height(), 25);
  // A relayout must not reset the labels' text, font or alignment.
  restyled();
  // A relayout must not add segment views: there are still two.
  EXPECT_EQ(control->Subviews().size(), 2u);
}

TEST_F(BarsTest, ASwitchTurnsOverOnATapOnly) {
  // The frame is given with zero size; TapCentre uses whatever frame the switch has once it is
  // placed.
  auto toggle = Put(ui::View::Create<ui::Switch>(Rect(100, 100, 0, 0)));
  int changes = 0;
  toggle->AddTarget(this, ui::ControlEvent::ValueChanged, [&](ui::Control&) { ++changes; });
  // Turning the switch on in code fires no ValueChanged.
  toggle->SetOn(true);
  EXPECT_EQ(changes, 0);
  // The tap turns the switch from on to off and fires exactly once.
  TapCentre(*toggle);
  EXPECT_FALSE(toggle->On());
  EXPECT_EQ(changes, 1);
}

}  // namespace
