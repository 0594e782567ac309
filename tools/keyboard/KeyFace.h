#pragma once
// The picture of one key of the on-screen keyboard as its background image shows it: a rounded
// white key on the keyboard's grey with the character its tag types on the layer (a symbol for
// shift, delete and the switch key; nothing for the space bar and the return key, whose buttons
// carry titles). The background images are these faces at the frames of the keyboard's
// interface file, so a face drawn alone matches its place in the image.

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace uydict {

class KeyFace {
 public:
  static constexpr ui::Color kKeyboardColor = ui::Color::Rgba(0.82, 0.84, 0.87);

  // What the face of the tag shows on the layer; empty for a blank face.
  static std::u16string Legend(int tag, bool secondary);
  // The face as a view of the frame's size at the frame's origin.
  static std::shared_ptr<ui::View> Make(int tag, bool secondary, const ui::Rect& frame);
  // A keyboard of the given size with the faces of its key buttons (the subviews of `keys`).
  static std::shared_ptr<ui::View> Background(const ui::View& keys, bool secondary);
};

}  // namespace uydict
