#pragma once
// Draws what the camera sees of the world: the arena floor and its rim, every
// sprite renderer in drawing order, and the snakes' names. The same code draws
// into the window and into a screenshot surface.
#include <array>
#include <cstdint>
#include <vector>

#include "app/render/Batch.h"
#include "app/render/NameLabels.h"
#include "app/render/TextureAtlas.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;

namespace zk {

class Camera;
class Scene;
class Snake;
class SpriteRenderer;

struct WorldDrawStats {
  size_t renderers = 0;  // enabled renderers on active objects
  size_t drawn = 0;      // of those, the ones in view
  size_t names = 0;
  size_t triangles = 0;
  size_t calls = 0;  // geometry calls
};

// The camera's view as pixels of a target (y down), computed once per frame.
struct ViewProjection {
  // The closest view drawn, in world units of half height: the camera's size
  // may come from a tool or the scene data, and a closer one would blow a
  // sprite up into a picture the software renderer cannot hold.
  static constexpr float kMinHalfHeight = 1.0f;

  vec3 position{0.0f}, right{1.0f, 0.0f, 0.0f}, up{0.0f, 0.0f, 1.0f}, forward{0.0f, -1.0f, 0.0f};
  float halfWidth = 1.0f, halfHeight = 1.0f;
  float pixelsWide = 1.0f, pixelsHigh = 1.0f;

  ViewProjection() = default;
  ViewProjection(const Camera& camera, float targetWidth, float targetHeight);
  // Pixels from the top-left corner of the target; z is the depth along the camera's forward.
  vec3 ToPixels(const vec3& world) const;
  float pixelsPerUnit() const { return pixelsHigh / (2.0f * halfHeight); }
};

class WorldRenderer {
 public:
  // The arena's look; the floor takes the scene's clear colour.
  struct Style {
    std::array<float, 3> floor{0.04f, 0.07f, 0.18f};
  };

  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;
  // Packs every picture of the game's art into the atlas.
  void LoadArt();

  // Draws the scene seen through its main camera over the whole output of `renderer`.
  // Nothing but the clear colour without a camera.
  void Draw(Scene& scene, SDL_Renderer* renderer, const Style& style);
  // Only the clear colour (the world is hidden behind a full-screen cover).
  void Clear(SDL_Renderer* renderer, const Style& style);
  // The main camera of the scene (the game's own first, else the one tagged "MainCamera").
  Camera* FindCamera(Scene& scene);

  const WorldDrawStats& stats() const { return stats_; }
  // The renderer lost its pictures (a device reset): the floor's is drawn again.
  void ForgetFloor() { cachedKey_ = FloorKey{}; }

 private:
  struct Item {
    SDL_FPoint corners[4];
    const AtlasRect* uv;
    SDL_Color color;
  };

  void DrawArena(Scene& scene, const ViewProjection& view, const Style& style);
  // The honeycomb: drawn afresh while the view moves, copied from a picture of
  // it while the view stands still (the menu). False when it drew nothing.
  bool FloorCached(SDL_Renderer* renderer, const ViewProjection& view);
  void DrawFloor(SDL_Renderer* renderer, const ViewProjection& view, const SDL_Color& clear);
  void ReleaseFloorCache();
  void GatherSprites(Scene& scene, const ViewProjection& view);
  void DrawNames(Scene& scene, const ViewProjection& view, float screenScale);

  TextureAtlas atlas_;
  NameLabels names_;
  Batch floor_, solid_, sprites_, labels_;
  // The last view's floor as a picture, and what it was drawn for.
  struct FloorKey {
    vec3 position{0.0f}, right{0.0f}, up{0.0f};
    float halfWidth = 0.0f, halfHeight = 0.0f, pixelsWide = 0.0f, pixelsHigh = 0.0f;
    bool operator==(const FloorKey&) const = default;
  };
  SDL_Texture* floorCache_ = nullptr;
  SDL_Renderer* floorCacheOwner_ = nullptr;
  FloorKey floorKey_, cachedKey_;
  int stillFrames_ = 0;
  bool cacheFailed_ = false;
  bool floorCached_ = false;
  std::vector<SpriteRenderer*> found_;
  std::vector<Snake*> snakes_;
  std::vector<Camera*> cameras_;
  std::vector<Item> items_;
  std::vector<uint64_t> order_;  // sorting order and place in items_, packed so one sort keeps ties in order
  WorldDrawStats stats_;
  bool artLoaded_ = false;
  SpriteRef fence_;  // the rim's fence picture
};

}  // namespace zk
