/*
 * Implements default responder behaviour on top of the window's first-responder slot and the
 * NextResponder chain. Becoming and resigning go through the window's MakeFirstResponder. Touch
 * handlers that are not overridden pass the touches one step up the chain. Actions are found per
 * selector by ActionFor and checked with CanPerformAction. SendAction then sends each one to the
 * first responder up the chain that qualifies.
 */
#include "platform/ui/Responder.h"

#include "platform/ui/Window.h"

namespace ui {

Responder::~Responder() = default;

bool Responder::IsFirstResponder() const {
  Window* window = ResponderWindow();
  return window != nullptr && window->FirstResponder() == this;
}

bool Responder::BecomeFirstResponder() {
  // Already being first succeeds without asking CanBecomeFirstResponder.
  if (IsFirstResponder()) return true;
  Window* window = ResponderWindow();
  if (window == nullptr || !CanBecomeFirstResponder()) return false;
  // The window's answer is returned as it stands.
  return window->MakeFirstResponder(this);
}

bool Responder::ResignFirstResponder() {
  if (!IsFirstResponder()) return true;
  if (!CanResignFirstResponder()) return false;
  // IsFirstResponder was true, so the window is not null here.
  ResponderWindow()->MakeFirstResponder(nullptr);
  return true;
}

void Responder::TouchesBegan(const TouchList& touches, const TouchEvent& event) {
  if (Responder* next = NextResponder()) next->TouchesBegan(touches, event);
}
void Responder::TouchesMoved(const TouchList& touches, const TouchEvent& event) {
  if (Responder* next = NextResponder()) next->TouchesMoved(touches, event);
}
void Responder::TouchesEnded(const TouchList& touches, const TouchEvent& event) {
  if (Responder* next = NextResponder()) next->TouchesEnded(touches, event);
}
void Responder::TouchesCancelled(const TouchList& touches, const TouchEvent& event) {
  if (Responder* next = NextResponder()) next->TouchesCancelled(touches, event);
}

Responder::Action Responder::ActionFor(std::string_view /*selector*/) { return {}; }

bool Responder::CanPerformAction(std::string_view selector, const void* sender) {
  if (ActionFor(selector)) return true;
  Responder* next = NextResponder();
  return next != nullptr && next->CanPerformAction(selector, sender);
}

Responder* Responder::TargetForAction(std::string_view selector, const void* sender) {
  for (Responder* responder = this; responder != nullptr; responder = responder->NextResponder()) {
    // Both checks are needed. CanPerformAction alone is also true when only a later responder
    // implements the selector, and an override of it may refuse.
    if (responder->ActionFor(selector) && responder->CanPerformAction(selector, sender)) {
      return responder;
    }
  }
  return nullptr;
}

bool Responder::SendAction(std::string_view selector, const void* sender) {
  Responder* target = TargetForAction(selector, sender);
  if (target == nullptr) return false;
  // The action may take the target out of its tree (a dismissal): it stays alive until it returns.
  const auto keep = target->weak_from_this().lock();
  target->ActionFor(selector)(sender);
  return true;
}

}  // namespace ui
