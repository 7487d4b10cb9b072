#include "app/render/WorldRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/rivals/Population.h"
#include "game/snakes/Snake.h"
#include "game/snakes/SnakeHead.h"
#include "scene/art/Art.h"

namespace zk {
namespace {

// Pixel sizes are laid out for a 720-pixel-high view and scale with the output.
constexpr float kReferenceHeight = 720.0f;

// The floor: a honeycomb of thin lines, a little lighter than the floor.
constexpr float kCellSize = 1.7f;  // centre to corner, world units
// At 20 pixels per unit this gives 1.2 pixels, which DrawArena raises to 1.7.
constexpr float kLineWidth = 0.06f;  // world units, but never under kMinLinePixels
// Thinner lines break up into dotted stretches under the software rasteriser.
constexpr float kMinLinePixels = 1.7f;
// A cell covers about 2.6 * size * size, so at size 1.7 the limit is reached near 37,600 square
// units in view; each doubling then quarters the count.
constexpr int kMaxCells = 5000;     // past this the cells double in size (a far zoom)
constexpr float kLineLift = 0.032f;

// The rim: a bright band at the arena's radius, a soft glow inside it, a fence
// just outside it, and beyond the fence a dark field striped like a no-go area.
constexpr int kRingSegments = 256;
constexpr float kRimHalfWidth = 0.28f;
constexpr float kRimGlow = 2.6f;
constexpr float kRimShadow = 2.4f;
constexpr float kOutsideShade = 0.3f;  // the floor colour's share outside the arena
const std::array<float, 3> kRimColour{0.42f, 0.72f, 1.0f};
constexpr int kFenceTiles = 512;         // along the whole rim
constexpr float kFenceWidth = 1.1f;      // world units, outwards from the rim
constexpr float kStripeSpacing = 2.6f;   // world units between the outside's stripes
constexpr float kStripeWidth = 0.5f;
constexpr int kMaxStripes = 240;         // past this the stripes spread out (a far zoom)
const std::array<float, 3> kStripeColour{0.1f, 0.12f, 0.22f};
// The warning as the player's head nears the rim: a warm glow on the rim
// beside it and a warmer fence, growing over the last stretch before the edge.
constexpr float kWarnDistance = 16.0f;   // world units inside the rim where it begins
constexpr float kWarnSpan = 22.0f;       // world units of rim it lights on either side of the head
constexpr float kWarnDepth = 8.0f;        // how far into the arena the glow reaches
const std::array<float, 3> kWarnColour{1.0f, 0.42f, 0.22f};

// Names sit over the head, a fixed size on screen.
constexpr float kNameHeight = 17.0f;  // pixels
constexpr float kNameGap = 3.0f;
const std::array<float, 3> kPlayerNameColour{1.0f, 0.9f, 0.5f};

constexpr double kPi = 3.14159265358979323846;

template <int N>
struct RingTable {
  std::array<float, N + 1> s{}, c{};
  RingTable() {
    for (int i = 0; i <= N; ++i) {
      const double a = 2.0 * kPi * i / N;
      s[static_cast<size_t>(i)] = static_cast<float>(std::sin(a));
      c[static_cast<size_t>(i)] = static_cast<float>(std::cos(a));
    }
  }
};

const RingTable<kRingSegments>& Ring() {
  static const RingTable<kRingSegments> table;
  return table;
}

const RingTable<kFenceTiles>& FenceRing() {
  static const RingTable<kFenceTiles> table;
  return table;
}

// How much the warning lights the rim at angle `a` (radians from +z towards +x).
struct Warning {
  float strength = 0.0f;  // 0 far from the rim, 1 at it and beyond
  float angle = 0.0f;     // the head's
  float arc = 1.0f;       // radians either side of it

  float At(float a) const {
    if (strength <= 0.0f) return 0.0f;
    float d = std::fabs(a - angle);
    if (d > static_cast<float>(kPi)) d = 2.0f * static_cast<float>(kPi) - d;
    const float w = std::max(0.0f, 1.0f - d / arc);
    return strength * w * w;
  }
};

bool OffView(const ViewProjection& view, const vec3 (&p)[4]) {
  const float minX = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), maxX = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
  const float minY = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), maxY = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
  return maxX < 0.0f || maxY < 0.0f || minX > view.pixelsWide || minY > view.pixelsHigh;
}

SDL_FPoint Pt(const vec3& p) { return {p.x, p.y}; }

SDL_Color Rgb(const std::array<float, 3>& c, float a) { return ToSdlColor(c[0], c[1], c[2], a); }

// A quad along a to b, widened by half the width to each side. From (0,0) to (10,0) with width 2,
// dx becomes 1 and dy 0, giving corners (0,1), (10,1), (10,-1) and (0,-1).
void AddLine(Batch& batch, const vec3& a, const vec3& b, float width, SDL_Color colour, const AtlasRect& white) {
  float dx = b.x - a.x, dy = b.y - a.y;
  const float len = std::sqrt(dx * dx + dy * dy);
  // A line of no length has no direction, and the division below would fail.
  if (len <= 0.0f) return;
  dx *= 0.5f * width / len;
  dy *= 0.5f * width / len;
  batch.AddGradientQuad({{a.x - dy, a.y + dx}, {b.x - dy, b.y + dx}, {b.x + dy, b.y - dx}, {a.x + dy, a.y - dx}},
                        {colour, colour, colour, colour}, white);
}

// The four corners of segment a of a ring between two radii, in pixels.
template <int N>
void SegmentCorners(const ViewProjection& view, const RingTable<N>& ring, size_t a, float inner, float outer,
                    vec3 (&p)[4]) {
  const size_t b = a + 1;
  p[0] = view.ToPixels({inner * ring.s[a], 0.0f, inner * ring.c[a]});
  p[1] = view.ToPixels({inner * ring.s[b], 0.0f, inner * ring.c[b]});
  p[2] = view.ToPixels({outer * ring.s[b], 0.0f, outer * ring.c[b]});
  p[3] = view.ToPixels({outer * ring.s[a], 0.0f, outer * ring.c[a]});
}

// A band between two radii around the origin, with a colour at each edge.
void AddBand(Batch& batch, const ViewProjection& view, float inner, float outer, SDL_Color in, SDL_Color out,
             const AtlasRect& white) {
  const RingTable<kRingSegments>& ring = Ring();
  for (int i = 0; i < kRingSegments; ++i) {
    vec3 p[4];
    SegmentCorners(view, ring, static_cast<size_t>(i), inner, outer, p);
    if (OffView(view, p)) continue;
    batch.AddGradientQuad({Pt(p[0]), Pt(p[1]), Pt(p[2]), Pt(p[3])}, {in, in, out, out}, white);
  }
}

// The warning's glow: a band inside the rim lit only beside the head.
void AddWarningGlow(Batch& batch, const ViewProjection& view, float radius, const Warning& warning,
                    const AtlasRect& white) {
  const RingTable<kRingSegments>& ring = Ring();
  const float inner = std::max(radius - kWarnDepth, 0.0f);
  const SDL_Color clear = Rgb(kWarnColour, 0.0f);
  for (int i = 0; i < kRingSegments; ++i) {
    const float wa = warning.At(static_cast<float>(2.0 * kPi * i / kRingSegments));
    const float wb = warning.At(static_cast<float>(2.0 * kPi * (i + 1) / kRingSegments));
    if (wa <= 0.0f && wb <= 0.0f) continue;
    vec3 p[4];
    SegmentCorners(view, ring, static_cast<size_t>(i), inner, radius, p);
    if (OffView(view, p)) continue;
    batch.AddGradientQuad({Pt(p[0]), Pt(p[1]), Pt(p[2]), Pt(p[3])},
                          {clear, clear, Rgb(kWarnColour, 0.7f * wb), Rgb(kWarnColour, 0.7f * wa)}, white);
  }
}

// The fence: tiles of the barrier picture laid along the rim, warmer beside a nearing head.
void AddFence(Batch& batch, const ViewProjection& view, float radius, const Warning& warning, const AtlasRect& tile) {
  const RingTable<kFenceTiles>& ring = FenceRing();
  const float outer = radius + kFenceWidth;
  for (int i = 0; i < kFenceTiles; ++i) {
    vec3 p[4];
    SegmentCorners(view, ring, static_cast<size_t>(i), radius, outer, p);
    if (OffView(view, p)) continue;
    const float w = warning.At(static_cast<float>(2.0 * kPi * (i + 0.5) / kFenceTiles));
    const SDL_Color tint = ToSdlColor(1.0f, 1.0f - 0.45f * w, 1.0f - 0.7f * w, 1.0f);
    batch.AddQuad({Pt(p[0]), Pt(p[1]), Pt(p[2]), Pt(p[3])}, tile, tint);
  }
}

// Slanted stripes over the field outside the fence, cut where they would cross the arena.
void AddStripes(Batch& batch, const ViewProjection& view, float clearRadius, float minX, float maxX, float minZ,
                float maxZ, const AtlasRect& white) {
  // Stripes along d = (1, -1)/√2; n = (1, 1)/√2 numbers them.
  const float k = 0.70710678f;
  float spacing = kStripeSpacing;
  const float n0 = (minX + minZ) * k, n1 = (maxX + maxZ) * k;
  while ((n1 - n0) / spacing > static_cast<float>(kMaxStripes)) spacing *= 2.0f;
  const float width = std::max(kStripeWidth * spacing / kStripeSpacing * view.pixelsPerUnit(), 1.0f);
  const SDL_Color colour = Rgb(kStripeColour, 1.0f);
  for (int j = static_cast<int>(std::floor(n0 / spacing)); j <= static_cast<int>(std::ceil(n1 / spacing)); ++j) {
    const float off = static_cast<float>(j) * spacing;
    // The stripe's points: off·n + s·d; the box bounds s.
    const vec2 o{off * k, off * k};
    float s0 = -1e9f, s1 = 1e9f;
    // x = o.x + s·k within [minX, maxX]; z = o.y − s·k within [minZ, maxZ].
    s0 = std::max({s0, (minX - o.x) / k, (o.y - maxZ) / k});
    s1 = std::min({s1, (maxX - o.x) / k, (o.y - minZ) / k});
    if (s0 >= s1) continue;
    auto piece = [&](float a, float b) {
      if (a >= b) return;
      const vec3 pa = view.ToPixels({o.x + a * k, 0.0f, o.y - a * k});
      const vec3 pb = view.ToPixels({o.x + b * k, 0.0f, o.y - b * k});
      AddLine(batch, pa, pb, width, colour, white);
    };
    if (std::fabs(off) >= clearRadius) {
      piece(s0, s1);
    } else {
      const float h = std::sqrt(clearRadius * clearRadius - off * off);
      piece(s0, std::min(s1, -h));
      piece(std::max(s0, h), s1);
    }
  }
}

}  // namespace

ViewProjection::ViewProjection(const Camera& camera, float targetWidth, float targetHeight) {
  const Transform& t = camera.transform();
  position = t.position();
  right = t.right();
  up = t.up();
  forward = t.forward();
  const float size = camera.orthographicSize;
  halfHeight = std::isfinite(size) && size > kMinHalfHeight ? size : kMinHalfHeight;
  halfWidth = halfHeight * camera.aspect();
  pixelsWide = targetWidth;
  pixelsHigh = targetHeight;
}

// Offsets along the camera's right and up become -1..1 across the view, then pixels with y running
// down. On a 720-pixel-high output with halfHeight 10, a point 5 units up has sy 0.5 and lands at
// y = 0.25 * 720 = 180. The z returned is the distance along forward in world units, negative
// behind the camera; it does not change the size of anything.
vec3 ViewProjection::ToPixels(const vec3& world) const {
  const vec3 d = world - position;
  const float sx = glm::dot(d, right) / halfWidth;
  const float sy = glm::dot(d, up) / halfHeight;
  return {(sx + 1.0f) * 0.5f * pixelsWide, (1.0f - sy) * 0.5f * pixelsHigh, glm::dot(d, forward)};
}

WorldRenderer::WorldRenderer() = default;

// An SDL texture belongs to its renderer, so this object has to go while that renderer still
// lives.
WorldRenderer::~WorldRenderer() { ReleaseFloorCache(); }

void WorldRenderer::ReleaseFloorCache() {
  if (floorCache_) SDL_DestroyTexture(floorCache_);
  floorCache_ = nullptr;
  floorCacheOwner_ = nullptr;
}

// Call once a frame: it counts the frames for which the view has stayed the same and stores the
// key DrawFloor reads. floorKey_ is the view last seen, cachedKey_ the view in the picture; they
// differ while the camera moves.
bool WorldRenderer::FloorCached(SDL_Renderer* renderer, const ViewProjection& view) {
  const FloorKey key{view.position, view.right, view.up, view.halfWidth, view.halfHeight, view.pixelsWide,
                     view.pixelsHigh};
  stillFrames_ = key == floorKey_ ? stillFrames_ + 1 : 0;
  floorKey_ = key;
  return floorCache_ && floorCacheOwner_ == renderer && cachedKey_ == key;
}

void WorldRenderer::DrawFloor(SDL_Renderer* renderer, const ViewProjection& view, const SDL_Color& clear) {
  const FloorKey& key = floorKey_;
  const int w = static_cast<int>(view.pixelsWide), h = static_cast<int>(view.pixelsHigh);
  // The same test as in FloorCached, whose result made DrawArena leave the honeycomb out.
  if (floorCache_ && floorCacheOwner_ == renderer && cachedKey_ == key) {
    floor_.Clear();
    SDL_RenderCopy(renderer, floorCache_, nullptr, nullptr);
    return;
  }
  // A view that stood still for a frame is likely to stay (the menu): keep a picture of its floor.
  if (stillFrames_ >= 1 && !cacheFailed_ && !floor_.empty()) {
    // A texture made by one renderer cannot be used with another.
    if (floorCacheOwner_ != renderer) ReleaseFloorCache();
    int tw = 0, th = 0;
    if (floorCache_) SDL_QueryTexture(floorCache_, nullptr, nullptr, &tw, &th);
    // The picture is copied one to one onto the whole output, so a resized output needs a new one.
    if (!floorCache_ || tw != w || th != h) {
      ReleaseFloorCache();
      floorCache_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
      floorCacheOwner_ = renderer;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    // The target is put back on both paths; otherwise the rest of the frame would land in the
    // floor picture.
    if (floorCache_ && SDL_SetRenderTarget(renderer, floorCache_) == 0) {
      // The picture is opaque and replaces what is there, so its copy needs no blending.
      SDL_SetTextureBlendMode(floorCache_, SDL_BLENDMODE_NONE);
      // The lines blend over the floor colour, so the picture must start from the same colour as
      // the frame.
      SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, SDL_ALPHA_OPAQUE);
      SDL_RenderClear(renderer);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      floor_.Flush(renderer, nullptr);
      SDL_SetRenderTarget(renderer, previous);
      cachedKey_ = key;
      SDL_RenderCopy(renderer, floorCache_, nullptr, nullptr);
      return;
    }
    // No picture to draw into (a renderer without targets): draw it each frame.
    SDL_SetRenderTarget(renderer, previous);
    Log::Warning("World: no floor picture ({}); the floor is drawn every frame", SDL_GetError());
    // Stops further attempts, and with them a warning on each still frame.
    cacheFailed_ = true;
    ReleaseFloorCache();
  }
  if (!floor_.empty()) floor_.Flush(renderer, nullptr);
}

void WorldRenderer::LoadArt() {
  if (artLoaded_) return;
  artLoaded_ = true;
  for (const std::string& name : art::Names()) {
    SpriteRef sprite = art::Get(name);
    if (sprite && sprite->image) atlas_.Add(sprite->image);
  }
  fence_ = art::Get("rim_barrier");
}

// The game's own camera wins while it is active; otherwise the first enabled one tagged
// MainCamera. Null leaves the frame with the bare floor colour.
Camera* WorldRenderer::FindCamera(Scene& scene) {
  if (const GameManager* game = GameManager::instance.get()) {
    if (Camera* cam = game->cam.get(); cam && cam->isActiveAndEnabled()) return cam;
  }
  cameras_.clear();
  scene.FindObjectsOfType(cameras_);
  for (Camera* c : cameras_) {
    if (c->enabled() && c->gameObject().CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

void WorldRenderer::Draw(Scene& scene, SDL_Renderer* renderer, const Style& style) {
  LoadArt();
  stats_ = {};
  int ow = 0, oh = 0;
  if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return;
  const SDL_Color floor = Rgb(style.floor, 1.0f);
  SDL_SetRenderDrawColor(renderer, floor.r, floor.g, floor.b, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer);
  Camera* camera = FindCamera(scene);
  if (!camera) return;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  const ViewProjection view(*camera, static_cast<float>(ow), static_cast<float>(oh));
  const float screenScale = static_cast<float>(oh) / kReferenceHeight;

  // Must come before DrawArena, which skips the honeycomb when this is true.
  floorCached_ = FloorCached(renderer, view);
  DrawArena(scene, view, style);
  GatherSprites(scene, view);
  DrawNames(scene, view, screenScale);

  // Counted before drawing, since DrawFloor may clear its batch. A floor shown from its picture
  // adds no triangles.
  stats_.triangles = floor_.triangles() + solid_.triangles() + sprites_.triangles() + labels_.triangles();
  DrawFloor(renderer, view, floor);
  ++stats_.calls;
  // Solid shapes take no texture: the software renderer fills them much faster.
  for (auto [batch, texture] : {std::pair{&solid_, static_cast<SDL_Texture*>(nullptr)},
                                std::pair{&sprites_, atlas_.Texture(renderer)},
                                std::pair{&labels_, names_.Texture(renderer)}}) {
    if (batch->empty()) continue;
    batch->Flush(renderer, texture);
    ++stats_.calls;
  }
}

// For a frame without the world: the floor colour alone, with the stats back at zero so that the
// last frame's figures do not linger.
void WorldRenderer::Clear(SDL_Renderer* renderer, const Style& style) {
  stats_ = {};
  const SDL_Color floor = Rgb(style.floor, 1.0f);
  SDL_SetRenderDrawColor(renderer, floor.r, floor.g, floor.b, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer);
}

void WorldRenderer::DrawArena(Scene& scene, const ViewProjection& view, const Style& style) {
  const Population* population = Population::instance.get();
  const float radius = population ? population->spawnCircleLenght : 0.0f;
  const AtlasRect& white = atlas_.white();
  const float screenScale = view.pixelsHigh / kReferenceHeight;

  // The part of the floor in view, from the view's corners on the play field.
  const vec3 corners[4] = {view.position + view.right * view.halfWidth + view.up * view.halfHeight,
                           view.position - view.right * view.halfWidth + view.up * view.halfHeight,
                           view.position + view.right * view.halfWidth - view.up * view.halfHeight,
                           view.position - view.right * view.halfWidth - view.up * view.halfHeight};
  float minX = corners[0].x, maxX = minX, minZ = corners[0].z, maxZ = minZ;
  for (const vec3& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minZ = std::min(minZ, c.z);
    maxZ = std::max(maxZ, c.z);
  }

  // Honeycomb with flat-topped cells; each cell draws its three upper edges, so every edge is drawn once.
  if (radius > 0.0f && !floorCached_) {
    float size = kCellSize;
    const float area = (maxX - minX) * (maxZ - minZ);
    while (area / (2.6f * size * size) > static_cast<float>(kMaxCells)) size *= 2.0f;
    const float dx = 1.5f * size, dz = std::sqrt(3.0f) * size;
    const SDL_Color line = ToSdlColor(style.floor[0] + kLineLift, style.floor[1] + kLineLift * 1.2f,
                                      style.floor[2] + kLineLift * 1.8f, 1.0f);
    const float width = std::max(kLineWidth * view.pixelsPerUnit(), kMinLinePixels * std::max(screenScale, 1.0f));
    const float reach = radius + size;
    const int c0 = static_cast<int>(std::floor(std::max(minX, -reach) / dx)) - 1;
    const int c1 = static_cast<int>(std::ceil(std::min(maxX, reach) / dx)) + 1;
    for (int col = c0; col <= c1; ++col) {
      const float cx = static_cast<float>(col) * dx;
      const float shift = (col & 1) ? 0.5f * dz : 0.0f;
      const int r0 = static_cast<int>(std::floor((std::max(minZ, -reach) - shift) / dz)) - 1;
      const int r1 = static_cast<int>(std::ceil((std::min(maxZ, reach) - shift) / dz)) + 1;
      for (int row = r0; row <= r1; ++row) {
        const float cz = static_cast<float>(row) * dz + shift;
        if (cx * cx + cz * cz > reach * reach) continue;
        const float h = 0.5f * dz;
        const vec3 v0 = view.ToPixels({cx + size, 0.0f, cz});
        const vec3 v1 = view.ToPixels({cx + 0.5f * size, 0.0f, cz + h});
        const vec3 v2 = view.ToPixels({cx - 0.5f * size, 0.0f, cz + h});
        const vec3 v3 = view.ToPixels({cx - size, 0.0f, cz});
        AddLine(floor_, v0, v1, width, line, white);
        AddLine(floor_, v1, v2, width, line, white);
        AddLine(floor_, v2, v3, width, line, white);
      }
    }
  }
  if (radius <= 0.0f) return;
  // The duel's field is the view itself: the arena's rim is no edge there.
  if (const GameManager* game = GameManager::instance.get(); game && game->isDuelModeOn) return;

  // Outside: a darker floor out to past the farthest corner of the view, striped.
  float corner = 0.0f;
  for (const vec3& c : corners) corner = std::max(corner, std::sqrt(c.x * c.x + c.z * c.z));
  const float far = std::max(radius + kFenceWidth + kRimShadow, corner) + 1.0f;
  const float fenceOuter = radius + kFenceWidth;
  if (corner > radius) {  // a view wholly inside the arena shows none of the outside
    const std::array<float, 3> outside{style.floor[0] * kOutsideShade, style.floor[1] * kOutsideShade,
                                       style.floor[2] * kOutsideShade};
    AddBand(solid_, view, radius, far, Rgb(outside, 1.0f), Rgb(outside, 1.0f), white);
    AddStripes(solid_, view, fenceOuter, minX, maxX, minZ, maxZ, white);
    AddBand(solid_, view, fenceOuter, fenceOuter + kRimShadow, ToSdlColor(0, 0, 0, 0.55f), ToSdlColor(0, 0, 0, 0.0f),
            white);
  }

  // The player's head near the rim lights it; beyond it, the light pulses.
  Warning warning;
  const Snake* player = Snake::player.get();
  const SnakeHead* head = player ? player->snakeHead.get() : nullptr;
  if (head && player->gameObject().activeInHierarchy() && !player->dieing) {
    const vec3 at = head->transform().position();
    const float d = std::sqrt(at.x * at.x + at.z * at.z);
    warning.strength = std::clamp((d - (radius - kWarnDistance)) / kWarnDistance, 0.0f, 1.0f);
    if (d > radius) {
      const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(scene.time().time) * 7.0f);
      warning.strength = 0.75f + 0.25f * pulse;
    }
    warning.angle = std::atan2(at.x, at.z);
    if (warning.angle < 0.0f) warning.angle += 2.0f * static_cast<float>(kPi);
    warning.arc = kWarnSpan / radius;
  }

  AddBand(solid_, view, radius - kRimHalfWidth - kRimGlow, radius - kRimHalfWidth, Rgb(kRimColour, 0.0f),
          Rgb(kRimColour, 0.28f), white);
  AddWarningGlow(solid_, view, radius - kRimHalfWidth, warning, white);
  AddBand(solid_, view, radius - kRimHalfWidth, radius + kRimHalfWidth, Rgb(kRimColour, 0.95f), Rgb(kRimColour, 0.95f),
          white);
  const AtlasRect* tile = fence_ && fence_->image ? atlas_.Find(*fence_->image) : nullptr;
  if (tile) AddFence(sprites_, view, radius + kRimHalfWidth, warning, *tile);
}

void WorldRenderer::GatherSprites(Scene& scene, const ViewProjection& view) {
  found_.clear();
  items_.clear();
  order_.clear();
  scene.FindObjectsOfType(found_);
  const float toPixelsX = 0.5f * view.pixelsWide / view.halfWidth;
  const float toPixelsY = 0.5f * view.pixelsHigh / view.halfHeight;
  for (SpriteRenderer* renderer : found_) {
    if (!renderer->enabled()) continue;
    ++stats_.renderers;
    const Sprite* sprite = renderer->sprite.get();
    if (!sprite || !sprite->image || !(renderer->color.a > 0.0f)) continue;
    const Transform& t = renderer->transform();
    const vec3 centre = view.ToPixels(t.position());
    if (centre.z < 0.0f) continue;  // behind the camera (the pool parks spare pellets high above)
    const vec3 scale = t.lossyScale();
    const quat rotation = t.rotation();
    // The picture's right along the object's right, its top along the object's forward.
    const vec3 halfRight = rotation * vec3(0.5f * sprite->worldWidth() * scale.x, 0.0f, 0.0f);
    const vec3 halfTop = rotation * vec3(0.0f, 0.0f, 0.5f * sprite->worldHeight() * scale.z);
    const float rx = glm::dot(halfRight, view.right) * toPixelsX, ry = -glm::dot(halfRight, view.up) * toPixelsY;
    const float tx = glm::dot(halfTop, view.right) * toPixelsX, ty = -glm::dot(halfTop, view.up) * toPixelsY;
    const float ex = std::abs(rx) + std::abs(tx), ey = std::abs(ry) + std::abs(ty);
    if (centre.x + ex < 0.0f || centre.x - ex > view.pixelsWide || centre.y + ey < 0.0f ||
        centre.y - ey > view.pixelsHigh) {
      continue;
    }
    const AtlasRect* uv = atlas_.Find(*sprite->image);
    if (!uv && atlas_.Add(sprite->image)) uv = atlas_.Find(*sprite->image);
    if (!uv) continue;
    const Color& c = renderer->color;
    Item item{{{centre.x - rx + tx, centre.y - ry + ty},
               {centre.x + rx + tx, centre.y + ry + ty},
               {centre.x + rx - tx, centre.y + ry - ty},
               {centre.x - rx - tx, centre.y - ry - ty}},
              uv,
              ToSdlColor(c.r, c.g, c.b, c.a)};
    const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(renderer->sortingOrder) ^ 0x80000000u) << 32;
    order_.push_back(key | static_cast<uint64_t>(items_.size()));
    items_.push_back(item);
  }
  // Higher orders on top; equal orders keep the creation order the search gave.
  std::sort(order_.begin(), order_.end());
  for (uint64_t key : order_) {
    const Item& item = items_[static_cast<size_t>(key & 0xffffffffu)];
    sprites_.AddQuad(item.corners, *item.uv, item.color);
  }
  stats_.drawn = items_.size();
}

void WorldRenderer::DrawNames(Scene& scene, const ViewProjection& view, float screenScale) {
  if (!names_.ready()) return;
  snakes_.clear();
  scene.FindObjectsOfType(snakes_);
  const float height = kNameHeight * screenScale;
  for (const Snake* snake : snakes_) {
    const SnakeHead* head = snake->snakeHead.get();
    if (!head || !head->gameObject().activeInHierarchy() || snake->snakeName.empty()) continue;
    const vec3 at = view.ToPixels(head->transform().position());
    if (at.z < 0.0f) continue;
    float radius = 0.0f;
    if (const SpriteRenderer* look = head->spriteRenderer.get(); look && look->sprite) {
      // Half the head's width in pixels, so the name clears the head at any zoom. Without a sprite
      // it stays 0 and the name sits just above the centre.
      radius = 0.5f * look->sprite->worldWidth() * head->transform().lossyScale().x * view.pixelsPerUnit();
    }
    const NameLabels::Label* label = names_.Get(snake->snakeName);
    if (!label || label->height <= 0.0f) continue;
    // Keeps the label's proportions: one set at 120 by 40 and shown 17 high is 51 wide.
    const float w = label->width * height / label->height;
    float top = at.y - radius;
    // Over the crown too, wherever the heading has put it.
    if (const SceneObject* crown = snake->crownObject.get(); crown && crown->activeInHierarchy()) {
      if (const SpriteRenderer* look = crown->GetComponent<SpriteRenderer>(); look && look->sprite) {
        const vec3 c = view.ToPixels(crown->transform().position());
        const float half = 0.5f * look->sprite->worldHeight() * crown->transform().lossyScale().z * view.pixelsPerUnit();
        // Pixels count downwards, so the smaller value is the higher edge. A crown below the
        // head's top changes nothing.
        top = std::min(top, c.y - half);
      }
    }
    const float bottom = top - kNameGap * screenScale;
    const float left = at.x - 0.5f * w;
    if (left > view.pixelsWide || left + w < 0.0f || bottom < 0.0f || bottom - height > view.pixelsHigh) continue;
    // A dying snake's name fades with its body.
    const float alpha = snake->dieing ? std::clamp(snake->lerper, 0.0f, 1.0f) : 1.0f;
    if (alpha <= 0.0f) continue;
    const SDL_Color colour = snake->isPlayer ? Rgb(kPlayerNameColour, alpha) : ToSdlColor(1.0f, 1.0f, 1.0f, alpha);
    labels_.AddQuad({{left, bottom - height}, {left + w, bottom - height}, {left + w, bottom}, {left, bottom}},
                    label->uv, colour);
    ++stats_.names;
  }
}

}  // namespace zk
