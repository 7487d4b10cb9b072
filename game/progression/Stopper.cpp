/*
 * Turns distances into enter and exit events: FixedUpdate compares each pin with its flag from the
 * tick before and acts only on a change. The header it writes belongs to the GameController, so
 * the pieces' icons and amounts pass through it as the wheel turns.
 */
#include "game/progression/Stopper.h"

#include <glm/geometric.hpp>

#include "engine/render/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/progression/GameController.h"
#include "game/progression/PieceObject.h"

namespace zk::FortuneWheel {

void Stopper::Start() { anim = gameObject().GetComponent<Animator>(); }

void Stopper::FixedUpdate() {
  const GameController* wheel = GameController::instance.get();
  if (!wheel) return;
  const auto& pins = wheel->pinPoints();
  // Flags match pins by index. A changed count, as on the first tick with a built wheel, starts
  // them all as outside.
  if (inside_.size() != pins.size()) inside_.assign(pins.size(), false);
  const vec3 here = transform().position();
  for (size_t i = 0; i < pins.size(); ++i) {
    SceneObject* pin = pins[i].get();
    // A pin destroyed or hidden while inside counts as gone out.
    const bool in = pin && pin->activeInHierarchy() && glm::length(pin->transform().position() - here) < triggerRadius;
    if (in == inside_[i]) continue;
    inside_[i] = in;
    if (in) {
      OnPinEnter(*pin);
    } else {
      OnPinExit();
    }
  }
}

void Stopper::OnPinEnter(SceneObject& pin) {
  ++enters_;
  scene().effects().Raise(Effect::WheelTick);
  if (Animator* a = anim.get()) a->SetBool(kPlayFlag, true);
  const GameController* wheel = GameController::instance.get();
  // CreateWheel gathers pins from the pieces' direct children, so a pin's parent is its piece.
  SceneObject* piece = pin.parent();
  const PieceObject* info = piece ? piece->GetComponent<PieceObject>() : nullptr;
  if (!wheel || !info) return;
  if (UIImage* image = wheel->rewardImageHeader.get()) {
    if (const UIImage* icon = info->rewardIcon.get()) image->sprite = icon->sprite;
  }
  if (Text* text = wheel->rewardTextHeader.get()) {
    if (const Text* amount = info->rewardAmount.get()) text->text = amount->text;
  }
}

void Stopper::OnPinExit() {
  if (Animator* a = anim.get()) a->SetBool(kPlayFlag, false);
}

}  // namespace zk::FortuneWheel
