#pragma once
// The store page for a rating; the review dialog sends the player there.
#include <string>

#include "engine/scene/Component.h"

namespace zk {

class RateManager : public Component {
 public:
  static inline Ref<RateManager> instance;

  std::string androidAppStoreUrl;

  void Awake() override { instance = this; }
  void rateGame();
};

}  // namespace zk
