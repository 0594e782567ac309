// Images in image views and buttons, the toolkit's snapshot painter, and PNG files.

#include <cairo.h>

#include <filesystem>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewSnapshot.h"
#include "platform/ui/Window.h"
#include "tests/render/PaintFixture.h"
#include "tests/support/TempDir.h"

namespace rendertest {
namespace {

using ImageAndSnapshotTest = PaintFixture;

// A PNG of 20 x 10 pixels: red on the left half, blue on the right.
std::filesystem::path WriteRedBluePng(const std::filesystem::path& file) {
  render::Bitmap bitmap(20, 10, 1);
  cairo_t* cr = cairo_create(bitmap.Surface());
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 0, 0, 10, 10);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_rectangle(cr, 10, 0, 10, 10);
  cairo_fill(cr);
  cairo_destroy(cr);
  bitmap.WritePng(file);
  return file;
}

TEST_F(ImageAndSnapshotTest, ImageViewsPlaceTheirImageByContentMode) {
  testsupport::TempDir dir;
  const auto image = ui::Image::FromFile(WriteRedBluePng(dir / "redblue.png"));
  ASSERT_TRUE(image);
  struct Case {
    ui::ContentMode mode;
    ui::Point point;
    Rgba expected;
  };
  // The image view is 80 x 40 at (10, 10); the image 20 x 10 points.
  const std::vector<Case> cases = {
      {ui::ContentMode::ScaleToFill, {15, 45}, kRed},
      {ui::ContentMode::ScaleToFill, {85, 15}, kBlue},
      {ui::ContentMode::Center, {45, 30}, kRed},
      {ui::ContentMode::Center, {55, 30}, kBlue},
      {ui::ContentMode::Center, {15, 15}, kWhite},
      {ui::ContentMode::TopLeft, {15, 15}, kRed},
      {ui::ContentMode::TopLeft, {15, 25}, kWhite},
      {ui::ContentMode::ScaleAspectFit, {15, 30}, kRed},  // 80 x 40 exactly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " at " << c.point.x << ","
                                    << c.point.y);
    auto root = Root();
    auto view = ui::View::Create<ui::ImageView>(image);
    view->SetFrame(ui::Rect(10, 10, 80, 40));
    view->SetContentMode(c.mode);
    root->AddSubview(view);
    EXPECT_TRUE(At(Paint(*root), c.point.x, c.point.y).Near(c.expected));
  }
}

TEST_F(ImageAndSnapshotTest, AnImageThatCannotBeReadPaintsNothing) {
  testsupport::TempDir dir;
  WriteRedBluePng(dir / "broken.png");
  const auto image = ui::Image::FromFile(dir / "broken.png");
  ASSERT_TRUE(image);
  // The header still says PNG; the rest is gone.
  std::filesystem::resize_file(dir / "broken.png", 40);
  auto root = Root();
  auto view = ui::View::Create<ui::ImageView>(image);
  view->SetFrame(root->Bounds());
  root->AddSubview(view);
  EXPECT_FALSE(InkBounds(Paint(*root), root->Bounds(), kWhite));
}

TEST_F(ImageAndSnapshotTest, ButtonShowsItsImageUnderItsTitle) {
  testsupport::TempDir dir;
  auto root = Root();
  auto button = ui::Button::WithType(ui::ButtonType::Custom);
  button->SetFrame(ui::Rect(10, 10, 80, 40));
  button->SetImage(ui::Image::FromFile(WriteRedBluePng(dir / "key.png")), ui::ControlStates::Normal);
  button->SetTitle(u"K", ui::ControlStates::Normal);
  root->AddSubview(button);
  const render::Bitmap bitmap = Paint(*root);
  EXPECT_TRUE(At(bitmap, 41, 27).Near(kRed));   // at its own size, in the middle
  EXPECT_TRUE(At(bitmap, 59, 27).Near(kBlue));
  EXPECT_TRUE(At(bitmap, 15, 15).Near(kWhite));
  // The white title is drawn over the image: ink on the image's red half, which the same button
  // without a title shows all red.
  const ui::Rect redHalf(40.5, 25.5, 9, 9);
  EXPECT_TRUE(InkBounds(bitmap, redHalf, kRed, 0.3));
  button->SetTitle(u"", ui::ControlStates::Normal);
  EXPECT_FALSE(InkBounds(Paint(*root), redHalf, kRed, 0.3));
}

TEST_F(ImageAndSnapshotTest, SnapshotsPaintTheViewAtItsOwnOrigin) {
  render::Renderer::InstallSnapshotPainter();
  auto root = Root();
  auto panel = Add(*root, ui::Rect(30, 30, 40, 20), ui::Color::Rgba(1, 0, 0));
  Add(*panel, ui::Rect(20, 0, 20, 20), ui::Color::Rgba(0, 0, 1));
  for (const bool opaque : {false, true}) {
    SCOPED_TRACE(opaque);
    const auto image = ui::ViewSnapshot::Take(*panel, opaque, 2);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->PixelWidth(), 80);
    ASSERT_EQ(image->PixelHeight(), 40);
    ASSERT_EQ(image->Pixels().size(), 80u * 40u);
    EXPECT_TRUE(Rgba::FromPixel(image->Pixels()[10 * 80 + 10]).Near(kRed));
    EXPECT_TRUE(Rgba::FromPixel(image->Pixels()[10 * 80 + 70]).Near(kBlue));
    // A snapshot shown in an image view shows the view again.
    auto shown = ui::View::Create<ui::ImageView>(image);
    shown->SetFrame(ui::Rect(0, 0, 40, 20));
    auto target = Root();
    target->AddSubview(shown);
    EXPECT_TRUE(At(Paint(*target), 30, 10).Near(kBlue));
  }
  // Transparent where nothing covers the view, unless opaque.
  panel->SetBackgroundColor(std::nullopt);
  EXPECT_EQ(ui::ViewSnapshot::Take(*panel, false, 1)->Pixels()[0] >> 24, 0u);
  EXPECT_EQ(ui::ViewSnapshot::Take(*panel, true, 1)->Pixels()[0] >> 24, 0xFFu);
  ui::ViewSnapshot::SetPainter({});
}

TEST_F(ImageAndSnapshotTest, PngFilesOfAViewAndOfTheScreen) {
  testsupport::TempDir dir;
  auto root = Root(320, 568);
  Add(*root, ui::Rect(10, 20, 30, 40), ui::Color::Rgba(1, 0, 0));
  ui_.Window()->AddSubview(root);
  ui_.Window()->MakeKeyAndVisible();

  render::Renderer::WriteViewPng(*root, dir / "view.png", 2);
  render::Renderer::WriteScreenPng(dir / "screen.png", 1);
  const render::Bitmap view = render::Bitmap::ReadPng(dir / "view.png", 2);
  const render::Bitmap screen = render::Bitmap::ReadPng(dir / "screen.png", 1);
  EXPECT_EQ(view.PixelWidth(), 640);
  EXPECT_EQ(screen.PixelHeight(), 568);
  EXPECT_TRUE(At(view, 20, 30).Near(kRed));
  EXPECT_TRUE(At(screen, 20, 30).Near(kRed));
  EXPECT_TRUE(At(screen, 100, 100).Near(kWhite));

  // A file that cannot be written is an error, and nothing is left half written.
  testsupport::WriteFile(dir / "file", "x");
  EXPECT_ANY_THROW(render::Renderer::WriteViewPng(*root, dir / "file" / "view.png", 1));
  EXPECT_THROW(render::Bitmap::ReadPng(dir / "missing.png"), std::runtime_error);
}

}  // namespace
}  // namespace rendertest
