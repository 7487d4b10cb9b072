/*
 * Hands a clicked icon's maskID to the mask screen, if there is one.
 */
#include "game/customization/MaskSelector.h"

#include "game/customization/MaskGUIScript.h"

namespace zk {

void MaskSelector::OnMaskSelection() {
  if (MaskGUIScript* screen = MaskGUIScript::instance.get()) screen->OnSelectClick(maskID);
}

}  // namespace zk
