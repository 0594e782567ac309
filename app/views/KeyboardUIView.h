#pragma once
// The application's own keyboard for Arabic-script text: two layers of character keys (27 letters
// on the primary layer; digits, punctuation and the other letters on the secondary one) and the
// shift, delete, switch-keyboard, space and return keys. Its key buttons come from its interface
// file and are told apart by their tags; they carry no titles (the background image of the layer
// draws the key faces), except the space bar and the return key. Typed text goes straight into
// the target field and text view. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

namespace ui {
class TextField;
class TextView;
}  // namespace ui

namespace uydict {

enum class KeyKind : std::int32_t {
  None = 0,
  Letter = 1,
  TopRow = 2,
  Shift = 3,
  Delete = 4,
  Space = 5,
  SwitchKeyboard = 6,
  Return = 7,
};

class KeyboardUIView;

// Handles one key button's touch-up-inside.
class KeyPressClosure {
 public:
  explicit KeyPressClosure(KeyboardUIView& keyboard) : Keyboard(&keyboard) {}
  void OnKeyPressed(ui::Button& sender) const;

  KeyboardUIView* Keyboard;
  KeyKind Kind = KeyKind::None;
};

class KeyboardUIView : public ui::View {
 public:
  class KeyboardButton : public ui::Button {
   public:
    KeyboardButton() = default;
  };

  static constexpr std::size_t kKeyCount = 40;
  static constexpr std::size_t kVowelCount = 8;
  static constexpr std::int64_t kSearchReturnKey = 6;

  // The keyboard's interface file and its two background images, one per layer.
  static constexpr std::u16string_view kLayoutName = u"Keyboard";
  static constexpr std::u16string_view kPrimaryImageName = u"KeyboardPrimary";
  static constexpr std::u16string_view kSecondaryImageName = u"KeyboardSecondary";
  // What the space bar types, and what tag 19 types on the secondary layer (lam-alef).
  static constexpr std::u16string_view kSpaceText = u" ";
  static constexpr std::u16string_view kTag19SecondaryText = u"\u0644\u0627";
  // The titles, Uyghur: "space", "search", "newline".
  static constexpr std::u16string_view kSpaceTitle = u"بوشلۇق";
  static constexpr std::u16string_view kSearchKeyTitle = u"ئىزدەش";
  static constexpr std::u16string_view kDefaultKeyTitle = u"قۇر";

  // Unused by the application: no keys and no tables beyond their zeroes.
  explicit KeyboardUIView(const ui::Rect& frame);
  // For the interface file: the tables are filled here, the keys and the background once the
  // file's buttons are in place.
  KeyboardUIView();

  // Builds a keyboard from its interface file through the installed layout loader; null when the
  // file's first object is no keyboard.
  static std::shared_ptr<KeyboardUIView> Load();
  // Makes the class known to interface files. Idempotent.
  static void RegisterLayoutClass();

  // The key tables, of the primary and the secondary layer, by tag.
  static const std::array<char16_t, kKeyCount>& PrimaryTable();
  static const std::array<char16_t, kKeyCount>& SecondaryTable();

  void SetSwitchKeyAction(std::function<void()> action) { switchKeyAction_ = std::move(action); }
  void SetReturnKeyAction(std::function<void()> action) { returnKeyAction_ = std::move(action); }
  // The targets are held weakly: a target holds the keyboard as its input view, and a target
  // that is gone takes no more text. Null while unset or gone.
  void SetTargetField(const std::shared_ptr<ui::TextField>& field) { targetField_ = field; }
  void SetTargetTextView(const std::shared_ptr<ui::TextView>& view) { targetTextView_ = view; }
  std::shared_ptr<ui::TextField> TargetField() const { return targetField_.lock(); }
  std::shared_ptr<ui::TextView> TargetTextView() const { return targetTextView_.lock(); }

  const std::array<char16_t, kKeyCount>& PrimaryKeys() const { return primaryKeys_; }
  const std::array<char16_t, kKeyCount>& SecondaryKeys() const { return secondaryKeys_; }
  const std::array<char16_t, kVowelCount>& Vowels() const { return vowels_; }
  std::int64_t ReturnKeyKind() const { return returnKeyKind_; }
  bool Shifted() const { return shifted_; }

  void SetReturnKeyKind(std::int64_t kind);
  void InsertText(std::u16string_view text);
  void DeleteBackward();
  void ToggleLayer();

  static KeyKind KindOfTag(int tag);
  static bool IsMiddleRowKey(int tag);
  bool IsVowelKey(int tag) const;
  static bool IsTag19(int tag);

  void TouchesMoved(const ui::TouchList& touches, const ui::TouchEvent& event) override;

 private:
  friend class KeyPressClosure;

  void FillTables();
  void SetUpKeys();
  void ShowLayerBackground();

  std::function<void()> switchKeyAction_;
  std::function<void()> returnKeyAction_;
  std::weak_ptr<ui::TextField> targetField_;
  std::weak_ptr<ui::TextView> targetTextView_;
  std::array<char16_t, kKeyCount> primaryKeys_{};
  std::array<char16_t, kKeyCount> secondaryKeys_{};
  std::array<char16_t, kVowelCount> vowels_{};
  std::int64_t returnKeyKind_ = kSearchReturnKey;
  bool shifted_ = false;
  std::vector<std::shared_ptr<KeyPressClosure>> closures_;
};

}  // namespace uydict
