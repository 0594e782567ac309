#include "platform/ui/MenuController.h"

#include <algorithm>

#include "platform/ns/Installed.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardArea.h"
#include "platform/ui/Label.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {
constexpr Color kMenuColor = Color::Rgba(0.1, 0.1, 0.1, 0.92);

// The toolkit's own items, asked before the menu's items and shown before them.
struct OwnItem {
  const char* action;
  const char16_t* title;
};
constexpr OwnItem kOwnItems[] = {
    {"cut:", u"Cut"},       {"copy:", u"Copy"},           {"paste:", u"Paste"},
    {"select:", u"Select"}, {"selectAll:", u"Select All"}, {"define:", u"Define"},
};
}  // namespace

MenuController& MenuController::Shared() {
  static auto& slot = ns::Installed<MenuController>::LeakedPerScope(
      [] { return std::make_shared<MenuController>(); });
  return *slot.Get();
}

void MenuController::SetMenuItems(std::vector<std::shared_ptr<MenuItem>> items) {
  items_ = std::move(items);
}

void MenuController::SetTargetRect(const Rect& rect, const std::shared_ptr<View>& view) {
  targetRect_ = rect;
  targetView_ = view;
}

void MenuController::SetMenuVisible(bool visible, bool /*animated*/) {
  if (visible) {
    Show();
  } else if (visible_) {
    Hide();
  }
}

void MenuController::Hide() {
  if (menuView_) menuView_->RemoveFromSuperview();
  menuView_.reset();
  shownActions_.clear();
  responder_.reset();
  visible_ = false;
  ++changes_;
}

void MenuController::Show() {
  if (visible_) Hide();
  const auto target = targetView_.lock();
  Window* window = target ? target->Window() : nullptr;
  if (window == nullptr) return;
  Responder* first = window->FirstResponder();
  if (first == nullptr) first = target.get();

  // Every question first, then the titles: a responder may title an item while it is asked.
  struct Candidate {
    std::string action;
    const std::u16string* itemTitle;
    const char16_t* ownTitle;
  };
  std::vector<Candidate> accepted;
  for (const auto& own : kOwnItems) {
    if (first->CanPerformAction(own.action, this)) accepted.push_back({own.action, nullptr, own.title});
  }
  for (const auto& item : items_) {
    if (first->CanPerformAction(item->Action(), this)) {
      accepted.push_back({item->Action(), &item->Title(), nullptr});
    }
  }

  auto menu = View::Create<View>();
  menu->SetBackgroundColor(kMenuColor);
  menu->Layer().SetCornerRadius(6);
  double x = 0;
  const Font font = Font::System(14);
  for (const auto& candidate : accepted) {
    const std::u16string title = candidate.itemTitle ? *candidate.itemTitle : candidate.ownTitle;
    if (title.empty()) continue;
    TextStyle style;
    style.font = font;
    const double width = TextMeasurement::Measure(title, style).width + 2 * kPadding;
    auto button = Button::WithType(ButtonType::Custom);
    button->SetTitle(title, ControlStates::Normal);
    button->SetTitleColor(Color::WhiteColor(), ControlStates::Normal);
    button->TitleLabel()->SetFont(font);
    button->SetFrame(Rect(x, 0, width, kItemHeight));
    button->AddTarget(this, ControlEvent::TouchUpInside,
                      [this, action = candidate.action](Control&) { Choose(action); });
    menu->AddSubview(button);
    shownActions_.push_back(candidate.action);
    x += width;
  }
  visible_ = true;
  ++changes_;
  responder_ = first->weak_from_this();
  if (shownActions_.empty()) {
    // Nothing to offer: the menu counts as shown, with nothing in it.
    menuView_ = menu;
    return;
  }
  menu->SetFrame(Place(target->ConvertRectToView(targetRect_, window), x, window->Bounds()));
  window->AddSubview(menu);
  menuView_ = menu;
}

Rect MenuController::Place(const Rect& target, double width, const Rect& screen) {
  // The room: the screen above the keyboard area, a margin inside it. The desktop draws no
  // status bar (the screens' bars reach the top), so the room reaches up to the top too.
  const double roomTop = screen.MinY() + kMargin;
  double roomBottom = screen.MaxY() - kMargin;
  const auto& keyboard = KeyboardArea::Shared();
  if (keyboard.Visible() && keyboard.Frame().Height() > 0) {
    roomBottom = std::min(roomBottom, keyboard.Frame().MinY() - kMargin);
  }
  // Only the part of the target in the room counts: a selection that runs off the screen
  // leaves its shown part to point at.
  const double targetTop = std::max(target.MinY(), roomTop);
  const double targetBottom = std::max(std::min(target.MaxY(), roomBottom), targetTop);
  const double above = targetTop - kGap - kItemHeight;
  const double below = targetBottom + kGap;
  double top = above;
  if (above < roomTop) {
    // Over the target only when neither side has room for it, and then inside the room.
    top = below + kItemHeight <= roomBottom ? below : roomBottom - kItemHeight;
  }
  top = std::clamp(top, roomTop, std::max(roomTop, roomBottom - kItemHeight));
  const double roomLeft = screen.MinX() + kMargin;
  const double roomRight = screen.MaxX() - kMargin;
  double left = target.MidX() - width / 2;
  if (width > roomRight - roomLeft) {
    left = screen.MidX() - width / 2;
  } else {
    left = std::clamp(left, roomLeft, roomRight - width);
  }
  return Rect(left, top, width, kItemHeight);
}

bool MenuController::Choose(const std::string& action) {
  if (!visible_ ||
      std::find(shownActions_.begin(), shownActions_.end(), action) == shownActions_.end()) {
    return false;
  }
  const auto responder = responder_.lock();
  const std::uint64_t changes = changes_;
  if (responder) responder->SendAction(action, this);
  // The action may have hidden or shown the menu itself.
  if (visible_ && changes == changes_) Hide();
  return true;
}

void MenuController::ResponderResigned(const Responder* responder) {
  if (visible_ && responder_.lock().get() == responder) Hide();
}

void MenuController::TouchEnded(std::uint64_t changes, const Point& screenPoint) {
  if (!visible_ || changes != changes_) return;
  if (menuView_ && menuView_->Window() != nullptr) {
    const Point inMenu = menuView_->ConvertPointFromView(screenPoint, nullptr);
    if (menuView_->PointInside(inMenu, nullptr)) return;
  }
  Hide();
}

}  // namespace ui
