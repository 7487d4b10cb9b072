// The README's shop visit (docs/shop.zs), clicks only, from an empty data
// folder: a character bought and worn, a face bought, two rings and a
// transparency set, then a match in that look. Every screen is pictured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PngPixels.h"
#include "ZembrakProcess.h"
#include "scene/SceneConfig.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

class ShopVisitTest : public testing::ZembrakProcessTest {};

TEST_F(ShopVisitTest, ABoughtCharacterFaceAndRingsAreWornInTheNextMatch) {
  const fs::path docs = DefaultSceneDataPath().parent_path().parent_path() / "docs";
  std::string script = ReadAll(docs / "shop.zs");
  ASSERT_FALSE(script.empty());
  // The pictures go to this test's own folder.
  const fs::path shots = DataDir().parent_path() / "shots";
  fs::create_directories(shots);
  for (size_t at = script.find("screenshot docs/"); at != std::string::npos; at = script.find("screenshot docs/")) {
    script.replace(at, std::string("screenshot docs/").size(), "screenshot " + shots.string() + "/");
  }
  const testing::ProcessResult r = RunScript(script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::vector<nlohmann::json> dumps = r.JsonLinesWith("playerLook");
  ASSERT_EQ(dumps.size(), 2u) << r.out;

  const nlohmann::json& menu = dumps[0];
  EXPECT_EQ(menu["prefs"]["CurrentSnake"], 1);
  EXPECT_EQ(menu["prefs"]["PlayerMask"], 3);
  EXPECT_EQ(menu["prefs"]["PlayerLockStatus3"], 1);
  EXPECT_EQ(menu["prefs"]["SecondColorAvailability"], 1);
  EXPECT_EQ(menu["prefs"]["First_ColorValue"], "0.95,0.25,0.25,1");
  EXPECT_EQ(menu["prefs"]["Second_ColorValue"], "0.2,0.8,1,1");

  const nlohmann::json& look = dumps[1]["playerLook"];
  EXPECT_EQ(look["character"], 1);
  EXPECT_EQ(look["template"], "Ocean");
  EXPECT_EQ(look["mask"], 3);
  const float transparency = menu["prefs"]["PlayerTransparency"].get<float>();
  EXPECT_GT(transparency, 0.0f);
  EXPECT_FLOAT_EQ(look["pieceAlpha"][0].get<float>(), 1.0f - transparency);
  EXPECT_FLOAT_EQ(look["pieceAlpha"][1].get<float>(), 1.0f - transparency);

  for (const char* name : {"colours.png", "masks.png", "characters.png", "shop.png", "menu-look.png", "look-in-play.png"}) {
    const testing::PngPixels png(shots / name);
    ASSERT_FALSE(png.empty()) << name;
    EXPECT_EQ(png.width(), 1280) << name;
  }
  // Ring 1's swatch in the rings box (left of its number) shows the red picked for it.
  const testing::PngPixels colours(shots / "colours.png");
  const testing::Rgb swatch = colours.rgb(1084, 228);
  EXPECT_NEAR(swatch.r, 242, 16);  // panels are shaded a little
  EXPECT_NEAR(swatch.g, 64, 16);
  EXPECT_NEAR(swatch.b, 64, 16);
}

}  // namespace
}  // namespace zk
