/*
 * Drives the running application through a fixed list of steps on the main run loop. Each step's
 * act gives input: a touch through ui::Application, typed text or a command. Poll then looks at
 * the RestWatch every kLookInterval until the screen is at rest or kStepLimit passes. Settled runs
 * the step's check and, if the step names a picture, writes the screen to <name>.png.new. Start,
 * Next, Poll and Settled chain through posted calls, with next_ as the shared position. Finish
 * renames the pending files to .png and Fail deletes them; both end the application. Each act and
 * check looks up the controllers afresh through Current.
 */
#include "tools/pictures/ScreenWalk.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/screens/FavorateViewController.h"
#include "app/screens/SearchViewController.h"
#include "app/screens/TranslationViewController.h"
#include "drawer/SideDrawerController.h"
#include "platform/host/RestWatch.h"
#include "platform/ns/RunLoop.h"
#include "platform/ns/ThreadPool.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"

namespace uydict {

namespace fs = std::filesystem;

namespace {

// A word of the bundled Uyghur-English dictionary.
constexpr std::u16string_view kWord = u"ئۇيغۇرچە";

// EndTouch is posted 60 ms later, so the finger is lifted on a later pass of the run loop, not
// inside the same call.
constexpr auto kTouchHold = std::chrono::milliseconds(60);

double Now() { return render::Renderer::Now(); }

// The application's controllers, found from its delegate as the launch built them.
struct Screens {
  std::shared_ptr<SideDrawerController> drawer;
  std::shared_ptr<ui::TabBarController> tabs;
  std::shared_ptr<SearchViewController> search;
  std::shared_ptr<TranslationViewController> page;

  // The chain must be exact: the navigation controller's first controller is the side drawer, its
  // left controller the entry page, its centre a tab bar controller with five tabs whose first is
  // the search screen. Any mismatch gives nullopt.
  static std::optional<Screens> Find() {
    const auto app = std::dynamic_pointer_cast<AppDelegate>(ui::Application::Shared()->Delegate());
    if (!app || !app->NavigationController() || app->NavigationController()->ViewControllers().empty()) {
      return std::nullopt;
    }
    Screens s;
    s.drawer = std::dynamic_pointer_cast<SideDrawerController>(app->NavigationController()->ViewControllers()[0]);
    if (!s.drawer) return std::nullopt;
    s.tabs = std::dynamic_pointer_cast<ui::TabBarController>(s.drawer->CenterController());
    s.page = std::dynamic_pointer_cast<TranslationViewController>(s.drawer->LeftController());
    if (!s.tabs || !s.page || s.tabs->ViewControllers().size() != 5) return std::nullopt;
    s.search = std::dynamic_pointer_cast<SearchViewController>(s.tabs->ViewControllers()[0]);
    if (!s.search) return std::nullopt;
    return s;
  }

  // at() throws for a tab past the fifth, which Attempt turns into a failed step; the cast gives
  // null for a tab whose controller is not a FavorateViewController.
  std::shared_ptr<FavorateViewController> List(std::size_t tab) const {
    return std::dynamic_pointer_cast<FavorateViewController>(tabs->ViewControllers().at(tab));
  }
};

// Start found them; a step that no longer finds them fails the walk.
Screens Current() {
  auto screens = Screens::Find();
  if (!screens) throw std::runtime_error("the application's screens went away");
  return *std::move(screens);
}

// The button that shows an item on one of the entry page's bars.
std::shared_ptr<ui::Button> PageButton(const TranslationViewController& page, const ui::BarButtonItem& item) {
  // The toolbar is searched before the action bar; a bar that is absent is skipped.
  for (const auto& bar : {page.uToolbar(), page.uActionBar()}) {
    if (!bar) continue;
    if (auto button = bar->ButtonForItem(item)) return button;
  }
  return nullptr;
}

std::optional<std::string> Expect(bool shown, const std::string& otherwise) {
  if (shown) return std::nullopt;
  return otherwise;
}

int Rows(const FavorateViewController& list) {
  const auto& table = list.FavorateTable();
  // Without a table or data source the count is zero, which the tab check reports as an empty
  // list.
  if (!table || !table->DataSource()) return 0;
  return table->DataSource()->RowsInSection(*table, 0);
}

// A finger down and up again a moment later, through the application's touches.
void TapAt(ui::Point at) {
  const auto application = ui::Application::Shared();
  application->BeginTouch(at, Now());
  ns::RunLoop::PostToMainDelayed(kTouchHold, [application, at] { application->EndTouch(at, Now()); });
}

std::optional<std::string> TapView(const ui::View* view, const std::string& name) {
  // A view outside any window cannot be tapped; otherwise its bounds, converted to window
  // coordinates, give the centre to touch.
  if (view == nullptr || view->Window() == nullptr) return "no " + name + " on screen";
  const ui::Rect frame = view->ConvertRectToView(view->Bounds(), nullptr);
  TapAt({frame.MidX(), frame.MidY()});
  return std::nullopt;
}

// A tap on one of the entry page's toolbar buttons, which must be there and enabled.
std::optional<std::string> TapPageItem(const std::shared_ptr<ui::BarButtonItem>& item, const std::string& name) {
  if (!item) return "the entry page has no " + name + " button";
  if (!item->Enabled()) return "the entry page's " + name + " button is not enabled";
  // PageButton gives null when neither bar shows the item, and TapView reports that as nothing on
  // screen.
  return TapView(PageButton(*Current().page, *item).get(), "entry page's " + name + " button");
}

}  // namespace

ScreenWalk::ScreenWalk(fs::path folder, double scale) : folder_(std::move(folder)), scale_(scale) {}

std::optional<std::string> ScreenWalk::Attempt(const std::function<std::optional<std::string>()>& part) {
  // An error out of the application ends the walk as a failed step, not the run loop.
  try {
    return part();
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
}

// The order matters: text goes in only once the search field has the keyboard, return opens the
// entry page for the listed word, and the bookmark makes it a favourite, so the history and
// favourites lists later have a row each. Steps with an empty picture only move between screens.
std::vector<ScreenWalk::Step> ScreenWalk::Steps() {
  std::vector<Step> steps;
  steps.push_back({"the search field tapped",
                   [] { return TapView(Current().search->uKeyword.get(), "search field"); },
                   [] {
                     return Expect(Current().search->uKeyword->IsFirstResponder(),
                                   "the search field did not take the keyboard");
                   },
                   ""});
  steps.push_back({"a word typed",
                   [] {
                     ui::Application::Shared()->InsertText(kWord);
                     return std::optional<std::string>();
                   },
                   [] {
                     const auto& results = Current().search->Results;
                     return Expect(results && !results->empty() && results->front().Word == kWord,
                                   "the search screen does not list the typed word");
                   },
                   "search"});
  steps.push_back({"return typed",
                   [] {
                     ui::Application::Shared()->InsertReturn();
                     return std::optional<std::string>();
                   },
                   [] { return Expect(!Current().drawer->IsLeftClosed(), "the entry page did not open"); },
                   ""});
  steps.push_back({"the bookmark button tapped",
                   [] { return TapPageItem(Current().page->uAddbookmarkButton(), "bookmark"); },
                   [] { return Expect(Current().page->IsBookmarked(), "the word did not become a favourite"); },
                   "entry"});
  steps.push_back({"the back button tapped",
                   [] { return TapPageItem(Current().page->uGobackButton(), "back"); },
                   [] { return Expect(Current().drawer->IsLeftClosed(), "the entry page did not close"); },
                   ""});
  // The list's own command opens it and, given again, closes it.
  for (const bool open : {true, false}) {
    // The same toggle runs twice and the check compares IsRightOpen with `open`, so the first run
    // must open the list and the second must close it; only the opened list is pictured.
    steps.push_back({open ? "the dictionary list's command" : "the dictionary list's command again",
                     [] {
                       Globals::ToggleDictionaryListAction()();
                       return std::optional<std::string>();
                     },
                     [open] {
                       return Expect(Current().drawer->IsRightOpen() == open,
                                     open ? "the dictionary list did not open" : "the dictionary list did not close");
                     },
                     open ? "dictionaries" : ""});
  }
  const char* const tabs[] = {"history", "favourites", "feedback", "settings"};
  // Tab 1 is "history" through tabs[tab - 1], and the bar must have an item at index `tab` before
  // its frame is tapped at the centre.
  for (std::size_t tab = 1; tab <= 4; ++tab) {
    const std::string name = tabs[tab - 1];
    steps.push_back({"the " + name + " tab tapped",
                     [tab, name]() -> std::optional<std::string> {
                       const auto bar = Current().tabs->TabBar();
                       if (!bar || bar->Items().size() <= tab) return "the tab bar has no " + name + " item";
                       const ui::Rect item = bar->ConvertRectToView(bar->ItemFrame(tab), nullptr);
                       TapAt({item.MidX(), item.MidY()});
                       return std::nullopt;
                     },
                     [tab, name]() -> std::optional<std::string> {
                       const auto screens = Current();
                       if (screens.tabs->SelectedIndex() != tab) return "the " + name + " tab was not selected";
                       // Both lists hold the word: it was looked up and made a favourite.
                       if (const auto list = tab <= 2 ? screens.List(tab) : nullptr; list && Rows(*list) < 1) {
                         return "the " + name + " list is empty";
                       }
                       return std::nullopt;
                     },
                     name});
  }
  return steps;
}

void ScreenWalk::Start() {
  // A failed launch has no screens, so the walk fails at once and ends the application.
  if (!Screens::Find()) {
    Fail("the application did not show its screens (a failed launch shows only its alert)");
    return;
  }
  steps_ = Steps();
  next_ = 0;
  Next();
}

void ScreenWalk::Next() {
  if (next_ == steps_.size()) {
    Finish();
    return;
  }
  // A failed act ends the walk before any waiting; reaching the end of the list goes to Finish
  // instead.
  if (const auto wrong = Attempt(steps_[next_].act)) {
    Fail(*wrong + " (at " + steps_[next_].what + ")");
    return;
  }
  // The clock and the rest watch restart only after the input was given, so kStepLimit counts from
  // the input.
  stepStarted_ = std::chrono::steady_clock::now();
  rest_.Restart();
  ns::RunLoop::PostToMainDelayed(host::RestWatch::kLookInterval, [this] { Poll(); });
}

void ScreenWalk::Poll() {
  if (rest_.Look()) {
    Settled();
    return;
  }
  // Each Poll posts the next one until the screen rests or the 30-second limit passes.
  if (std::chrono::steady_clock::now() - stepStarted_ > kStepLimit) {
    Fail("the screen did not come to rest after " + steps_[next_].what);
    return;
  }
  ns::RunLoop::PostToMainDelayed(host::RestWatch::kLookInterval, [this] { Poll(); });
}

void ScreenWalk::Settled() {
  const auto& step = steps_[next_];
  if (const auto wrong = Attempt(step.check)) {
    Fail(*wrong + " (after " + step.what + ")");
    return;
  }
  if (!step.picture.empty()) {
    // Beside the old picture until the walk is through.
    const auto file = folder_ / (step.picture + ".png.new");
    try {
      render::Renderer::WriteScreenPng(file, scale_);
    } catch (const std::exception& e) {
      Fail("cannot write " + file.string() + ": " + e.what());
      return;
    }
    // Recorded so that Fail can delete the file or Finish can rename it.
    pending_.push_back(file);
  }
  // The step counts as done only after its check and picture, so Next starts the following step.
  ++next_;
  Next();
}

// The folder's earlier .png files are not touched here. The thread pool gets up to 2 seconds to
// drain before the application ends.
void ScreenWalk::Fail(const std::string& why) {
  failure_ = why;
  std::error_code ignored;
  for (const auto& file : pending_) fs::remove(file, ignored);
  pending_.clear();
  ns::ThreadPool::Shared()->WaitUntilDrained(std::chrono::seconds(2));
  ui::Application::Shared()->Terminate();
}

void ScreenWalk::Finish() {
  for (const auto& file : pending_) {
    auto final = file;
    // With no argument only the last extension goes: "search.png.new" becomes "search.png".
    final.replace_extension();  // drops ".new"
    std::error_code error;
    fs::rename(file, final, error);
    // A rename error stops the walk through Fail.
    if (error) {
      Fail("cannot replace " + final.string() + ": " + error.message());
      return;
    }
    written_.push_back(final);
  }
  pending_.clear();
  ns::ThreadPool::Shared()->WaitUntilDrained(std::chrono::seconds(2));
  ui::Application::Shared()->Terminate();
}

}  // namespace uydict
