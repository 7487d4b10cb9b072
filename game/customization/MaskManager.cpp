/*
 * Sorts mask numbers into groups purely by their position in the catalogue, and draws random ones.
 */
#include "game/customization/MaskManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace zk {

// Only warns; hatCount keeps its value, and HatStart clamps it on each call.
void MaskManager::Start() {
  if (hatCount < 0 || hatCount > length()) {
    Log::Warning("Mask catalogue: {} hats in a catalogue of {}; counting {} as hats", hatCount, length(),
                 std::clamp(hatCount, 0, length()));
  }
}

// With 80 masks and 2 hats the first hat is 78.
int MaskManager::HatStart() const { return length() - std::clamp(hatCount, 0, length()); }

bool MaskManager::IsHat(int maskNo) const { return maskNo >= HatStart(); }

bool MaskManager::IsSmiley(int maskNo) const { return maskNo >= kFirstSmiley && maskNo <= kLastSmiley; }

int MaskManager::GetRandomMask() {
  const int l = length();
  if (l == 0) return -1;  // nothing to wear
  Random& random = scene().random();
  const int hatStart = HatStart();
  // With hatCount 2 the draw is 0, 1 or 2: any mask, a non-hat or a hat. An empty group falls back
  // to the whole catalogue.
  switch (random.Range(0, hatCount + 1)) {
    case 2: return hatStart < l ? random.Range(hatStart, l) : random.Range(0, l);
    case 1: return hatStart > 0 ? random.Range(0, hatStart) : random.Range(0, l);
    case 0: return random.Range(0, l);
    default: return -1;  // only with more than two hats
  }
}

}  // namespace zk
