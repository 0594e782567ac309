#include "platform/host/SdlTextInput.h"

#include <SDL2/SDL.h>

namespace host {

SdlTextInput::Calls SdlTextInput::calls_;

void SdlTextInput::Start() {
  ++calls_.starts;
  SDL_StartTextInput();
}

void SdlTextInput::Stop() {
  ++calls_.stops;
  SDL_StopTextInput();
}

void SdlTextInput::SetRect(const SDL_Rect& rect) {
  ++calls_.rects;
  SDL_SetTextInputRect(&rect);
}

void SdlTextInput::ClearComposition() {
  ++calls_.clears;
  SDL_ClearComposition();
  // What the method sent already comes into SDL's queue first, for the stop to drop.
  SDL_PumpEvents();
  Stop();
  Start();
}

}  // namespace host
