/*
 * Creates the scene objects that carry ColorTemplate components, one for each configured template,
 * through the shared helper Make. Both builders keep the configured order, but the characters go
 * under an inactive holder and are also returned as a list.
 */
#include "scene/customization/ColorTemplates.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/snakes/ColorTemplate.h"
#include "scene/art/Art.h"

namespace zk {
namespace {

// Colours are copied as they are, while picture names are resolved here through art::Sized, at the
// width the caller gives.
ColorTemplate* Make(Scene& scene, SceneObject& parent, const ColorTemplateConfig& c, float pictureSize) {
  auto* t = scene.CreateObject(c.name, &parent)->AddComponent<ColorTemplate>();
  t->SimpleColors = c.SimpleColors;
  t->SpriteChange = c.SpriteChange;
  t->colors = c.colors;
  for (const std::string& name : c.sprites) t->sprites.push_back(art::Sized(name, pictureSize));
  return t;
}

}  // namespace

void BuildColorTemplates(Scene& scene, const AppearanceConfig& config, float pictureSize) {
  SceneObject* holder = scene.CreateObject("ColorTemplates");
  for (const ColorTemplateConfig& c : config.colorTemplates) Make(scene, *holder, c, pictureSize);
}

std::vector<Ref<ColorTemplate>> BuildCharacters(Scene& scene, const AppearanceConfig& config, float pictureSize) {
  SceneObject* holder = scene.CreateObject("Characters", nullptr, false);
  std::vector<Ref<ColorTemplate>> list;
  // The references follow the configured order, so entry 0 is character 0.
  for (const ColorTemplateConfig& c : config.characters) list.emplace_back(Make(scene, *holder, c, pictureSize));
  return list;
}

}  // namespace zk
