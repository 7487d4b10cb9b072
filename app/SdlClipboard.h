#pragma once
// The desktop's clipboard, through SDL; only with a window (SDL's video is up).
#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/platform/Clipboard.h"

namespace zk {

class SdlClipboard final : public Clipboard {
 public:
  bool SetText(std::string_view text) override {
    const std::string copy(text);  // SDL wants it terminated
    return SDL_SetClipboardText(copy.c_str()) == 0;
  }
};

}  // namespace zk
