/*
 * Checks the responder chain and action dispatch. A view subclass, a controller, a window and an
 * application each map selector strings to member functions through a static table searched by
 * FindAction, and hand unknown selectors to their base class. The fixture installs its own
 * application, builds a window whose root page holds a container of three sibling views, and
 * restores the previous application on teardown. The tests check the chain's order,
 * CanPerformAction and TargetForAction case by case, that SendAction passes the sender through,
 * and how the chain ends for a controller whose view is in no window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/ui/harness/UiHarness.h"

namespace {

// Who performed what, with which sender.
struct Performed {
  std::string responder;
  std::string selector;
  const void* sender;
  // The defaulted comparison compares sender by address, so log checks prove the exact sender
  // pointer was passed.
  friend bool operator==(const Performed&, const Performed&) = default;
};
using Log = std::vector<Performed>;

// A field that implements the standard edit actions.
class Field : public ui::View {
 public:
  Field(const ui::Rect& frame, Log& log) : View(frame), log_(log) {}
  // Selectors not in this class's table fall through to View::ActionFor, so every class in the
  // hierarchy contributes its own actions.
  Action ActionFor(std::string_view selector) override {
    static constexpr ActionEntry<Field> kActions[] = {{"copy:", &Field::Copy},
                                                      {"paste:", &Field::Paste}};
    if (auto action = FindAction(*this, kActions, selector)) return action;
    return View::ActionFor(selector);
  }

 private:
  void Copy(const void* sender) { log_.push_back({"field", "copy:", sender}); }
  void Paste(const void* sender) { log_.push_back({"field", "paste:", sender}); }
  // Held by reference: the fixture's log is declared before every Field, so it outlives them.
  Log& log_;
};

// A definition: a field that refuses every action but the page's four, whoever implements them.
class Definition : public Field {
 public:
  using Field::Field;
  // For the four allowed selectors the answer is whatever Field's inherited check gives. That is
  // why mydefine: is still false, since no responder implements it.
  bool CanPerformAction(std::string_view selector, const void* sender) override {
    for (const std::string_view allowed : {"mycopy:", "mysearch:", "mypinyin:", "mydefine:"}) {
      if (selector == allowed) return Field::CanPerformAction(selector, sender);
    }
    // Anything else is refused, including copy: and paste:, which this very object implements
    // through Field.
    return false;
  }
};

class Page : public ui::ViewController {
 public:
  explicit Page(Log& log) : log_(log) {}
  Action ActionFor(std::string_view selector) override {
    static constexpr ActionEntry<Page> kActions[] = {{"mycopy:", &Page::MyCopy},
                                                     {"mysearch:", &Page::MySearch}};
    if (auto action = FindAction(*this, kActions, selector)) return action;
    return ViewController::ActionFor(selector);
  }

 private:
  void MyCopy(const void* sender) { log_.push_back({"page", "mycopy:", sender}); }
  void MySearch(const void* sender) { log_.push_back({"page", "mysearch:", sender}); }
  Log& log_;
};

class Shell : public ui::Window {
 public:
  explicit Shell(const ui::Rect& frame) : Window(frame) {}
  Action ActionFor(std::string_view selector) override {
    static constexpr ActionEntry<Shell> kActions[] = {{"closeWindow:", &Shell::Close}};
    if (auto action = FindAction(*this, kActions, selector)) return action;
    return Window::ActionFor(selector);
  }

 private:
  void Close(const void*) {}
};

class ActionApplication : public ui::Application {
 public:
  Action ActionFor(std::string_view selector) override {
    static constexpr ActionEntry<ActionApplication> kActions[] = {
        {"quit:", &ActionApplication::Quit}};
    if (auto action = FindAction(*this, kActions, selector)) return action;
    return Application::ActionFor(selector);
  }

 private:
  void Quit(const void*) {}
};

// window (Shell) > page's view > container > {field, definition, plain}; the application last.
class ResponderActionTest : public ::testing::Test {
 protected:
  ResponderActionTest() {
    // Install returns the application it replaces, which the destructor puts back.
    previousApplication_ = ui::Application::Install(application);
    window->SetRootViewController(page);
    window->MakeKeyAndVisible();
    page->View()->AddSubview(container);
    container->AddSubview(field);
    container->AddSubview(definition);
    container->AddSubview(plain);
    ui.Pump();
  }
  ~ResponderActionTest() override {
    // The window is released first, while the test application is still installed.
    window.reset();
    ui::Application::Install(previousApplication_);
  }

  uitest::UiHarness ui;
  // Member order matters: log is built before the page and fields that keep references to it, and
  // destroyed after them.
  Log log;
  std::shared_ptr<ActionApplication> application = std::make_shared<ActionApplication>();
  std::shared_ptr<ui::Application> previousApplication_;
  std::shared_ptr<Shell> window = ui::View::Create<Shell>(ui::Screen::Main().Bounds());
  std::shared_ptr<Page> page = std::make_shared<Page>(log);
  std::shared_ptr<ui::View> container = ui::View::Create(ui::Rect(0, 0, 320, 200));
  std::shared_ptr<Field> field = ui::View::Create<Field>(ui::Rect(0, 0, 100, 30), log);
  std::shared_ptr<Definition> definition =
      ui::View::Create<Definition>(ui::Rect(0, 40, 100, 30), log);
  std::shared_ptr<ui::View> plain = ui::View::Create(ui::Rect(0, 80, 100, 30));
  // Only the address of menu is used, as the sender; its value is never read.
  const int menu = 0;  // the sender
};

TEST_F(ResponderActionTest, TheChainGoesFromTheViewUpToTheWindowAndTheApplication) {
  std::vector<ui::Responder*> chain;
  // Walks NextResponder until it returns null, collecting every responder from the definition
  // upward.
  for (ui::Responder* r = definition.get(); r != nullptr; r = r->NextResponder()) chain.push_back(r);
  // The page's view leads to the page, the page to the window, and the window to the application.
  EXPECT_EQ(chain, (std::vector<ui::Responder*>{definition.get(), container.get(),
                                                page->View().get(), page.get(), window.get(),
                                                application.get()}));
}

TEST_F(ResponderActionTest, CanPerformAndTargetAlongTheChain) {
  struct Case {
    ui::Responder* from;
    std::string_view selector;
    bool canPerform;
    ui::Responder* target;
  };
  // The quit: case shows that CanPerformAction and TargetForAction can disagree: the definition's
  // refusal blocks the former while the target search still reaches the application.
  const Case cases[] = {
      {field.get(), "copy:", true, field.get()},           // the view implements it
      {field.get(), "mycopy:", true, page.get()},          // its controller does
      {plain.get(), "mysearch:", true, page.get()},        // a plain view asks up the chain
      {plain.get(), "copy:", false, nullptr},              // a sibling's action is not in its chain
      {plain.get(), "closeWindow:", true, window.get()},   // the window
      {plain.get(), "quit:", true, application.get()},     // and the application at the end
      {definition.get(), "mycopy:", true, page.get()},     // one of the four, done by the page
      {definition.get(), "mysearch:", true, page.get()},
      {definition.get(), "mydefine:", false, nullptr},     // allowed, but nobody implements it
      {definition.get(), "copy:", false, nullptr},         // its own action, refused
      {definition.get(), "paste:", false, nullptr},
      {definition.get(), "quit:", false, application.get()},  // refused here; the target is found anyway
      {page.get(), "mycopy:", true, page.get()},
      {window.get(), "mycopy:", false, nullptr},           // the chain runs up, never down
      {application.get(), "closeWindow:", false, nullptr},
      {field.get(), "select:", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.selector));
    EXPECT_EQ(c.from->CanPerformAction(c.selector, &menu), c.canPerform);
    EXPECT_EQ(c.from->TargetForAction(c.selector, &menu), c.target);
  }
}

TEST_F(ResponderActionTest, SendingAnActionReachesTheTargetWithTheSender) {
  EXPECT_TRUE(definition->SendAction("mycopy:", &menu));
  EXPECT_TRUE(field->SendAction("paste:", &menu));
  // The definition refuses paste:, so it is not performed and nothing is logged, even though Field
  // implements it.
  EXPECT_FALSE(definition->SendAction("paste:", &menu));  // refused: nobody performs it
  EXPECT_FALSE(plain->SendAction("nothing:", &menu));
  // Only the two successful sends appear, in order, each with the address of menu as its sender.
  EXPECT_EQ(log, (Log{{"page", "mycopy:", &menu}, {"field", "paste:", &menu}}));
}

TEST_F(ResponderActionTest, AControllerWhoseViewIsOutsideAnyTreeEndsTheChain) {
  const auto loose = std::make_shared<Page>(log);
  // A controller outside any window still follows its own view in the chain, but has no next
  // responder.
  EXPECT_EQ(loose->View()->NextResponder(), loose.get());
  EXPECT_EQ(loose->NextResponder(), nullptr);
  EXPECT_TRUE(loose->View()->CanPerformAction("mycopy:", &menu));
  // Its own mycopy: is reachable, but quit: is not, because the chain never gets to the
  // application.
  EXPECT_FALSE(loose->View()->CanPerformAction("quit:", &menu));
}

}  // namespace
