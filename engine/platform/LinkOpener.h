#pragma once
// Opens a web link or store page outside the game. Only http and https links
// are opened; anything else is refused.
#include <string>
#include <string_view>

namespace zk {

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // False when the link was refused or could not be handed on.
  virtual bool Open(std::string_view url) = 0;
  // The oldest address that could not be handed on since the last call, for
  // the game to show to the player; empty when there is none.
  virtual std::string TakeUnopened() { return {}; }
};

}  // namespace zk
