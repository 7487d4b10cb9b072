// A wrong value in the scene data stops the read with a message that names
// the field; the shipped data reads clean.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "scene/SceneConfig.h"

namespace zk {
namespace {

// Feeds scene data to ReadSceneConfig and checks the values that arrive as well as the messages
// for values it refuses. Tests begin with a fresh parse of the shipped file, and those that need
// other data edit that copy in memory, so one case cannot affect the next and an error comes from
// the edit alone. The name passed along with the data is what the error messages start with. A
// shipped file that is absent or empty already fails in the parse.
nlohmann::json Shipped() {
  std::ifstream in(DefaultSceneDataPath());
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

// The numbers are written out instead of being read back from the JSON, so a field mapped to the
// wrong key shows up. Retuning one of these values in the scene data means changing it here too.
TEST(SceneConfigTest, ShippedValuesArriveInTheConfig) {
  const SceneConfig c = ReadSceneConfig(SceneData(Shipped(), "scene.json"));
  EXPECT_FLOAT_EQ(c.arena.spawnCircleLenght, 100.0f);
  EXPECT_EQ(c.population.MaxPopulation, 20);
  EXPECT_EQ(c.population.small, 7);
  EXPECT_FLOAT_EQ(c.population.noMaskPercent, 30.0f);
  EXPECT_EQ(c.progression.praiseTexts.size(), 3u);
  EXPECT_EQ(c.arena.totalSnakes, 35);
  EXPECT_FLOAT_EQ(c.snake.speed, 5.0f);
  EXPECT_FLOAT_EQ(c.snake.rotatingSpeed, 0.7f);
  EXPECT_EQ(c.snake.speedMultiplier, 2);
  EXPECT_EQ(c.food.foodQuantity, 1500);
  EXPECT_FLOAT_EQ(c.food.staticFoodMinSize, 3.0f);
  EXPECT_FLOAT_EQ(c.food.staticFoodMaxSize, 5.0f);
  EXPECT_EQ(c.appearance.hatCount, 2);
  EXPECT_GE(c.appearance.colorTemplates.size(), 8u);
  // A pellet lying at its largest still looks smaller than a head.
  EXPECT_LT(c.food.pellet.size * (c.food.staticFoodMaxSize + 1.0f), c.snake.head.size);
}

// Starts keep the margin from the rim: one beyond it moves in along its
// line from the centre; without a margin any start in the arena stays.
TEST(SceneConfigTest, PlayerStartsKeepTheMarginFromTheRim) {
  struct Case {
    const char* what;
    nlohmann::json margin;  // null: no margin given
    vec3 start, expected;
  };
  // With a radius of 100 and a margin of 30, starts may lie up to 70 from the centre. The start
  // (80, 0, -60) is 100 away, so it shrinks by 0.7 to (56, 0, -42), while (40, 0, 30) is only 50
  // away and stays. A margin of 80 would leave 20, but half the radius is kept, hence 50.
  const Case cases[] = {
      {"inside the margin", 30, {40, 0, 30}, {40, 0, 30}},
      {"beyond it", 30, {80, 0, -60}, {56, 0, -42}},
      {"on the rim", 30, {0, 0, 100}, {0, 0, 70}},
      {"no margin", nullptr, {0, 0, 100}, {0, 0, 100}},
      {"a margin past half the radius keeps half", 80, {0, 0, 100}, {0, 0, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json data = Shipped();
    // The radius is set here so that the expected points do not depend on the shipped arena size.
    // The shipped margin is erased first, which leaves the field absent in the case with a null
    // margin.
    data["arena"]["spawnCircleLenght"] = 100;
    data["arena"].erase("spawnRimMargin");
    if (!c.margin.is_null()) data["arena"]["spawnRimMargin"] = c.margin;
    data["arena"]["playerSpawnPoints"] = {{c.start.x, c.start.y, c.start.z}};
    const SceneConfig config = ReadSceneConfig(SceneData(data, "scene.json"));
    ASSERT_EQ(config.arena.playerSpawnPoints.size(), 1u);
    EXPECT_NEAR(glm::distance(config.arena.playerSpawnPoints[0], c.expected), 0.0f, 1e-3f);
  }
  // The shipped starts are already clear of the rim.
  const nlohmann::json data = Shipped();
  const SceneConfig shipped = ReadSceneConfig(SceneData(data, "scene.json"));
  ASSERT_GT(shipped.arena.spawnRimMargin, 0.0f);
  // Checks the raw points from the JSON, not those in the config: the read has already moved the
  // latter inside the margin, so they would pass whatever the file says.
  const nlohmann::json& points = data["arena"]["playerSpawnPoints"];
  for (size_t i = 0; i < points.size(); ++i) {
    const vec3 p(points[i][0].get<float>(), 0.0f, points[i][2].get<float>());
    EXPECT_LE(glm::length(p), shipped.arena.spawnCircleLenght - shipped.arena.spawnRimMargin) << i;
  }
}

TEST(SceneConfigTest, BadValuesNameTheirField) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    std::vector<std::string> expected;  // pieces of the message
  };
  // Each case breaks one field. Some limits come from other shipped values: the largest pellet may
  // not be below the smallest, which is 3, and the hats may not outnumber the 73 masks. Several
  // values sit just past the limit, such as 36 copies against at most 35. Indices in the field
  // names count from zero.
  const std::vector<Case> cases = {
      {"wrong type", [](nlohmann::json& d) { d["snake"]["speed"] = "fast"; },
       {"field \"snake.speed\"", "got \"fast\""}},
      {"more rival copies than the factory keeps", [](nlohmann::json& d) { d["snakeManager"]["totalSnakes"] = 36; },
       {"scene.json", "field \"snakeManager.totalSnakes\"", "at most 35", "got 36"}},
      {"scale of zero", [](nlohmann::json& d) { d["snake"]["referenceScale"] = 0; },
       {"field \"snake.referenceScale\"", "between 0.05 and 10"}},
      {"largest pellet below the smallest", [](nlohmann::json& d) { d["food"]["staticFoodMaxSize"] = 1.5; },
       {"field \"food.staticFoodMaxSize\"", "between 3 and 100", "got 1.5"}},
      {"unknown picture", [](nlohmann::json& d) { d["snake"]["head"]["sprite"] = "hed"; },
       {"field \"snake.head.sprite\"", "got \"hed\""}},
      {"template without colours", [](nlohmann::json& d) { d["colorTemplates"][2]["colors"] = nlohmann::json::array(); },
       {"field \"colorTemplates[2].colors\"", "at least 1"}},
      {"colour out of range", [](nlohmann::json& d) { d["characters"][1]["colors"][0][3] = 2; },
       {"field \"characters[1].colors[0][3]\"", "got 2"}},
      {"start outside the arena", [](nlohmann::json& d) { d["arena"]["playerSpawnPoints"][1] = {300, 0, 0}; },
       {"field \"arena.playerSpawnPoints[1]\"", "inside the arena"}},
      {"a negative rim margin", [](nlohmann::json& d) { d["arena"]["spawnRimMargin"] = -5; },
       {"field \"arena.spawnRimMargin\"", "got -5"}},
      {"more hats than masks", [](nlohmann::json& d) { d["masks"]["hatCount"] = 74; },
       {"field \"masks.hatCount\"", "between 0 and 73"}},
      {"class count out of range", [](nlohmann::json& d) { d["population"]["medium"] = -1; },
       {"field \"population.medium\"", "got -1"}},
      {"no-mask share above 100", [](nlohmann::json& d) { d["population"]["noMaskPercent"] = 130; },
       {"field \"population.noMaskPercent\"", "between 0 and 100"}},
      {"empty achievement id", [](nlohmann::json& d) { d["achievements"]["ids"]["tenKills"] = ""; },
       {"field \"achievements.ids.tenKills\"", "not empty"}},
      {"too few praise texts", [](nlohmann::json& d) { d["praiseTexts"] = {"Wow"}; },
       {"field \"praiseTexts\"", "at least 3"}},
      {"missing skin list", [](nlohmann::json& d) { d["snake"].erase("patternSkins"); },
       {"field \"snake.patternSkins\"", "missing"}},
      {"a daily face the shop does not have", [](nlohmann::json& d) { d["dailyRewards"][2] = {{"reward", "face"}, {"face", 12}}; },
       {"field \"dailyRewards[2].face\"", "between 1 and 11", "got 12"}},
      {"a daily character that does not exist",
       [](nlohmann::json& d) { d["dailyRewards"][5] = {{"reward", "character"}, {"character", 0}}; },
       {"field \"dailyRewards[5].character\"", "between 1 and 11", "got 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json data = Shipped();
    c.change(data);
    // A try block is used because the message itself is examined. ADD_FAILURE is not fatal, so the
    // remaining cases still run. An exception of another type is not caught here and fails the
    // test, so a bad value has to surface as a SceneDataError.
    try {
      ReadSceneConfig(SceneData(data, "scene.json"));
      ADD_FAILURE() << "no error";
    } catch (const SceneDataError& e) {
      const std::string message = e.what();
      // A backward search that starts at position 0 can match only there, so this tests that the
      // message begins with the file name.
      EXPECT_EQ(message.rfind("scene.json: ", 0), 0u) << message;
      for (const std::string& piece : c.expected) EXPECT_NE(message.find(piece), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace zk
