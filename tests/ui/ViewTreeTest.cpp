#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

using ui::Point;
using ui::Rect;
using ui::View;

std::vector<const View*> Order(const View& parent) {
  std::vector<const View*> order;
  for (const auto& v : parent.Subviews()) order.push_back(v.get());
  return order;
}

TEST(ViewTree, SubviewOrderFollowsAddInsertBringAndRemove) {
  auto parent = View::Create();
  auto a = View::Create();
  auto b = View::Create();
  auto c = View::Create();
  parent->AddSubview(a);
  parent->AddSubview(b);
  parent->InsertSubviewBelow(c, a.get());
  EXPECT_EQ(Order(*parent), (std::vector<const View*>{c.get(), a.get(), b.get()}));

  parent->BringSubviewToFront(c.get());
  EXPECT_EQ(Order(*parent), (std::vector<const View*>{a.get(), b.get(), c.get()}));

  // Moving a subview below a sibling that comes after it.
  parent->InsertSubviewBelow(a, c.get());
  EXPECT_EQ(Order(*parent), (std::vector<const View*>{b.get(), a.get(), c.get()}));

  // Adding a view that has another superview moves it.
  auto other = View::Create();
  other->AddSubview(b);
  EXPECT_EQ(Order(*parent), (std::vector<const View*>{a.get(), c.get()}));
  EXPECT_EQ(b->Superview(), other);

  a->RemoveFromSuperview();
  EXPECT_EQ(Order(*parent), (std::vector<const View*>{c.get()}));
  EXPECT_EQ(a->Superview(), nullptr);
}

TEST(ViewTree, AViewCannotContainItsAncestor) {
  auto parent = View::Create();
  auto child = View::Create();
  parent->AddSubview(child);
  EXPECT_THROW(child->AddSubview(parent), std::invalid_argument);
  EXPECT_THROW(child->AddSubview(child), std::invalid_argument);
  EXPECT_EQ(child->Superview(), parent);
}

TEST(ViewTree, ViewWithTagSearchesItselfThenDepthFirst) {
  auto root = View::Create();
  auto first = View::Create();
  auto deep = View::Create();
  auto second = View::Create();
  root->AddSubview(first);
  first->AddSubview(deep);
  root->AddSubview(second);
  deep->SetTag(7);
  second->SetTag(7);
  EXPECT_EQ(root->ViewWithTag(7), deep);
  EXPECT_EQ(root->ViewWithTag(0), root);
  EXPECT_EQ(root->ViewWithTag(8), nullptr);
}

TEST(ViewTree, ConversionsAllowForFramesAndBoundsOrigins) {
  auto root = View::Create(Rect(0, 0, 320, 568));
  auto scroller = View::Create(Rect(10, 20, 300, 400));
  scroller->SetBounds(Rect(0, 100, 300, 400));  // scrolled down by 100
  auto content = View::Create(Rect(5, 150, 50, 50));
  root->AddSubview(scroller);
  scroller->AddSubview(content);

  EXPECT_EQ(content->ConvertPointToView(Point{1, 2}, root.get()), (Point{16, 72}));
  EXPECT_EQ(root->ConvertPointToView(Point{16, 72}, content.get()), (Point{1, 2}));
  EXPECT_EQ(content->ConvertPointFromView(Point{16, 72}, root.get()), (Point{1, 2}));
  EXPECT_EQ(content->ConvertRectToView(content->Bounds(), nullptr), Rect(15, 70, 50, 50));
}

TEST(ViewTree, SettingBoundsKeepsTheCentre) {
  auto view = View::Create(Rect(10, 10, 100, 50));
  view->SetBounds(Rect(0, 0, 60, 30));
  EXPECT_EQ(view->Frame(), Rect(30, 20, 60, 30));
  EXPECT_EQ(view->Center(), (Point{60, 35}));
}

// A view tree with a front and a back child overlapping at (50, 50), a child sticking out of its
// parent, and a label and an image view, which take no touches unless told to.
class HitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = View::Create(Rect(0, 0, 320, 568));
    back = View::Create(Rect(0, 0, 100, 100));
    front = View::Create(Rect(40, 40, 100, 100));
    overhang = View::Create(Rect(90, 90, 50, 50));  // half outside back
    label = View::Create<ui::Label>(Rect(200, 0, 100, 40));
    image = View::Create<ui::ImageView>(Rect(200, 100, 100, 40));
    root->AddSubview(back);
    root->AddSubview(front);
    back->AddSubview(overhang);
    root->AddSubview(label);
    root->AddSubview(image);
  }
  std::shared_ptr<View> At(double x, double y) { return root->HitTest(Point{x, y}, nullptr); }

  std::shared_ptr<View> root, back, front, overhang, label, image;
};

TEST_F(HitTest, FindsTheFrontmostTouchableViewWithinBounds) {
  EXPECT_EQ(At(50, 50), front);
  EXPECT_EQ(At(10, 10), back);
  EXPECT_EQ(At(95, 95), front);      // front covers the overhang
  EXPECT_EQ(At(300, 300), root);
  EXPECT_EQ(At(400, 10), nullptr);  // outside the root
  EXPECT_EQ(At(210, 10), root);     // a label takes no touches
  EXPECT_EQ(At(210, 110), root);    // nor does an image view
  label->SetUserInteractionEnabled(true);
  EXPECT_EQ(At(210, 10), label);
}

TEST_F(HitTest, SkipsHiddenTransparentAndUntouchableViews) {
  front->SetHidden(true);
  EXPECT_EQ(At(50, 50), back);
  front->SetHidden(false);
  front->SetAlpha(0);
  EXPECT_EQ(At(50, 50), back);
  front->SetAlpha(1);
  front->SetUserInteractionEnabled(false);
  EXPECT_EQ(At(50, 50), back);
  // A view that takes no touches takes none for its subviews either.
  back->SetUserInteractionEnabled(false);
  EXPECT_EQ(At(10, 10), root);
}

TEST_F(HitTest, APartOutsideTheSuperviewsBoundsIsNotHit) {
  front->RemoveFromSuperview();
  EXPECT_EQ(At(95, 95), overhang);
  EXPECT_EQ(At(120, 120), root);
}

// A point is taken into a superview's content through its bounds origin, as in scrolled content.
TEST_F(HitTest, ASuperviewsBoundsOriginMovesThePointForItsSubviews) {
  front->RemoveFromSuperview();
  back->SetBounds(Rect(0, 50, 100, 100));  // scrolled down by 50
  EXPECT_EQ(At(95, 45), overhang);  // (95, 95) in back's content
  EXPECT_EQ(At(95, 95), back);      // where the overhang stood before the scroll
}

class CountingView : public View {
 public:
  using View::View;
  void LayoutSubviews() override { ++layouts; }
  int layouts = 0;
};

TEST(ViewLayout, LayoutRunsOnceForManyRequestsAndOnTheRunLoopInAWindow) {
  uitest::UiHarness ui;
  auto view = View::Create<CountingView>(Rect(0, 0, 100, 100));
  ui.Window()->AddSubview(view);
  ui.Window()->MakeKeyAndVisible();
  ui.Pump();
  const int initial = view->layouts;
  EXPECT_EQ(initial, 1);

  view->SetNeedsLayout();
  view->SetNeedsLayout();
  EXPECT_EQ(view->layouts, initial);  // nothing until the run loop turns
  ui.Pump();
  EXPECT_EQ(view->layouts, initial + 1);

  view->SetFrame(Rect(0, 0, 120, 100));  // a new size asks for layout
  view->LayoutIfNeeded();
  EXPECT_EQ(view->layouts, initial + 2);
  view->SetFrame(Rect(10, 0, 120, 100));  // a move alone does not
  view->LayoutIfNeeded();
  EXPECT_EQ(view->layouts, initial + 2);
}

// A view that can be first responder, as a text field is, and may refuse to resign.
class Editor : public View {
 public:
  using View::View;
  bool CanBecomeFirstResponder() const override { return true; }
  bool CanResignFirstResponder() const override { return resigns; }
  bool resigns = true;
};

TEST(ViewEditing, EndEditingResignsTheFirstResponderInsideUnlessItRefuses) {
  uitest::UiHarness ui;
  auto form = View::Create(Rect(0, 0, 320, 200));
  auto field = View::Create<Editor>(Rect(10, 10, 100, 30));
  auto elsewhere = View::Create(Rect(0, 300, 320, 200));
  form->AddSubview(field);
  ui.Window()->AddSubview(form);
  ui.Window()->AddSubview(elsewhere);

  EXPECT_FALSE(View::Create<Editor>()->BecomeFirstResponder());  // not in a window
  ASSERT_TRUE(field->BecomeFirstResponder());
  EXPECT_TRUE(field->IsFirstResponder());
  elsewhere->EndEditing(true);  // not inside: nothing happens
  EXPECT_TRUE(field->IsFirstResponder());

  field->resigns = false;
  EXPECT_FALSE(form->EndEditing(false));
  EXPECT_TRUE(field->IsFirstResponder());
  EXPECT_TRUE(form->EndEditing(true));
  EXPECT_FALSE(field->IsFirstResponder());

  // Leaving the window takes first-responder status away.
  field->resigns = true;
  ASSERT_TRUE(field->BecomeFirstResponder());
  form->RemoveFromSuperview();
  EXPECT_EQ(ui.Window()->FirstResponder(), nullptr);
}

}  // namespace
