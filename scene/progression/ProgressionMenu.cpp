/*
 * Switches the two panels on and off, looking each one up again on every call because it may no
 * longer exist.
 */
#include "scene/progression/ProgressionMenu.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

namespace zk {

void ProgressionMenu::Update() {
  Button* b = wheelButton.get();
  const bool there = wheelPanel.get() != nullptr;
  // Written only when the value changes, so an unchanged button is left alone from frame to frame.
  if (b && b->interactable != there) b->interactable = there;
}

void ProgressionMenu::OpenWheel() {
  SceneObject* panel = wheelPanel.get();
  if (!panel) {
    Log::Info("The fortune wheel was closed; it comes back with the next scene load");
    return;
  }
  panel->SetActive(true);
}

void ProgressionMenu::OpenDaily() {
  if (SceneObject* panel = dailyPanel.get()) panel->SetActive(true);
}

void ProgressionMenu::CloseDaily() {
  if (SceneObject* panel = dailyPanel.get()) panel->SetActive(false);
}

}  // namespace zk
