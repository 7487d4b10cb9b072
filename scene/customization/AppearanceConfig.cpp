/*
 * Turns the scene data's skin sections into an AppearanceConfig and rejects values the
 * customization code can't work with. ReadAppearanceConfig runs ReadTemplates twice, for the
 * rivals' templates and for the characters, then ReadCustomization for prices, slider range and
 * board placement. A bad value ends the read through FailField, which names the field and what it
 * expected.
 */
#include "scene/customization/AppearanceConfig.h"

#include "scene/ConfigReads.h"
#include "scene/art/Art.h"

namespace zk {
namespace {

std::vector<ColorTemplateConfig> ReadTemplates(const SceneData& data, std::string_view path) {
  std::vector<ColorTemplateConfig> list;
  for (const SceneData& t : data.Elements(path)) {
    ColorTemplateConfig c;
    c.name = t.GetString("name");
    c.SimpleColors = t.GetBool("SimpleColors");
    c.SpriteChange = t.GetBool("SpriteChange");
    // The painting takes entry i mod the length of the list its mode uses: that list may not be empty.
    c.colors = ReadColors(t, "colors", c.SpriteChange ? 0 : 1);
    // Without picture mode the list may be left out and stays empty. In picture mode it is read
    // even when absent, with a minimum of 1.
    c.sprites = t.Has("sprites") || c.SpriteChange ? ReadSpriteNames(t, "sprites", c.SpriteChange ? 1 : 0)
                                                   : std::vector<std::string>{};
    list.push_back(std::move(c));
  }
  if (list.empty()) FailField(data, path, "a list of at least 1 colour template");
  return list;
}

constexpr int kMaxPrice = 1'000'000'000;
constexpr float kMaxBoardPlace = 4000.0f;
constexpr float kMinBoardScale = 0.25f;
constexpr float kMaxBoardScale = 4.0f;

CustomizationConfig ReadCustomization(const SceneData& data) {
  CustomizationConfig c;
  for (const SceneData& e : data.Elements("characters")) {
    c.characterPrices.push_back(e.GetInt("price", 0, kMaxPrice));
    // The flag is optional and counts as false when absent. It is pushed for each character, so
    // both lists keep the same index.
    c.rewardedCharacters.push_back(e.Has("video") && e.GetBool("video"));
  }
  const SceneData custom = data.Child("customization");
  for (float price : custom.GetFloats("facePrices", 0.0f, static_cast<float>(kMaxPrice))) {
    // Prices arrive as floats: 12.5 casts to 12, differs and is refused, while 12 passes. The
    // kMaxPrice limit keeps the cast within int.
    if (price != static_cast<float>(static_cast<int>(price))) FailField(custom, "facePrices", "whole prices");
    c.facePrices.push_back(static_cast<int>(price));
  }
  if (c.facePrices.empty()) FailField(custom, "facePrices", "a price for face 0 at least");
  // Face n is mask n and the hats close the catalogue, so more prices than face masks would sell
  // hats as faces.
  if (c.facePrices.size() > static_cast<size_t>(art::MaskCount() - art::HatCount())) {
    FailField(custom, "facePrices", "no more faces than the catalogue has face masks");
  }
  const std::vector<float> range = custom.GetFloats("transparencyRange", 0.0f, 1.0f, 2);
  // Written as a negated less-than, so equal ends are refused too.
  if (!(range[0] < range[1])) FailField(custom, "transparencyRange", "[min, max] with min below max");
  c.transparencyMin = range[0];
  c.transparencyMax = range[1];
  c.canUseColorOfFirstRing = custom.GetBool("canUseColorOfFirstRing");
  c.defaultSkinColor = ReadColor(custom, "defaultSkinColor");
  c.boardDefaultPos = ReadVec3(custom, "board.defaultPos", -kMaxBoardPlace, kMaxBoardPlace);
  c.boardDefaultScale = ReadVec3(custom, "board.defaultScale", kMinBoardScale, kMaxBoardScale);
  c.boardSkinsPos = ReadVec3(custom, "board.skinsPos", -kMaxBoardPlace, kMaxBoardPlace);
  c.boardSkinsScale = ReadVec3(custom, "board.skinsScale", kMinBoardScale, kMaxBoardScale);
  return c;
}

}  // namespace

AppearanceConfig ReadAppearanceConfig(const SceneData& data) {
  AppearanceConfig c;
  c.colorTemplates = ReadTemplates(data, "colorTemplates");
  c.characters = ReadTemplates(data, "characters");
  c.hatCount = data.GetInt("masks.hatCount", 0, art::MaskCount());
  c.customization = ReadCustomization(data);
  return c;
}

}  // namespace zk
