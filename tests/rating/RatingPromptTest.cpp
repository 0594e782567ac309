/*
 * Tests the rating prompt through a UI harness: which stored values make it due, how launches and
 * significant events count uses for each app version, how Notify calls count on a background
 * thread and post the alert to the main loop, and what each alert button stores. The fixture
 * writes the bundle's info file so the prompt's config finds the app name and version, and each
 * test stores defaults under the keys of the current RatingSettings before it creates a prompt.
 * QueuedThreads swaps the prompt's thread starter so a test can order background work against
 * main-thread steps, while other tests use real background threads and wait for them. The last
 * tests cover config texts, an installed custom settings object and the network check through the
 * scripted reachability backend.
 */
#include "rating/RatingPrompt.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ns/BackgroundThread.h"
#include "platform/ns/LocalDateTime.h"
#include "platform/ns/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ReachabilityFlags.h"
#include "platform/ui/ReachabilityScripted.h"
#include "rating/NetworkStatusProbe.h"
#include "rating/OleDate.h"
#include "rating/RatingSettings.h"
#include "tests/support/TempDir.h"
#include "tests/ui/harness/UiHarness.h"

namespace uydict {
namespace {

// The id is put into the review URL, as the expected id=123456 shows.
constexpr std::int32_t kAppId = 123456;
// One OleDate tick in days, where a date value of 1.0 is one day, so 29.0 + kTick lies one tick
// after day 29.
constexpr double kTick = 1.0 / static_cast<double>(OleDate::kTicksPerDay);
// The harness's wall clock stands at 2024-03-15 10:30.
const ns::LocalDateTime kNow{2024, 3, 15, 10, 30, 0, 0};
// Tests compare stored first-use and reminder dates with this number exactly.
const double kNowDate = kNow.ToOleDate();

// Runs the work of the Notify calls when the test says, on the test's thread, so that a test
// can put it before or after what the main thread does.
class QueuedThreads {
 public:
  // InstallThreadStarter returns the starter it replaces; that one is kept so the destructor can
  // put it back, and the new one only queues the work.
  QueuedThreads()
      : previous_(RatingPrompt::InstallThreadStarter(
            [this](std::function<void()> work) { queue_.push_back(std::move(work)); })) {}
  // Later tests, and the other cases of a loop, get the previous starter again.
  ~QueuedThreads() { RatingPrompt::InstallThreadStarter(previous_); }
  // The installed lambda captures this, so the object must not be copied and then restored twice.
  QueuedThreads(const QueuedThreads&) = delete;
  QueuedThreads& operator=(const QueuedThreads&) = delete;

  // The number of works queued and not yet run, used to show that Notify calls return before their
  // work runs.
  std::size_t Pending() const { return queue_.size(); }
  void RunAll() {
    // The queue is moved out before running, so work that starts more work during the run is
    // queued for the next RunAll instead of being added to the vector being looped over.
    auto queue = std::move(queue_);
    queue_.clear();
    for (auto& work : queue) work();
  }

 private:
  // The starter in force before this one, put back on destruction.
  RatingPrompt::ThreadStarter previous_;
  std::vector<std::function<void()>> queue_;
};

// Each test gets a new harness, so defaults and the opened URLs start empty and only build up
// within one test.
class RatingPromptTest : public ::testing::Test {
 protected:
  RatingPromptTest() {
    // The version "1.0" is what a count compares with the tracked version, and the name appears in
    // the config's title and message.
    testsupport::WriteFile(ui_.Folder() / "bundle" / "Info.json",
                           R"({"BundleName": "Lughet", "BundleVersion": "1.0"})");
  }

  ns::UserDefaults& Defaults() { return ui_.Services().Defaults(); }
  // These keys come from the settings that were current when the fixture was made;
  // ConfigTextsAndThresholds installs others and restores them.
  const RatingSettings& Keys() { return *settings_; }

  // Values with which the prompt is due at the harness's now.
  void StoreDueValues() {
    // With the tracked version equal to the bundle's, first use well over 30 days before the
    // harness's now and 25 uses against a threshold of 20, the prompt is due.
    Defaults().SetString(Keys().TrackedVersionKey, u"1.0");
    Defaults().SetDouble(Keys().FirstUseDateKey, ns::LocalDateTime{2024, 1, 1, 8, 0, 0, 0}.ToOleDate());
    Defaults().SetInteger(Keys().UseCountKey, 25);
  }

  // Reads the in-memory defaults; the tests use ReloadDefaults to check what was stored.
  bool Rated() { return Defaults().BoolForKey(Keys().RatedKey); }

  // Null unless exactly one alert is visible, so a stray second alert fails the caller's ASSERT.
  std::shared_ptr<ui::AlertView> OnlyVisibleAlert() {
    const auto alerts = ui_.VisibleAlerts();
    return alerts.size() == 1 ? alerts.front() : nullptr;
  }

  uitest::UiHarness ui_;
  std::shared_ptr<const RatingSettings> settings_ = RatingSettings::Current();
};

// What the settings screen's rating row does: a new prompt, NotifyLaunched(true), then
// OpenStoreReviewPage, on real background threads. The stored version is an old one, so the
// count resets every value, which must not take the rated mark with it.
TEST_F(RatingPromptTest, TheRatingRowOnADeviceAndOnTheSimulator) {
  // The same steps run twice on one harness, once as a device and once on the simulator.
  for (const bool simulator : {false, true}) {
    SCOPED_TRACE(simulator ? "simulator" : "device");
    ui_.App().SetRunningOnSimulator(simulator);
    // An old tracked version makes the launch count reset the values.
    Defaults().SetString(Keys().TrackedVersionKey, u"0.9");
    Defaults().SetBool(Keys().RatedKey, false);
    // OpenedUrls accumulates over both passes, so only URLs added after this point are counted.
    const std::size_t urls = ui_.OpenedUrls().size();

    RatingPrompt::Create(kAppId)->NotifyLaunched(true);
    // The screen keeps no reference; the background thread holds the prompt.
    RatingPrompt::Create(kAppId)->OpenStoreReviewPage();
    // Waits for the background threads of both prompts, then Pump runs on the main loop whatever
    // they posted.
    ns::BackgroundThread::WaitForAll();
    ui_.Pump();

    // On the simulator OpenStoreReviewPage neither sets the rated mark nor opens a URL.
    EXPECT_EQ(Rated(), !simulator);
    ASSERT_EQ(ui_.OpenedUrls().size(), urls + (simulator ? 0 : 1));
    if (!simulator) {
      EXPECT_EQ(ui_.OpenedUrls().back(), u"https://example.invalid/review?id=123456");
    }
    // A reload checks that the mark was stored and not only set in memory.
    EXPECT_EQ(ui_.Services().ReloadDefaults().BoolForKey(Keys().RatedKey), !simulator);
    EXPECT_EQ(Defaults().StringForKey(Keys().TrackedVersionKey), u"1.0");
  }
}

// Each case starts from an old tracked version, 7 uses and a declined mark, so every count resets
// the values; what changes is whether the rated mark is written before or after the count was
// requested.
TEST_F(RatingPromptTest, TheRatedMarkSurvivesACountRequestedBeforeIt) {
  const struct {
    const char* name;
    std::function<void(RatingPrompt&, QueuedThreads&)> steps;
    bool rated;
  } cases[] = {
      {"count runs after the mark",
       [](RatingPrompt& p, QueuedThreads& t) {
         p.NotifyLaunched(true);
         p.OpenStoreReviewPage();
         t.RunAll();
       },
       true},
      {"count runs before the mark",
       [](RatingPrompt& p, QueuedThreads& t) {
         p.NotifyLaunched(true);
         t.RunAll();
         p.OpenStoreReviewPage();
       },
       true},
      {"an event count requested before the mark",
       [](RatingPrompt& p, QueuedThreads& t) {
         p.NotifySignificantEvent(false);
         p.OpenStoreReviewPage();
         t.RunAll();
       },
       true},
      // A count requested after the mark, for another version, restarts the values as ever.
      {"count requested after the mark",
       [](RatingPrompt& p, QueuedThreads& t) {
         p.OpenStoreReviewPage();
         p.NotifyLaunched(true);
         t.RunAll();
       },
       false},
  };
  // A new QueuedThreads for each case, whose destructor restores the starter at the end of the
  // iteration.
  for (const auto& c : cases) {
    QueuedThreads threads;
    Defaults().SetString(Keys().TrackedVersionKey, u"0.9");
    Defaults().SetInteger(Keys().UseCountKey, 7);
    Defaults().SetBool(Keys().DeclinedKey, true);
    Defaults().SetBool(Keys().RatedKey, false);
    // The prompt is a temporary that lives until the end of this statement, so the steps and any
    // queued work they run all happen while it exists.
    c.steps(*RatingPrompt::Create(kAppId), threads);

    // Whatever the order, the tracked version ends at the bundle's and the declined mark is
    // cleared by the reset.
    EXPECT_EQ(Rated(), c.rated) << c.name;
    EXPECT_EQ(ui_.Services().ReloadDefaults().BoolForKey(Keys().RatedKey), c.rated) << c.name;
    EXPECT_EQ(Defaults().StringForKey(Keys().TrackedVersionKey), u"1.0") << c.name;
    EXPECT_FALSE(Defaults().BoolForKey(Keys().DeclinedKey)) << c.name;
  }
}

// Create takes a second argument that turns debug on; a debug prompt is due whatever is stored.
TEST_F(RatingPromptTest, NothingStoredIsNotDueAndDebugAlwaysIs) {
  EXPECT_FALSE(RatingPrompt::Create(kAppId)->ShouldShowRatingPrompt());  // 0 uses, below 20

  const std::function<void()> stored[] = {
      [] {},
      [this] { Defaults().SetBool(Keys().RatedKey, true); },
      [this] { Defaults().SetBool(Keys().DeclinedKey, true); },
      [this] { Defaults().SetDouble(Keys().ReminderRequestDateKey, kNowDate); },
      [this] { Defaults().SetDouble(Keys().FirstUseDateKey, kNowDate); },
  };
  // The stores are never undone, so the last check sees the rated and declined marks, a reminder
  // at now and first use at now all at once.
  for (const auto& store : stored) {
    store();
    EXPECT_TRUE(RatingPrompt::Create(kAppId, true)->ShouldShowRatingPrompt());
  }
}

TEST_F(RatingPromptTest, ConditionsOfThePrompt) {
  const ns::LocalDateTime epoch30{1900, 1, 29, 0, 0, 0, 0};  // date number 30
  const struct {
    const char* name;
    ns::LocalDateTime now;
    std::function<void(ns::UserDefaults&, const RatingSettings&)> change;
    bool due;
  } cases[] = {
      {"all hold", kNow, [](auto&, auto&) {}, true},
      {"first use exactly 30 days ago", kNow,
       [](auto& d, auto& k) {
         // First use exactly 30 days before now gives a difference of 30.0 days, which meets
         // DaysUntilPrompt of 30.
         d.SetDouble(k.FirstUseDateKey, ns::LocalDateTime{2024, 2, 14, 10, 30, 0, 0}.ToOleDate());
       },
       true},
      {"first use 30 days less a millisecond ago", {2024, 3, 15, 10, 29, 59, 999},
       [](auto& d, auto& k) {
         // Now is moved a millisecond earlier, so the difference falls just under 30 days.
         d.SetDouble(k.FirstUseDateKey, ns::LocalDateTime{2024, 2, 14, 10, 30, 0, 0}.ToOleDate());
       },
       false},
      {"first use at the epoch, now 30 days on", epoch30,
       [](auto& d, auto& k) { d.SetDouble(k.FirstUseDateKey, 0); }, true},
      {"first use 30 days less one tick ago", epoch30,
       [](auto& d, auto& k) { d.SetDouble(k.FirstUseDateKey, kTick); }, false},
      {"19 uses", kNow, [](auto& d, auto& k) { d.SetInteger(k.UseCountKey, 19); }, false},
      {"20 uses", kNow, [](auto& d, auto& k) { d.SetInteger(k.UseCountKey, 20); }, true},
      {"no events: the event condition never fails", kNow,
       [](auto& d, auto& k) { d.Remove(k.EventCountKey); }, true},
      {"declined", kNow, [](auto& d, auto& k) { d.SetBool(k.DeclinedKey, true); }, false},
      {"rated", kNow, [](auto& d, auto& k) { d.SetBool(k.RatedKey, true); }, false},
      {"reminder exactly a day ago", epoch30,
       [](auto& d, auto& k) {
         // At now = day 30 the reminder at 29.0 is exactly 1.0 day old, which meets
         // DaysBeforeReminding of 1; at 29.0 + kTick it is one tick short of a day.
         d.SetDouble(k.FirstUseDateKey, 0);
         d.SetDouble(k.ReminderRequestDateKey, 29.0);
       },
       true},
      {"reminder a day less one tick ago", epoch30,
       [](auto& d, auto& k) {
         d.SetDouble(k.FirstUseDateKey, 0);
         d.SetDouble(k.ReminderRequestDateKey, 29.0 + kTick);
       },
       false},
  };
  // Every case first resets all values to a due state, so a case's change is the only thing that
  // differs.
  for (const auto& c : cases) {
    StoreDueValues();
    // Zero events do not block the prompt, because the events threshold is -1.
    Defaults().SetInteger(Keys().EventCountKey, 0);
    Defaults().SetBool(Keys().DeclinedKey, false);
    Defaults().SetBool(Keys().RatedKey, false);
    // A reminder date of 0 is far enough before any now used here to never block.
    Defaults().SetDouble(Keys().ReminderRequestDateKey, 0);
    // Now is set for each case, so the epoch30 cases do not leak into the ones after them.
    ui_.Services().Wall().SetNow(c.now);
    c.change(Defaults(), Keys());
    EXPECT_EQ(RatingPrompt::Create(kAppId)->ShouldShowRatingPrompt(), c.due) << c.name;
  }
}

TEST_F(RatingPromptTest, CountingUsesAndEvents) {
  constexpr std::int32_t kTop = std::numeric_limits<std::int32_t>::max();
  const double earlier = ns::LocalDateTime{2024, 1, 2, 3, 4, 5, 6}.ToOleDate();
  struct Values {
    std::optional<std::u16string> tracked;  // none: absent
    double firstUse;                        // 0, 0 and 0: absent
    std::int32_t uses;
    std::int32_t events;
  };
  // A version change sets uses to 1 and events to 0 even when the call was a significant event; an
  // empty tracked version is taken as the current one and keeps its uses; at the int32 maximum the
  // use count stays where it is.
  const struct {
    const char* name;
    Values stored;
    bool launch;  // else a significant event
    Values expected;
    bool reset;  // the marks are cleared too
  } cases[] = {
      {"first launch", {std::nullopt, 0, 0, 0}, true, {u"1.0", kNowDate, 1, 0}, false},
      {"first event", {std::nullopt, 0, 0, 0}, false, {u"1.0", kNowDate, 0, 1}, false},
      {"same version", {u"1.0", earlier, 5, 2}, true, {u"1.0", earlier, 6, 2}, false},
      {"same version, event", {u"1.0", earlier, 5, 2}, false, {u"1.0", earlier, 5, 3}, false},
      {"new version restarts the uses at 1", {u"0.9", earlier, 5, 2}, true, {u"1.0", kNowDate, 1, 0},
       true},
      {"new version restarts the events at 0", {u"0.9", earlier, 5, 2}, false,
       {u"1.0", kNowDate, 1, 0}, true},
      {"an empty tracked version is taken for this one", {u"", 0, 5, 0}, true,
       {u"1.0", kNowDate, 6, 0}, false},
      {"the count stops at the top of its range", {u"1.0", earlier, kTop, 0}, true,
       {u"1.0", earlier, kTop, 0}, false},
  };
  for (const auto& c : cases) {
    // All counting keys are removed first, so a value left by an earlier case cannot pass for a
    // stored one.
    for (const auto* key : {&Keys().TrackedVersionKey, &Keys().FirstUseDateKey, &Keys().UseCountKey,
                            &Keys().EventCountKey}) {
      Defaults().Remove(*key);
    }
    if (c.stored.tracked) Defaults().SetString(Keys().TrackedVersionKey, *c.stored.tracked);
    // A zero in Values means absent, so no zero is ever written; the first-launch cases therefore
    // see no first-use date at all.
    if (c.stored.firstUse != 0) Defaults().SetDouble(Keys().FirstUseDateKey, c.stored.firstUse);
    if (c.stored.uses != 0) Defaults().SetInteger(Keys().UseCountKey, c.stored.uses);
    if (c.stored.events != 0) Defaults().SetInteger(Keys().EventCountKey, c.stored.events);
    // The marks are set in every case, so the reset cases show they are cleared and the others
    // show they survive.
    Defaults().SetBool(Keys().RatedKey, true);
    Defaults().SetBool(Keys().DeclinedKey, true);
    Defaults().SetDouble(Keys().ReminderRequestDateKey, earlier);
    const auto prompt = RatingPrompt::Create(kAppId);
    if (c.launch) {
      // The counting methods are called directly here, on the test's thread, without a Notify
      // call.
      prompt->IncrementLaunchCount();
    } else {
      prompt->CountSignificantEvent();
    }
    // What the count wrote is synchronised: a new start reads it back.
    const ns::UserDefaults& stored = ui_.Services().ReloadDefaults();
    EXPECT_EQ(stored.StringForKey(Keys().TrackedVersionKey), c.expected.tracked) << c.name;
    EXPECT_EQ(stored.DoubleForKey(Keys().FirstUseDateKey), c.expected.firstUse) << c.name;
    EXPECT_EQ(stored.IntegerForKey(Keys().UseCountKey), c.expected.uses) << c.name;
    EXPECT_EQ(stored.IntegerForKey(Keys().EventCountKey), c.expected.events) << c.name;
    EXPECT_EQ(stored.BoolForKey(Keys().RatedKey), !c.reset) << c.name;
    EXPECT_EQ(stored.BoolForKey(Keys().DeclinedKey), !c.reset) << c.name;
    // A reset also puts the reminder date back to 0.
    EXPECT_EQ(stored.DoubleForKey(Keys().ReminderRequestDateKey), c.reset ? 0 : earlier) << c.name;
  }
}

TEST_F(RatingPromptTest, TheThreadCountsAndShowsADuePromptOnTheMainThread) {
  QueuedThreads threads;
  StoreDueValues();
  const auto prompt = RatingPrompt::Create(kAppId);

  prompt->NotifyLaunched(false);  // counted, never shown
  // The count runs, but with false nothing is posted, so Pump shows no alert.
  threads.RunAll();
  ui_.Pump();
  // The stored 25 uses became 26.
  EXPECT_EQ(Defaults().IntegerForKey(Keys().UseCountKey), 26);
  EXPECT_TRUE(ui_.ShownAlerts().empty());

  // Both calls pass true with due values, so each posts its own alert.
  prompt->NotifyEnteredForeground(true);
  prompt->NotifySignificantEvent(true);
  EXPECT_EQ(threads.Pending(), 2u);  // the calls returned at once
  threads.RunAll();
  EXPECT_TRUE(ui_.ShownAlerts().empty());  // shown by the main run loop, not by the thread
  ui_.Pump();
  EXPECT_EQ(Defaults().IntegerForKey(Keys().UseCountKey), 27);
  EXPECT_EQ(Defaults().IntegerForKey(Keys().EventCountKey), 1);
  // Neither alert replaces the other: both are visible.
  ASSERT_EQ(ui_.VisibleAlerts().size(), 2u);

  // The later alert is the one CurrentAlert returns, so the prompt keeps the one it showed last.
  const auto& alert = *ui_.VisibleAlerts().back();
  EXPECT_EQ(alert.Title(), u"Rate Lughet");
  EXPECT_EQ(alert.Message(), prompt->Config().Message);
  // Index 0 declines, 1 rates and 2 asks for a reminder, the layout that EachButtonOfThePrompt
  // taps by index.
  EXPECT_EQ(alert.CancelButtonIndex(), 0);
  EXPECT_EQ(alert.ButtonTitleAtIndex(0), u"No, thanks");
  EXPECT_EQ(alert.ButtonTitleAtIndex(1), u"Rate Lughet");
  EXPECT_EQ(alert.ButtonTitleAtIndex(2), u"Remind me later");
  EXPECT_EQ(prompt->CurrentAlert().get(), &alert);

  // With the declined mark set, this launch still counts but posts nothing, so the shown count
  // stays at 2.
  Defaults().SetBool(Keys().DeclinedKey, true);  // no longer due
  prompt->NotifyLaunched(true);
  threads.RunAll();
  ui_.Pump();
  EXPECT_EQ(ui_.ShownAlerts().size(), 2u);
}

// The thread finds the prompt due and posts it; before the main loop runs the post, the user
// answers a prompt shown earlier: declines, rates or asks to be reminded. The post shows nothing.
TEST_F(RatingPromptTest, APostedPromptIsNotShownWhenNoLongerDue) {
  for (const int button : {0, 1, 2}) {
    SCOPED_TRACE(button);
    QueuedThreads threads;
    Defaults().SetBool(Keys().RatedKey, false);
    Defaults().SetBool(Keys().DeclinedKey, false);
    Defaults().SetDouble(Keys().ReminderRequestDateKey, 0);
    StoreDueValues();
    const auto earlier = RatingPrompt::Create(kAppId);
    // This alert is shown straight away and is the one the user answers below.
    earlier->ShowRatingPrompt();
    const auto answered = earlier->CurrentAlert();
    ASSERT_TRUE(answered);

    // A second prompt's launch finds the values due on the thread and posts an alert that has not
    // yet run.
    RatingPrompt::Create(kAppId)->NotifyLaunched(true);
    threads.RunAll();  // due: posted to the main loop
    // Declining, rating and a reminder at now each make the prompt no longer due, and the posted
    // work runs only after this.
    answered->ClickButton(button);
    const std::size_t shown = ui_.ShownAlerts().size();
    ui_.Pump();
    EXPECT_EQ(ui_.ShownAlerts().size(), shown);
    EXPECT_TRUE(ui_.VisibleAlerts().empty());
  }
}

// Each button through the screen. The prompt is made by a Notify call on a real background
// thread and dropped at once; the thread and then the alert's handler keep it until they are
// done, and after the tap it is gone.
TEST_F(RatingPromptTest, EachButtonOfThePrompt) {
  const struct {
    int button;
    bool declined;
    bool rated;
  } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Defaults().SetBool(Keys().DeclinedKey, false);
    Defaults().SetBool(Keys().RatedKey, false);
    Defaults().SetDouble(Keys().ReminderRequestDateKey, 0);
    // The weak pointer tracks the prompt's lifetime without keeping it alive.
    std::weak_ptr<RatingPrompt> weak;
    {
      // Debug makes the prompt due without any stored counts.
      const auto prompt = RatingPrompt::Create(kAppId, true);
      weak = prompt;
      prompt->NotifyLaunched(true);
    }
    ns::BackgroundThread::WaitForAll();
    ui_.Pump();
    const auto alert = OnlyVisibleAlert();
    ASSERT_TRUE(alert);
    // The prompt outlived its only owner here because the alert's handler holds it.
    ASSERT_FALSE(weak.expired());
    const std::size_t urls = ui_.OpenedUrls().size();

    ui_.TapAlertButton(*alert, c.button);
    ui_.Pump();
    EXPECT_FALSE(alert->Visible());
    EXPECT_EQ(Defaults().BoolForKey(Keys().DeclinedKey), c.declined);
    EXPECT_EQ(Defaults().BoolForKey(Keys().RatedKey), c.rated);
    EXPECT_EQ(ui_.OpenedUrls().size(), urls + (c.rated ? 1 : 0));
    const double reminder = c.button == 2 ? kNowDate : 0;
    // The reminder date is checked after a reload, so it must have been stored.
    EXPECT_EQ(ui_.Services().ReloadDefaults().DoubleForKey(Keys().ReminderRequestDateKey), reminder);
    // After the tap nothing keeps the prompt any more.
    EXPECT_TRUE(weak.expired());
  }
}

TEST_F(RatingPromptTest, OtherIndicesDoNothing) {
  const auto prompt = RatingPrompt::Create(kAppId);
  prompt->ShowRatingPrompt();
  const auto alert = prompt->CurrentAlert();
  ASSERT_TRUE(alert);
  // The alert's delegate is the prompt's Handler, whose Owner is the prompt that showed it.
  const auto handler = std::dynamic_pointer_cast<RatingPrompt::Handler>(alert->Delegate());
  ASSERT_TRUE(handler);
  EXPECT_EQ(handler->Owner(), prompt);
  // -1 and 3 lie outside the three buttons, so neither stores a mark, a reminder or opens a URL.
  handler->Clicked(*alert, -1);
  handler->Clicked(*alert, 3);
  EXPECT_FALSE(Defaults().HasKey(Keys().DeclinedKey));
  EXPECT_FALSE(Defaults().HasKey(Keys().RatedKey));
  EXPECT_FALSE(Defaults().HasKey(Keys().ReminderRequestDateKey));
  EXPECT_TRUE(ui_.OpenedUrls().empty());
  EXPECT_FALSE(handler->Owner());  // done with its prompt
}

TEST_F(RatingPromptTest, TheApplicationNotificationDismissesThePrompt) {
  std::weak_ptr<RatingPrompt> weak;
  {
    const auto prompt = RatingPrompt::Create(kAppId);
    weak = prompt;
    prompt->DismissRatingPrompt();  // nothing shown yet: nothing to do
    prompt->ShowRatingPrompt();
  }
  const auto alert = OnlyVisibleAlert();
  ASSERT_TRUE(alert);
  ASSERT_FALSE(weak.expired());  // the handler keeps it

  // Entering the background hides the alert without storing a decline or a reminder.
  ui_.App().EnterBackground();
  EXPECT_FALSE(alert->Visible());
  EXPECT_FALSE(Defaults().HasKey(Keys().DeclinedKey));
  EXPECT_FALSE(Defaults().HasKey(Keys().ReminderRequestDateKey));
  EXPECT_TRUE(weak.expired());  // and its observer went with it
  // A second notice, with the prompt and its observer gone, must have no effect.
  ui_.App().EnterBackground();
}

TEST_F(RatingPromptTest, ConfigTextsAndThresholds) {
  // The one-argument config reads the app name from the bundle info file the fixture wrote.
  const RatingPromptConfig fromBundle(kAppId);
  EXPECT_EQ(fromBundle.AppName, u"Lughet");
  EXPECT_EQ(fromBundle.Title, u"Rate Lughet");
  EXPECT_EQ(fromBundle.RateButtonTitle, fromBundle.Title);
  EXPECT_NE(fromBundle.Message.find(u"Lughet"), std::u16string::npos);
  EXPECT_EQ(fromBundle.AppId, kAppId);
  EXPECT_EQ(fromBundle.DaysUntilPrompt, 30);
  EXPECT_EQ(fromBundle.UsesUntilPrompt, 20);
  // -1 leaves the significant events out of the due check.
  EXPECT_EQ(fromBundle.SignificantEventsUntilPrompt, -1);
  EXPECT_EQ(fromBundle.DaysBeforeReminding, 1);
  EXPECT_FALSE(fromBundle.Debug);
  EXPECT_TRUE(RatingPromptConfig(kAppId, true).Debug);

  auto custom = std::make_shared<RatingSettings>();
  // Each {0} becomes the app name, so "{0}: {0}?" gives "Other: Other?".
  custom->TitleFormat = u"{0}: {0}?";
  custom->MessageFormat = u"no placeholder";
  custom->ReviewUrlTemplate = u"https://store.example.org/app/{0}/review";
  // Install returns the settings it replaced, restored at the end of the test.
  const auto previous = RatingSettings::Install(custom);
  const RatingPromptConfig named(7, u"Other", false);
  EXPECT_EQ(named.AppName, u"Other");
  EXPECT_EQ(named.Title, u"Other: Other?");
  EXPECT_EQ(named.Message, u"no placeholder");
  // A negative id goes into the URL template as it is, sign included.
  RatingPrompt::Create(-42)->OpenStoreReviewPage();
  EXPECT_EQ(ui_.OpenedUrls(), std::vector<std::u16string>{u"https://store.example.org/app/-42/review"});
  RatingSettings::Install(previous);
}

TEST_F(RatingPromptTest, NetworkConnectedFollowsTheInternetProbe) {
  // The probe's state is cleared so it reads from the backend installed next, and again at the end
  // so later tests start fresh.
  NetworkStatusProbe::ResetForTests();
  const auto backend = std::make_shared<ui::ReachabilityScripted>();
  const auto previous = ui::ReachabilityBackend::Install(backend);
  const auto prompt = RatingPrompt::Create(kAppId);
  const auto route = ui::ReachabilityBackend::Target::Ipv4(0);
  // With no flags set for the route, the prompt reports no network.
  EXPECT_FALSE(prompt->IsNetworkConnected());
  backend->SetFlags(route, ui::ReachabilityFlags::kReachable);
  EXPECT_TRUE(prompt->IsNetworkConnected());
  // Reachable together with kIsDirect counts as not connected.
  backend->SetFlags(route, ui::ReachabilityFlags::kReachable | ui::ReachabilityFlags::kIsDirect);
  EXPECT_FALSE(prompt->IsNetworkConnected());
  NetworkStatusProbe::ResetForTests();
  ui::ReachabilityBackend::Install(previous);
}

}  // namespace
}  // namespace uydict
