/*
 * Builds the keyboard's two key layers as tag-indexed tables and wires every button from the
 * interface file to a KeyPressClosure that the keyboard owns. The loader creates the view through
 * the registered factory, whose constructor fills the tables. After the file's buttons are in
 * place, the registered callback gives each one its kind and title and draws the layer background.
 * A tap runs the key's closure, which reads the current layer and sends text or a deletion to both
 * weakly held targets, or runs the switch or return action.
 */
#include "app/views/KeyboardUIView.h"

#include "app/Globals.h"
#include "platform/ui/Color.h"
#include "platform/ui/ControlState.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutClasses.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "script/TextUtil.h"

namespace uydict {

namespace {

// The tags of the special keys.
constexpr int kShiftTag = 21;
constexpr int kDeleteTag = 30;
constexpr int kSwitchTag = 31;
constexpr int kSpaceTag = 32;
constexpr int kReturnTag = 33;
// The one character key whose secondary output is a two-character string rather than its table
// entry.
constexpr int kTag19 = 19;

// Returns a 40-slot array indexed by tag: each listed tag gets its primary or secondary character.
// Tags not listed (0, 20, 21, 30 to 39) stay zero. For example, with secondary true, slot 12 gets
// the secondary character of the entry with tag 12.
std::array<char16_t, KeyboardUIView::kKeyCount> KeyLayer(bool secondary) {
  // Tag, primary character, secondary character.
  static constexpr struct {
    int tag;
    char16_t primary;
    char16_t secondary;
  } kKeys[] = {
      {1, u'\u0686', u'1'},       {2, u'\u06CB', u'2'},       {3, u'\u06D0', u'3'},
      {4, u'\u0631', u'4'},       {5, u'\u062A', u'5'},       {6, u'\u064A', u'6'},
      {7, u'\u06C7', u'7'},       {8, u'\u06AD', u'8'},       {9, u'\u0648', u'9'},
      {10, u'\u067E', u'0'},      {11, u'\u06BE', u'-'},      {12, u'\u0633', u':'},
      {13, u'\u062F', u'\u0698'}, {14, u'\u0627', u'\u0641'}, {15, u'\u06D5', u'\u06AF'},
      {16, u'\u0649', u'\u062E'}, {17, u'\u0642', u'\u062C'}, {18, u'\u0643', u'\u06C6'},
      {19, u'\u0644', u'\u0644'}, {22, u'\u0632', u'.'},      {23, u'\u0634', u'\u060C'},
      {24, u'\u063A', u'\u061F'}, {25, u'\u06C8', u'!'},      {26, u'\u0628', u')'},
      {27, u'\u0646', u'('},      {28, u'\u0645', u'\u00BB'}, {29, u'\u0626', u'\u00AB'},
  };
  std::array<char16_t, KeyboardUIView::kKeyCount> layer{};
  for (const auto& key : kKeys) {
    layer[static_cast<std::size_t>(key.tag)] = secondary ? key.secondary : key.primary;
  }
  return layer;
}

}  // namespace

// The switch is over the kind set in SetUpKeys, not the tag itself, so a key whose tag has no kind
// does nothing.
void KeyPressClosure::OnKeyPressed(ui::Button& sender) const {
  KeyboardUIView& keyboard = *Keyboard;
  // A target's change handler may take the keyboard off the screen; keep it for the rest.
  const auto alive = keyboard.Shared();
  const int tag = sender.Tag();
  switch (Kind) {
    case KeyKind::Letter:
    case KeyKind::TopRow: {
      // Kinds come from the tag table, so a character key's tag indexes the layers.
      const auto index = static_cast<std::size_t>(tag);
      if (!keyboard.Shifted()) {
        keyboard.InsertText(std::u16string(1, keyboard.PrimaryKeys()[index]));
      } else if (tag == kTag19) {
        keyboard.InsertText(KeyboardUIView::kTag19SecondaryText);
      } else {
        keyboard.InsertText(std::u16string(1, keyboard.SecondaryKeys()[index]));
      }
      // On the secondary layer a letter key is one-shot and switches back to the primary layer,
      // but a top-row key leaves it on. For example, shifted, tapping tag 13 types secondary[13]
      // and returns to primary; tapping tag 5 types secondary[5] and stays shifted.
      if (keyboard.Shifted() && Kind != KeyKind::TopRow) keyboard.ToggleLayer();
      break;
    }
    case KeyKind::Delete:
      keyboard.DeleteBackward();
      break;
    case KeyKind::Space:
      keyboard.InsertText(KeyboardUIView::kSpaceText);
      break;
    case KeyKind::SwitchKeyboard:
      // An unset action is skipped, so these keys do nothing until SetSwitchKeyAction or
      // SetReturnKeyAction is called.
      if (keyboard.switchKeyAction_) keyboard.switchKeyAction_();
      break;
    case KeyKind::Return:
      if (keyboard.returnKeyAction_) keyboard.returnKeyAction_();
      break;
    case KeyKind::Shift:
      keyboard.ToggleLayer();
      break;
    case KeyKind::None:
      break;
  }
}

KeyboardUIView::KeyboardUIView(const ui::Rect& frame) : ui::View(frame) {}

// Fills the tables only; keys and background wait for the post-load callback registered in
// RegisterLayoutClass.
KeyboardUIView::KeyboardUIView() { FillTables(); }

const std::array<char16_t, KeyboardUIView::kKeyCount>& KeyboardUIView::PrimaryTable() {
  // Built once, on the first call, and shared by every keyboard after that.
  static const auto table = KeyLayer(false);
  return table;
}

const std::array<char16_t, KeyboardUIView::kKeyCount>& KeyboardUIView::SecondaryTable() {
  static const auto table = KeyLayer(true);
  return table;
}

void KeyboardUIView::FillTables() {
  primaryKeys_ = PrimaryTable();
  secondaryKeys_ = SecondaryTable();
  // Eight characters, one for each slot of kVowelCount.
  vowels_ = {u'\u0627', u'\u06D5', u'\u0648', u'\u06C7',
             u'\u06C6', u'\u06C8', u'\u06D0', u'\u0649'};
}

void KeyboardUIView::RegisterLayoutClass() {
  ui::LayoutClasses::RegisterView(
      "KeyboardUIView", [] { return std::make_shared<KeyboardUIView>(); },
      [](ui::View& view) {
        // The reference dynamic_cast throws std::bad_cast if the loaded view is not a
        // KeyboardUIView.
        auto& keyboard = dynamic_cast<KeyboardUIView&>(view);
        keyboard.SetUpKeys();
        keyboard.ShowLayerBackground();
      });
}

std::shared_ptr<KeyboardUIView> KeyboardUIView::Load() {
  // Registers first so the interface file can create this class; returns null when no layout
  // loader is installed.
  RegisterLayoutClass();
  const auto loader = ui::LayoutLoader::Installed();
  if (!loader) return nullptr;
  return ui::LayoutLoader::FirstObjectAs<KeyboardUIView>(loader->Load(kLayoutName, nullptr));
}

void KeyboardUIView::SetUpKeys() {
  // closures_ owns every closure, and the buttons' targets hold only raw pointers to them.
  closures_.clear();
  for (const auto& subview : Subviews()) {
    auto closure = std::make_shared<KeyPressClosure>(*this);
    closures_.push_back(closure);
    auto* button = dynamic_cast<ui::Button*>(subview.get());
    if (!button) continue;
    closure->Kind = KindOfTag(button->Tag());
    if (button->Tag() == kSpaceTag) {
      button->SetTitle(TextUtil::Localize(kSpaceTitle), ui::ControlStates::Normal);
      button->TitleLabel()->SetFont(Globals::LargeFont());
      button->SetTitleColor(ui::Color::Rgba(0.298039, 0.337255, 0.423529, 1),
                            ui::ControlStates::Normal);
      button->SetTitleShadowColor(ui::Color::White(1, 1), ui::ControlStates::Normal);
      button->SetTitleShadowOffset(ui::Size{0, 1});
    } else {
      // This also clears the return key's title; SetReturnKeyKind sets it afterwards.
      button->SetTitle(std::u16string(), ui::ControlStates::Normal);
    }
    // The closure lives as long as the keyboard; the button never outlives its keyboard's call.
    button->AddTarget(closure.get(), ui::ControlEvent::TouchUpInside,
                      [closure = closure.get()](ui::Control& sender) {
                        closure->OnKeyPressed(static_cast<ui::Button&>(sender));
                      });
  }
}

void KeyboardUIView::ShowLayerBackground() {
  // If the named image is missing, the previous background stays.
  const auto image = ui::Image::Named(shifted_ ? kSecondaryImageName : kPrimaryImageName);
  if (image) SetBackgroundColor(ui::Color::WithPatternImage(image));
}

// Stores the kind, then titles only the first subview with the return tag. Kind 6
// (kSearchReturnKey) gets the search title and any other kind the default one. The loop stops at
// that first match even when it is not a button.
void KeyboardUIView::SetReturnKeyKind(std::int64_t kind) {
  returnKeyKind_ = kind;
  for (const auto& subview : Subviews()) {
    if (subview->Tag() != kReturnTag) continue;
    if (auto* button = dynamic_cast<ui::Button*>(subview.get())) {
      button->SetTitle(
          TextUtil::Localize(kind == kSearchReturnKey ? kSearchKeyTitle : kDefaultKeyTitle),
          ui::ControlStates::Normal);
      button->TitleLabel()->SetFont(Globals::LargeFont());
    }
    break;
  }
}

// Each target's own insertion and deletion, so that it reports the edit as for typing.
void KeyboardUIView::InsertText(std::u16string_view text) {
  // When both targets are set, both receive the text; an unset or expired one is skipped.
  if (const auto field = TargetField()) field->InsertText(text);
  if (const auto view = TargetTextView()) view->InsertText(text);
}

void KeyboardUIView::DeleteBackward() {
  if (const auto field = TargetField()) field->DeleteBackward();
  if (const auto view = TargetTextView()) view->DeleteBackward();
}

// Flips only the flag and the background; the closures read Shifted() to pick the table on every
// tap.
void KeyboardUIView::ToggleLayer() {
  shifted_ = !shifted_;
  ShowLayerBackground();
}

// Tags 1 to 10 are the top row, and 11 to 19 and 22 to 29 are letters. Tags 21 and 30 to 33 are
// the special keys; anything else, e.g. 20 or 34, is None.
KeyKind KeyboardUIView::KindOfTag(int tag) {
  if (tag >= 1 && tag <= 10) return KeyKind::TopRow;
  if ((tag >= 11 && tag <= 19) || (tag >= 22 && tag <= 29)) return KeyKind::Letter;
  switch (tag) {
    case kShiftTag: return KeyKind::Shift;
    case kDeleteTag: return KeyKind::Delete;
    case kSwitchTag: return KeyKind::SwitchKeyboard;
    case kSpaceTag: return KeyKind::Space;
    case kReturnTag: return KeyKind::Return;
    default: return KeyKind::None;
  }
}

// Inclusive range 13 to 19.
bool KeyboardUIView::IsMiddleRowKey(int tag) { return tag >= 13 && tag <= 19; }

// True only on the primary layer and only for letter tags, where the tag's primary character is
// one of the eight vowels; the top row always gives false.
bool KeyboardUIView::IsVowelKey(int tag) const {
  if (shifted_) return false;
  if (!((tag >= 11 && tag <= 19) || (tag >= 22 && tag <= 29))) return false;
  const char16_t c = primaryKeys_[static_cast<std::size_t>(tag)];
  for (const char16_t vowel : vowels_) {
    if (vowel == c) return true;
  }
  return false;
}

bool KeyboardUIView::IsTag19(int tag) { return tag == kTag19; }

// Adds nothing beyond the base handling.
void KeyboardUIView::TouchesMoved(const ui::TouchList& touches, const ui::TouchEvent& event) {
  ui::View::TouchesMoved(touches, event);
}

}  // namespace uydict
