// The bundle's images: each one is there at its size and scale, and each keyboard background
// shows, where a key button lies, the face of that key drawn alone.

#include <gtest/gtest.h>

#include "app/views/KeyboardUIView.h"
#include "platform/render/Bitmap.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ns/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceFileLoader.h"
#include "tests/ui/harness/UiHarness.h"
#include "tools/keyboard/KeyFace.h"

namespace {

class BundleImagesTest : public testing::Test {
 protected:
  // Registered once for the whole suite, before any test paints a key face, so faces and the
  // bundle's backgrounds are drawn in the same font.
  static void SetUpTestSuite() { render::FontLibrary::RegisterAppFont(UYDICT_APP_FONT_PATH); }
  // The harness is rooted at the built bundle, so Image::Named looks up the images the build
  // produced.
  uitest::UiHarness ui_{UYDICT_BUILT_BUNDLE_DIR};
};

// Each image must load at scale 2 with the listed size in points, so a 30-point tab icon is 60 by
// 60 pixels and a 22-point toolbar icon is 44 by 44.
TEST_F(BundleImagesTest, EachImageIsThereAtItsSize) {
  const struct {
    const char16_t* name;
    double points;
  } images[] = {{u"TabSearch", 30},         {u"TabHistory", 30},      {u"TabFavorites", 30},
                {u"TabFeedback", 30},       {u"TabSettings", 30},     {u"ToolbarBack", 22},
                {u"ToolbarDefinition", 22}, {u"ToolbarBookmark", 22}, {u"ToolbarBookmarked", 22},
                {u"Share", 22}};
  for (const auto& i : images) {
    const auto image = ui::Image::Named(i.name);
    ASSERT_NE(image, nullptr) << ns::Utf16ToUtf8(i.name);
    EXPECT_EQ(image->Scale(), 2);
    EXPECT_EQ(image->Size(), (ui::Size{i.points, i.points}));
  }
  for (const auto name : {uydict::KeyboardUIView::kPrimaryImageName,
                          uydict::KeyboardUIView::kSecondaryImageName}) {
    const auto image = ui::Image::Named(name);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Size(), (ui::Size{320, 216}));
  }
}

TEST_F(BundleImagesTest, EachBackgroundShowsTheFaceOfTheKeyAtItsButton) {
  // The layout class is registered before the loader reads the keyboard's file, so its first
  // object can come back as a KeyboardUIView.
  uydict::KeyboardUIView::RegisterLayoutClass();
  const auto keyboard = ui::LayoutLoader::FirstObjectAs<uydict::KeyboardUIView>(
      ui::InterfaceFileLoader().Load(uydict::KeyboardUIView::kLayoutName, nullptr));
  ASSERT_NE(keyboard, nullptr);
  for (const bool secondary : {false, true}) {
    const auto image = ui::Image::Named(secondary ? uydict::KeyboardUIView::kSecondaryImageName
                                                  : uydict::KeyboardUIView::kPrimaryImageName);
    ASSERT_NE(image, nullptr);
    // Read at scale 2 so that a point coordinate times two is the pixel to compare.
    const auto background = render::Bitmap::ReadPng(*image->File(), 2);
    for (const int tag : {1, 10, 14, 19, 21, 25, 29, 30, 31}) {
      SCOPED_TRACE(testing::Message() << "layer " << secondary << ", tag " << tag);
      ui::Rect frame;
      for (const auto& button : keyboard->Subviews()) {
        // If several buttons carry the tag, the last one in subview order gives the frame.
        if (button->Tag() == tag) frame = button->Frame();
      }
      // The face alone, on the keyboard's colour, as the background lays it under the button.
      auto alone = ui::View::Create(ui::Rect(ui::Point{0, 0}, frame.size));
      alone->SetBackgroundColor(uydict::KeyFace::kKeyboardColor);
      alone->AddSubview(uydict::KeyFace::Make(tag, secondary, alone->Bounds()));
      const auto face = render::Renderer::PaintView(*alone, 2);
      // The button's origin in background pixels, truncated toward zero: a button at x = 16.5
      // points starts at pixel 33.
      const int x0 = static_cast<int>(frame.X() * 2);
      const int y0 = static_cast<int>(frame.Y() * 2);
      int differing = 0;
      for (int y = 0; y < face.PixelHeight(); ++y) {
        for (int x = 0; x < face.PixelWidth(); ++x) {
          // Every pixel of the face must equal the background's pixel at the same offset; one
          // differing pixel fails the case.
          if (face.Pixel(x, y) != background.Pixel(x0 + x, y0 + y)) ++differing;
        }
      }
      EXPECT_EQ(differing, 0);
    }
  }
}

TEST_F(BundleImagesTest, EachFaceShowsTheCharacterItsTagTypes) {
  // The legend comes from the same tables that typing reads.
  EXPECT_EQ(uydict::KeyFace::Legend(14, false), u"\u0627");
  EXPECT_EQ(uydict::KeyFace::Legend(14, true), u"\u0641");
  EXPECT_EQ(uydict::KeyFace::Legend(1, true), u"1");
  EXPECT_EQ(uydict::KeyFace::Legend(19, true), uydict::KeyboardUIView::kTag19SecondaryText);
  // Tag 32 has no character on the primary layer, so its legend is empty.
  EXPECT_EQ(uydict::KeyFace::Legend(32, false), u"");
  // Faces of different keys differ, so the pixel comparison tells them apart.
  auto a = uydict::KeyFace::Make(14, false, ui::Rect(0, 0, 32, 54));
  auto b = uydict::KeyFace::Make(13, false, ui::Rect(0, 0, 32, 54));
  const auto pa = render::Renderer::PaintView(*a, 2);
  const auto pb = render::Renderer::PaintView(*b, 2);
  int differing = 0;
  for (int y = 0; y < pa.PixelHeight(); ++y) {
    for (int x = 0; x < pa.PixelWidth(); ++x) differing += pa.Pixel(x, y) != pb.Pixel(x, y);
  }
  // More than 20 differing pixels means a face placed under the wrong key's button would not pass
  // the background comparison.
  EXPECT_GT(differing, 20);
}

}  // namespace
