#pragma once
// The game's icon, drawn in the house style: a green snake curling over the
// arena's dark floor towards a glowing pellet. Each size is drawn on its own
// canvas, so the small ones stay sharp and drop the details they cannot show.
#include <cstddef>  // before Image.h, which uses size_t without it

#include "engine/render/Image.h"

namespace zk::art {

// The desktop icon: a rounded tile with a clear margin, as launchers expect.
Image Icon(int size);
// For launchers that cut their own shape (a web app's "maskable" icon): the
// floor fills the whole square and the snake keeps inside the middle 80 %.
Image MaskableIcon(int size);

}  // namespace zk::art
