#pragma once
// Links in a browser: a new tab through window.open, for plain http and https
// addresses only (the same check as the desktop's opener); anything else is
// refused and logged.
#include <string_view>

#include "engine/platform/LinkOpener.h"

namespace zk {

class WebLinkOpener final : public LinkOpener {
 public:
  bool Open(std::string_view url) override;
};

}  // namespace zk
