#include "app/web/WebLinkOpener.h"

#include <emscripten.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/LocalLinkOpener.h"

namespace zk {

bool WebLinkOpener::Open(std::string_view url) {
  if (const std::string why = LocalLinkOpener::Refusal(url); !why.empty()) {
    Log::Warning("Links: refused ({})", why);
    return false;
  }
  const std::string link(url);
  Log::Info("Links: opening {}", link);
  // noopener: the new tab gets no handle back on the game's page.
  const int opened = EM_ASM_INT(
      {
        try {
          window.open(UTF8ToString($0), '_blank', 'noopener');
          return 1;
        } catch (e) {
          return 0;
        }
      },
      link.c_str());
  return opened != 0;
}

}  // namespace zk
