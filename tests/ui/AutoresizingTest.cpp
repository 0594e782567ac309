/*
 * Checks how a view's autoresizing mask shares a superview's size change among its flexible
 * margins and sizes, that the change passes down nested views until a view stops resizing its
 * subviews, and that a move alone resizes nothing.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ui/View.h"

namespace {

using ui::Autoresizing;
using ui::Rect;
using ui::View;

struct MaskCase {
  ui::AutoresizingMask mask;
  Rect expected;
};

// Gives gtest a readable parameter in failure messages.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << "mask " << c.mask; }

// A 100 x 200 view at (20, 20) in a 320 x 568 superview, which becomes 540 x 400: 220 points
// wider and 168 lower. The left margin is 20, the right 200; the top margin 20, the bottom 348.
class Autoresize : public ::testing::TestWithParam<MaskCase> {};

TEST_P(Autoresize, SharesTheChangeAmongTheFlexibleParts) {
  auto parent = View::Create(Rect(0, 0, 320, 568));
  auto child = View::Create(Rect(20, 20, 100, 200));
  child->SetAutoresizingMask(GetParam().mask);
  parent->AddSubview(child);
  parent->SetFrame(Rect(0, 0, 540, 400));
  EXPECT_EQ(child->Frame(), GetParam().expected) << "mask " << GetParam().mask;
}

// Alone, each flexible part takes the whole change: width 100 + 220 = 320, height 200 - 168 = 32,
// left margin 20 + 220 = 240, top margin 20 - 168 = -148; a flexible bottom margin absorbs the 168
// and the frame stays.
INSTANTIATE_TEST_SUITE_P(
    Masks, Autoresize,
    ::testing::Values(
        MaskCase{Autoresizing::None, Rect(20, 20, 100, 200)},
        MaskCase{Autoresizing::FlexibleWidth, Rect(20, 20, 320, 200)},
        MaskCase{Autoresizing::FlexibleHeight, Rect(20, 20, 100, 32)},
        MaskCase{Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight, Rect(20, 20, 320, 32)},
        MaskCase{Autoresizing::FlexibleLeftMargin, Rect(240, 20, 100, 200)},
        MaskCase{Autoresizing::FlexibleTopMargin, Rect(20, -148, 100, 200)},
        MaskCase{Autoresizing::FlexibleBottomMargin, Rect(20, 20, 100, 200)},
        // In proportion to the margins: 20 of the 220 to the left, 200 to the right.
        MaskCase{Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin,
                 Rect(40, 20, 100, 200)}),
    [](const ::testing::TestParamInfo<MaskCase>& p) {
      // The mask's numeric value makes each instance name unique.
      return "Mask" + std::to_string(p.param.mask);
    });

TEST(Autoresizing, ReachesNestedViewsAndStopsWhereSubviewsAreNotResized) {
  auto root = View::Create(Rect(0, 0, 320, 568));
  auto middle = View::Create(Rect(0, 0, 320, 568));
  auto leaf = View::Create(Rect(0, 0, 320, 568));
  middle->SetAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
  leaf->SetAutoresizingMask(Autoresizing::FlexibleHeight);
  root->AddSubview(middle);
  middle->AddSubview(leaf);

  root->SetFrame(Rect(0, 0, 320, 548));
  EXPECT_EQ(middle->Frame(), Rect(0, 0, 320, 548));
  // leaf's flexible height follows middle from 568 to 548.
  EXPECT_EQ(leaf->Frame(), Rect(0, 0, 320, 548));

  middle->SetAutoresizesSubviews(false);
  root->SetFrame(Rect(0, 0, 320, 400));
  EXPECT_EQ(middle->Frame(), Rect(0, 0, 320, 400));
  // middle is still resized by root but no longer passes the change on to leaf.
  EXPECT_EQ(leaf->Frame(), Rect(0, 0, 320, 548));
}

TEST(Autoresizing, AMoveWithoutResizeLeavesSubviewsAlone) {
  auto root = View::Create(Rect(0, 0, 320, 568));
  auto child = View::Create(Rect(0, 0, 320, 568));
  child->SetAutoresizingMask(Autoresizing::FlexibleLeftMargin);
  root->AddSubview(child);
  // Same size at a new origin: the flexible left margin has no change to share.
  root->SetFrame(Rect(50, 50, 320, 568));
  EXPECT_EQ(child->Frame(), Rect(0, 0, 320, 568));
}

}  // namespace
