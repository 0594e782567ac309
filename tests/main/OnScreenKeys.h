#pragma once
// Where the application's on-screen keyboard shows its keys in the window, in points: the key
// buttons of the keyboard's interface file in the built bundle, docked at the bottom of the
// screen as the keyboard area docks it, and the keyboard's own key tables for which key types
// which letter. Only the primary layer's letters are reachable: the others need the shift key.
//
//   const maintest::OnScreenKeys keys(UYDICT_BUNDLE_DIR);
//   for (const ui::Point key : keys.Typing(u"ئۇيغۇرچە")) window.Click(key);
//   window.Click(keys.Centre(uydict::KeyKind::Return));

#include <filesystem>
#include <string_view>
#include <vector>

#include "app/views/KeyboardUIView.h"
#include "platform/ui/Geometry.h"
#include "tests/main/BundleLayout.h"

namespace maintest {

class OnScreenKeys {
 public:
  explicit OnScreenKeys(const std::filesystem::path& bundle);

  // The keyboard's area in the window.
  ui::Rect Area() const;
  // Throws std::out_of_range when no key types the letter on the primary layer.
  ui::Point Centre(char16_t letter) const;
  // The first key of that kind; throws std::out_of_range when there is none.
  ui::Point Centre(uydict::KeyKind kind) const;
  std::vector<ui::Point> Typing(std::u16string_view text) const;

 private:
  ui::Point CentreOfTag(int tag) const;

  BundleLayout layout_;
};

}  // namespace maintest
