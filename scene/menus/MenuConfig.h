#pragma once
// The menu's and the start-up screens' editor-set values: the links out of
// the game, the terms window's delay, the loading screen's timing and the
// menu's tips.
#include <string>
#include <vector>

#include "engine/data/SceneData.h"

namespace zk {

struct MenuConfig {
  std::string androidNewAppLink;   // the rate and new-game buttons
  std::string androidAppStoreUrl;  // the review dialog's rating
  std::string shareLink;           // the address the share button shows and copies
  std::string termsLink;           // the terms window's link button
  float termsDelay = 1.5f;         // seconds before the terms window comes up
  float fillingTime = 2.0f;        // seconds the loading bar takes
  float rotateSpeed = 200.0f;      // the loading spinner, degrees a second
  float scrollX = 0.0f, scrollY = 0.0f;  // the loading background, texture units a second
  std::vector<std::string> termsLines;   // the terms window's text, one line each
  std::vector<std::string> tips;         // the menu's tip cards
};

// Reads "menu"; every link must be http or https. Throws SceneDataError.
MenuConfig ReadMenuConfig(const SceneData& data);

}  // namespace zk
