#include "platform/ui/Responder.h"

#include "platform/ui/Window.h"

namespace ui {

Responder::~Responder() = default;

bool Responder::IsFirstResponder() const {
  Window* window = ResponderWindow();
  return window != nullptr && window->FirstResponder() == this;
}

bool Responder::BecomeFirstResponder() {
  if (IsFirstResponder()) return true;
  Window* window = ResponderWindow();
  if (window == nullptr || !CanBecomeFirstResponder()) return false;
  return window->MakeFirstResponder(this);
}

bool Responder::ResignFirstResponder() {
  if (!IsFirstResponder()) return true;
  if (!CanResignFirstResponder()) return false;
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

}  // namespace ui
