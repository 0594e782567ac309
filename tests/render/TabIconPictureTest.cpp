// The tab bar's icons as painted: the selected tab's icon takes its title's colour over its own
// shape, the others keep their own colour.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "tests/render/PaintFixture.h"

namespace rendertest {
namespace {

class TabIconPictureTest : public PaintFixture {
 protected:
  // A grey ring on a transparent ground, 30 points at scale 2, as the bundle's symbolic icons are:
  // ink from 5 to 10 points off the centre.
  static std::shared_ptr<ui::Image> Ring() {
    constexpr int kSide = 60;
    std::vector<std::uint32_t> pixels(kSide * kSide, 0);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const double dx = x + 0.5 - kSide / 2.0;
        const double dy = y + 0.5 - kSide / 2.0;
        const double r = dx * dx + dy * dy;
        if (r >= 10 * 10 && r <= 20 * 20) pixels[static_cast<std::size_t>(y * kSide + x)] = 0xFF8E8E93u;
      }
    }
    return ui::Image::FromPixels(kSide, kSide, 2, pixels);
  }
};

TEST_F(TabIconPictureTest, TheSelectedTabsIconIsTintedWithItsTitlesColour) {
  auto bar = ui::View::Create<ui::TabBar>(ui::Rect(0, 0, 320, 49));
  std::vector<std::shared_ptr<ui::TabBarItem>> items;
  for (int i = 0; i < 3; ++i) items.push_back(std::make_shared<ui::TabBarItem>(u"tab", Ring(), i));
  bar->SetItems(items);
  const ui::Color tint = ui::Color::Rgba(0.8, 0.1, 0.2);
  bar->SetTintColor(tint);
  bar->SetSelectedItem(items[1]);
  bar->LayoutIfNeeded();
  const auto bitmap = Paint(*bar);
  const std::filesystem::path folder = UYDICT_TEST_OUTPUT;
  std::filesystem::create_directories(folder);
  render::Renderer::WriteViewPng(*bar, folder / "tab-icons.png", 2);

  const Rgba ground = At(bitmap, 1, 1);
  const Rgba grey = Rgba::Of(ui::Color::Rgba(0x8E / 255.0, 0x8E / 255.0, 0x93 / 255.0));
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(i);
    const bool selected = i == 1;
    EXPECT_TRUE(bar->ItemTitleLabel(i)->TextColor() == tint || !selected);
    const ui::Rect icon = bar->ConvertRectFromView(bar->ItemImageView(i)->Bounds(), bar->ItemImageView(i).get());
    // On the ring, in two places; its hole and the space around it stay the bar's.
    for (const double dx : {-7.5, 7.5}) {
      const Rgba ink = At(bitmap, icon.MidX() + dx, icon.MidY());
      if (selected) {
        EXPECT_TRUE(ink.Near(Rgba::Of(tint), 0.03)) << ink;
      } else {
        // The unselected icons keep their grey (faded over the bar's ground).
        EXPECT_NEAR(ink.r, ink.b, 0.05) << ink;
        EXPECT_LT(ink.Luminance(), ground.Luminance());
        EXPECT_GT(ink.Luminance(), grey.Luminance() - 0.05);
      }
    }
    EXPECT_TRUE(At(bitmap, icon.MidX(), icon.MidY()).Near(ground)) << At(bitmap, icon.MidX(), icon.MidY());
    EXPECT_TRUE(At(bitmap, icon.MinX() + 0.5, icon.MinY() + 0.5).Near(ground));
  }
}

}  // namespace
}  // namespace rendertest
