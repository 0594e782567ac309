// The on-screen keyboard from its interface file, driven by taps on its key buttons: layers,
// key kinds, typing into its targets, the return key's title and the background of each layer.

#include <gtest/gtest.h>

#include "app/views/KeyboardUIView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "platform/ui/KeyboardArea.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "script/TextUtil.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using uydict::KeyboardUIView;
using uydict::KeyKind;

// Builds a shown screen holding the loaded keyboard, a text field and a text view; keys are tapped
// at their window position through the harness, so each tap goes through hit testing as a user's
// would.
class KeyboardTest : public testing::Test {
 protected:
  void SetUp() override {
    // The loader is installed before the keyboard is loaded, so Load has a loader for its
    // interface file.
    ui::LayoutLoader::Install(std::make_shared<ui::InterfaceFileLoader>());
    keyboard_ = KeyboardUIView::Load();
    ASSERT_NE(keyboard_, nullptr);
    screen_ = std::make_shared<ui::ViewController>();
    // The screen is shown before anything is added, so its view already sits in a window.
    ui_.Show(screen_);
    // The keyboard spans y 300 to 516, below the field (40 to 71) and the text view (80 to 180),
    // so a tap on a key never lands on them.
    keyboard_->SetFrame(ui::Rect(0, 300, 320, 216));
    screen_->View()->AddSubview(keyboard_);
    field_ = ui::View::Create<ui::TextField>(ui::Rect(10, 40, 300, 31));
    textView_ = ui::View::Create<ui::TextView>(ui::Rect(10, 80, 300, 100));
    screen_->View()->AddSubview(field_);
    screen_->View()->AddSubview(textView_);
  }

  // Returns the first direct subview with the tag; the reference dynamic_cast throws std::bad_cast
  // if that subview is no Button, and a missing tag throws, failing the test.
  ui::Button& Key(int tag) {
    for (const auto& subview : keyboard_->Subviews()) {
      if (subview->Tag() == tag) return dynamic_cast<ui::Button&>(*subview);
    }
    throw std::runtime_error("no key " + std::to_string(tag));
  }
  // Through the screen, in whichever window shows the keyboard.
  void Tap(int tag) {
    // The key's centre in window coordinates: a key at (0, 0, 40, 40) of the keyboard placed in
    // SetUp is tapped at (20, 320), plus the screen view's own offset in the window.
    const auto frame = uitest::UiHarness::FrameInWindow(Key(tag));
    ui_.Tap(ui::Point{frame.MidX(), frame.MidY()});
  }
  void Tap(std::initializer_list<int> tags) {
    for (const int tag : tags) Tap(tag);
  }
  // Null when no background colour is set; the tests compare the pattern image by pointer with
  // named images.
  std::shared_ptr<ui::Image> Background() const {
    return keyboard_->BackgroundColor() ? keyboard_->BackgroundColor()->PatternImage() : nullptr;
  }

  uitest::UiHarness ui_{UYDICT_BUILT_BUNDLE_DIR};
  std::shared_ptr<KeyboardUIView> keyboard_;
  std::shared_ptr<ui::ViewController> screen_;
  std::shared_ptr<ui::TextField> field_;
  std::shared_ptr<ui::TextView> textView_;
};

// Each case lists its taps, the text expected in the field and whether the secondary layer is
// still on afterwards.
TEST_F(KeyboardTest, KeysTypeTheCharacterOfTheirLayer) {
  const std::u16string tag19Secondary(KeyboardUIView::kTag19SecondaryText);
  const struct {
    const char* what;
    std::vector<int> taps;
    std::u16string typed;
    bool shifted;
  } cases[] = {
      {"a letter", {14}, u"\u0627", false},
      {"a letter after shift, then the primary layer", {21, 14, 14}, u"\u0641\u0627", false},
      {"the digits stay on the secondary layer", {21, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       u"1234567890", true},
      {"a top-row letter", {1, 10}, u"\u0686\u067E", false},
      {"tag 19 on the primary layer", {19}, u"\u0644", false},
      {"tag 19 on the secondary layer", {21, 19}, tag19Secondary, false},
      {"punctuation, then back", {21, 23, 13}, u"\u060C\u062F", false},
      {"space and delete", {14, 32, 13, 30}, u"\u0627 ", false},
      {"delete on empty", {30}, u"", false},
      {"shift twice", {21, 21, 14}, u"\u0627", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    field_->SetText(u"");
    // The digits case ends shifted; without this toggle, the next case would start on the
    // secondary layer.
    if (keyboard_->Shifted()) keyboard_->ToggleLayer();
    keyboard_->SetTargetField(field_);
    for (const int tag : c.taps) Tap(tag);
    EXPECT_EQ(field_->Text(), c.typed);
    EXPECT_EQ(keyboard_->Shifted(), c.shifted);
  }
}

TEST_F(KeyboardTest, KeysTypeIntoEachTargetThatIsSetAndNothingWithoutOne) {
  Tap({21, 14});  // no target: the layers still work
  EXPECT_FALSE(keyboard_->Shifted());

  keyboard_->SetTargetTextView(textView_);
  Tap({14, 13});
  EXPECT_EQ(textView_->Text(), u"\u0627\u062F");
  EXPECT_EQ(field_->Text(), u"");

  keyboard_->SetTargetField(field_);
  Tap({32, 15, 30, 30});
  // Both targets receive every key: the field goes from empty to two characters and back, and the
  // text view from two characters to four and back to two.
  EXPECT_EQ(field_->Text(), u"");  // each target deletes what it was given
  EXPECT_EQ(textView_->Text(), u"\u0627\u062F");
  Tap(19);
  EXPECT_EQ(field_->Text(), u"\u0644");
  EXPECT_EQ(textView_->Text(), u"\u0627\u062F\u0644");
}

TEST_F(KeyboardTest, TheTargetsReportEachTypedTextOnceAsForTyping) {
  keyboard_->SetTargetField(field_);
  keyboard_->SetTargetTextView(textView_);
  std::vector<std::u16string> fieldSaw;
  std::vector<std::u16string> viewSaw;
  field_->AddTarget(this, ui::ControlEvent::EditingChanged,
                    [&](ui::Control&) { fieldSaw.push_back(field_->Text()); });
  const auto token = textView_->Changed().Add([&](ui::TextView& v) { viewSaw.push_back(v.Text()); });
  // Seven taps give four reports: tag 14, tag 19 on the secondary layer, and each delete. Shift,
  // the switch key and return change no text and report nothing.
  Tap({14, 21, 19, 31, 33, 30, 30});
  // After tag 19 the text is three characters long, so the first delete removes only one of the
  // characters tag 19 typed.
  const std::vector<std::u16string> expected{u"\u0627", u"\u0627\u0644\u0627",
                                             u"\u0627\u0644", u"\u0627"};
  EXPECT_EQ(fieldSaw, expected);
  EXPECT_EQ(viewSaw, expected);
  // Removed while viewSaw is still in scope, because the handler holds a reference to it.
  textView_->Changed().Remove(token);
}

TEST_F(KeyboardTest, AsTheFieldsInputViewItTypesIntoTheFirstResponder) {
  // Taken off the screen so that it is shown only as the field's input view, in the keyboard area
  // once the slide has run.
  keyboard_->RemoveFromSuperview();
  field_->SetInputView(keyboard_);
  keyboard_->SetTargetField(field_);
  ASSERT_TRUE(field_->BecomeFirstResponder());
  ui_.Advance(ui::KeyboardArea::kSlideDuration);
  ASSERT_EQ(ui::KeyboardArea::Shared().ShownInputView(), keyboard_);
  int changes = 0;
  field_->AddTarget(this, ui::ControlEvent::EditingChanged, [&](ui::Control&) { ++changes; });
  Tap({27, 14, 12});
  EXPECT_EQ(field_->Text(), u"\u0646\u0627\u0633");
  // One change per key, and the taps leave the field as first responder.
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(field_->IsFirstResponder());
}

TEST_F(KeyboardTest, TheTargetsAreHeldWeaklySoTheFieldAndItsKeyboardGoTogether) {
  std::weak_ptr<ui::TextField> gone = field_;
  field_->SetInputView(keyboard_);
  keyboard_->SetTargetField(field_);
  keyboard_->SetTargetTextView(textView_);
  // The field also holds the keyboard as its input view, yet dropping the field frees it, so the
  // keyboard keeps no strong reference to its target.
  field_->RemoveFromSuperview();
  field_.reset();
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(keyboard_->TargetField(), nullptr);
  Tap(14);  // the text view still takes it
  EXPECT_EQ(textView_->Text(), u"\u0627");
}

// Tags 0, 20 and 34 are Buttons without a kind, so they neither type nor shift; tag 21 is a Label,
// not a Button, so it is never tapped here; tag 14 still types, so keys act by their tag.
TEST_F(KeyboardTest, KeysWithoutAKindDoNothing) {
  // A keyboard file with buttons the key table gives no kind.
  constexpr const char* kFile = R"({"objects": [{"class": "KeyboardUIView",
    "frame": [0, 0, 320, 216], "subviews": [
      {"class": "Button", "tag": 0, "frame": [0, 0, 40, 40]},
      {"class": "Button", "tag": 20, "frame": [40, 0, 40, 40]},
      {"class": "Button", "tag": 34, "frame": [80, 0, 40, 40]},
      {"class": "Button", "tag": 14, "frame": [120, 0, 40, 40]},
      {"class": "Label", "tag": 21, "frame": [160, 0, 40, 40]}]}]})";
  // The file's keyboard comes off the screen before the replacement goes in, so their frames do
  // not overlap.
  keyboard_->RemoveFromSuperview();
  keyboard_ = ui::LayoutLoader::FirstObjectAs<KeyboardUIView>(
      ui::InterfaceFileLoader::LoadText(kFile, "Keys.json", nullptr));
  ASSERT_NE(keyboard_, nullptr);
  keyboard_->SetFrame(ui::Rect(0, 300, 320, 216));
  screen_->View()->AddSubview(keyboard_);
  keyboard_->SetTargetField(field_);
  Tap({0, 20, 34});
  EXPECT_EQ(field_->Text(), u"");
  EXPECT_FALSE(keyboard_->Shifted());
  Tap(14);
  EXPECT_EQ(field_->Text(), u"\u0627");
}

TEST_F(KeyboardTest, TheFileHoldsOneButtonPerKeyWithItsKind) {
  // 32 keys in a 320 by 216 frame; the table checks tags at each end of every range, plus tags
  // outside them.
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
  // Letter keys carry an empty title.
  EXPECT_EQ(Key(14).TitleForState(ui::ControlStates::Normal), u"");
}

// The background follows the layer: shift switches to the secondary image, a top-row key keeps it,
// and a letter on the secondary layer, tag 19 included, returns to the primary one; two shifts
// cancel out.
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
  // Kind 6 shows the search title; any other kind, here 0, shows the default title, and the getter
  // returns the kind that was set.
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
  // Without actions set, these taps must not throw.
  Tap(33);  // no actions set: nothing happens
  int switched = 0;
  int returned = 0;
  keyboard_->SetSwitchKeyAction([&] { ++switched; });
  keyboard_->SetReturnKeyAction([&] { ++returned; });
  Tap(31);
  Tap(33);
  Tap(33);
  // Each tap calls its key's action exactly once.
  EXPECT_EQ(switched, 1);
  EXPECT_EQ(returned, 2);
}

TEST_F(KeyboardTest, TheUnusedQueriesAndTheFrameConstructor) {
  // Tags 13 and 19 are middle-row keys, while 12 is not.
  EXPECT_TRUE(KeyboardUIView::IsMiddleRowKey(13));
  EXPECT_TRUE(KeyboardUIView::IsMiddleRowKey(19));
  EXPECT_FALSE(KeyboardUIView::IsMiddleRowKey(12));
  EXPECT_TRUE(KeyboardUIView::IsTag19(19));
  EXPECT_FALSE(KeyboardUIView::IsTag19(18));
  // The answer depends on the key and the layer: tag 14 counts only while the primary layer is on.
  EXPECT_TRUE(keyboard_->IsVowelKey(14));   // alef
  EXPECT_FALSE(keyboard_->IsVowelKey(3));   // a vowel, but on the top row
  EXPECT_FALSE(keyboard_->IsVowelKey(13));  // dal
  Tap(21);
  EXPECT_FALSE(keyboard_->IsVowelKey(14));  // never on the secondary layer

  // Built from a frame rather than the file, it gets no key buttons, a return kind of 6 and zeroed
  // key and vowel tables.
  const KeyboardUIView bare(ui::Rect(0, 0, 320, 216));
  EXPECT_EQ(bare.ReturnKeyKind(), 6);
  EXPECT_EQ(bare.PrimaryKeys()[14], 0);
  EXPECT_EQ(bare.Vowels()[0], 0);
  EXPECT_TRUE(bare.Subviews().empty());
}

}  // namespace
