#pragma once
// The window's ways to the developer tools, kept apart from the game's keys:
// F1; on a gamepad, Back with both shoulder buttons held; on a touch screen
// (or with the mouse), five quick presses in the top-right corner. Escape
// closes the open tools, and in a demo scene goes back to the arena.
union SDL_Event;

namespace zk {

struct DevToolsPointer {
  float pixelsPerUnitX = 1.0f, pixelsPerUnitY = 1.0f;  // mouse positions come in window units
  float width = 1280.0f, height = 720.0f;              // the output, in pixels
};

// True when the event was the key or the chord and is used up; presses always go on to the game.
bool HandleDevToolsInput(const SDL_Event& event, const DevToolsPointer& pointer);

}  // namespace zk
