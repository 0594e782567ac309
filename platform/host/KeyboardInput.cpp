#include "platform/host/KeyboardInput.h"

#include "platform/ns/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Window.h"

namespace host {

namespace {

ui::KeyInput* Target() {
  const auto window = ui::Application::Shared()->KeyWindow();
  if (!window) return nullptr;
  return dynamic_cast<ui::KeyInput*>(window->FirstResponder());
}

}  // namespace

void KeyboardInput::InsertText(std::string_view utf8) {
  if (auto* target = Target(); target != nullptr && !utf8.empty()) {
    target->InsertText(ns::Utf8ToUtf16(utf8));
  }
}

// The phone's keyboard types Return as a line break; the responder decides what it means.
void KeyboardInput::Return() {
  if (auto* target = Target()) target->InsertText(u"\n");
}

void KeyboardInput::DeleteBackward() {
  if (auto* target = Target()) target->DeleteBackward();
}

}  // namespace host
