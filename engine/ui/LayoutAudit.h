#pragma once
// Reads the UI as laid out now and lists what a player's finger or eye would
// trip on: tap targets smaller than a finger on a phone-size screen, texts too
// small to read there, controls over one another or under something that takes
// their presses, controls cut by the screen's edge. The tests and the page's
// browser test read it; the game itself never does.
#include <string>
#include <vector>

#include "engine/ui/UIRect.h"

namespace zk {

class Scene;

struct LayoutAudit {
  struct Item {
    std::string name;
    std::string canvas;
    ScreenRect rect;     // screen pixels
    float textPixels = 0.0f;  // texts: the height it is drawn at
  };
  struct Issue {
    std::string kind;  // "small", "tiny-text", "overlap", "covered", "off-screen", "text-over"
    std::string name;
    std::string other;  // the other object, or a figure
  };
  float pixelRatio = 1.0f;
  bool compact = false;
  std::vector<Item> targets;
  std::vector<Item> texts;
  std::vector<Issue> issues;
};

// The audit of every shown canvas of the scene.
LayoutAudit AuditLayout(Scene& scene);

}  // namespace zk
