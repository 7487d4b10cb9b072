/*
 * Turns raw SDL events into calls on the single DevTools instance and reports whether the event is
 * used up. F1, Escape and the gamepad chord act at once and are kept from the game; finger and
 * mouse presses are converted to output pixels and seconds, passed to CornerPress, and still
 * reported as unused. With no instance, every event is left to the game.
 */
#include "app/DevToolsInput.h"

#include <SDL.h>

#include "game/devtools/DevTools.h"

namespace zk {
namespace {

bool Held(SDL_GameController* pad, SDL_GameControllerButton button) {
  return pad && SDL_GameControllerGetButton(pad, button) != 0;
}

}  // namespace

bool HandleDevToolsInput(const SDL_Event& event, const DevToolsPointer& pointer) {
  DevTools* tools = DevTools::instance.get();
  if (!tools) return false;
  switch (event.type) {
    case SDL_KEYDOWN:
      if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
        // Only for the tools' own screens; elsewhere Escape is the game's.
        if (event.key.repeat || !(tools->isOpen() || tools->inDemo())) return false;
        // Open tools come first: with the tools open inside a demo, one Escape closes them and
        // only the next leaves the demo.
        if (tools->isOpen()) {
          tools->Close();
        } else {
          tools->BackToGame();
        }
        return true;
      }
      if (event.key.keysym.scancode != SDL_SCANCODE_F1) return false;
      // Key repeats are used up without toggling, or holding F1 would flip the tools open and
      // shut.
      if (!event.key.repeat) tools->Toggle();
      return true;
    // The release is used up too, so the game never gets a key-up whose key-down it did not see.
    case SDL_KEYUP: return event.key.keysym.scancode == SDL_SCANCODE_F1;
    case SDL_CONTROLLERBUTTONDOWN: {
      const auto b = static_cast<SDL_GameControllerButton>(event.cbutton.button);
      if (b != SDL_CONTROLLER_BUTTON_BACK && b != SDL_CONTROLLER_BUTTON_LEFTSHOULDER &&
          b != SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) {
        return false;
      }
      // SDL gives null for a controller that is not open; Held then answers false, and the chord
      // fails.
      SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cbutton.which);
      // Whichever of the three comes last completes the chord.
      const bool chord = (b == SDL_CONTROLLER_BUTTON_BACK || Held(pad, SDL_CONTROLLER_BUTTON_BACK)) &&
                         (b == SDL_CONTROLLER_BUTTON_LEFTSHOULDER || Held(pad, SDL_CONTROLLER_BUTTON_LEFTSHOULDER)) &&
                         (b == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER || Held(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
      if (!chord) return false;
      tools->Toggle();
      return true;
    }
    case SDL_FINGERDOWN:
      // SDL gives finger positions as shares of the window, so 0.95 across a 1280 pixel output is
      // 1216. Its timestamps are milliseconds.
      tools->CornerPress({event.tfinger.x * pointer.width, event.tfinger.y * pointer.height},
                         {pointer.width, pointer.height}, event.tfinger.timestamp / 1000.0);
      return false;
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a touch as a mouse press; dropping those keeps one tap from counting
      // twice.
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return false;
      tools->CornerPress({static_cast<float>(event.button.x) * pointer.pixelsPerUnitX,
                          static_cast<float>(event.button.y) * pointer.pixelsPerUnitY},
                         {pointer.width, pointer.height}, event.button.timestamp / 1000.0);
      return false;
    default: return false;
  }
}

}  // namespace zk
