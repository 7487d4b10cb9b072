#pragma once
// The mask catalogue: one numbered list of head items. The last `hatCount`
// entries are hats, 64..70 are smileys (unless they fall among the hats),
// everything else is a face mask; -1 means no mask.
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace zk {

class MaskManager : public Component {
 public:
  static constexpr int kFirstSmiley = 64;
  static constexpr int kLastSmiley = 70;

  static inline Ref<MaskManager> instance;

  std::vector<SpriteRef> masks;  // index = mask number
  int hatCount = 2;

  void Awake() override { instance = this; }
  void Start() override;

  bool IsHat(int maskNo) const;
  bool IsSmiley(int maskNo) const;
  int GetRandomMask();
  // The first hat's number: the catalogue's length less the hats within it.
  int HatStart() const;
  int length() const { return static_cast<int>(masks.size()); }
};

}  // namespace zk
