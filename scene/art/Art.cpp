/*
 * Art names become shared sprites here, each drawn at most once. A fixed table pairs a name with a
 * pixel size and a drawing function; asking for a sprite looks in the cache first, then runs the
 * table's function and stores the result. Nothing leaves the cache, so a sprite lives as long as
 * the program. Drawing everything up front is optional: it only fills the cache early, and a name
 * asked for before that is drawn on the spot.
 */
#include "scene/art/Art.h"

#include <chrono>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "scene/art/Drawings.h"

namespace zk::art {
namespace {

// Modest sizes keep start-up quick; the renderer samples them bilinearly.
constexpr int kBodyPixels = 96;
constexpr int kGlowPixels = 128;
constexpr int kPelletPixels = 64;
constexpr int kMaskPixels = 96;
constexpr int kRimPixels = 64;

// The position is the `kind` passed to draw::Pattern, so the order must match the drawings. If
// kPatterns grew without a new name here, the last entries would be null and building strings from
// them would fail.
const char* const kPatternNames[draw::kPatterns] = {"pattern_stripes", "pattern_dots", "pattern_chevrons",
                                                    "pattern_diamonds"};

struct Recipe {
  int size;
  std::function<Image(int)> draw;
};

// Built on the first call. The transparent std::less<> lets find and contains take a string_view
// without making a string. emplace keeps the first entry if a name is repeated.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
  static const std::map<std::string, Recipe, std::less<>> recipes = [] {
    std::map<std::string, Recipe, std::less<>> r;
    r.emplace("head", Recipe{kBodyPixels, draw::Head});
    r.emplace("piece", Recipe{kBodyPixels, draw::Piece});
    r.emplace("piece_glow", Recipe{kGlowPixels, draw::PieceGlow});
    r.emplace("steering_arrow", Recipe{kGlowPixels, draw::SteeringArrow});
    r.emplace("piece_pattern", Recipe{kBodyPixels, draw::PiecePattern});
    // The lambdas run long after the loop ends, so they capture the index by value.
    for (int k = 0; k < draw::kPatterns; ++k) {
      r.emplace(kPatternNames[k], Recipe{kBodyPixels, [k](int size) { return draw::Pattern(k, size); }});
    }
    struct SkinLook {
      const char* name;
      int pattern;
      float r, g, b;
    };
    // Capturing `k` by value copies the whole SkinLook, which matters because the list it refers
    // to is gone after the loop.
    for (const SkinLook& k : {SkinLook{"skin_tiger_0", 0, 1.0f, 0.62f, 0.16f}, SkinLook{"skin_tiger_1", 0, 0.95f, 0.42f, 0.1f},
                              SkinLook{"skin_polka_0", 1, 1.0f, 0.5f, 0.75f}, SkinLook{"skin_polka_1", 1, 0.97f, 0.95f, 1.0f}}) {
      r.emplace(k.name, Recipe{kBodyPixels, [k](int size) { return draw::Skin(k.pattern, k.r, k.g, k.b, size); }});
    }
    r.emplace("eyes", Recipe{kBodyPixels, draw::Eyes});
    r.emplace("crown", Recipe{kBodyPixels, draw::Crown});
    for (int i = 0; i < draw::kPelletLooks; ++i) {
      r.emplace(PelletName(i), Recipe{kPelletPixels, [i](int size) { return draw::Pellet(i, size); }});
    }
    r.emplace("pellet_shadow", Recipe{kPelletPixels, draw::PelletShadow});
    r.emplace("rim_barrier", Recipe{kRimPixels, draw::RimBarrier});
    // Mask numbers run on through three groups, each drawn with its own index from 0: 63 is
    // Face(63), 64 is Smiley(0), 70 is Smiley(6), and 71 is Hat(0).
    for (int i = 0; i < draw::kMasks; ++i) {
      std::function<Image(int)> f;
      if (i < draw::kFaceMasks) {
        f = [i](int size) { return draw::Face(i, size); };
      } else if (i < draw::kSmileyFirst + draw::kSmileys) {
        f = [i](int size) { return draw::Smiley(i - draw::kSmileyFirst, size); };
      } else {
        f = [i](int size) { return draw::Hat(i - draw::kHatFirst, size); };
      }
      r.emplace(MaskName(i), Recipe{kMaskPixels, std::move(f)});
    }
    r.emplace("smiley_base", Recipe{kMaskPixels, draw::SmileyBase});
    r.emplace("no_mask", Recipe{kMaskPixels, draw::NoMask});
    return r;
  }();
  return recipes;
}

std::map<std::string, SpriteRef, std::less<>>& Cache() {
  static std::map<std::string, SpriteRef, std::less<>> cache;
  return cache;
}

Image WhiteDisc(int size) {
  Canvas cv(size);
  cv.Fill(Circle{{0.0f, 0.0f}, 1.0f}, Rgba{1.0f, 1.0f, 1.0f, 1.0f});
  return cv.ToImage();
}

}  // namespace

// Pixels per unit equal to the width gives a sprite one unit wide. The width has to be read before
// the image is moved away.
SpriteRef MakeSprite(std::string name, Image image) {
  auto sprite = std::make_shared<Sprite>();
  sprite->pixelsPerUnit = static_cast<float>(image.width);
  sprite->name = std::move(name);
  sprite->image = std::make_shared<const Image>(std::move(image));
  return sprite;
}

// Repeated calls return the same sprite object, not a copy.
SpriteRef Get(std::string_view name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const auto& recipes = Recipes();
  SpriteRef sprite;
  if (auto r = recipes.find(name); r != recipes.end()) {
    sprite = MakeSprite(std::string(name), r->second.draw(r->second.size));
  } else {
    // The disc is cached under the unknown name too, so the error is logged once per name. Has
    // still answers false, since it asks the recipes.
    Log::Error("Art: no picture named \"{}\"; a white disc stands in", name);
    sprite = MakeSprite(std::string(name), WhiteDisc(kBodyPixels));
  }
  cache.emplace(std::string(name), sprite);
  return sprite;
}

SpriteRef Sized(std::string_view name, float worldWidth) {
  SpriteRef base = Get(name);
  // Written as a negation so that NaN is refused along with zero and negative widths.
  if (!(worldWidth > 0.0f)) {
    Log::Error("Art: picture \"{}\" asked for a width of {}; one unit used", name, worldWidth);
    return base;
  }
  // Copying keeps the shared sprite's scale intact while both point at the same pixels. A 96-pixel
  // picture shown 2 units wide gets 48 pixels per unit. The copy isn't cached, so each call makes
  // a new one.
  auto sized = std::make_shared<Sprite>(*base);
  sized->pixelsPerUnit = static_cast<float>(base->image->width) / worldWidth;
  return sized;
}

bool Has(std::string_view name) { return Recipes().contains(name); }

int PixelSize(std::string_view name) {
  const auto& recipes = Recipes();
  auto r = recipes.find(name);
  return r == recipes.end() ? 0 : r->second.size;
}

// Kept by hand beside Recipes, and both now hold 100 names. A recipe missing here is skipped by
// DrawAll; a name without a recipe would be drawn as the white disc.
const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"head", "piece", "piece_glow", "piece_pattern"};
    n.insert(n.end(), PatternNames().begin(), PatternNames().end());
    n.insert(n.end(), {"skin_tiger_0", "skin_tiger_1", "skin_polka_0", "skin_polka_1"});
    n.insert(n.end(), {"eyes", "crown", "smiley_base", "no_mask", "steering_arrow"});
    for (int i = 0; i < draw::kPelletLooks; ++i) n.push_back(PelletName(i));
    n.push_back("pellet_shadow");
    n.push_back("rim_barrier");
    for (int i = 0; i < draw::kMasks; ++i) n.push_back(MaskName(i));
    return n;
  }();
  return names;
}

void DrawAll() {
  const auto start = std::chrono::steady_clock::now();
  size_t drawn = 0;
  for (const std::string& name : Names()) {
    // Keeps the count to pictures drawn by this call, so a repeat call logs nothing.
    if (Cache().contains(name)) continue;
    Get(name);
    ++drawn;
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  if (drawn > 0) Log::Info("Art: {} pictures drawn in {:.1f} ms", drawn, took.count());
}

int PelletLookCount() { return draw::kPelletLooks; }
int MaskCount() { return draw::kMasks; }
int HatCount() { return draw::kHats; }
int SmileyFirst() { return draw::kSmileyFirst; }
int SmileyCount() { return draw::kSmileys; }
// No range check: PelletName(8) gives "pellet_8", which has no recipe.
std::string PelletName(int look) { return "pellet_" + std::to_string(look); }
std::string MaskName(int maskNo) { return "mask_" + std::to_string(maskNo); }

// Returns a reference to one static vector, which Names relies on when it takes begin and end from
// two separate calls.
const std::vector<std::string>& PatternNames() {
  static const std::vector<std::string> names(std::begin(kPatternNames), std::end(kPatternNames));
  return names;
}

}  // namespace zk::art
