#pragma once
// A share button whose sharing is left to the platform: the game itself
// shares nothing.
#include "engine/scene/Component.h"

namespace zk {

class FacebookShareButton : public Component {
 public:
  void Share() {}
};

}  // namespace zk
