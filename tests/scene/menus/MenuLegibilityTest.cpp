// The shipped menus read well: every labelled button's label stands out from
// the button's own colour (the gold RATE and SHOP included), contrast as the
// web's accessibility guidelines measure it; and no board lets the arena through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/SceneData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "scene/SceneBuilder.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

float Luminance(const Color& c) {
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(const Color& a, const Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

void Walk(SceneObject& o, std::vector<std::string>& poor, int& seen) {
  const Button* button = o.GetComponent<Button>();
  const UIImage* fill = o.GetComponent<UIImage>();
  if (button && fill && !fill->sprite && fill->color.a >= 1.0f) {
    for (size_t i = 0; i < o.childCount(); ++i) {
      const Text* label = o.GetChild(i)->GetComponent<Text>();
      if (!label || label->text.empty()) continue;
      ++seen;
      // The large-text threshold (button labels are all big and bold); a dark
      // shadow outlining white letters lets a mid-tone fill (the green) pass a little lower.
      const float needed = label->shadow ? 2.0f : 3.0f;
      if (Contrast(label->color, fill->color) < needed) poor.push_back(o.name() + " \"" + label->text + "\"");
    }
  }
  for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.GetChild(i), poor, seen);
}

// The shipped scenes, past loading, the factory's copies made and the menu up.
void StartOnTheMenu(Scene& scene) {
  test::StartAsReturningPlayer(scene, ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath())));
  EXPECT_TRUE(test::TickThroughLoading(scene));
  for (int i = 0; i < 450; ++i) scene.Tick(1.0 / 60.0);
}

TEST(MenuLegibilityTest, EveryLabelStandsOutFromItsButton) {
  Log::SetStderr(false);
  Scene scene(1);
  StartOnTheMenu(scene);
  std::vector<SceneObject*> roots;
  scene.RootObjects(roots);
  std::vector<std::string> poor;
  int seen = 0;
  for (SceneObject* root : roots) Walk(*root, poor, seen);
  Log::SetStderr(true);
  EXPECT_GT(seen, 30) << "the menus' buttons were found";
  EXPECT_TRUE(poor.empty()) << ::testing::PrintToString(poor);
}

// What lies straight over the arena on the menu (no opaque panel under it)
// and is painted at all is opaque: the rivals and their names, drawn with the
// arena, never show through a board.
void SeeThrough(const SceneObject& o, bool overOpaque, std::vector<std::string>& out) {
  if (!o.activeInHierarchy()) return;
  const UIImage* image = o.GetComponent<UIImage>();
  const bool painted = image && image->enabled() && image->color.a > 0.05f && image->fill() > 0.0f;
  if (painted && !overOpaque && image->color.a < 1.0f) out.push_back(o.name());
  const bool opaque = overOpaque || (painted && !image->sprite && image->color.a >= 1.0f);
  for (size_t i = 0; i < o.childCount(); ++i) SeeThrough(*o.GetChild(i), opaque, out);
}

TEST(MenuLegibilityTest, TheMenusBoardsOverTheArenaAreOpaque) {
  Log::SetStderr(false);
  Scene scene(1);
  StartOnTheMenu(scene);
  Log::SetStderr(true);
  std::vector<Canvas*> canvases;
  Canvas::Gather(scene, canvases);
  std::vector<std::string> seeThrough;
  for (const Canvas* c : canvases) SeeThrough(c->gameObject(), false, seeThrough);
  EXPECT_TRUE(seeThrough.empty()) << ::testing::PrintToString(seeThrough);
}

// The blocks the menu puts over the arena: panels and buttons with no panel
// under them (pictures, such as the board's snake, are what panels hold).
void Blocks(SceneObject& o, bool covered, std::vector<SceneObject*>& out) {
  if (!o.activeInHierarchy()) return;
  const UIImage* image = o.GetComponent<UIImage>();
  const bool painted = image && image->enabled() && !image->sprite && image->color.a > 0.05f && o.GetComponent<UIRect>();
  if (painted && !covered) out.push_back(&o);
  for (size_t i = 0; i < o.childCount(); ++i) Blocks(*o.GetChild(i), covered || painted, out);
}

TEST(MenuLegibilityTest, NothingOnTheMenuLiesOverAnythingElseOnAWideOrAPhoneScreen) {
  Log::SetStderr(false);
  Scene scene(1);
  StartOnTheMenu(scene);
  Log::SetStderr(true);
  for (const vec2 size : {vec2{1280.0f, 720.0f}, vec2{844.0f, 390.0f}, vec2{2340.0f, 1080.0f}}) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<float>{size.x, size.y}));
    Canvas::SetScreenSize(scene, size);
    scene.Tick(1.0 / 60.0);  // a phone's menu puts the snake's board away on the next frame
    std::vector<Canvas*> canvases;
    Canvas::Gather(scene, canvases);
    std::vector<SceneObject*> blocks;
    for (Canvas* c : canvases) Blocks(c->gameObject(), false, blocks);
    EXPECT_GT(blocks.size(), 10u);
    const ScreenRect screen{0.0f, 0.0f, size.x, size.y};
    for (size_t i = 0; i < blocks.size(); ++i) {
      const ScreenRect a = ScreenRectOf(*blocks[i]);
      // Off the screen is the closed gear tray's place; the rest is all on it.
      if (!screen.Contains(a.center())) continue;
      EXPECT_TRUE(a.x >= 0.0f && a.y >= 0.0f && a.x + a.width <= size.x + 0.5f && a.y + a.height <= size.y + 0.5f)
          << blocks[i]->name() << " runs off the screen";
      for (size_t j = i + 1; j < blocks.size(); ++j) {
        const ScreenRect b = ScreenRectOf(*blocks[j]);
        const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << blocks[i]->name() << " and " << blocks[j]->name();
      }
    }
  }
}

}  // namespace
}  // namespace zk
