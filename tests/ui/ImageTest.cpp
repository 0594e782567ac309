/*
 * Tests images: loading named images from the harness's bundle folder by screen scale, image
 * views, and view snapshots. PngHead writes just enough of a PNG for its size to be read, so the
 * tests need no real pictures. SetUp writes a 2x and a plain form of one image, a plain-only
 * image, a file that is no image and a truncated one. The tests check scale choice, caching,
 * failures that give null, and the snapshot's fallback when no painter is set.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/ns/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewSnapshot.h"
#include "tests/support/TempDir.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::Image;

// The first bytes of a PNG file as far as its size: signature and IHDR chunk.
std::string PngHead(std::uint32_t width, std::uint32_t height) {
  // The first two strings are 8 bytes each; the loop adds width and height as four bytes each,
  // most significant first, so 60 becomes 00 00 00 3C.
  std::string bytes = "\x89PNG\r\n\x1a\n";
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  for (const std::uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
  }
  return bytes + std::string("\x08\x06\0\0\0", 5);
}

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::WriteFile(ui.Folder() / "bundle" / "search@2x.png", PngHead(60, 40));
    testsupport::WriteFile(ui.Folder() / "bundle" / "search.png", PngHead(30, 20));
    testsupport::WriteFile(ui.Folder() / "bundle" / "plain.png", PngHead(30, 20));
    testsupport::WriteFile(ui.Folder() / "bundle" / "broken.png", "not an image");
    // Cut to 20 bytes, the file keeps the 16 bytes before the size and the width, but loses the
    // height.
    testsupport::WriteFile(ui.Folder() / "bundle" / "short.png", PngHead(30, 20).substr(0, 20));
  }
  uitest::UiHarness ui;
};

TEST_F(ImageTest, NamedImagesComeFromTheBundleInTheScreensScaleAndAreCached) {
  const auto search = Image::Named(u"search");
  ASSERT_NE(search, nullptr);
  // On the default screen the 60 by 40 @2x file is chosen at scale 2, giving a size of 30 by 20
  // points; a second lookup returns the same cached object.
  EXPECT_DOUBLE_EQ(search->Scale(), 2);
  EXPECT_EQ(search->Size(), (ui::Size{30, 20}));
  EXPECT_EQ(Image::Named(u"search"), search);

  const auto plain = Image::Named(u"plain.png");  // no @2x form: the plain file at scale 1
  ASSERT_NE(plain, nullptr);
  EXPECT_DOUBLE_EQ(plain->Scale(), 1);
  EXPECT_EQ(plain->Size(), (ui::Size{30, 20}));

  // A missing file, a file that is no PNG and a truncated one all give null instead of an image.
  for (const auto* missing : {u"absent", u"broken", u"short"}) {
    EXPECT_EQ(Image::Named(missing), nullptr) << ns::Utf16ToUtf8(missing);
  }
  EXPECT_EQ(Image::FromFile(ui.Folder() / "nowhere.png"), nullptr);
}

TEST_F(ImageTest, ASmallerScreenTakesThePlainFormElseThe2xForm) {
  testsupport::WriteFile(ui.Folder() / "bundle" / "share@2x.png", PngHead(44, 44));
  const double scale = ui::Screen::Main().Scale();
  // The old scale is restored before any ASSERT can end the test, so a failure does not leave the
  // screen at scale 1 for later tests.
  ui::Screen::Main().SetScale(1);
  const auto search = Image::Named(u"search");
  const auto share = Image::Named(u"share");  // the window at scale 1 on a small display
  ui::Screen::Main().SetScale(scale);
  ASSERT_NE(search, nullptr);
  EXPECT_DOUBLE_EQ(search->Scale(), 1);
  ASSERT_NE(share, nullptr);
  EXPECT_DOUBLE_EQ(share->Scale(), 2);
  // With no plain form of share, its 44 by 44 @2x file is used at scale 2, which is 22 by 22
  // points.
  EXPECT_EQ(share->Size(), (ui::Size{22, 22}));
}

TEST_F(ImageTest, AnImageViewTakesTheSizeOfItsImage) {
  const auto view = ui::View::Create<ui::ImageView>(Image::Named(u"search"));
  EXPECT_EQ(view->Frame(), ui::Rect(0, 0, 30, 20));
  EXPECT_FALSE(view->UserInteractionEnabled());
}

TEST_F(ImageTest, ASnapshotIsTheRenderersOrAnEmptyImageOfTheViewsSize) {
  const auto view = ui::View::Create(ui::Rect(0, 0, 320, 568));
  const auto bare = ui::ViewSnapshot::Take(*view, true, 0);
  // With no painter set, the snapshot is an image with no pixels, sized 640 by 1136 pixels for the
  // 320 by 568 point view, a factor of 2.
  EXPECT_EQ(bare->PixelWidth(), 640);
  EXPECT_EQ(bare->PixelHeight(), 1136);
  EXPECT_TRUE(bare->Pixels().empty());

  const auto painted = Image::FromPixels(1, 1, 1, {0xFF000000u});
  // SetPainter returns the painter it replaces, which is put back at the end so later tests see
  // the one they expect.
  const auto previous = ui::ViewSnapshot::SetPainter(
      [&](ui::View&, bool, double) { return painted; });
  EXPECT_EQ(ui::ViewSnapshot::Take(*view, true, 0), painted);
  ui::ViewSnapshot::SetPainter(previous);
}

}  // namespace
