#pragma once
// The system's clipboard, where the platform has one (a desktop window).
#include <string_view>

namespace zk {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the text could not be put there.
  virtual bool SetText(std::string_view text) = 0;
};

}  // namespace zk
