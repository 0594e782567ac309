#pragma once
// The base of gesture recognizers: a state machine fed with the touches of the views it is
// attached to (and of their subviews), calling its actions as its state changes. The window
// arbitrates: every recognizer of the touched view and of its ancestors gets the touch, the first
// to begin (or recognize) wins and the others fail. A recognizer removed from its view while its
// action runs is kept alive until the action returns, and then gets nothing more.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"

namespace ui {

class GestureRecognizerDelegate;
class View;
class Window;

enum class GestureRecognizerState {
  Possible = 0,
  Began = 1,
  Changed = 2,
  Ended = 3,  // also "recognized" for discrete gestures
  Cancelled = 4,
  Failed = 5,
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  using Action = std::function<void(GestureRecognizer&)>;

  GestureRecognizer() = default;
  explicit GestureRecognizer(Action action);
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;
  virtual ~GestureRecognizer();

  void AddTarget(Action action);

  GestureRecognizerState State() const { return state_; }
  std::shared_ptr<class View> View() const { return view_.lock(); }
  bool Enabled() const { return enabled_; }
  // Disabling a recognizer in the middle of a gesture cancels it.
  void SetEnabled(bool enabled);
  bool CancelsTouchesInView() const { return cancelsTouchesInView_; }
  void SetCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
  std::shared_ptr<GestureRecognizerDelegate> Delegate() const { return delegate_.lock(); }
  void SetDelegate(const std::shared_ptr<GestureRecognizerDelegate>& delegate) {
    delegate_ = delegate;
  }

  // Where the gesture's touch is, in `view`'s coordinates (the window's when null).
  Point LocationInView(const class View* view) const;

  // Fed by the window.
  virtual void TouchesBegan(const TouchList& touches, const TouchEvent& event);
  virtual void TouchesMoved(const TouchList& touches, const TouchEvent& event);
  virtual void TouchesEnded(const TouchList& touches, const TouchEvent& event);
  virtual void TouchesCancelled(const TouchList& touches, const TouchEvent& event);

 protected:
  // Continuous recognizers (pan) call their actions on every change from Began on; discrete
  // ones (tap) once, when they recognize.
  virtual bool IsContinuous() const = 0;
  // Moves the state machine on: asks the delegate before leaving Possible, lets the window fail
  // the competitors, and calls the actions.
  void SetState(GestureRecognizerState state);
  // Clears the gesture's data when the touch sequence is over.
  virtual void Reset();
  const std::shared_ptr<Touch>& CurrentTouch() const { return touch_; }

 private:
  friend class View;
  friend class Window;

  void AttachToView(const std::shared_ptr<class View>& view);
  void DetachFromView();
  void BeginTracking(const std::shared_ptr<class Window>& window);
  void EndTracking();
  void ForceFail() { state_ = GestureRecognizerState::Failed; }
  bool Active() const {
    return state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed;
  }
  bool Finished() const {
    return state_ == GestureRecognizerState::Ended || state_ == GestureRecognizerState::Cancelled ||
           state_ == GestureRecognizerState::Failed;
  }

  std::vector<Action> actions_;
  std::weak_ptr<class View> view_;
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  std::weak_ptr<class Window> arbiter_;
  std::shared_ptr<Touch> touch_;
  GestureRecognizerState state_ = GestureRecognizerState::Possible;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
};

}  // namespace ui
