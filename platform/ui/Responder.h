#pragma once
// The base of everything that takes touches and can be first responder: views, view
// controllers, windows and the application. The window keeps which responder is first; touches a
// responder does not handle go on to its next responder, as on the phone: a view's is its
// controller or else its superview, a controller's is its view's superview, a window's is the
// application.
//
// Actions are named by selectors ("copy:", "mycopy:"); the edit menu and the edit shortcuts ask
// the first responder whether it can perform one and send it up the chain to the responder that
// does. A class exports its actions from a table and hands the other selectors to its base:
//
//   ui::Responder::Action Page::ActionFor(std::string_view selector) {
//     static constexpr ActionEntry<Page> kActions[] = {{"mycopy:", &Page::MyCopy}};
//     if (auto action = FindAction(*this, kActions, selector)) return action;
//     return ViewController::ActionFor(selector);
//   }

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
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

  // Performs an action; the sender is whoever asked (the edit menu, a key command), known only by
  // its identity.
  using Action = std::function<void(const void* sender)>;

  // This responder's own action for the selector, bound to it for an immediate call; empty when
  // its class does not implement the selector.
  virtual Action ActionFor(std::string_view selector);
  // True when this responder implements the action; otherwise its next responder's answer (false
  // at the end of the chain). Overrides may refuse actions the chain would perform.
  virtual bool CanPerformAction(std::string_view selector, const void* sender);
  // The first responder from this one up the chain that implements the action and can perform
  // it; null when there is none.
  Responder* TargetForAction(std::string_view selector, const void* sender);
  // The target found from this responder performs the action with the sender; false when there
  // is no target.
  bool SendAction(std::string_view selector, const void* sender);

 protected:
  template <typename Self>
  struct ActionEntry {
    std::string_view selector;
    void (Self::*perform)(const void* sender);
  };

  // The table's action for the selector, bound to self; empty when the table has none.
  template <typename Self, std::size_t N>
  static Action FindAction(Self& self, const ActionEntry<Self> (&table)[N],
                           std::string_view selector) {
    for (const auto& entry : table) {
      if (entry.selector == selector) {
        return [&self, perform = entry.perform](const void* sender) { (self.*perform)(sender); };
      }
    }
    return {};
  }

  // The window whose first responder this responder would be.
  virtual Window* ResponderWindow() const = 0;
  // Called by the window once this responder has become or stopped being first responder.
  virtual void DidBecomeFirstResponder() {}
  virtual void DidResignFirstResponder() {}

  friend class Window;
};

}  // namespace ui
