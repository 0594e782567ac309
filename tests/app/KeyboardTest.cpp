// The on-screen keyboard from its interface file, driven by taps on its key buttons: layers,
// key kinds, the return key's title and the background of each layer.

#include <gtest/gtest.h>

#include "app/views/KeyboardUIView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "script/TextUtil.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using uydict::KeyboardUIView;
using uydict::KeyKind;

class KeyboardTest : public testing::Test {
 protected:
  void SetUp() override {
    ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>());
    keyboard_ = KeyboardUIView::Load();
    ASSERT_NE(keyboard_, nullptr);
    auto screen = std::make_shared<ui::ViewController>();
    ui_.Show(screen);
    keyboard_->SetFrame(ui::Rect(0, 300, 320, 216));
    screen->View()->AddSubview(keyboard_);
  }

  ui::Button& Key(int tag) {
    for (const auto& subview : keyboard_->Subviews()) {
      if (subview->Tag() == tag) return dynamic_cast<ui::Button&>(*subview);
    }
    throw std::runtime_error("no key " + std::to_string(tag));
  }
  void Tap(int tag) {
    const auto frame = uitest::UiHarness::FrameInWindow(Key(tag));
    ui_.Tap(ui::Point{frame.MidX(), frame.MidY()});
  }
  std::shared_ptr<ui::Image> Background() const {
    return keyboard_->BackgroundColor() ? keyboard_->BackgroundColor()->PatternImage() : nullptr;
  }

  uitest::UiHarness ui_{UYDICT_BUILT_BUNDLE_DIR};
  std::shared_ptr<KeyboardUIView> keyboard_;
};

TEST_F(KeyboardTest, TheFileHoldsOneButtonPerKeyWithItsKind) {
  EXPECT_EQ(keyboard_->Subviews().size(), 32u);
  EXPECT_EQ(keyboard_->Frame().size, (ui::Size{320, 216}));
  const struct {
    int tag;
    KeyKind kind;
  } kinds[] = {{1, KeyKind::TopRow},  {10, KeyKind::TopRow},  {11, KeyKind::Letter},
               {19, KeyKind::Letter}, {21, KeyKind::Shift},   {22, KeyKind::Letter},
               {29, KeyKind::Letter}, {30, KeyKind::Delete},  {31, KeyKind::SwitchKeyboard},
               {32, KeyKind::Space},  {33, KeyKind::Return},  {0, KeyKind::None},
               {20, KeyKind::None},   {34, KeyKind::None},    {-1, KeyKind::None}};
  for (const auto& k : kinds) EXPECT_EQ(KeyboardUIView::KindOfTag(k.tag), k.kind) << k.tag;
  // Only the space bar is titled by the key setup.
  EXPECT_EQ(Key(32).TitleForState(ui::ControlStates::Normal),
            uydict::TextUtil::Localize(KeyboardUIView::kSpaceTitle));
  EXPECT_EQ(Key(14).TitleForState(ui::ControlStates::Normal), u"");
}

TEST_F(KeyboardTest, ShiftChangesTheLayerAndItsBackground) {
  const auto primary = ui::Image::Named(KeyboardUIView::kPrimaryImageName);
  const auto secondary = ui::Image::Named(KeyboardUIView::kSecondaryImageName);
  ASSERT_NE(primary, nullptr);
  ASSERT_NE(secondary, nullptr);
  EXPECT_EQ(Background(), primary);
  Tap(21);
  EXPECT_TRUE(keyboard_->Shifted());
  EXPECT_EQ(Background(), secondary);
  Tap(1);  // a digit keeps the secondary layer
  EXPECT_TRUE(keyboard_->Shifted());
  EXPECT_EQ(Background(), secondary);
  Tap(14);  // a letter of the secondary layer returns to the primary one
  EXPECT_FALSE(keyboard_->Shifted());
  EXPECT_EQ(Background(), primary);
  Tap(21);
  Tap(19);
  EXPECT_FALSE(keyboard_->Shifted());
  Tap(21);
  Tap(21);
  EXPECT_FALSE(keyboard_->Shifted());
  EXPECT_EQ(Background(), primary);
}

TEST_F(KeyboardTest, TheReturnKeyIsTitledByItsKind) {
  keyboard_->SetReturnKeyKind(6);
  EXPECT_EQ(Key(33).TitleForState(ui::ControlStates::Normal),
            uydict::TextUtil::Localize(KeyboardUIView::kSearchKeyTitle));
  keyboard_->SetReturnKeyKind(0);
  EXPECT_EQ(keyboard_->ReturnKeyKind(), 0);
  EXPECT_EQ(Key(33).TitleForState(ui::ControlStates::Normal),
            uydict::TextUtil::Localize(KeyboardUIView::kDefaultKeyTitle));
}

TEST_F(KeyboardTest, TheActionKeysRunTheirActionsAndNothingWithoutThem) {
  Tap(31);
  Tap(33);  // no actions set: nothing happens
  int switched = 0;
  int returned = 0;
  keyboard_->SetSwitchKeyAction([&] { ++switched; });
  keyboard_->SetReturnKeyAction([&] { ++returned; });
  Tap(31);
  Tap(33);
  Tap(33);
  EXPECT_EQ(switched, 1);
  EXPECT_EQ(returned, 2);
}

TEST_F(KeyboardTest, TheUnusedQueriesAndTheFrameConstructor) {
  EXPECT_TRUE(KeyboardUIView::IsMiddleRowKey(13));
  EXPECT_TRUE(KeyboardUIView::IsMiddleRowKey(19));
  EXPECT_FALSE(KeyboardUIView::IsMiddleRowKey(12));
  EXPECT_TRUE(KeyboardUIView::IsTag19(19));
  EXPECT_FALSE(KeyboardUIView::IsTag19(18));
  EXPECT_TRUE(keyboard_->IsVowelKey(14));   // alef
  EXPECT_FALSE(keyboard_->IsVowelKey(3));   // a vowel, but on the top row
  EXPECT_FALSE(keyboard_->IsVowelKey(13));  // dal
  Tap(21);
  EXPECT_FALSE(keyboard_->IsVowelKey(14));  // never on the secondary layer

  const KeyboardUIView bare(ui::Rect(0, 0, 320, 216));
  EXPECT_EQ(bare.ReturnKeyKind(), 6);
  EXPECT_EQ(bare.PrimaryKeys()[14], 0);
  EXPECT_EQ(bare.Vowels()[0], 0);
  EXPECT_TRUE(bare.Subviews().empty());
}

}  // namespace
