/*
 * Draws the faces of the on-screen keyboard's keys for its background images. Legend picks what a
 * tag shows: a character from KeyboardUIView's primary or secondary table, or a symbol or fixed
 * text for the special keys. Make builds a cell holding an inset rounded key with that legend
 * centred on it. Background places one cell at each key button's frame over kKeyboardColor, taking
 * tags and frames from the buttons themselves, so every face lands where its button is.
 */
#include "tools/keyboard/KeyFace.h"

#include "app/views/KeyboardUIView.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/Label.h"

namespace uydict {

// For letter and top-row keys the tag itself indexes the table, so it must be a valid position in
// both tables; in secondary mode the tag that IsTag19 picks shows kTag19SecondaryText instead of a
// table character.
std::u16string KeyFace::Legend(int tag, bool secondary) {
  switch (KeyboardUIView::KindOfTag(tag)) {
    case KeyKind::Letter:
    case KeyKind::TopRow: {
      if (secondary && KeyboardUIView::IsTag19(tag)) {
        return std::u16string(KeyboardUIView::kTag19SecondaryText);
      }
      const auto& table = secondary ? KeyboardUIView::SecondaryTable()
                                    : KeyboardUIView::PrimaryTable();
      return std::u16string(1, table[static_cast<std::size_t>(tag)]);
    }
    case KeyKind::Shift: return u"\u21E7";
    case KeyKind::Delete: return u"\u232B";
    case KeyKind::SwitchKeyboard: return u"ABC";
    default: return u"";
  }
}

std::shared_ptr<ui::View> KeyFace::Make(int tag, bool secondary, const ui::Rect& frame) {
  auto cell = ui::View::Create(frame);
  // The key is inset 3 points at the sides and 5 at top and bottom: a 32 x 44 frame gives a 26 x
  // 34 key at (3, 5) inside the cell.
  auto key = ui::View::Create(ui::Rect(3, 5, frame.Width() - 6, frame.Height() - 10));
  // Every kind other than a letter or top-row key gets the grey face and the 15-point legend.
  const bool special = KeyboardUIView::KindOfTag(tag) != KeyKind::Letter &&
                       KeyboardUIView::KindOfTag(tag) != KeyKind::TopRow;
  key->SetBackgroundColor(special ? ui::Color::Rgba(0.68, 0.71, 0.75) : ui::Color::WhiteColor());
  key->Layer().SetCornerRadius(5);
  cell->AddSubview(key);
  const auto legend = Legend(tag, secondary);
  // An empty legend, as for the space bar and the return key, leaves a plain key with no label.
  if (!legend.empty()) {
    auto label = ui::View::Create<ui::Label>(key->Bounds());
    label->SetText(legend);
    label->SetTextAlignment(ui::TextAlignment::Center);
    label->SetTextColor(ui::Color::Black());
    label->SetFont(ui::Font::Named(render::FontLibrary::kAppFamily, special ? 15 : 22));
    key->AddSubview(label);
  }
  return cell;
}

std::shared_ptr<ui::View> KeyFace::Background(const ui::View& keys, bool secondary) {
  // The root starts at the origin, and the buttons' frames are relative to `keys`, so each face
  // lands at its button's place in the image.
  auto root = ui::View::Create(ui::Rect(ui::Point{0, 0}, keys.Frame().size));
  root->SetBackgroundColor(kKeyboardColor);
  for (const auto& button : keys.Subviews()) {
    root->AddSubview(Make(button->Tag(), secondary, button->Frame()));
  }
  return root;
}

}  // namespace uydict
