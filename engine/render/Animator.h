#pragma once
// An animator's named flags: the game sets them, the drawing reads them to
// pick a look (a pointer that wobbles while "isPlay" is set).
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace zk {

class Animator : public Component {
 public:
  void SetBool(std::string_view name, bool value) {
    for (auto& [key, on] : flags_) {
      if (key == name) {
        on = value;
        return;
      }
    }
    flags_.emplace_back(std::string(name), value);
  }
  // An unknown flag reads as clear.
  bool GetBool(std::string_view name) const {
    for (const auto& [key, on] : flags_) {
      if (key == name) return on;
    }
    return false;
  }

 private:
  std::vector<std::pair<std::string, bool>> flags_;  // a handful; a list is enough
};

}  // namespace zk
