/*
 * Each Notify call snapshots the rated-mark counter and hands a closure that holds the prompt to
 * the installed starter, or to a background thread when none is installed. On that thread, and
 * under the store's recursive mutex, the launch or event is counted, a rated mark set since the
 * request is restored, and the rules are checked. A due prompt is posted to the main run loop,
 * which checks the rules again before showing an alert. The alert's Handler maps each tap to
 * Decline, OpenStoreReviewPage or RemindLater, and a background notification dismisses the prompt.
 */
#include "rating/RatingPrompt.h"

#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/ns/BackgroundThread.h"
#include "platform/ns/Bundle.h"
#include "platform/ns/RunLoop.h"
#include "platform/ns/Text.h"
#include "platform/ns/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "rating/NetworkStatusProbe.h"
#include "rating/OleDate.h"
#include "rating/RatingSettings.h"

namespace uydict {

namespace {

// Serialises every read-modify-write of the stored values, across prompts and threads, and
// counts the rated marks set, so that a count knows whether one was set after it was requested.
struct Store {
  // It is recursive because RunThreadWork holds it while calling Count, which locks it again and
  // may call ResetForNewVersion, which locks it a third time.
  std::recursive_mutex mutex;
  // Only OpenStoreReviewPage increments it, under the same lock as the write of the rated mark.
  std::uint64_t ratedMarks = 0;
};

Store& TheStore() {
  static auto* store = new Store;  // never destroyed: background threads may end during exit
  return *store;
}

// The starter has its own mutex, so installing a starter never waits on the store.
struct Starter {
  std::mutex mutex;
  RatingPrompt::ThreadStarter starter;
};

Starter& TheStarter() {
  static auto* starter = new Starter;
  return *starter;
}

ns::UserDefaults& Defaults() { return *ns::UserDefaults::Standard(); }

}  // namespace

void RatingPrompt::Handler::Clicked(ui::AlertView& /*alert*/, int buttonIndex) {
  // Done with the prompt once this returns; the local copy keeps it alive until then.
  const std::shared_ptr<RatingPrompt> owner = std::move(owner_);
  // The owner is empty after DismissRatingPrompt cleared it or after an earlier tap took it, and
  // then the tap does nothing.
  if (!owner) return;
  switch (buttonIndex) {
    case 0:
      owner->Decline();
      break;
    case 1:
      owner->OpenStoreReviewPage();
      break;
    case 2:
      owner->RemindLater();
      break;
    default:
      break;
  }
}

std::shared_ptr<RatingPrompt> RatingPrompt::Create(std::int32_t appId, bool debug) {
  return Create(RatingPromptConfig(appId, debug));
}

std::shared_ptr<RatingPrompt> RatingPrompt::Create(RatingPromptConfig config) {
  // Passkey is private, so only members can construct, and make_shared can still reach the public
  // constructor.
  auto prompt = std::make_shared<RatingPrompt>(Passkey{}, std::move(config));
  prompt->centre_ = ns::NotificationCenter::Default();
  prompt->observer_ = prompt->centre_->AddObserver(
      ns::NotificationCenter::kApplicationDidEnterBackground,
      [weak = std::weak_ptr<RatingPrompt>(prompt)](const ns::NotificationCenter::Notification& n) {
        // The observer captures only a weak reference, so a notification arriving after the prompt
        // is gone does nothing.
        if (const auto self = weak.lock()) self->OnLifecycleNotification(n);
      });
  return prompt;
}

RatingPrompt::RatingPrompt(Passkey, RatingPromptConfig config)
    : config_(std::move(config)), settings_(RatingSettings::Current()) {}

RatingPrompt::~RatingPrompt() {
  if (centre_) centre_->RemoveObserver(observer_);
}

void RatingPrompt::NotifyLaunched(bool canPrompt) { StartThread(Work::Launch, canPrompt); }

// Coming back to the foreground is counted as a launch.
void RatingPrompt::NotifyEnteredForeground(bool canPrompt) { StartThread(Work::Launch, canPrompt); }

void RatingPrompt::NotifySignificantEvent(bool canPrompt) {
  StartThread(Work::SignificantEvent, canPrompt);
}

RatingPrompt::ThreadStarter RatingPrompt::InstallThreadStarter(ThreadStarter starter) {
  Starter& slot = TheStarter();
  std::lock_guard lock(slot.mutex);
  return std::exchange(slot.starter, std::move(starter));
}

void RatingPrompt::StartThread(Work work, bool canPrompt) {
  std::uint64_t marks = 0;
  {
    std::lock_guard lock(TheStore().mutex);
    // The snapshot is taken before the work starts, so a mark set between this request and the
    // thread's run shows up as a different counter.
    marks = TheStore().ratedMarks;
  }
  ThreadStarter starter;
  {
    Starter& slot = TheStarter();
    std::lock_guard lock(slot.mutex);
    // The starter is copied under the lock and called outside it.
    starter = slot.starter;
  }
  // The captured shared pointer keeps the prompt alive until the work finishes; shared_from_this
  // requires the prompt to be owned by a shared_ptr, and Create always makes it so.
  std::function<void()> body = [self = shared_from_this(), work, canPrompt, marks] {
    self->RunThreadWork(work, canPrompt, marks);
  };
  if (starter) {
    starter(std::move(body));
  } else {
    ns::BackgroundThread::Start(std::move(body));
  }
}

void RatingPrompt::RunThreadWork(Work work, bool canPrompt, std::uint64_t ratedMarksAtRequest) {
  bool due = false;
  {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (work == Work::Launch) {
      IncrementLaunchCount();
    } else {
      CountSignificantEvent();
    }
    // The count belongs before any rated mark set since it was requested: a reset for a new
    // version must not clear that mark.
    if (store.ratedMarks != ratedMarksAtRequest && !Defaults().BoolForKey(settings_->RatedKey)) {
      Defaults().SetBool(settings_->RatedKey, true);
      Defaults().Synchronize();
    }
    // The decision is made under the same lock, so it sees the counts that were just written.
    due = canPrompt && ShouldShowRatingPrompt();
  }
  if (!due) return;
  ns::RunLoop::PostToMain([self = shared_from_this()] {
    // The user may have rated or declined while the post waited: ask the rules again.
    {
      std::lock_guard lock(TheStore().mutex);
      if (!self->ShouldShowRatingPrompt()) return;
    }
    self->ShowRatingPrompt();
  });
}

void RatingPrompt::OpenStoreReviewPage() {
  const auto application = ui::Application::Shared();
  // On the simulator the method returns before Rated is set or the counter moves.
  if (application->IsRunningOnSimulator()) return;
  // Example: AppId 123 fills the template with the decimal text "123".
  const std::u16string url =
      RatingSettings::Format(settings_->ReviewUrlTemplate, ns::Utf8ToUtf16(std::to_string(config_.AppId)));
  {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Defaults().SetBool(settings_->RatedKey, true);
    ++store.ratedMarks;
    Defaults().Synchronize();
  }
  // The page is opened outside the lock.
  application->OpenUrl(url);
}

std::u16string RatingPrompt::GetBundleVersion() const {
  // A bundle without a version entry yields an empty string, which Count then tracks as the
  // version.
  return ns::Bundle::Main()->InfoEntry(ns::Bundle::kVersionEntry).value_or(u"");
}

void RatingPrompt::ResetForNewVersion() {
  std::lock_guard lock(TheStore().mutex);
  ns::UserDefaults& defaults = Defaults();
  defaults.SetString(settings_->TrackedVersionKey, GetBundleVersion());
  defaults.SetDouble(settings_->FirstUseDateKey, OleDate::Now());
  // When Count calls this, the reset replaces the count being made: UseCount starts at 1 and
  // EventCount at 0, whichever count triggered it.
  defaults.SetInteger(settings_->UseCountKey, 1);
  defaults.SetInteger(settings_->EventCountKey, 0);
  defaults.SetBool(settings_->RatedKey, false);
  defaults.SetBool(settings_->DeclinedKey, false);
  // A reminder date of 0 lies many thousands of days in the past, so the reminder rule holds until
  // RemindLater sets a date.
  defaults.SetDouble(settings_->ReminderRequestDateKey, 0);
}

void RatingPrompt::IncrementLaunchCount() { Count(settings_->UseCountKey); }

void RatingPrompt::CountSignificantEvent() { Count(settings_->EventCountKey); }

void RatingPrompt::Count(const std::u16string& countKey) {
  std::lock_guard lock(TheStore().mutex);
  ns::UserDefaults& defaults = Defaults();
  const std::u16string version = GetBundleVersion();
  std::u16string tracked = defaults.StringForKey(settings_->TrackedVersionKey).value_or(u"");
  // A missing tracked version means a first run, so the current version is adopted instead of
  // triggering a reset.
  if (tracked.empty()) {
    defaults.SetString(settings_->TrackedVersionKey, version);
    tracked = version;
  }
  if (tracked == version) {
    // A first-use date of 0 counts as unset and is set to now.
    if (defaults.DoubleForKey(settings_->FirstUseDateKey) == 0) {
      defaults.SetDouble(settings_->FirstUseDateKey, OleDate::Now());
    }
    const std::int32_t count = defaults.IntegerForKey(countKey);
    // A stored count at the top of the range stays there rather than wrapping round.
    if (count < std::numeric_limits<std::int32_t>::max()) defaults.SetInteger(countKey, count + 1);
  } else {
    ResetForNewVersion();
  }
  defaults.Synchronize();
}

bool RatingPrompt::ShouldShowRatingPrompt() const {
  // In debug mode the prompt is always due, even after rating or declining.
  if (config_.Debug) return true;
  const ns::UserDefaults& defaults = Defaults();
  const double now = OleDate::Now();
  return OleDate::AtLeastDaysSince(now, defaults.DoubleForKey(settings_->FirstUseDateKey),
                                   config_.DaysUntilPrompt) &&
         defaults.IntegerForKey(settings_->UseCountKey) >= config_.UsesUntilPrompt &&
         defaults.IntegerForKey(settings_->EventCountKey) >= config_.SignificantEventsUntilPrompt &&
         !defaults.BoolForKey(settings_->DeclinedKey) && !defaults.BoolForKey(settings_->RatedKey) &&
         OleDate::AtLeastDaysSince(now, defaults.DoubleForKey(settings_->ReminderRequestDateKey),
                                   config_.DaysBeforeReminding);
}

void RatingPrompt::ShowRatingPrompt() {
  // The handler holds a strong reference to this prompt until a tap or a dismissal releases it.
  auto alert = ui::View::Create<ui::AlertView>(
      config_.Title, config_.Message, std::make_shared<Handler>(shared_from_this()),
      config_.CancelButtonTitle,
      std::vector<std::u16string>{config_.RateButtonTitle, config_.LaterButtonTitle});
  // Only a weak reference is kept, so the platform alone decides how long the alert lives.
  currentAlert_ = alert;
  alert->Show();
}

void RatingPrompt::DismissRatingPrompt() {
  const auto keep = shared_from_this();  // the handler may hold the last other reference
  const auto alert = currentAlert_.lock();
  // When there is no alert, or it is no longer visible, the handler keeps its owner.
  if (!alert || !alert->Visible()) return;
  alert->DismissWithClickedButtonIndex(-1, false);
  // The handler hears of no tap, and its prompt is gone, so it is done with its owner.
  if (const auto handler = std::dynamic_pointer_cast<Handler>(alert->Delegate())) {
    handler->owner_.reset();
  }
}

void RatingPrompt::OnLifecycleNotification(const ns::NotificationCenter::Notification& /*notification*/) {
  // This is registered only for entering the background, so going to the background takes away a
  // visible prompt.
  DismissRatingPrompt();
}

bool RatingPrompt::IsNetworkConnected() const {
  // ProbeInternet returns either NotReachable or the Wi-Fi kind, so any route that is not direct
  // counts as connected.
  return NetworkStatusProbe::ProbeInternet() != NetworkStatusKind::NotReachable;
}

void RatingPrompt::Decline() {
  // Taking the store lock keeps this write from interleaving with a count's read-modify-write or a
  // version reset.
  std::lock_guard lock(TheStore().mutex);
  Defaults().SetBool(settings_->DeclinedKey, true);
  Defaults().Synchronize();
}

void RatingPrompt::RemindLater() {
  std::lock_guard lock(TheStore().mutex);
  Defaults().SetDouble(settings_->ReminderRequestDateKey, OleDate::Now());
  Defaults().Synchronize();
}

}  // namespace uydict
