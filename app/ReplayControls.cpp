/*
 * Places the replay viewer's buttons and timeline, tells what a press on them means, and draws
 * them. The layout depends on nothing but the height and the pixel ratio and is kept nowhere:
 * drawing works it out again, and a caller passes its own to ReplayPressAt. Both must therefore
 * use the same size and ratio, or presses miss the buttons seen. Sizes are CSS pixels until px()
 * scales them.
 */
#include "app/ReplayControls.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/render/UITextCache.h"
#include "game/replay/ReplayFile.h"

namespace zk {
namespace {

// CSS pixels.
constexpr int kEdge = 12;
constexpr int kButtonHeight = 44;
constexpr int kBackWidth = 96;
constexpr int kCameraWidth = 104;
constexpr int kSpeedWidth = 56;
constexpr int kPauseWidth = 104;
constexpr int kGap = 8;
constexpr int kTimelineHeight = 14;
constexpr int kTapBand = 40;  // the timeline takes presses this far above the bottom
constexpr int kLabelCss = 18;

constexpr std::array<std::string_view, ReplayControls::kSpeedCount> kSpeedLabels{"½x", "1x", "2x", "4x", "8x"};
// In the order of ReplayCamera: the drawing compares a button's index with the enum's value.
constexpr std::array<std::string_view, ReplayControls::kCameraCount> kCameraLabels{"YOU", "LEADER", "KILLER"};

// The right and bottom edges are outside, so rectangles that touch never both claim a press.
bool Inside(const SDL_Rect& r, float x, float y) {
  return x >= static_cast<float>(r.x) && x < static_cast<float>(r.x + r.w) && y >= static_cast<float>(r.y) &&
         y < static_cast<float>(r.y + r.h);
}

void Fill(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color c) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(r, &rect);
}

// A white text tinted `c`, centred in `box` and shrunk to fit it.
void Label(SDL_Renderer* r, UITextCache& texts, std::string_view text, int pixels, const SDL_Rect& box, SDL_Color c) {
  const UITextCache::Entry* e = texts.Get(text, pixels);
  SDL_Texture* page = e ? texts.Texture(r) : nullptr;
  // A text without an entry, a page or a width is left out; the button's fill is still drawn.
  if (!page || e->width <= 0.0f) return;
  const float size = static_cast<float>(texts.pageSize());
  // The entry's corners are shares of the page, and SDL copies from whole pixels: u0 = 0.25 on a
  // page of 1024 is column 256.
  const SDL_Rect src{static_cast<int>(std::lround(e->uv.u0 * size)), static_cast<int>(std::lround(e->uv.v0 * size)),
                     static_cast<int>(std::lround((e->uv.u1 - e->uv.u0) * size)),
                     static_cast<int>(std::lround((e->uv.v1 - e->uv.v0) * size))};
  // The text may take 90% of the box. A speed button 56 wide leaves 50.4, so a text 63 wide is
  // drawn at 0.8, in height too, which keeps its shape.
  const float room = static_cast<float>(box.w) * 0.9f;
  const float f = e->width > room ? room / e->width : 1.0f;
  const float w = e->width * f, h = e->height * f;
  const SDL_FRect dst{static_cast<float>(box.x) + (static_cast<float>(box.w) - w) * 0.5f,
                      static_cast<float>(box.y) + (static_cast<float>(box.h) - h) * 0.5f, w, h};
  SDL_SetTextureColorMod(page, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(page, c.a);
  SDL_RenderCopyF(r, page, &src, &dst);
  // The tint stays on the texture, which the cached texts share, so it goes back to white and
  // opaque for whatever is drawn from it next.
  SDL_SetTextureColorMod(page, 255, 255, 255);
  SDL_SetTextureAlphaMod(page, 255);
}

void Button(SDL_Renderer* r, UITextCache& texts, std::string_view text, int pixels, const SDL_Rect& box, bool lit,
            bool dim = false) {
  Fill(r, box, lit ? SDL_Color{255, 205, 60, 235} : SDL_Color{28, 34, 70, 215});
  const SDL_Color ink = lit ? SDL_Color{20, 22, 40, 255} : SDL_Color{255, 255, 255, static_cast<Uint8>(dim ? 120 : 240)};
  Label(r, texts, text, pixels, box, ink);
}

}  // namespace

ReplayControls LayOutReplayControls(int, int h, float pixelRatio) {
  ReplayControls c;
  // NaN, infinity and ratios below 1 all become 1, and 8 is the ceiling, so px() rounds a finite
  // number.
  c.scale = std::isfinite(pixelRatio) && pixelRatio >= 1.0f ? std::min(pixelRatio, 8.0f) : 1.0f;
  const auto px = [&](int css) { return static_cast<int>(std::lround(static_cast<float>(css) * c.scale)); };
  const int height = px(kButtonHeight);
  // Everything is stacked up from the bottom edge. With h = 720 at scale 1 the bar starts at 706,
  // the seek band at 680, the speeds' row at 680 - 8 - 44 = 628 and the cameras' row at 576.
  c.timelineTop = h - px(kTimelineHeight);
  c.tapTop = h - px(kTapBand);
  // Two rows at the bottom left, over the match's own stick: the replayed
  // match's board, length and buttons along the top stay in sight.
  const int row = c.tapTop - px(kGap) - height;
  const int upper = row - px(kGap) - height;
  int x = px(kEdge);
  for (SDL_Rect& camera : c.cameras) {
    camera = {x, upper, px(kCameraWidth), height};
    x += px(kCameraWidth) + px(kGap);
  }
  // x is already one gap past the last camera; the second gap sets BACK apart. At scale 1 the
  // cameras start at 12, 124 and 236, x ends at 348 and BACK starts at 356.
  c.back = {x + px(kGap), upper, px(kBackWidth), height};
  x = px(kEdge);
  for (SDL_Rect& s : c.speeds) {
    s = {x, row, px(kSpeedWidth), height};
    x += px(kSpeedWidth) + px(kGap);
  }
  c.pause = {x + px(kGap), row, px(kPauseWidth), height};
  return c;
}

// As laid out, the lower row ends a gap above the seek band, so the order of these tests decides
// nothing between buttons and band. The band spans the full width, and a press between two buttons
// counts as one on the picture.
ReplayPress ReplayPressAt(const ReplayControls& c, int width, float x, float y) {
  ReplayPress p;
  if (Inside(c.back, x, y)) {
    p.kind = ReplayPress::Kind::Back;
  } else if (Inside(c.pause, x, y)) {
    p.kind = ReplayPress::Kind::Pause;
  } else if (y >= static_cast<float>(c.tapTop)) {
    p.kind = ReplayPress::Kind::Seek;
    // A press at x = 200 on a width of 800 gives 0.25; one past either edge is held to 0 or 1.
    p.share = width > 0 ? std::clamp(static_cast<double>(x) / width, 0.0, 1.0) : 0.0;
  } else {
    for (size_t i = 0; i < c.speeds.size(); ++i) {
      if (Inside(c.speeds[i], x, y)) return {ReplayPress::Kind::Speed, i, 0.0};
    }
    for (size_t i = 0; i < c.cameras.size(); ++i) {
      if (Inside(c.cameras[i], x, y)) return {ReplayPress::Kind::Camera, i, 0.0};
    }
    // Anywhere else on the picture: pause and go on, as a tap on a video does.
    p.kind = ReplayPress::Kind::Pause;
  }
  return p;
}

void DrawReplayControls(SDL_Renderer* r, UITextCache& texts, int w, int h, float pixelRatio, const ReplayHeader& hd,
                        const ReplayControlsState& state) {
  const ReplayControls c = LayOutReplayControls(w, h, pixelRatio);
  texts.BeginFrame(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  const auto px = [&](int css) { return static_cast<int>(std::lround(static_cast<float>(css) * c.scale)); };
  // At least 1, so that a replay with no frames after the match's start does not divide by zero.
  const double span = static_cast<double>(std::max<uint64_t>(1, hd.frameCount - hd.matchStartFrame));
  const auto x = [&](uint64_t f) {
    // The max comes before the subtraction, which is unsigned and would wrap for a frame before
    // the match. With w = 1000, a start of 600 and a span of 1000, frame 850 lands at x = 250.
    const uint64_t from = std::max(f, hd.matchStartFrame) - hd.matchStartFrame;
    return static_cast<int>(static_cast<double>(w) * static_cast<double>(from) / span);
  };
  const int top = c.timelineTop;
  const int bar = h - top;
  Fill(r, {0, top, w, bar}, {20, 24, 48, 220});
  // The entries go in pairs, start and end of a time on top. A last one without a partner is not
  // drawn, and a pair that falls on a single pixel still gets a width of 1.
  for (size_t i = 0; i + 1 < hd.topFrames.size(); i += 2) {
    Fill(r, {x(hd.topFrames[i]), top, std::max(1, x(hd.topFrames[i + 1]) - x(hd.topFrames[i])), bar},
         {60, 200, 110, 160});
  }
  // What comes later paints over what came before: the progress line over the green spans, then
  // the kills, then the death, which also stands 12 CSS pixels above the bar against the kills' 8.
  Fill(r, {0, top + bar / 2 - px(2), x(state.frame), px(4)}, {92, 200, 255, 255});
  for (const uint64_t k : hd.killFrames) Fill(r, {x(k) - px(2), top - px(8), px(4), bar + px(8)}, {255, 205, 60, 255});
  Fill(r, {x(hd.matchEndFrame) - px(3), top - px(12), px(6), bar + px(12)}, {255, 80, 80, 255});

  const int pixels = px(kLabelCss);
  Button(r, texts, "BACK", pixels, c.back, false);
  for (size_t i = 0; i < c.speeds.size(); ++i) Button(r, texts, kSpeedLabels[i], pixels, c.speeds[i], i == state.speed);
  Button(r, texts, state.paused ? "PLAY" : "PAUSE", pixels, c.pause, state.paused);
  for (size_t i = 0; i < c.cameras.size(); ++i) {
    // Dimming changes the look alone: ReplayPressAt knows no state and still answers a press here.
    // Once this camera is chosen, the lit colours win over the dim ones.
    const bool killer = i == static_cast<size_t>(ReplayCamera::Killer);
    Button(r, texts, kCameraLabels[i], pixels, c.cameras[i], i == static_cast<size_t>(state.camera),
           killer && !state.killerKnown);
  }
  if (state.paused) {
    Fill(r, {w / 2 - px(22), h / 2 - px(30), px(14), px(60)}, {255, 255, 255, 200});
    Fill(r, {w / 2 + px(8), h / 2 - px(30), px(14), px(60)}, {255, 255, 255, 200});
  }
}

}  // namespace zk
