#pragma once
// The window: the root of a view tree on screen, the holder of the root view controller and of
// the first responder, and the place where touches enter. A touch goes to the view that hit
// testing finds and to the gesture recognizers of that view and its ancestors (the touched view's
// first), which the window arbitrates: the first to begin wins and the others fail; a winner that
// cancels touches in view takes the touch from the view.

#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

class GestureRecognizer;
class Touch;
class ViewController;

class Window : public View {
 public:
  static constexpr double kLevelNormal = 0;
  static constexpr double kLevelAlert = 2000;

  // A window starts hidden, as on the phone.
  explicit Window(const Rect& frame);
  ~Window() override;

  std::shared_ptr<Window> SharedWindow() { return std::static_pointer_cast<Window>(Shared()); }

  std::shared_ptr<ViewController> RootViewController() const { return rootViewController_; }
  // The root controller's view fills the window; on a visible window the old root disappears and
  // the new one appears.
  void SetRootViewController(const std::shared_ptr<ViewController>& controller);
  void MakeKeyAndVisible();
  bool IsKeyWindow() const;
  double WindowLevel() const { return level_; }
  void SetWindowLevel(double level) { level_ = level; }

  Responder* FirstResponder() const;
  // Makes responder (or nobody) first; the current first responder may refuse to resign unless
  // force is set.
  bool MakeFirstResponder(Responder* responder, bool force = false);
  // The application: the end of every responder chain in the window.
  Responder* NextResponder() const override;

  // One finger, in window coordinates, at clock time `timestamp` (seconds). A new touch while
  // one is down cancels the old one.
  void BeginTouch(const Point& location, double timestamp, int tapCount = 1);
  void MoveTouch(const Point& location, double timestamp);
  void EndTouch(const Point& location, double timestamp);
  void CancelTouch(double timestamp);
  bool HasTouch() const { return touch_ != nullptr; }

  // Asks for a layout pass of the window on the main run loop (one per turn).
  void ScheduleLayout();

 private:
  friend class View;
  friend class GestureRecognizer;

  enum class Step { Began, Moved, Ended, Cancelled };
  void Deliver(Step step, const Point& location, double timestamp);
  bool RecognizerWillBegin(GestureRecognizer& recognizer);
  void CancelTouchInView();
  void FinishTouch();
  void ResignFirstResponderInside(const View& view);

  std::shared_ptr<ViewController> rootViewController_;
  std::weak_ptr<Responder> firstResponder_;
  std::shared_ptr<Touch> touch_;
  std::shared_ptr<class View> touchView_;
  std::vector<std::weak_ptr<GestureRecognizer>> recognizers_;
  std::weak_ptr<GestureRecognizer> winner_;
  double timestamp_ = 0;
  double level_ = kLevelNormal;
  bool touchTakenFromView_ = false;
  bool layoutScheduled_ = false;
};

}  // namespace ui
