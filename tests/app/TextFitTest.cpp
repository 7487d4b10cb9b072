// Every text of the shipped screens is set whole at the sizes of a phone at 3×
// (both ways up) and of a 1920×1080 desktop: none is cut at the text page's
// edge. A screen drawn again at that size sets nothing anew.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/render/NameLabels.h"
#include "app/render/UIRenderer.h"
#include "app/render/UITextCache.h"
#include "engine/core/Log.h"
#include "engine/data/SceneData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "scene/SceneBuilder.h"
#include "tests/scene/ThroughLoading.h"

namespace zk {
namespace {

struct Line {
  std::string text;
  int fontSize = 0;
  const Canvas* canvas = nullptr;
  std::string where;
};

// Every text under `o`, shown or not: the screens not open now count too.
void Gather(const SceneObject& o, const Canvas* canvas, std::vector<Line>& out) {
  if (const Canvas* own = o.GetComponent<Canvas>()) canvas = own;
  if (canvas) {
    if (const Text* t = o.GetComponent<Text>(); t && !t->text.empty()) {
      out.push_back({t->text, t->fontSize, canvas, o.name()});
    }
    if (const InputField* f = o.GetComponent<InputField>(); f && !f->placeholder.empty()) {
      out.push_back({f->placeholder, f->fontSize, canvas, o.name()});
    }
  }
  for (size_t i = 0; i < o.childCount(); ++i) Gather(*o.GetChild(i), canvas, out);
}

// The width the font gives the whole line at that pixel size.
int FullWidth(const std::string& text, int pixels) {
  TTF_Font* font = TTF_OpenFont(UiFontPath(), pixels);
  if (!font) return -1;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) w = -1;
  TTF_CloseFont(font);
  return w;
}

TEST(TextPageTest, ALineWiderThanThePageComesBackWhole) {
  Log::SetStderr(false);
  UITextCache cache;
  ASSERT_TRUE(cache.ready());
  const std::string wide = "Zembrak keeps your name, coins and settings on this device.";
  std::string endless;
  for (int i = 0; i < 4; ++i) endless += wide + " ";
  struct Case {
    const std::string* text;
    int pixels;
    float tolerance;  // a line past every page is set smaller and scaled up
  };
  for (const Case& c : {Case{&wide, 60, 1.5f}, Case{&endless, 120, 0.02f}}) {
    SCOPED_TRACE(c.pixels);
    const int whole = FullWidth(*c.text, c.pixels);
    ASSERT_GT(whole, cache.pageSize());
    const UITextCache::Entry* e = cache.Get(*c.text, c.pixels);
    ASSERT_NE(e, nullptr);
    const float slack = c.tolerance < 1.0f ? c.tolerance * static_cast<float>(whole) : c.tolerance;
    EXPECT_NEAR(e->width, static_cast<float>(whole), slack);
    EXPECT_LE(e->uv.u1, 1.0f);
    EXPECT_GT(e->uv.u1 - e->uv.u0, 0.5f) << "the line fills most of the page's width";
  }
  Log::SetStderr(true);
}

class TextFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    ASSERT_TRUE(test::StartToTheMenu(scene_, ReadSceneConfig(SceneData::LoadFile(DefaultSceneDataPath()))));
  }
  void TearDown() override { Log::SetStderr(true); }
  Scene scene_{1};
};

TEST_F(TextFitTest, EveryScreensTextsAreSetWholeAtPhoneAndDesktopSizes) {
  std::vector<SceneObject*> roots;
  scene_.RootObjects(roots);
  std::vector<Line> lines;
  for (const SceneObject* root : roots) Gather(*root, nullptr, lines);
  ASSERT_GT(lines.size(), 100u) << "the screens' texts were found";
  // The terms window's first line is the longest the menu can show.
  ASSERT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const Line& l) { return l.text.find("settings on this device") != std::string::npos; }));

  UITextCache cache;
  ASSERT_TRUE(cache.ready());
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{2532, 1170}, Size{1170, 2532}, Size{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Canvas::SetScreenSize(scene_, {static_cast<float>(size.w), static_cast<float>(size.h)});
    std::vector<std::string> cut;
    for (const Line& l : lines) {
      // As the renderer asks: the reference size times the canvas's scale, whole pixels.
      const int pixels = std::clamp(static_cast<int>(std::lround(static_cast<float>(l.fontSize) * l.canvas->scaleFactor())),
                                    UITextCache::kMinPixels, UITextCache::kMaxPixels);
      const UITextCache::Entry* e = cache.Get(l.text, pixels);
      ASSERT_NE(e, nullptr) << l.where;
      if (e->fallback) continue;
      const int whole = FullWidth(l.text, pixels);
      ASSERT_GT(whole, 0) << l.where;
      if (std::fabs(e->width - static_cast<float>(whole)) > 1.5f) {
        cut.push_back(l.where + " \"" + l.text + "\" at " + std::to_string(pixels) + " px: " +
                      std::to_string(static_cast<int>(e->width)) + " of " + std::to_string(whole));
      }
    }
    EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
  }
}

TEST_F(TextFitTest, AScreenDrawnAgainAtAPhonesSizeSetsNoTextAnew) {
  constexpr int kW = 2532, kH = 1170;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  UIRenderer ui;
  for (int i = 0; i < 3; ++i) ui.Draw(scene_, renderer, kW, kH);
  const size_t cached = ui.texts().cached();
  const int resets = ui.texts().resets();
  EXPECT_GT(cached, 20u) << "the menu's texts were drawn";
  for (int i = 0; i < 3; ++i) ui.Draw(scene_, renderer, kW, kH);
  EXPECT_EQ(ui.texts().resets(), resets) << "the page started over in a steady frame";
  EXPECT_EQ(ui.texts().cached(), cached);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace zk
