#pragma once
// The base of everything that takes touches and can be first responder: views and view
// controllers. The window keeps which responder is first; touches a responder does not handle go
// on to its next responder, as on the phone.

#include <memory>
#include <vector>

namespace ui {

class Touch;
class TouchEvent;
class Window;

using TouchList = std::vector<std::shared_ptr<Touch>>;

class Responder : public std::enable_shared_from_this<Responder> {
 public:
  Responder() = default;
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;
  virtual ~Responder();

  virtual Responder* NextResponder() const { return nullptr; }

  virtual bool CanBecomeFirstResponder() const { return false; }
  virtual bool CanResignFirstResponder() const { return true; }
  // Fails (false) when this responder refuses or is not in a window, or when the current first
  // responder refuses to resign.
  virtual bool BecomeFirstResponder();
  virtual bool ResignFirstResponder();
  bool IsFirstResponder() const;

  virtual void TouchesBegan(const TouchList& touches, const TouchEvent& event);
  virtual void TouchesMoved(const TouchList& touches, const TouchEvent& event);
  virtual void TouchesEnded(const TouchList& touches, const TouchEvent& event);
  virtual void TouchesCancelled(const TouchList& touches, const TouchEvent& event);

 protected:
  // The window whose first responder this responder would be.
  virtual Window* ResponderWindow() const = 0;
  // Called by the window once this responder has become or stopped being first responder.
  virtual void DidBecomeFirstResponder() {}
  virtual void DidResignFirstResponder() {}

  friend class Window;
};

}  // namespace ui
