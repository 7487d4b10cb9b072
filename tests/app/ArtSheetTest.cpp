// Writes a contact sheet of every picture the game draws, plus a few snakes
// painted the way the game paints them, to art-sheet.png beside the zembrak
// binary (or to ZEMBRAK_ART_SHEET), so the art can be looked at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "scene/art/Art.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

// Draws sprites in software onto a float canvas and saves the result as a PNG. The test stamps the
// named pictures into a grid, paints sample snakes and pellets in a band below it, then saves the
// canvas and loads the file back. Everything goes through Stamp, which blends over what is already
// there, so the order of calls is the stacking order. Colours are straight, not premultiplied,
// with channels from 0 to 1, and the canvas itself stays opaque.
struct Rgbaf {
  float r, g, b, a;
};

class Sheet {
 public:
  Sheet(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h)) {
    // The arena's dark blue with a faint checker, so clear parts show.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool odd = ((x / 8) + (y / 8)) % 2 == 1;
        px_[Index(x, y)] = odd ? Rgbaf{0.07f, 0.1f, 0.22f, 1.0f} : Rgbaf{0.04f, 0.07f, 0.18f, 1.0f};
      }
    }
  }

  // Draws a picture into the box (x, y, size), tinted, with bilinear sampling.
  void Stamp(const Sprite& sprite, float cx, float cy, float size, Rgbaf tint = {1, 1, 1, 1}) {
    const Image& img = *sprite.image;
    // cx and cy are the centre of the square. Clipping to the sheet lets a picture hang over an
    // edge without writing outside px_, and the + 1 below makes the exclusive end take in a partly
    // covered last column or row.
    const int x0 = std::max(0, static_cast<int>(cx - size / 2));
    const int y0 = std::max(0, static_cast<int>(cy - size / 2));
    const int x1 = std::min(w_, static_cast<int>(cx + size / 2) + 1);
    const int y1 = std::min(h_, static_cast<int>(cy + size / 2) + 1);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        // Maps the pixel's centre to texel coordinates, where whole numbers are texel centres.
        // With size 96 and a 48-texel picture, the first pixel lands at 0.5 / 96 * 48 - 0.5 =
        // -0.25.
        const float u = (static_cast<float>(x) + 0.5f - (cx - size / 2)) / size * static_cast<float>(img.width) - 0.5f;
        const float v = (static_cast<float>(y) + 0.5f - (cy - size / 2)) / size * static_cast<float>(img.height) - 0.5f;
        // The box is rounded outwards, so a border pixel's centre can miss the picture. With cx 56
        // and size 96 the picture ends at 104, yet x reaches 104, whose centre is 104.5. Without
        // this skip, Texel's clamp would smear the edge outwards.
        if (u < -0.5f || v < -0.5f || u > static_cast<float>(img.width) - 0.5f ||
            v > static_cast<float>(img.height) - 0.5f) {
          continue;
        }
        Rgbaf s = Sample(img, u, v);
        s = {s.r * tint.r, s.g * tint.g, s.b * tint.b, s.a * tint.a};
        Rgbaf& d = px_[Index(x, y)];
        // Source-over blending with straight colour. The canvas below is opaque, so the result's
        // alpha is simply 1.
        d = {s.r * s.a + d.r * (1 - s.a), s.g * s.a + d.g * (1 - s.a), s.b * s.a + d.b * (1 - s.a), 1.0f};
      }
    }
  }

  bool Save(const fs::path& file) const {
    std::vector<uint32_t> out(px_.size());
    auto ch = [](float f) { return static_cast<uint32_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < px_.size(); ++i) {
      // Red goes in the lowest byte and alpha in the highest, which is what
      // SDL_PIXELFORMAT_ABGR8888 means for a packed 32-bit value.
      out[i] = ch(px_[i].r) | (ch(px_[i].g) << 8) | (ch(px_[i].b) << 16) | 0xFF000000u;
    }
    // The surface borrows out's memory rather than copying it, so out must live until the surface
    // is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(out.data(), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
  }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x); }
  static Rgbaf Texel(const Image& img, int x, int y) {
    // Sampling near a border asks for texels one step outside the picture; clamping repeats the
    // edge texel instead.
    x = std::clamp(x, 0, img.width - 1);
    y = std::clamp(y, 0, img.height - 1);
    const uint32_t p = img.at(x, y);
    return {static_cast<float>(p & 0xFF) / 255.0f, static_cast<float>((p >> 8) & 0xFF) / 255.0f,
            static_cast<float>((p >> 16) & 0xFF) / 255.0f, static_cast<float>(p >> 24) / 255.0f};
  }
  // Bilinear in premultiplied space, as a renderer does, so clear texels do not bleed.
  static Rgbaf Sample(const Image& img, float u, float v) {
    // floor, not a plain cast, because u and v go down to -0.5. For -0.25 it gives x = -1 and fx =
    // 0.75; a cast would give 0 and a negative weight.
    const int x = static_cast<int>(std::floor(u));
    const int y = static_cast<int>(std::floor(v));
    const float fx = u - static_cast<float>(x);
    const float fy = v - static_cast<float>(y);
    Rgbaf acc{0, 0, 0, 0};
    // Each tap is an x offset, a y offset and a weight, and the weights sum to 1. With fx 0.25 and
    // fy 0.5 they are 0.375, 0.125, 0.375 and 0.125.
    const std::array<std::array<float, 3>, 4> taps = {
        {{0, 0, (1 - fx) * (1 - fy)}, {1, 0, fx * (1 - fy)}, {0, 1, (1 - fx) * fy}, {1, 1, fx * fy}}};
    for (const auto& t : taps) {
      const Rgbaf c = Texel(img, x + static_cast<int>(t[0]), y + static_cast<int>(t[1]));
      acc.r += c.r * c.a * t[2];
      acc.g += c.g * c.a * t[2];
      acc.b += c.b * c.a * t[2];
      acc.a += c.a * t[2];
    }
    // Back to straight colour, since Stamp multiplies by alpha itself. A fully clear sample stays
    // zero, which avoids dividing by zero.
    if (acc.a > 0) acc = {acc.r / acc.a, acc.g / acc.a, acc.b / acc.a, acc.a};
    return acc;
  }

  int w_, h_;
  std::vector<Rgbaf> px_;
};

fs::path SheetPath() {
  // A variable set to an empty string counts as unset.
  if (const char* file = std::getenv("ZEMBRAK_ART_SHEET"); file && *file) return file;
  if (const char* bin = std::getenv("ZEMBRAK_BIN"); bin && *bin) return fs::path(bin).parent_path() / "art-sheet.png";
  return fs::current_path() / "art-sheet.png";
}

// A snake seen from above, heading up the sheet: pieces drawn tail first, as
// the body's drawing order has it, then the head and what it wears.
void Snake(Sheet& sheet, float x, float y, const std::vector<Rgbaf>& colours, const std::string& wear, Rgbaf base) {
  const float unit = 40.0f;
  const int pieces = 9;
  for (int i = pieces - 1; i >= 0; --i) {
    const float t = static_cast<float>(i + 1);
    const float px = x + std::sin(t * 0.55f) * unit * 0.55f;
    // Pieces are 40 px wide but only 12 px apart, so each overlaps the one behind it. The last one
    // sits 108 px below the head.
    const float py = y + t * unit * 0.3f;
    const Rgbaf c = colours[static_cast<size_t>(i) % colours.size()];
    if (i < 3) sheet.Stamp(*art::Get("piece_glow"), px, py, unit * 1.6f, {c.r, c.g, c.b, 0.35f});
    sheet.Stamp(*art::Get("piece"), px, py, unit, c);
    sheet.Stamp(*art::Get(i % 4 == 2 ? "pattern_stripes" : "piece_pattern"), px, py, unit);
  }
  sheet.Stamp(*art::Get("head"), x, y, unit, colours[0]);
  if (wear.empty()) {
    sheet.Stamp(*art::Get("eyes"), x, y, unit);
  } else if (wear == "smiley") {
    sheet.Stamp(*art::Get("smiley_base"), x, y, unit * 1.1f, base);
    sheet.Stamp(*art::Get(art::MaskName(art::SmileyFirst() + 1)), x, y, unit * 1.1f);
  } else if (wear == art::MaskName(71) || wear == art::MaskName(72)) {
    // These two masks sit 22 px above the head's centre and leave the eyes showing; the masks in
    // the last branch are drawn in place of the eyes.
    sheet.Stamp(*art::Get("eyes"), x, y, unit);
    sheet.Stamp(*art::Get(wear), x, y - unit * 0.55f, unit);
  } else {
    sheet.Stamp(*art::Get(wear), x, y, unit * 1.2f);
  }
  sheet.Stamp(*art::Get("crown"), x, y - unit * 0.9f, unit * 0.7f);
}

TEST(ArtSheetTest, WritesAContactSheetOfEveryPicture) {
  constexpr int kCell = 112;
  constexpr int kColumns = 12;
  const std::vector<std::string>& names = art::Names();
  // Rounds up so a part-filled last row still gets its height: 25 names give (25 + 11) / 12 = 3
  // rows.
  const int rows = static_cast<int>((names.size() + kColumns - 1) / kColumns);
  // Room for the band below the grid: the larger pellets are centred 40 + 130 = 170 px down and
  // reach 27 px further, to 197.
  const int snakesHeight = 200;
  Sheet sheet(kCell * kColumns, kCell * rows + snakesHeight);
  for (size_t i = 0; i < names.size(); ++i) {
    const float cx = static_cast<float>(static_cast<int>(i) % kColumns * kCell + kCell / 2);
    const float cy = static_cast<float>(static_cast<int>(i) / kColumns * kCell + kCell / 2);
    sheet.Stamp(*art::Get(names[i]), cx, cy, 96.0f);
  }
  const float y = static_cast<float>(kCell * rows + 40);
  const std::vector<std::vector<Rgbaf>> palettes = {
      {{0.2f, 0.8f, 1.0f, 1}, {0.1f, 0.5f, 1.0f, 1}},
      {{1.0f, 0.35f, 0.5f, 1}, {1.0f, 0.85f, 0.3f, 1}, {1.0f, 0.55f, 0.2f, 1}},
      {{0.45f, 0.95f, 0.35f, 1}},
      {{0.7f, 0.4f, 1.0f, 1}, {1.0f, 1.0f, 1.0f, 1}},
      {{1.0f, 0.6f, 0.15f, 1}, {0.25f, 0.2f, 0.3f, 1}},
      {{1.0f, 0.9f, 0.3f, 1}, {0.3f, 0.9f, 0.8f, 1}},
  };
  // Indexed together with palettes, so it needs at least as many entries.
  const std::vector<std::string> wears = {"", art::MaskName(0), "smiley", art::MaskName(71), art::MaskName(21),
                                          art::MaskName(72)};
  for (size_t k = 0; k < palettes.size(); ++k) {
    // The last argument tints only the smiley's base. It is the next palette's first colour,
    // wrapping at the end, so the base differs from the snake's own head.
    Snake(sheet, 90.0f + static_cast<float>(k) * 210.0f, y, palettes[k], wears[k], palettes[(k + 1) % palettes.size()][0]);
  }
  for (int p = 0; p < art::PelletLookCount(); ++p) {
    for (float scale : {3.0f, 4.5f}) {
      // Sizes are 36 and 54 px. The larger one is shifted by 1.5 * 30 = 45 px, half of each size
      // added together, so the two boxes just touch.
      sheet.Stamp(*art::Get(art::PelletName(p)), 80.0f + static_cast<float>(p) * 160.0f + (scale - 3.0f) * 30.0f,
                  y + 130.0f, 12.0f * scale);
    }
  }

  const fs::path file = SheetPath();
  ASSERT_TRUE(sheet.Save(file)) << "cannot write " << file << ": " << IMG_GetError();
  // Reading the file back shows that a decodable picture of the right width reached the disk.
  SDL_Surface* back = IMG_Load(file.c_str());
  ASSERT_NE(back, nullptr) << IMG_GetError();
  EXPECT_EQ(back->w, kCell * kColumns);
  SDL_FreeSurface(back);
  std::printf("art sheet: %s\n", file.c_str());
}

}  // namespace
}  // namespace zk
