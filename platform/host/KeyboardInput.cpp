/*
 * Turns SDL keyboard events into calls on the shared application. Handle sorts each event: typed
 * text goes to InsertText, the input method's edit goes to SetMarkedText with its cursor converted
 * to UTF-16 units, and key-downs go to KeyDown. KeyDown sends Return and Backspace itself and
 * passes other keys to CommandOf. PlaceInputMethod keeps an InputMethodPlace owned by the caller,
 * so SDL hears of the caret only when the target or the display generation changed and the caret
 * rectangle actually moved.
 */
#include "platform/host/KeyboardInput.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <string>

#include "platform/host/SdlTextInput.h"
#include "platform/ns/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/DisplayGeneration.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/View.h"

namespace host {

namespace {

// SDL counts the input method's cursor and selection in characters; the toolkit counts UTF-16
// units.
std::size_t UnitsOfCharacters(const std::u16string& text, int characters) {
  // Example: over u"a😀b" (four units, the emoji being a surrogate pair), 2 characters give 1 for
  // 'a' and then 2 more for the pair, so 3 units; a count past the end stops at text.size().
  std::size_t units = 0;
  for (int i = 0; i < characters && units < text.size(); ++i) {
    const bool pair = units + 1 < text.size() && text[units] >= 0xD800 && text[units] <= 0xDBFF &&
                      text[units + 1] >= 0xDC00 && text[units + 1] <= 0xDFFF;
    units += pair ? 2 : 1;
  }
  return units;
}

ui::KeyModifiers ModifiersOf(std::uint16_t mod) {
  ui::KeyModifiers modifiers = ui::KeyModifier::None;
  if ((mod & KMOD_SHIFT) != 0) modifiers |= ui::KeyModifier::Shift;
  if ((mod & KMOD_CTRL) != 0) modifiers |= ui::KeyModifier::Control;
  if ((mod & KMOD_ALT) != 0) modifiers |= ui::KeyModifier::Alternate;
  if ((mod & KMOD_GUI) != 0) modifiers |= ui::KeyModifier::Command;
  return modifiers;
}

bool Composing() {
  const ui::KeyInput* target = ui::Application::Shared()->KeyTarget();
  return target != nullptr && target->MarkedTextRange().has_value();
}

// While composing, even Return and Backspace are left to the input method, which is why the check
// comes before the switch.
void KeyDown(const SDL_Event& event) {
  if (Composing()) return;
  auto& application = *ui::Application::Shared();
  switch (event.key.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      application.InsertReturn();
      return;
    case SDLK_BACKSPACE:
      application.DeleteBackward();
      return;
    default:
      break;
  }
  if (const auto command = KeyboardInput::CommandOf(event)) application.HandleKeyCommand(*command);
}

}  // namespace

std::optional<ui::KeyCommand> KeyboardInput::CommandOf(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return std::nullopt;
  const ui::KeyModifiers modifiers = ModifiersOf(event.key.keysym.mod);
  const SDL_Keycode sym = event.key.keysym.sym;
  const auto named = [&](ui::Key key) { return ui::KeyCommand{key, {}, modifiers}; };
  switch (sym) {
    case SDLK_LEFT:
      return named(ui::Key::Left);
    case SDLK_RIGHT:
      return named(ui::Key::Right);
    case SDLK_UP:
      return named(ui::Key::Up);
    case SDLK_DOWN:
      return named(ui::Key::Down);
    case SDLK_HOME:
      return named(ui::Key::Home);
    case SDLK_END:
      return named(ui::Key::End);
    case SDLK_DELETE:
      return named(ui::Key::DeleteForward);
    default:
      break;
  }
  // Without Control or Command a character key types text, which comes as SDL_TEXTINPUT.
  const bool shortcut = (modifiers & (ui::KeyModifier::Control | ui::KeyModifier::Command)) != 0;
  // The range 0x21–0x7E keeps only printable ASCII keycodes, so space, control keys and SDL's
  // non-character keycodes make no shortcut; Control+C gives a command whose text is u"c".
  if (!shortcut || sym <= 0x20 || sym >= 0x7F) return std::nullopt;
  return ui::KeyCommand{ui::Key::None, std::u16string(1, static_cast<char16_t>(sym)), modifiers};
}

bool KeyboardInput::Handle(const SDL_Event& event) {
  auto& application = *ui::Application::Shared();
  switch (event.type) {
    case SDL_TEXTINPUT:
      application.InsertText(ns::Utf8ToUtf16(event.text.text));
      return true;
    case SDL_TEXTEDITING: {
      const std::u16string text = ns::Utf8ToUtf16(event.edit.text);
      const std::size_t start = UnitsOfCharacters(text, event.edit.start);
      // Example: over u"a😀b" with start 1 and length 1, start is 1 unit and end is 3, so the
      // marked range is {1, 2}.
      const std::size_t end = UnitsOfCharacters(text, event.edit.start + event.edit.length);
      application.SetMarkedText(text, ui::TextRange{start, end - start});
      return true;
    }
    case SDL_KEYDOWN:
      KeyDown(event);
      return true;
    default:
      return false;
  }
}

void KeyboardInput::PlaceInputMethod(double scale, InputMethodPlace& place) {
  const ui::KeyInput* target = ui::Application::Shared()->KeyTarget();
  // Only a view can convert the caret into window coordinates, so a target that is not a view
  // leaves `place` untouched.
  const auto* view = dynamic_cast<const ui::View*>(target);
  if (view == nullptr) return;
  const std::uint64_t generation = ui::DisplayGeneration::Current();
  if (target == place.target && generation == place.generation) return;
  place.target = target;
  place.generation = generation;
  // Counts each time the caret is read, even when the rectangle turns out unchanged and SDL is not
  // called.
  ++place.asked;
  const ui::Rect caret = view->ConvertRectToView(target->CaretRect(), nullptr);
  if (place.rect == caret) return;
  place.rect = caret;
  // The origin is floored and the size ceiled. Example: at scale 2, x 10.3 becomes 20 and width
  // 1.2 becomes 3.
  SDL_Rect rect{static_cast<int>(std::floor(caret.X() * scale)),
                static_cast<int>(std::floor(caret.Y() * scale)),
                static_cast<int>(std::ceil(caret.Width() * scale)),
                static_cast<int>(std::ceil(caret.Height() * scale))};
  SdlTextInput::SetRect(rect);
}

}  // namespace host
