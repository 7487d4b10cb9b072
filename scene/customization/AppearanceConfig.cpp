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
    c.sprites = t.Has("sprites") || c.SpriteChange ? ReadSpriteNames(t, "sprites", c.SpriteChange ? 1 : 0)
                                                   : std::vector<std::string>{};
    list.push_back(std::move(c));
  }
  if (list.empty()) FailField(data, path, "a list of at least 1 colour template");
  return list;
}

}  // namespace

AppearanceConfig ReadAppearanceConfig(const SceneData& data) {
  AppearanceConfig c;
  c.colorTemplates = ReadTemplates(data, "colorTemplates");
  c.characters = ReadTemplates(data, "characters");
  c.hatCount = data.GetInt("masks.hatCount", 0, art::MaskCount());
  return c;
}

}  // namespace zk
