// The scoreboard shows the rows that have a name, and its plate fits them
// (and hides with none).
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "scene/rivals/ScoreboardLook.h"

namespace zk {
namespace {

// Builds a small board by hand, without the shipped data, and ticks it once with blank names and
// once with three filled in. The look component reads the name texts during the tick, and the test
// then checks which rows are active and how tall the plate is.
TEST(ScoreboardLookTest, RowsShowWhenNamedAndThePlateFitsThem) {
  Scene scene(1);
  SceneObject* board = scene.CreateObject("board");
  auto* plate = scene.CreateObject("Plate", board)->AddComponent<UIRect>();
  auto* look = board->AddComponent<ScoreboardLook>();
  look->plate = plate;
  look->plateBase = 74.0f;
  look->rowHeight = 34.0f;
  std::vector<Text*> names;
  for (int i = 0; i < 5; ++i) {
    SceneObject* row = scene.CreateObject("Row", board);
    names.push_back(scene.CreateObject("Name", row)->AddComponent<Text>());
    look->rows.push_back({row, names.back()});
  }
  scene.Tick(1.0 / 60.0);
  for (const auto& r : look->rows) EXPECT_FALSE(r.row->activeSelf()) << "no names yet";
  EXPECT_FALSE(plate->gameObject().activeSelf()) << "no empty LEADERS box";

  // Fills the first three of five, leaving two blank rows that must stay hidden.
  for (int i = 0; i < 5; ++i) names[static_cast<size_t>(i)]->text = i < 3 ? "snake" : "";
  scene.Tick(1.0 / 60.0);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(look->rows[i].row->activeSelf(), i < 3) << i;
  // Base height plus one row height per named row: 74 + 3 * 34 = 176.
  EXPECT_FLOAT_EQ(plate->size.y, 74.0f + 3 * 34.0f);
  EXPECT_TRUE(plate->gameObject().activeSelf());
}

}  // namespace
}  // namespace zk
