// The settings screen from its interface file: the segment shows the stored setting and writes a
// change at once, the table's version row and rating row, the segment's height and its titles.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/Texts.h"
#include "app/screens/SettingViewController.h"
#include "platform/ns/Folders.h"
#include "platform/ns/Text.h"
#include "platform/ns/UserDefaults.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "rating/RatingPrompt.h"
#include "script/TextUtil.h"
#include "tests/app/AppFixture.h"
#include "tests/app/TestOutput.h"

namespace {

using uydict::Globals;
using uydict::SettingViewController;
using uydict::TextUtil;
using uydict::testing::OutputFolder;

class SettingScreenTest : public uydict::testing::AppFixture {
 protected:
  // Fonts are registered once for the whole suite, before any fixture is made, so every screen the
  // tests open can use the application font.
  static void SetUpTestSuite() { render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH); }

  // Rating work is made to run at once on the calling thread, so the rating row's stored mark can
  // be read in the same test without waiting on another thread. The starter that
  // InstallThreadStarter returns is kept in previousStarter_ and reinstalled by the destructor.
  SettingScreenTest()
      : previousStarter_(uydict::RatingPrompt::InstallThreadStarter(
            [](std::function<void()> work) { work(); })) {
    // The screen's views come from its interface file through this loader, so it must be installed
    // before Open constructs a controller.
    ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>());
    MakeFonts();
    // The tests compare label and bar fonts for equality with these getters, so both are set
    // before any screen is opened.
    Globals::SetSmallFont(ui::Font::Named(Globals::TitleFontName(), 12));
    Globals::SetTitleFont(ui::Font::Named(Globals::TitleFontName(), 20));
    // Each value the screen reports is appended in order: a false tap followed by a true tap would
    // give {false, true}, and merely showing the screen should append nothing.
    Globals::SetSearchAllChangedAction([this](bool value) { reported_.push_back(value); });
  }
  ~SettingScreenTest() override { uydict::RatingPrompt::InstallThreadStarter(previousStarter_); }

  // The global is set before the controller is constructed so the segment starts from it, and
  // Display lays the screen out so frames are valid for taps.
  void Open(bool searchAll) {
    Globals::SetSearchAllDictionaries(searchAll);
    screen_ = std::make_shared<SettingViewController>();
    ui.Show(screen_);
    ui.Display();
  }
  // The tap lands on the centre of the view's frame in window coordinates.
  void TapView(const ui::View& view) {
    const auto frame = uitest::UiHarness::FrameInWindow(view);
    ui.Tap(ui::Point{frame.MidX(), frame.MidY()});
  }
  // Rows are in section 0; the tests assert the cell is non-null before using it.
  std::shared_ptr<ui::TableViewCell> Row(int row) const {
    return screen_->uTableView()->CellForRow(ui::IndexPath::FromRowSection(row, 0));
  }
  static bool StoredSearchAll() {
    // A new store reads the file: what reached the disk, not what one store holds in memory.
    ns::UserDefaults fresh(ns::Folders::Current()->UserDefaultsFile());
    return fresh.BoolForKey(uydict::Texts::SearchAllKey);
  }

  uitest::UiHarness ui{UYDICT_BUILT_BUNDLE_DIR};
  uydict::RatingPrompt::ThreadStarter previousStarter_;
  std::shared_ptr<SettingViewController> screen_;
  std::vector<bool> reported_;
};

// With searchAll false the second segment (index 1) is selected. Each tap must update both the
// global and the file at once, with one report per change.
TEST_F(SettingScreenTest, TheSegmentShowsTheSettingAndWritesEachChoiceAtOnce) {
  Open(false);
  const auto& segment = *screen_->uSegment1();
  EXPECT_EQ(segment.SelectedSegment(), 1);
  EXPECT_EQ(segment.Frame().size.height, SettingViewController::kSegmentHeight);
  // The segment's height comes from the controller's constant, while its width of 280 comes from
  // the file.
  EXPECT_EQ(segment.Frame().size.width, 280);  // the file's width and place stay

  TapView(*segment.SegmentView(0));
  EXPECT_TRUE(Globals::SearchAllDictionaries());
  EXPECT_TRUE(StoredSearchAll());
  TapView(*segment.SegmentView(1));
  EXPECT_FALSE(Globals::SearchAllDictionaries());
  EXPECT_FALSE(StoredSearchAll());
  EXPECT_EQ(reported_, (std::vector<bool>{true, false}));

  // Both images are written at scale 2; the second one follows a reselection of segment 0 and a
  // Display, so it shows the all-dictionaries choice.
  render::Renderer::WriteScreenPng(OutputFolder() / "SettingScreen-current.png", 2);
  TapView(*segment.SegmentView(0));
  ui.Display();
  render::Renderer::WriteScreenPng(OutputFolder() / "SettingScreen-all.png", 2);
}

TEST_F(SettingScreenTest, OpensOnTheFirstSegmentWhenEveryDictionaryIsSearched) {
  Open(true);
  EXPECT_EQ(screen_->uSegment1()->SelectedSegment(), 0);
  EXPECT_TRUE(reported_.empty());  // showing the setting changes nothing
}

// The screen is hidden and shown again three times. After that, each title must still hold exactly
// one U+200F mark, so appearing again adds no mark. A tap on segment 1 then checks that changing
// the selection keeps the same titles.
TEST_F(SettingScreenTest, SegmentTitlesCarryOneDisplayMarkHoweverOftenTheScreenAppears) {
  Open(true);
  auto& segment = *screen_->uSegment1();
  for (int i = 0; i < 3; ++i) {
    screen_->BeginAppearanceTransition(false, false);
    screen_->EndAppearanceTransition();
    screen_->BeginAppearanceTransition(true, false);
    screen_->EndAppearanceTransition();
  }
  TapView(*segment.SegmentView(1));
  // Segment 0 searches every dictionary, segment 1 the current one.
  const std::u16string files[] = {u"ھەممە لۇغەت", u"نۆۋەتتىكى لۇغەت"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto label = segment.SegmentLabel(i);
    EXPECT_EQ(label->Text(), TextUtil::Localize(files[i]));
    EXPECT_EQ(std::count(label->Text().begin(), label->Text().end(), u'\u200F'), 1);
    EXPECT_EQ(label->TextAlignment(), ui::TextAlignment::Center);
    EXPECT_EQ(label->Font(), Globals::SmallFont());
  }
}

TEST_F(SettingScreenTest, TitleAndLabelsAreConvertedAndTheFootersStyled) {
  Open(true);
  EXPECT_EQ(screen_->uActionBar()->Items().front()->Title(),
            TextUtil::Localize(Globals::SettingsTitle()));
  EXPECT_EQ(screen_->uActionBar()->TitleTextAttributes().font, Globals::TitleFont());
  EXPECT_EQ(screen_->uOptionLebel1()->Text(), TextUtil::Localize(u"ھەممە لۇغەتتىن ئىزدەش"));
  EXPECT_EQ(screen_->uCopyRight2()->Font(), Globals::SmallFont());
  // Both footers are expected to share one text colour and one shadow offset.
  for (const auto& footer : {screen_->uCopyRight(), screen_->uCopyRight2()}) {
    EXPECT_EQ(footer->TextColor(), ui::Color::Rgba(0.298039, 0.337255, 0.423529, 1));
    EXPECT_EQ(footer->ShadowOffset(), (ui::Size{0, 1}));
  }
}

// The table has two rows. Row 0 shows the bundle version, is as tall as kRowHeight, and has no
// accessory.
TEST_F(SettingScreenTest, TheVersionRowShowsTheBundleVersionAndTakesNoTouches) {
  Open(true);
  ASSERT_EQ(screen_->uTableView()->RowsInSection(0), 2);
  const auto version = Row(0);
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->DetailTextLabel()->Text(), u"1.0");
  EXPECT_EQ(version->Accessory(), ui::TableViewCellAccessory::None);
  EXPECT_EQ(version->Frame().size.height, SettingViewController::kRowHeight);
  // Every row ends deselected; a row that took the touch would light up while it is held.
  const auto frame = uitest::UiHarness::FrameInWindow(*version);
  const ui::Point centre{frame.MidX(), frame.MidY()};
  ui.TouchDown(centre);
  ui.Advance(0.3);
  // The touch is held for 0.3 seconds before this check, so any highlight from the press would
  // show here.
  EXPECT_FALSE(version->Highlighted());
  ui.TouchUp(centre);
  ui.Advance(0.5);
  EXPECT_FALSE(screen_->uTableView()->IndexPathForSelectedRow());
  // Releasing the touch must neither leave a selection nor open a URL.
  EXPECT_TRUE(ui.OpenedUrls().empty());
}

TEST_F(SettingScreenTest, TheRatingRowOpensTheReviewPageRecordsTheMarkAndEndsDeselected) {
  // The simulator flag is cleared before the screen is made, so the rating row is exercised as it
  // runs on a device.
  ui.App().SetRunningOnSimulator(false);
  Open(true);
  const auto rating = Row(1);
  ASSERT_NE(rating, nullptr);
  EXPECT_EQ(rating->Accessory(), ui::TableViewCellAccessory::DisclosureIndicator);
  EXPECT_EQ(rating->TextLabel()->Text(), TextUtil::Localize(uydict::Texts::SettingRateRow));
  TapView(*rating);
  ui.Advance(0.5);
  // One tap opens exactly one URL.
  ASSERT_EQ(ui.OpenedUrls().size(), 1u);
  // The store's review page of the application's identifier (the build's setting, 0 unless set).
  EXPECT_EQ(ns::Utf16ToUtf8(ui.OpenedUrls().front()),
            "https://example.invalid/review?id=" + std::to_string(uydict::Texts::StoreAppId()));
  EXPECT_FALSE(screen_->uTableView()->IndexPathForSelectedRow());
  // The mark is read from the standard defaults right after the tap, which works because the
  // fixture's starter ran the rating work inline.
  EXPECT_TRUE(ns::UserDefaults::Standard()->BoolForKey(u"RatingPromptRated"));
}

}  // namespace
