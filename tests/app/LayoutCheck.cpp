#include "tests/app/LayoutCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <typeinfo>

#include "platform/ns/Text.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardArea.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace uydict::testing {

namespace {

// Less than this of an overlap or an overflow is a rounding, not something a person sees.
constexpr double kSlack = 1;
// A report quotes this many characters of a longer text.
constexpr std::size_t kQuotedLength = 40;

// What the walk starts from: nothing clips a window's views yet, so that a frame that runs off
// the screen is still seen as it is laid out.
constexpr ui::Rect kUnclipped(-1e7, -1e7, 2e7, 2e7);

ui::Rect Intersection(const ui::Rect& a, const ui::Rect& b) {
  const double x0 = std::max(a.MinX(), b.MinX());
  const double y0 = std::max(a.MinY(), b.MinY());
  const double x1 = std::min(a.MaxX(), b.MaxX());
  const double y1 = std::min(a.MaxY(), b.MaxY());
  return ui::Rect(x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
}

bool Overlaps(const ui::Rect& a, const ui::Rect& b) {
  const ui::Rect both = Intersection(a, b);
  return both.Width() > kSlack && both.Height() > kSlack;
}

bool Covers(const ui::Rect& outer, const ui::Rect& inner) {
  return inner.MinX() >= outer.MinX() - kSlack && inner.MaxX() <= outer.MaxX() + kSlack &&
         inner.MinY() >= outer.MinY() - kSlack && inner.MaxY() <= outer.MaxY() + kSlack;
}

bool IsBar(const ui::View& view) {
  return dynamic_cast<const ui::TabBar*>(&view) || dynamic_cast<const ui::Toolbar*>(&view) ||
         dynamic_cast<const ui::NavigationBar*>(&view);
}

std::string ClassName(const ui::View& view) {
  const char* mangled = typeid(view).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : mangled;
  std::free(plain);
  return name;
}

// A view as the walk met it: where it shows on the screen and what stands around it.
struct Seen {
  const ui::View* view;
  std::size_t index;  // paint order
  std::size_t end;    // one past its last descendant in paint order
  ui::Rect frame;     // its bounds on the screen
  ui::Rect clip;      // what its clipping ancestors let through (not the screen)
  ui::Rect visible;   // the part of its frame they let through: what is drawn of it now
  ui::Rect scrolled;  // what its scroll views let through: the rest they can bring into view
  ui::Rect reachable; // the part of its frame that can be seen, by scrolling if need be
  bool inBar;
  bool inKeyboardArea;
  bool skipped;
};

class Walk {
 public:
  Walk(const std::string& screen, const LayoutRules& rules) : screen_(screen), rules_(rules) {}

  std::vector<std::string> Run() {
    auto windows = ui::Application::Shared()->VisibleWindows();
    // An alert or a sheet dims everything under its window.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
      if (HoldsModal(**it)) {
        windows.erase(windows.begin(), std::prev(it.base()));
        break;
      }
    }
    const auto& area = ui::KeyboardArea::Shared();
    for (const auto& window : windows) {
      const bool keyboard = window == area.AreaWindow();
      Visit(*window, {kUnclipped, kUnclipped}, keyboard, false, false);
      if (keyboard) {
        if (const auto& input = area.ShownInputView()) inputRect_ = OnScreen(*input);
        if (const auto& accessory = area.ShownAccessoryView()) accessoryRect_ = OnScreen(*accessory);
        areaTop_ = OnScreen(*window).MinY();
      }
    }
    // The edit menu, when it shows in a window looked at.
    const auto& menu = ui::MenuController::Shared();
    const auto target = menu.TargetView();
    const auto shown = [&](const ui::View* view) {
      return std::any_of(seen_.begin(), seen_.end(), [view](const Seen& e) { return e.view == view; });
    };
    if (menu.MenuVisible() && target && shown(menu.MenuView().get())) {
      menu_ = Menu{menu.MenuView().get(), OnScreen(*menu.MenuView()),
                   target->ConvertRectToView(menu.TargetRect(), nullptr)};
    }
    CheckMenu();
    for (std::size_t i = 0; i < seen_.size(); ++i) {
      Check(i);
      CheckCaret(seen_[i]);
      CheckScrollsOutOfKeyboardArea(seen_[i]);
    }
    return faults_;
  }

 private:
  static ui::Rect Screen() { return ui::Screen::Main().Bounds(); }
  static ui::Rect OnScreen(const ui::View& view) { return view.ConvertRectToView(view.Bounds(), nullptr); }

  static bool HoldsModal(const ui::View& view) {
    for (const auto& sub : view.Subviews()) {
      if (dynamic_cast<const ui::AlertView*>(sub.get()) || dynamic_cast<const ui::ActionSheet*>(sub.get())) {
        return !sub->Hidden();
      }
      if (HoldsModal(*sub)) return true;
    }
    return false;
  }

  // What the clipping ancestors of a view let through: all of them, and those that scroll.
  struct Clips {
    ui::Rect all;
    ui::Rect scrolled;
  };

  void Visit(const ui::View& view, Clips clips, bool keyboard, bool inBar, bool skipped) {
    if (view.Hidden() || view.Alpha() < 0.01) return;
    skipped = skipped || rules_.skipped.count(&view) > 0;
    const ui::Rect frame = OnScreen(view);
    // A screen wholly off the screen is parked there as a whole (slid aside for a side, pushed
    // away): it shows nothing, and nothing of it is wrong.
    if (view.Controller() && Intersection(frame, Screen()).IsEmpty()) return;
    const std::size_t index = seen_.size();
    seen_.push_back(Seen{&view, index, index + 1, frame, clips.all, Intersection(frame, clips.all),
                         clips.scrolled, Intersection(frame, clips.scrolled), inBar, keyboard, skipped});
    if (view.ClipsToBounds()) {
      clips.all = Intersection(frame, clips.all);
      if (dynamic_cast<const ui::ScrollView*>(&view)) clips.scrolled = Intersection(frame, clips.scrolled);
    }
    const bool bar = inBar || IsBar(view);
    for (const auto& sub : view.Subviews()) Visit(*sub, clips, keyboard, bar, skipped);
    seen_[index].end = seen_.size();
  }

  std::string Name(const ui::View& view) const {
    if (const auto it = rules_.names.find(&view); it != rules_.names.end()) return it->second;
    std::string name = ClassName(view);
    for (auto up = view.Superview(); up; up = up->Superview()) {
      if (const auto it = rules_.names.find(up.get()); it != rules_.names.end()) {
        return it->second + " > " + name;
      }
    }
    return name;
  }

  static std::u16string TextOf(const ui::View& view) {
    if (const auto* label = dynamic_cast<const ui::Label*>(&view)) return label->Text();
    if (const auto* button = dynamic_cast<const ui::Button*>(&view)) {
      return button->TitleLabel() ? button->TitleLabel()->Text() : u"";
    }
    if (const auto* field = dynamic_cast<const ui::TextField*>(&view)) return field->Text();
    if (const auto* text = dynamic_cast<const ui::TextView*>(&view)) return text->Text();
    return {};
  }

  void Fault(const ui::View& view, const std::string& what) {
    std::u16string text = TextOf(view);
    if (text.size() > kQuotedLength) text = text.substr(0, kQuotedLength) + u"…";
    std::replace(text.begin(), text.end(), u'\n', u' ');  // one line a report
    const bool quoted = !text.empty() || IsElement(view);
    const std::string quote = quoted ? " \"" + ns::Utf16ToUtf8(text) + "\" " : " ";
    faults_.push_back(screen_ + ": " + Name(view) + quote + what);
  }

  // What a person reads: labels with a text, buttons, and the text of a one-line field.
  static bool IsElement(const ui::View& view) {
    if (const auto* label = dynamic_cast<const ui::Label*>(&view)) return !label->Text().empty();
    if (const auto* field = dynamic_cast<const ui::TextField*>(&view)) return !field->Text().empty();
    return dynamic_cast<const ui::Button*>(&view) != nullptr;
  }

  // A view drawn over others: a bar, or one with a background that hides what lies behind it.
  static bool Hides(const ui::View& view) {
    if (IsBar(view)) return true;
    const auto colour = view.BackgroundColor();
    return colour && colour->alpha >= 0.5 && view.Alpha() >= 0.5 && !dynamic_cast<const ui::Window*>(&view);
  }

  void Check(std::size_t i) {
    const Seen& e = seen_[i];
    // Scrolled out of its scroll view: a person brings it back by scrolling.
    if (!IsElement(*e.view) || e.skipped || e.reachable.IsEmpty()) return;
    if (!e.visible.IsEmpty() && Hidden(e)) return;
    // The frame as it can be seen, not cut to the screen or to a view that does not scroll: what
    // lies past them is what a person never sees.
    if (Intersection(Screen(), e.reachable).IsEmpty()) {
      Fault(*e.view, "lies outside the screen");
      return;
    }
    if (!Covers(Screen(), e.reachable)) Fault(*e.view, "reaches outside the screen");
    const auto* label = dynamic_cast<const ui::Label*>(e.view);
    if (CheckClipped(e, label ? TextRect(*label, e.frame) : e.frame)) return;
    if (const auto* field = dynamic_cast<const ui::TextField*>(e.view)) CheckFieldText(*field);
    if (label) {
      CheckText(*label);
      CheckSiblings(i, *label);
    }
  }

  // Whether what it shows (a label's text, another's frame) is cut by a view it lies in: a view
  // cuts what lies past its sides for good, a scroll view cuts its rows at its top and bottom only
  // as it scrolls. The screen's own edges are reported apart.
  bool CheckClipped(const Seen& e, const ui::Rect& area) {
    const ui::Rect onScreen = Intersection(area, Screen());
    const ui::Rect reachable = Intersection(onScreen, e.scrolled);
    if (reachable.IsEmpty()) return false;
    const ui::Rect shown = Intersection(onScreen, e.clip);
    if (shown.IsEmpty()) {
      Fault(*e.view, "lies outside a view that clips it");
      return true;
    }
    if (shown.Width() < onScreen.Width() - kSlack || shown.Height() < reachable.Height() - kSlack) {
      Fault(*e.view, "is cut by the side of a view it lies in");
    }
    return false;
  }

  // Whether something hides it as it stands (then nothing else is said of it), or it lies under
  // a bar or partly under a view not its own (then that is said).
  bool Hidden(const Seen& e) {
    if (!e.inKeyboardArea) {
      // The on-screen keyboard hides what lies under it, as on the phone; an accessory view the
      // rest, but not the bars, which the phone's keyboard would have covered.
      if (inputRect_ && Overlaps(*inputRect_, e.visible)) return true;
      if (accessoryRect_ && Overlaps(*accessoryRect_, e.visible)) {
        if (e.inBar) Fault(*e.view, "lies under the accessory view of the keyboard");
        return true;
      }
    }
    // Views drawn later that are not its own.
    for (std::size_t j = e.end; j < seen_.size(); ++j) {
      const Seen& over = seen_[j];
      // The edit menu stands over the rest of the screen for a moment, as on the phone: what it
      // covers is hidden, unless it is what the menu acts on (CheckMenu).
      if (menu_ && over.view == menu_->view && Overlaps(menu_->frame, e.visible)) return true;
      if (over.inKeyboardArea != e.inKeyboardArea || !Hides(*over.view)) continue;
      if (!Overlaps(over.visible, e.visible)) continue;
      if (IsBar(*over.view)) {
        Fault(*e.view, "lies under " + Name(*over.view));
        return true;
      }
      // Wholly hidden is not shown at all (a side behind the main screen).
      if (!Covers(over.visible, e.visible)) Fault(*e.view, "is partly hidden by " + Name(*over.view));
      return true;
    }
    return false;
  }

  // The edit menu covers neither the rectangle it points at (the selection) nor a one-line
  // field's text: a field is acted on as a whole.
  void CheckMenu() {
    if (!menu_) return;
    const std::string menu = screen_ + ": the edit menu covers ";
    if (Overlaps(menu_->frame, menu_->target)) faults_.push_back(menu + "the rectangle it points at");
    for (const Seen& e : seen_) {
      const auto* field = dynamic_cast<const ui::TextField*>(e.view);
      if (field && IsElement(*field) && Overlaps(menu_->frame, e.visible)) {
        faults_.push_back(menu + Name(*field));
      }
    }
  }

  // A navigation bar gives its title the room its buttons leave and cuts it at its end.
  static bool IsBarTitle(const ui::Label& label) {
    const auto* bar = dynamic_cast<const ui::NavigationBar*>(label.Superview().get());
    return bar && bar->TitleLabel().get() == &label;
  }

  // Where the label draws its text on the screen.
  static ui::Rect TextRect(const ui::Label& label, const ui::Rect& frame) {
    const ui::TextStyle style = label.TextStyleIn(frame.size);
    const ui::Size text = ui::TextMeasurement::Measure(label.Text(), style);
    double x = 0;
    // The first paragraph's side: a label's paragraphs share one direction but in rare texts.
    switch (style.AlignmentFor(style.Paragraphs(label.Text()).front().direction)) {
      case ui::TextAlignment::Right:
        x = frame.Width() - text.width;
        break;
      case ui::TextAlignment::Center:
        x = (frame.Width() - text.width) / 2;
        break;
      default:
        break;
    }
    return ui::Rect(frame.X() + x, frame.Y() + (frame.Height() - text.height) / 2, text.width, text.height);
  }

  void CheckText(const ui::Label& label) {
    const ui::Size bounds = label.Bounds().size;
    const ui::TextStyle style = label.TextStyleIn(bounds);
    const ui::Size drawn = ui::TextMeasurement::Measure(label.Text(), style);
    if (drawn.height > bounds.height + kSlack) {
      Fault(label, "is drawn " + std::to_string(static_cast<int>(drawn.height)) +
                       " points high in a frame of " + std::to_string(static_cast<int>(bounds.height)));
      return;
    }
    if (rules_.mayCut.count(&label) || IsBarTitle(label)) return;
    ui::TextStyle whole = style;
    whole.lineBreakMode = ui::LineBreakMode::Clip;
    if (style.numberOfLines == 1) {
      whole.width = 0;
      const double width = ui::TextMeasurement::Measure(label.Text(), whole).width;
      if (width > bounds.width + kSlack) {
        Fault(label, "is cut: it needs " + std::to_string(static_cast<int>(width)) +
                         " points of width and has " + std::to_string(static_cast<int>(bounds.width)));
      }
      return;
    }
    whole.numberOfLines = 0;
    whole.height = 0;
    const double height = ui::TextMeasurement::Measure(label.Text(), whole).height;
    if (height > drawn.height + kSlack) {
      Fault(label, "is cut: its lines need " + std::to_string(static_cast<int>(height)) +
                       " points and it shows " + std::to_string(static_cast<int>(drawn.height)));
    }
  }

  // A one-line field keeps its text on one line: more lines run over what stands below it.
  void CheckFieldText(const ui::TextField& field) {
    const auto& box = *field.Editor()->Box();
    const double drawn = ui::TextMeasurement::Measure(box.Text(), box.LayoutStyle()).height;
    const double height = field.Bounds().Height();
    if (drawn > height + kSlack) {
      Fault(field, "is drawn " + std::to_string(static_cast<int>(drawn)) +
                       " points high in a frame of " + std::to_string(static_cast<int>(height)));
    }
  }

  // The caret of the control being edited is where the typing goes: it shows within the
  // control, on the screen and above the keyboard area.
  void CheckCaret(const Seen& e) {
    const auto* input = dynamic_cast<const ui::TextInput*>(e.view);
    if (!input || e.skipped || e.inKeyboardArea || !e.view->IsFirstResponder()) return;
    const auto& editor = *input->Editor();
    if (editor.SelectedRange().length != 0) return;
    const ui::Rect caret = editor.ConvertRectToView(editor.CaretRect(), nullptr);
    if (!Covers(e.visible, caret) || !Covers(Screen(), caret)) {
      Fault(*e.view, "has its caret out of view");
    } else if (areaTop_ && caret.MaxY() > *areaTop_ + kSlack) {
      Fault(*e.view, "has its caret under the keyboard area");
    }
  }

  // While the keyboard area shows, the end of a scroll view's content that lies under it must
  // be able to come up above it; otherwise its last rows or lines are never seen.
  void CheckScrollsOutOfKeyboardArea(const Seen& e) {
    const auto* scroll = dynamic_cast<const ui::ScrollView*>(e.view);
    if (!scroll || !areaTop_ || e.skipped || e.inKeyboardArea || e.visible.IsEmpty()) return;
    // One that does not scroll is brought up by a scroll view around it, if by anything.
    if (!scroll->ScrollEnabled()) return;
    if (e.visible.MinY() >= *areaTop_ - kSlack) return;  // wholly under it: hidden, as on the phone
    const auto readable = ReadableEnd(*scroll);
    if (!readable) return;
    // Where what there is to read ends when the content is scrolled as far as it goes.
    const double end = e.frame.MinY() + *readable - scroll->MaximumContentOffset().y;
    const double under = std::min(end, e.visible.MaxY()) - *areaTop_;
    if (under > kSlack) {
      Fault(*e.view, "cannot bring its last " + std::to_string(static_cast<int>(under)) +
                         " points out from under the keyboard area");
    }
  }

  // How far down a scroll view's content there is something to read: a table's rows fill it,
  // a text view's text ends at its inset, and other content ends with the lowest text in it.
  static std::optional<double> ReadableEnd(const ui::ScrollView& scroll) {
    if (dynamic_cast<const ui::TableView*>(&scroll)) return scroll.ContentSize().height;
    if (dynamic_cast<const ui::TextView*>(&scroll)) {
      return scroll.ContentSize().height - ui::TextView::kVerticalInset;
    }
    std::optional<double> end;
    for (const auto& sub : scroll.Subviews()) LowestText(*sub, scroll, end);
    return end;
  }
  static void LowestText(const ui::View& view, const ui::ScrollView& scroll,
                         std::optional<double>& end) {
    if (view.Hidden() || view.Alpha() < 0.01) return;
    const auto* text = dynamic_cast<const ui::TextView*>(&view);
    if (text || IsElement(view)) {
      double bottom = view.ConvertRectToView(view.Bounds(), &scroll).MaxY();
      if (text) bottom -= ui::TextView::kVerticalInset;
      end = std::max(end.value_or(bottom), bottom);
      return;
    }
    for (const auto& sub : view.Subviews()) LowestText(*sub, scroll, end);
  }

  void CheckSiblings(std::size_t i, const ui::Label& label) {
    const auto parent = label.Superview();
    if (!parent) return;
    for (std::size_t j = seen_[i].end; j < seen_.size(); ++j) {
      const Seen& other = seen_[j];
      const auto* sibling = dynamic_cast<const ui::Label*>(other.view);
      if (!sibling || sibling->Text().empty() || other.skipped || sibling->Superview() != parent) continue;
      if (Overlaps(label.Frame(), sibling->Frame())) Fault(label, "overlaps " + Name(*sibling));
    }
  }

  const std::string& screen_;
  const LayoutRules& rules_;
  std::vector<Seen> seen_;
  // The edit menu while it shows: its view, its frame and the rectangle it points at.
  struct Menu {
    const ui::View* view;
    ui::Rect frame;
    ui::Rect target;
  };
  std::optional<Menu> menu_;
  std::optional<ui::Rect> inputRect_;
  std::optional<ui::Rect> accessoryRect_;
  std::optional<double> areaTop_;  // the keyboard area's top while it shows
  std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> LayoutFaults(const std::string& screen, const LayoutRules& rules) {
  return Walk(screen, rules).Run();
}

}  // namespace uydict::testing
