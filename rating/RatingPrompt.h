#pragma once
// The rating prompt: opens the application's review page in the store and keeps in the standard
// user defaults what a prompt needs (the tracked version, the first use, the counts of uses and
// of significant events, and the marks rated, declined and remind-later), with the rules that
// decide when the prompt, an alert of three buttons, is due.
//
// A prompt lives by shared ownership. Whoever makes one may drop it at once: the background
// thread of a Notify call and the handler of a shown alert keep it until they are done, and its
// observer of the application notification holds it weakly and goes with it.
//
// The counting and the rated mark are serialised, and a count requested before a rated mark was
// set never clears that mark: when a count for a new bundle version resets the values after
// OpenStoreReviewPage has run, the mark is put back, so a tap on the rating row always leaves
// `Rated` true on a device.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ns/NotificationCenter.h"
#include "platform/ui/AlertViewDelegate.h"
#include "rating/RatingPromptConfig.h"

namespace ui {
class AlertView;
}  // namespace ui

namespace uydict {

struct RatingSettings;

class RatingPrompt : public std::enable_shared_from_this<RatingPrompt> {
  struct Passkey {
    explicit Passkey() = default;
  };

 public:
  // The delegate of a shown prompt. It keeps its owner until a button was tapped or the prompt
  // was dismissed, and then lets it go.
  class Handler : public ui::AlertViewDelegate {
   public:
    explicit Handler(std::shared_ptr<RatingPrompt> owner) : owner_(std::move(owner)) {}
    const std::shared_ptr<RatingPrompt>& Owner() const { return owner_; }
    // 0 declines, 1 opens the review page, 2 asks to be reminded later; any other index
    // (-1 from a dismissal) does nothing.
    void Clicked(ui::AlertView& alert, int buttonIndex) override;

   private:
    friend class RatingPrompt;
    std::shared_ptr<RatingPrompt> owner_;  // main thread only
  };

  // Runs the work of a Notify call off the caller's thread; a background thread unless tests
  // install another starter.
  using ThreadStarter = std::function<void(std::function<void()> work)>;

  static std::shared_ptr<RatingPrompt> Create(std::int32_t appId, bool debug = false);
  static std::shared_ptr<RatingPrompt> Create(RatingPromptConfig config);
  RatingPrompt(Passkey, RatingPromptConfig config);
  ~RatingPrompt();
  RatingPrompt(const RatingPrompt&) = delete;
  RatingPrompt& operator=(const RatingPrompt&) = delete;

  const RatingPromptConfig& Config() const { return config_; }
  // The prompt last shown, while the platform still holds it; none before.
  std::shared_ptr<ui::AlertView> CurrentAlert() const { return currentAlert_.lock(); }

  // Each returns at once; a background thread counts the launch (or the significant event) and,
  // when canPrompt is true and the prompt is due, shows the prompt on the main thread.
  void NotifyLaunched(bool canPrompt = true);
  void NotifyEnteredForeground(bool canPrompt);
  void NotifySignificantEvent(bool canPrompt);

  // On a device: sets `Rated` (synchronised), then opens the review page, whether or not it
  // opens. On the simulator nothing happens.
  void OpenStoreReviewPage();
  std::u16string GetBundleVersion() const;
  // Restarts every stored value for the current version; does not synchronise.
  void ResetForNewVersion();
  void IncrementLaunchCount();
  void CountSignificantEvent();
  bool ShouldShowRatingPrompt() const;
  // Main thread.
  void ShowRatingPrompt();
  // Takes a visible prompt away as if a button of index -1 had been tapped, not animated.
  void DismissRatingPrompt();
  void OnLifecycleNotification(const ns::NotificationCenter::Notification& notification);
  bool IsNetworkConnected() const;

  static ThreadStarter InstallThreadStarter(ThreadStarter starter);

 private:
  enum class Work { Launch, SignificantEvent };

  void StartThread(Work work, bool canPrompt);
  void RunThreadWork(Work work, bool canPrompt, std::uint64_t ratedMarksAtRequest);
  void Count(const std::u16string& countKey);
  void Decline();
  void RemindLater();

  const RatingPromptConfig config_;
  const std::shared_ptr<const RatingSettings> settings_;
  std::shared_ptr<ns::NotificationCenter> centre_;
  ns::NotificationCenter::Token observer_ = 0;
  std::weak_ptr<ui::AlertView> currentAlert_;  // main thread only
};

}  // namespace uydict
