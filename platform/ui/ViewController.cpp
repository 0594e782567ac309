/*
 * Gives a controller its view on first access: a LoadView override, a named layout or a plain
 * fallback, followed by ViewDidLoad. Children are held strongly in children_ and point back
 * through a raw parent_ pointer. Appearance moves through Disappeared, Appearing, Appeared and
 * Disappearing. Each Begin is paired with an End, and both are forwarded to children whose views
 * sit in this view. Modal presentation always goes through the root-most ancestor: the presented
 * view slides in or out inside ViewAnimation, and the run-loop completion ends both controllers'
 * transitions. View calls the window-move hooks so that a child whose view joins or leaves the
 * window during its parent's appearance hears it.
 */
#include "platform/ui/ViewController.h"

#include <stdexcept>
#include <utility>

#include "platform/ns/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {
// Appearing counts as on screen, so a second appear request during an appearance is ignored.
bool IsOnScreen(ViewController::Appearance state) {
  return state == ViewController::Appearance::Appearing ||
         state == ViewController::Appearance::Appeared;
}
}  // namespace

ViewController::ViewController() : ViewController(std::u16string()) {}

ViewController::ViewController(std::u16string layoutName)
    : layoutName_(std::move(layoutName)), notificationCenter_(ns::NotificationCenter::Default()) {
  // The observer captures this; the destructor removes it by token before the controller goes.
  memoryWarningToken_ = notificationCenter_->AddObserver(
      ns::NotificationCenter::kApplicationDidReceiveMemoryWarning,
      [this](const ns::NotificationCenter::Notification&) { DidReceiveMemoryWarning(); });
}

ViewController::~ViewController() {
  notificationCenter_->RemoveObserver(memoryWarningToken_);
  // Children outlive their parent only through other owners; clearing parent_ makes their
  // ParentViewController return null instead of following a dead pointer.
  for (const auto& child : children_) child->parent_ = nullptr;
  if (view_) view_->controller_.reset();
}

std::shared_ptr<ui::View> ViewController::View() {
  // loadingView_ stops a View() call made inside LoadView from loading again; such a call gets
  // whatever view_ holds, possibly null.
  if (!view_ && !loadingView_) {
    loadingView_ = true;
    try {
      LoadView();
    } catch (...) {
      // The flag is reset before rethrowing, so a later access tries the load again.
      loadingView_ = false;
      throw;
    }
    loadingView_ = false;
    // A LoadView override that sets no view still yields a plain view at the application frame.
    if (!view_) SetView(ui::View::Create(Screen::Main().ApplicationFrame()));
    ViewDidLoad();
  }
  return view_;
}

void ViewController::SetView(const std::shared_ptr<ui::View>& view) {
  if (view_ == view) return;
  // The previous view loses its link to this controller so it does not keep pointing here.
  if (view_) view_->controller_.reset();
  view_ = view;
  if (view_) {
    // When no shared_ptr owns this controller yet, for example in its constructor, the lock is
    // empty and the view's controller link is left null.
    const auto self = weak_from_this().lock();
    view_->controller_ = std::static_pointer_cast<ViewController>(self);
  }
}

void ViewController::LoadView() {
  if (!layoutName_.empty()) {
    const auto loader = LayoutLoader::Installed();
    // A named layout must both load and set a view; a missing loader, a false result or no view
    // all end in the exception.
    if (!loader || !loader->LoadView(*this, layoutName_) || !view_) {
      throw std::runtime_error("no layout could build the view named " +
                               ns::Utf16ToUtf8(layoutName_));
    }
    return;
  }
  auto view = ui::View::Create(Screen::Main().ApplicationFrame());
  view->SetAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
  SetView(view);
}

bool ViewController::ShouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) {
  return orientation == ui::InterfaceOrientation::Portrait;
}

void ViewController::WillRotateToInterfaceOrientation(ui::InterfaceOrientation orientation,
                                                      double duration) {
  for (const auto& child : VisibleChildren()) {
    child->WillRotateToInterfaceOrientation(orientation, duration);
  }
}

void ViewController::WillAnimateRotationToInterfaceOrientation(
    ui::InterfaceOrientation orientation, double duration) {
  for (const auto& child : VisibleChildren()) {
    child->WillAnimateRotationToInterfaceOrientation(orientation, duration);
  }
}

void ViewController::DidRotateFromInterfaceOrientation(ui::InterfaceOrientation from) {
  for (const auto& child : VisibleChildren()) child->DidRotateFromInterfaceOrientation(from);
}

ui::InterfaceOrientation ViewController::InterfaceOrientation() const {
  return Application::Shared()->StatusBarOrientation();
}

void ViewController::SetTitle(std::optional<std::u16string> title) {
  title_ = std::move(title);
  // An existing tab bar item is retitled; none is made here.
  if (tabBarItem_) tabBarItem_->SetTitle(title_);
  DidChangeValue(kTitleKey);
}

std::shared_ptr<ui::TabBarItem> ViewController::TabBarItem() {
  // Made lazily with the title at that moment; later SetTitle calls keep it in step.
  if (!tabBarItem_) tabBarItem_ = std::make_shared<ui::TabBarItem>(title_, nullptr, 0);
  return tabBarItem_;
}

void ViewController::SetTabBarItem(const std::shared_ptr<ui::TabBarItem>& item) {
  tabBarItem_ = item;
  DidChangeValue(kTabBarItemKey);
  // Only a direct tab bar parent is asked to refresh its items.
  if (const auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(ParentViewController())) {
    tabs->RefreshTabBarItems();
  }
}

void ViewController::SetHidesBottomBarWhenPushed(bool hides) {
  hidesBottomBarWhenPushed_ = hides;
  DidChangeValue(kHidesBottomBarWhenPushedKey);
}

ns::Observable* ViewController::ObservableForKey(std::string_view key) {
  // Asking to observe the tab bar item creates it if needed.
  if (key == kTabBarItemKey) return TabBarItem().get();
  return nullptr;
}

std::any ViewController::ValueForKey(std::string_view key) const {
  if (key == kTitleKey) return title_;
  if (key == kHidesBottomBarWhenPushedKey) return hidesBottomBarWhenPushed_;
  // Unlike TabBarItem(), this returns the stored item without making one, so it may be null.
  if (key == kTabBarItemKey) return tabBarItem_;
  return {};
}

std::shared_ptr<ViewController> ViewController::ParentViewController() const {
  if (parent_ == nullptr) return nullptr;
  // The lock is empty while the parent has no shared owner, during its construction or
  // destruction.
  return std::static_pointer_cast<ViewController>(parent_->weak_from_this().lock());
}

void ViewController::AddChildViewController(const std::shared_ptr<ViewController>& child) {
  // Null, self and a current child are ignored; a child of another parent is removed from it
  // first, which tells it that it moved to none.
  if (!child || child.get() == this || child->parent_ == this) return;
  if (child->parent_ != nullptr) child->RemoveFromParentViewController();
  child->WillMoveToParentViewController(this);
  children_.push_back(child);
  child->parent_ = this;
}

void ViewController::RemoveFromParentViewController() {
  if (parent_ == nullptr) return;
  // Holding a strong reference keeps this controller alive after the erase drops the parent's
  // copy.
  const auto keep = Shared();
  std::erase(parent_->children_, keep);
  parent_ = nullptr;
  DidMoveToParentViewController(nullptr);
}

std::shared_ptr<ui::NavigationController> ViewController::NavigationController() const {
  for (auto p = ParentViewController(); p; p = p->ParentViewController()) {
    if (auto nav = std::dynamic_pointer_cast<ui::NavigationController>(p)) return nav;
  }
  return nullptr;
}

std::shared_ptr<ui::TabBarController> ViewController::TabBarController() const {
  for (auto p = ParentViewController(); p; p = p->ParentViewController()) {
    if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(p)) return tabs;
  }
  return nullptr;
}

void ViewController::PresentViewController(const std::shared_ptr<ViewController>& controller,
                                           bool animated, std::function<void()> completion) {
  if (!controller) return;
  auto presenter = Shared();
  while (auto parent = presenter->ParentViewController()) presenter = parent;
  // Refused when the root already presents something or the controller is already presented
  // elsewhere; a presenter whose view is in no window cannot present either.
  if (presenter->presented_ || controller->PresentingViewController()) return;
  class Window* window = presenter->view_ ? presenter->view_->Window() : nullptr;
  if (window == nullptr) return;

  presenter->presented_ = controller;
  controller->presenting_ = presenter;
  const auto presenterView = presenter->view_;
  const auto view = controller->View();
  const Rect final = window->Bounds();
  presenter->BeginAppearanceTransition(false, animated);
  controller->BeginAppearanceTransition(true, animated);
  // Animated, the view starts one window height below, e.g. a 480-high window starts it at y 480
  // and slides it to 0; unanimated, it is placed at once.
  view->SetFrame(animated ? final.Offset(0, final.Height()) : final);
  window->AddSubview(view);
  ViewAnimation::Animate(
      animated ? kPresentationDuration : 0, 0, 0, [view, final] { view->SetFrame(final); },
      [presenter, controller, presenterView, completion = std::move(completion)](bool) {
        // The covered presenter view leaves the window only if this presentation is still current
        // and no dismissal has started, which would have put it back.
        if (presenter->presented_ == controller && !presenter->dismissing_) presenterView->RemoveFromSuperview();
        presenter->EndAppearanceTransition();
        controller->EndAppearanceTransition();
        if (completion) completion();
      });
}

void ViewController::DismissViewController(bool animated, std::function<void()> completion) {
  // First the nearest controller in the chain that presents something dismisses it; failing that,
  // the nearest presented controller is dismissed by its presenter.
  for (auto c = Shared(); c; c = c->ParentViewController()) {
    if (c->presented_) {
      c->DismissPresented(animated, std::move(completion));
      return;
    }
  }
  for (auto c = Shared(); c; c = c->ParentViewController()) {
    if (const auto presenter = c->PresentingViewController()) {
      presenter->DismissPresented(animated, std::move(completion));
      return;
    }
  }
}

void ViewController::DismissPresented(bool animated, std::function<void()> completion) {
  // dismissing_ makes a second dismissal during the slide do nothing until the completion clears
  // it.
  if (dismissing_) return;
  dismissing_ = true;
  const auto self = Shared();
  const auto controller = presented_;
  const auto view = controller->View();
  class Window* window = view->Window();
  const auto ownView = View();
  controller->BeginAppearanceTransition(false, animated);
  BeginAppearanceTransition(true, animated);
  // The presenter view was taken out after presentation, so it is put back full-window just below
  // the presented view, where the slide reveals it.
  if (window != nullptr && ownView->Superview().get() != window) {
    ownView->SetFrame(window->Bounds());
    window->InsertSubviewBelow(ownView, view.get());
  }
  // Without a window the view's own height is the distance. When not animated the block changes
  // nothing, so the view stays put until the completion removes it.
  const double height = window != nullptr ? window->Bounds().Height() : view->Frame().Height();
  const Rect out = view->Frame().Offset(0, height);
  ViewAnimation::Animate(
      animated ? kPresentationDuration : 0, 0, 0,
      [view, out, animated] {
        if (animated) view->SetFrame(out);
      },
      [self, controller, view, completion = std::move(completion)](bool) {
        // Links are cleared before the appearance ends, so callbacks see the presentation over;
        // the presented controller ends first.
        view->RemoveFromSuperview();
        self->presented_.reset();
        self->dismissing_ = false;
        controller->presenting_.reset();
        controller->EndAppearanceTransition();
        self->EndAppearanceTransition();
        if (completion) completion();
      });
}

void ViewController::BeginAppearanceTransition(bool appearing, bool animated) {
  if (appearing) {
    if (IsOnScreen(appearance_)) return;
    appearance_ = Appearance::Appearing;
    appearanceAnimated_ = animated;
    // The view is loaded here so that ViewWillAppear always runs after ViewDidLoad.
    View();
    ViewWillAppear(animated);
    if (!ShouldAutomaticallyForwardAppearanceMethods()) return;
    for (const auto& child : VisibleChildren()) child->BeginAppearanceTransition(true, animated);
    return;
  }
  if (!IsOnScreen(appearance_)) return;
  appearance_ = Appearance::Disappearing;
  appearanceAnimated_ = animated;
  ViewWillDisappear(animated);
  if (!ShouldAutomaticallyForwardAppearanceMethods()) return;
  // Disappearance reaches every on-screen child, not only visible ones, and walks a copy because
  // callbacks may change children_.
  const auto children = children_;
  for (const auto& child : children) {
    if (IsOnScreen(child->appearance_)) child->BeginAppearanceTransition(false, animated);
  }
}

void ViewController::EndAppearanceTransition() {
  Appearance from = appearance_;
  if (from == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    ViewDidAppear(appearanceAnimated_);
  } else if (from == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    ViewDidDisappear(appearanceAnimated_);
  } else {
    // Ending when no transition is in progress does nothing and forwards nothing.
    return;
  }
  if (!ShouldAutomaticallyForwardAppearanceMethods()) return;
  const auto children = children_;
  for (const auto& child : children) {
    // Only children in the same in-between state as this controller was are ended, so a child
    // already finished is not ended twice.
    if (child->appearance_ == from) child->EndAppearanceTransition();
  }
}

std::vector<std::shared_ptr<ViewController>> ViewController::VisibleChildren() const {
  std::vector<std::shared_ptr<ViewController>> visible;
  for (const auto& child : children_) {
    // Both views must be loaded; a child whose view lives outside this view hears no forwarded
    // calls.
    if (child->view_ && view_ && child->view_->IsDescendantOfView(view_.get())) {
      visible.push_back(child);
    }
  }
  return visible;
}

bool ViewController::ParentHasAppeared() const {
  return parent_ != nullptr && parent_->appearance_ == Appearance::Appeared;
}

void ViewController::ViewWillMoveToWindow(class Window* window) {
  const bool joins = window != nullptr;
  const Appearance expected = joins ? Appearance::Disappeared : Appearance::Appeared;
  // Joining the window starts an appearance only from Disappeared, and leaving starts a
  // disappearance only from Appeared, both while the parent has fully appeared. For example, a
  // child view added to an appeared container's window begins appearing here and ends in
  // ViewDidMoveToWindow.
  if (appearance_ != expected || !ParentHasAppeared()) return;
  appearanceFromWindow_ = true;
  BeginAppearanceTransition(joins, false);
}

void ViewController::ViewDidMoveToWindow(class Window* /*window*/) {
  // Only a transition begun by ViewWillMoveToWindow is ended here; the flag keeps other
  // transitions untouched.
  if (!appearanceFromWindow_) return;
  appearanceFromWindow_ = false;
  EndAppearanceTransition();
}

Responder* ViewController::NextResponder() const {
  // A superview is alive while anything holds it, which outlasts the caller's use.
  return view_ ? view_->Superview().get() : nullptr;
}

class Window* ViewController::ResponderWindow() const {
  return view_ ? view_->Window() : nullptr;
}

}  // namespace ui
