// Draws the on-screen keyboard's two background images from its interface file and key tables:
//   uydict_keyboard_images <Layouts folder> <application font> <primary.png> <secondary.png>
#include <cstdio>
#include <exception>

#include "app/views/KeyboardUIView.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "tools/keyboard/KeyFace.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <layouts folder> <font> <primary.png> <secondary.png>\n",
                 argv[0]);
    return 2;
  }
  try {
    // The font is registered first because Make asks for the application family by name.
    render::FontLibrary::RegisterAppFont(argv[2]);
    // This comes before the load so that the interface file can build a KeyboardUIView, which
    // FirstObjectAs then finds.
    uydict::KeyboardUIView::RegisterLayoutClass();
    const auto objects = ui::InterfaceFileLoader(argv[1]).Load(
        uydict::KeyboardUIView::kLayoutName, nullptr);
    const auto keyboard = ui::LayoutLoader::FirstObjectAs<uydict::KeyboardUIView>(objects);
    if (!keyboard) throw std::runtime_error("the keyboard's interface file holds no keyboard");
    // One loaded keyboard gives both images, because only the legend table differs.
    for (const bool secondary : {false, true}) {
      const auto picture = uydict::KeyFace::Background(*keyboard, secondary);
      // False writes argv[3], true writes argv[4], each at scale 2.
      render::Renderer::WriteViewPng(*picture, argv[secondary ? 4 : 3], 2);
    }
  } catch (const std::exception& e) {
    // Any error ends the run with status 1.
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
