#include "platform/host/KeyboardInput.h"

namespace host {

void KeyboardInput::InsertText(std::string_view /*utf8*/) {}
void KeyboardInput::Return() {}
void KeyboardInput::DeleteBackward() {}

}  // namespace host
