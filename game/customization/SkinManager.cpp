#include "game/customization/SkinManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/snakes/ColorTemplate.h"

namespace zk {

ColorTemplate* SkinManager::GetARandomColorTemplate() {
  const int length = static_cast<int>(availableColorTemplate.size());
  // The draw runs from 1 to length - 2: with fewer than three there is nothing to draw from.
  if (length < 3) {
    Log::Warning("SkinManager has {} colour templates; a random one needs three or more", length);
    return nullptr;
  }
  const int index = scene().random().Range(1, length - 1);
  return availableColorTemplate[static_cast<size_t>(index)].get();
}

}  // namespace zk
