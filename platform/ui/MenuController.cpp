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
#include "platform/ui/WritingDirection.h"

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
  titles_.clear();
  pages_.clear();
  page_ = 0;
  nextButton_.reset();
  backButton_.reset();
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

  TextStyle style;
  style.font = Font::System(14);
  std::vector<double> widths;
  for (const auto& candidate : accepted) {
    std::u16string title = candidate.itemTitle ? *candidate.itemTitle : candidate.ownTitle;
    if (title.empty()) continue;
    widths.push_back(TextMeasurement::Measure(title, style).width + 2 * kPadding);
    shownActions_.push_back(candidate.action);
    titles_.push_back(std::move(title));
  }
  visible_ = true;
  ++changes_;
  responder_ = first->weak_from_this();
  menuView_ = View::Create<View>();
  if (shownActions_.empty()) return;  // nothing to offer: the menu counts as shown, empty
  menuView_->SetBackgroundColor(kMenuColor);
  menuView_->Layer().SetCornerRadius(6);
  rightToLeft_ = FirstStrongDirection(titles_.front()) == WritingDirection::RightToLeft;
  const Rect screen = window->Bounds();
  pages_ = MenuPages::Split(widths, kArrowWidth, screen.Width() - 2 * kMargin);
  window->AddSubview(menuView_);
  ShowPage(0);
}

std::vector<std::string> MenuController::PageActions() const {
  if (page_ >= pages_.size()) return {};
  const auto& page = pages_[page_];
  return {shownActions_.begin() + static_cast<std::ptrdiff_t>(page.first),
          shownActions_.begin() + static_cast<std::ptrdiff_t>(page.end)};
}

std::shared_ptr<Button> MenuController::AddButton(std::u16string title, double x, double width) {
  auto button = Button::WithType(ButtonType::Custom);
  button->SetTitle(std::move(title), ControlStates::Normal);
  button->SetTitleColor(Color::WhiteColor(), ControlStates::Normal);
  button->TitleLabel()->SetFont(Font::System(14));
  button->SetFrame(Rect(x, 0, width, kItemHeight));
  menuView_->AddSubview(button);
  return button;
}

void MenuController::ShowPage(std::size_t index) {
  const auto target = targetView_.lock();
  Window* window = menuView_ ? menuView_->Window() : nullptr;
  if (!visible_ || index >= pages_.size() || !target || window == nullptr) return;
  page_ = index;
  // The buttons of the page before go (a tapped arrow lives on while its touch ends).
  for (const auto& old : std::vector<std::shared_ptr<View>>(menuView_->Subviews())) old->RemoveFromSuperview();
  nextButton_.reset();
  backButton_.reset();
  const auto& page = pages_[index];
  double total = 0;
  for (const double width : page.widths) total += width;
  if (page.back) total += kArrowWidth;
  if (page.next) total += kArrowWidth;
  // Laid out in reading order: from the left, or from the right for right-to-left titles.
  double at = 0;
  const auto place = [&](double width) {
    const double x = rightToLeft_ ? total - at - width : at;
    at += width;
    return x;
  };
  if (page.back) {
    backButton_ = AddButton(rightToLeft_ ? u"\u25B6" : u"\u25C0", place(kArrowWidth), kArrowWidth);
    backButton_->AddTarget(this, ControlEvent::TouchUpInside,
                           [this](Control&) { ShowPage(page_ - 1); });
  }
  for (std::size_t i = page.first; i < page.end; ++i) {
    const double width = page.widths[i - page.first];
    auto button = AddButton(titles_[i], place(width), width);
    button->AddTarget(this, ControlEvent::TouchUpInside,
                      [this, action = shownActions_[i]](Control&) { Choose(action); });
  }
  if (page.next) {
    nextButton_ = AddButton(rightToLeft_ ? u"\u25C0" : u"\u25B6", place(kArrowWidth), kArrowWidth);
    nextButton_->AddTarget(this, ControlEvent::TouchUpInside,
                           [this](Control&) { ShowPage(page_ + 1); });
  }
  menuView_->SetFrame(Place(target->ConvertRectToView(targetRect_, window), total, window->Bounds()));
  // A change of the menu: the touch on the arrow does not hide it.
  ++changes_;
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
