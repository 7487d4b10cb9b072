#pragma once
// Draws every active canvas over the world, bottom canvas first and, inside
// one, parents before children and siblings in order: images (tinted,
// filled), plain panels with rounded corners, texts, buttons with their
// pressed and disabled looks, sliders, input fields with a caret, and scroll
// views clipped to themselves. Under every canvas, over the world: the
// on-screen joysticks where they are now. A focus ring marks the button the
// keyboard would press. The buffers keep their capacity, so a warm frame does
// not allocate.
#include <SDL.h>

#include <vector>

#include "app/render/TextureAtlas.h"
#include "app/render/UITextCache.h"
#include "engine/ui/UIRect.h"

namespace zk {

class Button;
class Canvas;
class OnScreenJoystick;
class ParticleEffect;
class Scene;
class SceneObject;

struct UIDrawStats {
  size_t elements = 0;   // objects drawn
  size_t triangles = 0;
  size_t calls = 0;      // geometry calls
};

class UIRenderer {
 public:
  // Lays the canvases out for an output of width × height pixels and draws them.
  void Draw(Scene& scene, SDL_Renderer* renderer, int width, int height, const Button* focus = nullptr);
  const UIDrawStats& stats() const { return stats_; }
  // Whether a shown canvas covers the whole screen with an opaque panel (a
  // loading screen, an advert): the world behind it need not be drawn.
  bool CoversScreen(Scene& scene);
  UITextCache& texts() { return texts_; }
  // A canvas left out of the drawing, the on-screen joysticks with it when it
  // holds them (a replayed match's own controls, under the viewer's); null: none.
  void LeaveOut(const SceneObject* canvas) { leftOut_ = canvas; }

 private:
  struct Look {
    float alpha = 1.0f;  // carried down: a disabled button dims its label too
    float spin = 0.0f;   // degrees: the turn of the ancestors that carry their children round
    vec2 pivot{0.0f, 0.0f};  // screen pixels: the centre they turn about
  };
  // A label's own turn (a shaken praise text): about the screen's normal, and
  // foreshortened by its tilt about the other two axes.
  struct Turn {
    bool on = false;
    float cos = 1.0f, sin = 0.0f, sx = 1.0f, sy = 1.0f;
    vec2 centre{0.0f};
  };

  const SceneObject* leftOut_ = nullptr;
  void DrawControls(Scene& scene, float scale);
  void DrawJoystick(const OnScreenJoystick& stick, float scale);
  void DrawObject(SceneObject& object, const ScreenRect& parent, float scale, Look look);
  void DrawImage(SceneObject& object, const ScreenRect& r, float scale, const Look& look);
  void DrawParticles(const ParticleEffect& burst, const ScreenRect& r, float scale, const Look& look);
  void DrawRawImage(SceneObject& object, const ScreenRect& r, const Look& look);
  void DrawText(const std::string& text, int fontSize, SDL_Color color, int alignment, bool shadow,
                const ScreenRect& r, float scale, float* endX = nullptr);
  void DrawSlider(SceneObject& object, const ScreenRect& r, const Look& look);
  void DrawField(SceneObject& object, const ScreenRect& r, float scale, const Look& look);

  // Geometry with its texture: a change of texture flushes what was gathered.
  void Use(SDL_Texture* texture);
  void Flush();
  void Vertex(float x, float y, SDL_Color c, float u, float v);
  void Panel(const ScreenRect& r, float radius, SDL_Color top, SDL_Color bottom);
  void Disc(float cx, float cy, float radius, SDL_Color c);
  void Quad(const ScreenRect& r, const AtlasRect& uv, SDL_Color c);
  // The quad spun by `degrees` about its centre (a spinner).
  void SpunQuad(const ScreenRect& r, const AtlasRect& uv, float degrees, SDL_Color c);
  // The quad turned by turn_ when it is on.
  void TurnedQuad(const ScreenRect& r, const AtlasRect& uv, SDL_Color c);
  void Pie(const ScreenRect& r, const AtlasRect& uv, float fill, SDL_Color c);
  void Clip(const SDL_Rect* rect);

  TextureAtlas atlas_;
  UITextCache texts_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Canvas*> canvases_;
  const Button* focus_ = nullptr;
  Turn turn_;
  float spin_ = 0.0f;  // the inherited turn of the object being drawn
  std::vector<SDL_Rect> clips_;
  double now_ = 0.0;
  float minTouch_ = 0.0f;  // the canvas being drawn: its least tap target and text, screen pixels
  float minText_ = 0.0f;
  UIDrawStats stats_;
  bool warned_ = false;
};

}  // namespace zk
