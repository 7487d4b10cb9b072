#pragma once
// Opens a web link or store page outside the game. Only http and https links
// are opened; anything else is refused.
#include <string_view>

namespace zk {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // False when the link was refused or could not be handed on; nothing is
  // shown to the player either way.
  virtual bool Open(std::string_view url) = 0;
};

}  // namespace zk
