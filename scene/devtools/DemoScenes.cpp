/*
 * Builds two stand-alone scenes for looking over snake art: one sets out still snakes for the
 * colour templates, characters and pattern skins, the other a grid of heads wearing the
 * catalogue's masks. RegisterDemoScenes only registers the two builders by name, and each runs
 * when handed its scene. A builder calls art::DrawAll, places the camera, gathers its data, then
 * makes the canvas and lays the pictures out in world space on the x-z plane. Captions live on the
 * canvas and are tied to the pictures through world points. A DemoScene record counts what was
 * placed.
 */
#include "scene/devtools/DemoScenes.h"

#include <algorithm>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/customization/MaskManager.h"
#include "game/customization/MaskScript.h"
#include "game/devtools/DemoLabel.h"
#include "game/devtools/DemoScene.h"
#include "game/snakes/ColorTemplate.h"
#include "game/snakes/SnakePatternController.h"
#include "scene/SceneConfig.h"
#include "scene/ScreenStyle.h"
#include "scene/art/Art.h"
#include "scene/customization/ColorTemplates.h"
#include "scene/customization/MaskCatalogue.h"
#include "scene/devtools/DevToolsScreen.h"

namespace zk {
namespace {

// The demos' own view: half its height in world units, and their layout.
constexpr float kViewHalfHeight = 12.0f;
// Seven pieces 0.8 apart put the last one 5.6 units behind the head, which must stay well under
// kColumnStep or neighbouring columns run together.
constexpr int kDemoPieces = 7;
constexpr float kPieceSpacing = 0.8f;
constexpr float kSnakeRowStep = 2.2f;
// Rows step down from here by kSnakeRowStep, so the eighth stands at 8.2 - 7 * 2.2 = -7.2.
// Changing either number moves the last names nearer the button.
constexpr float kFirstRowZ = 8.2f;
// Up to eight rows a column keep the last names clear of BACK; a longer list
// takes more columns, side by side.
constexpr int kMaxRows = 8;
// This is where the first column's last piece lies, not its head: the head stands 5.6 further
// right, at -14.4.
constexpr float kFirstColumnX = -20.0f;
constexpr float kColumnStep = 10.3f;
constexpr int kMaskColumns = 13;
constexpr float kMaskStep = 3.0f;
constexpr float kMaskRowStep = 3.1f;
const Color kDemoHead{0.85f, 0.88f, 0.95f, 1.0f};
const Color kSmileyBase{1.0f, 0.8f, 0.25f, 1.0f};

SpriteRef Picture(const SpriteLook& look) { return art::Sized(look.sprite, look.size); }

// Returns the renderer rather than the object, so callers can tint it or swap its sprite, and
// reach the object through gameObject(). Passing active as false makes a layer that starts hidden.
SpriteRenderer* Layer(Scene& scene, const char* name, SceneObject* parent, const SpriteRef& sprite, int order,
                      bool active = true) {
  auto* r = scene.CreateObject(name, parent, active)->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  return r;
}

// The camera stands over x = 0, z = 0, which is why both layouts spread around the origin. Height
// and tilt come from the arena's config; only the view size is the demos' own.
void BuildCamera(Scene& scene, const SceneConfig& config) {
  SceneObject* object = scene.CreateObject("Main Camera");
  object->SetTag("MainCamera");
  object->transform().SetPosition({0.0f, config.arena.cameraHeight, 0.0f});
  object->transform().SetEulerAngles(config.arena.cameraEuler);
  object->AddComponent<Camera>()->orthographicSize = kViewHalfHeight;
}

SceneObject* BuildCanvas(Scene& scene, const std::string& title) {
  SceneObject* canvas = CanvasScreen(scene, "DemoCanvas", nullptr, true, style::kMenuOrder);
  PinnedCaption(scene, "DemoTitle", canvas, {0.5f, 0.0f}, {0.0f, 8.0f}, {1200.0f, 40.0f}, title, 28, style::kGold);
  LabelledButton(scene, "DemoBackButton", canvas, {0.5f, 1.0f}, {0.0f, -12.0f}, {220.0f, 56.0f}, style::kBlue,
                 "DevTools.BackToGame", "BACK", 28)
      ->GetComponent<Button>()
      ->defaultSelected = true;
  return canvas;
}

// The rect is pinned with no offset of its own, because the label's place is given as a world
// point to DemoLabel.
void Label(Scene& scene, SceneObject* canvas, const std::string& text, vec3 at, float width, int font,
           const Color& color) {
  SceneObject* o = scene.CreateObject(fmt::format("Label {}", text), canvas);
  o->AddComponent<UIRect>()->Pin({0.0f, 1.0f}, {}, {width, 22.0f});
  Caption(o, text, font, color);
  o->AddComponent<DemoLabel>()->worldPoint = at;
}

// A snake laid out to the right, head first, as the game paints one: the head
// takes entry 0 of the skin, piece i entry i.
void StillSnake(Scene& scene, SceneObject* parent, const SnakeConfig& c, vec3 head, const ColorTemplate& skin,
                const SnakeSkin* pattern) {
  // Pieces run from the head towards lower x: with the head at -14.4, piece 0 lies at -15.2 and
  // piece 6 at -20.
  SceneObject* root = scene.CreateObject("DemoSnake", parent);
  SceneObject* headObject = scene.CreateObject("Head", root);
  headObject->transform().SetPosition(head);
  headObject->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  SpriteRenderer* headLook = Layer(scene, "HeadSprite", headObject, Picture(c.head), c.head.sortingOrder);
  // SpriteChange decides which list counts, sprites or colours. If the chosen list is empty the
  // configured look stays, with no fall back to the other list.
  if (skin.SpriteChange && !skin.sprites.empty()) {
    headLook->sprite = skin.sprites[0];
  } else if (!skin.SpriteChange && !skin.colors.empty()) {
    headLook->color = skin.colors[0];
  }
  Layer(scene, "Eyes", headObject, Picture(c.eyes), c.eyes.sortingOrder);
  // The controller exists only when a pattern is asked for, so each later use has to check the
  // pointer.
  SnakePatternController* patterns = pattern ? root->AddComponent<SnakePatternController>() : nullptr;
  for (int i = 0; i < kDemoPieces; ++i) {
    SceneObject* piece = scene.CreateObject(fmt::format("Piece {}", i), root);
    piece->transform().SetPosition(head - vec3{kPieceSpacing * static_cast<float>(i + 1), 0.0f, 0.0f});
    piece->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    // Sorting orders fall from 7 at the first piece to 1 at the last.
    SpriteRenderer* body = Layer(scene, "Sprite", piece, Picture(c.piece), kDemoPieces - i);
    const auto k = static_cast<size_t>(i);
    // Entries repeat along the body: with three of them, piece 3 takes entry 0 again. The empty
    // check also keeps the remainder from dividing by zero.
    if (skin.SpriteChange && !skin.sprites.empty()) {
      body->sprite = skin.sprites[k % skin.sprites.size()];
    } else if (!skin.SpriteChange && !skin.colors.empty()) {
      body->color = skin.colors[k % skin.colors.size()];
    }
    SpriteRenderer* layer = Layer(scene, "Pattern", piece, Picture(c.pattern), kDemoPieces - i);
    // Segments are added from head to tail, the same order as the pieces.
    if (patterns) patterns->snakeSegments.emplace_back(layer);
  }
  if (patterns) {
    // The skin and the full segment list are set before ApplyPattern is called, so it has both to
    // work with.
    patterns->currentSkin = *pattern;
    patterns->ApplyPattern();
  }
}

// Makes one skin per config entry, in config order, so the number in a skin's caption is also its
// index in the config.
std::vector<SnakeSkin> PatternSkins(const SnakeConfig& c) {
  std::vector<SnakeSkin> skins;
  for (const PatternSkinConfig& p : c.patternSkins) {
    SnakeSkin s;
    s.interval = p.interval;
    for (const std::string& name : p.patternSprites) s.patternSprites.push_back(art::Sized(name, c.pattern.size));
    skins.push_back(std::move(s));
  }
  return skins;
}

}  // namespace

void RegisterDemoScenes(Scene& scene, const SceneConfig& config) {
  if (!config.devtools.enabled) return;
  // The lambdas hold their own copy of the config, since they may run long after the caller's
  // reference has gone.
  scene.RegisterScene(kColourDemoSceneName, [config](Scene& s) { BuildColourDemoScene(s, config); });
  scene.RegisterScene(kMaskDemoSceneName, [config](Scene& s) { BuildMaskDemoScene(s, config); });
}

void BuildColourDemoScene(Scene& scene, const SceneConfig& config) {
  art::DrawAll();
  BuildCamera(scene, config);
  const SnakeConfig& c = config.snake;
  // The very templates and characters the arena builds, from the same data.
  BuildColorTemplates(scene, config.appearance, c.piece.size);
  std::vector<Ref<ColorTemplate>> characters = BuildCharacters(scene, config.appearance, c.piece.size);
  std::vector<ColorTemplate*> templates;
  // The templates are read back from the children of the holder object, so this has to follow
  // BuildColorTemplates. With no holder the list stays empty and the group shows only its heading.
  if (SceneObject* holder = scene.Find("ColorTemplates")) {
    for (size_t i = 0; i < holder->childCount(); ++i) {
      if (auto* t = holder->GetChild(i)->GetComponent<ColorTemplate>()) templates.push_back(t);
    }
  }
  const std::vector<SnakeSkin> skins = PatternSkins(c);

  SceneObject* canvas = BuildCanvas(scene, fmt::format("COLOURS: {} templates, {} characters, {} pattern skins",
                                                       templates.size(), characters.size(), skins.size()));
  auto* record = scene.CreateObject("DemoScene")->AddComponent<DemoScene>();
  record->kind = "colours";
  SceneObject* snakes = scene.CreateObject("DemoSnakes");
  // Each group starts a column of its own, headed by its name, and wraps into
  // as many columns as it needs, filled evenly.
  int nextColumn = 0;
  struct Group {
    int firstColumn = 0, rows = 1;
  };
  // Eleven entries give (11 + 7) / 8 = 2 columns and (11 + 1) / 2 = 6 rows, so they split 6 and 5.
  // Counting an empty group as one keeps columns from being zero, which would break the division,
  // and still leaves room for its heading. Each call moves nextColumn on, so the order of calls
  // sets the order from left to right.
  auto group = [&](const char* heading, size_t count) {
    const int n = std::max(1, static_cast<int>(count));
    const int columns = (n + kMaxRows - 1) / kMaxRows;
    Group g{nextColumn, (n + columns - 1) / columns};
    nextColumn += columns;
    const float middle = kFirstColumnX + kColumnStep * (static_cast<float>(g.firstColumn) + 0.5f * static_cast<float>(columns - 1));
    Label(scene, canvas, heading, {middle + 2.5f, 0.0f, kFirstRowZ + 1.6f}, 300.0f, 22, style::kMuted);
    return g;
  };
  // Fills a column downwards before starting the next. With 6 rows in a group starting at column
  // 0, index 7 lands in column 1, row 1: its head is at x = -20 + 10.3 + 5.6 = -4.1 and z = 8.2 -
  // 2.2 = 6.0, and its name is centred half a snake back, at x = -6.9.
  auto place = [&](const Group& g, size_t index, const ColorTemplate& skin, const SnakeSkin* pattern,
                   const std::string& name) {
    const int col = g.firstColumn + static_cast<int>(index) / g.rows, row = static_cast<int>(index) % g.rows;
    const vec3 head{kFirstColumnX + kColumnStep * static_cast<float>(col) + kPieceSpacing * kDemoPieces, 0.0f,
                    kFirstRowZ - kSnakeRowStep * static_cast<float>(row)};
    StillSnake(scene, snakes, c, head, skin, pattern);
    Label(scene, canvas, name, head + vec3{-kPieceSpacing * kDemoPieces * 0.5f, 0.0f, -0.95f}, 260.0f, 16,
          Color::white);
  };
  const Group templateGroup = group("colour templates", templates.size());
  for (size_t i = 0; i < templates.size(); ++i) {
    place(templateGroup, i, *templates[i], nullptr, fmt::format("{} {}", i, templates[i]->gameObject().name()));
    ++record->colorTemplates;
  }
  const Group characterGroup = group("characters", characters.size());
  for (size_t i = 0; i < characters.size(); ++i) {
    // An empty reference is skipped but keeps its index, so its place in the grid stays blank and
    // the later numbers do not shift.
    if (const ColorTemplate* t = characters[i].get()) {
      place(characterGroup, i, *t, nullptr, fmt::format("{} {}", i, t->gameObject().name()));
      ++record->characters;
    }
  }
  // The patterns lie on the first template's colours, as on a rival.
  ColorTemplate plain;
  // The local template stands in when the list is empty, so it has to outlive the loop below that
  // reads it through this reference.
  const ColorTemplate& under = templates.empty() ? plain : *templates.front();
  const Group skinGroup = group("pattern skins", skins.size());
  for (size_t i = 0; i < skins.size(); ++i) {
    place(skinGroup, i, under, &skins[i], fmt::format("skin {} (interval {})", i, skins[i].interval));
    ++record->patternSkins;
  }
}

void BuildMaskDemoScene(Scene& scene, const SceneConfig& config) {
  art::DrawAll();
  BuildCamera(scene, config);
  const SnakeConfig& c = config.snake;
  MaskManager* catalogue = BuildMaskCatalogue(scene, c, config.appearance.hatCount);
  const int count = catalogue->length();
  SceneObject* canvas = BuildCanvas(
      scene, fmt::format("MASKS: {} in the catalogue ({} smileys from {}, {} hats from {})", count,
                         MaskManager::kLastSmiley - MaskManager::kFirstSmiley + 1, MaskManager::kFirstSmiley,
                         catalogue->hatCount, catalogue->HatStart()));
  auto* record = scene.CreateObject("DemoScene")->AddComponent<DemoScene>();
  record->kind = "masks";
  SceneObject* heads = scene.CreateObject("DemoHeads");
  // Centres the thirteen columns on x = 0: they run from -18 to 18. Mask 15 falls in column 2, row
  // 1, at x = -12 and z = 8.0 - 3.1 = 4.9.
  const float left = -kMaskStep * (kMaskColumns - 1) * 0.5f;
  for (int i = 0; i < count; ++i) {
    const int col = i % kMaskColumns, row = i / kMaskColumns;
    const vec3 at{left + kMaskStep * static_cast<float>(col), 0.0f, 8.0f - kMaskRowStep * static_cast<float>(row)};
    SceneObject* head = scene.CreateObject(fmt::format("DemoHead {}", i), heads);
    head->transform().SetPosition(at);
    Layer(scene, "HeadSprite", head, Picture(c.head), c.head.sortingOrder)->color = kDemoHead;
    // Dressed by the game's own mask code, as a snake's head is.
    auto* dresser = head->AddComponent<MaskScript>();
    dresser->Eyes = &Layer(scene, "Eyes", head, Picture(c.eyes), c.eyes.sortingOrder)->gameObject();
    // The mask, hat and smiley layers start inactive, leaving it to SetMask to decide which of
    // them is seen.
    dresser->Mask = &Layer(scene, "Mask", head, Picture(c.mask), c.mask.sortingOrder, false)->gameObject();
    SceneObject* hat = &Layer(scene, "Hat", head, Picture(c.hat.look), c.hat.look.sortingOrder, false)->gameObject();
    hat->transform().SetLocalPosition({0.0f, 0.0f, c.hat.forward});
    dresser->Hat = hat;
    SpriteRenderer* base = Layer(scene, "Smiley", head, Picture(c.smileyBase), c.smileyBase.sortingOrder, false);
    base->color = kSmileyBase;
    dresser->smiley = &base->gameObject();
    // The face hangs under the smiley's base rather than the head, so it is hidden along with that
    // base.
    dresser->smileyRenderer = Layer(scene, "Face", &base->gameObject(), Picture(c.smileyFace), c.smileyFace.sortingOrder);
    // Called once the eyes, mask, hat and smiley are all assigned, as these are the parts it
    // dresses.
    dresser->SetMask(i);
    const Color& tint = catalogue->IsHat(i) ? style::kGold : catalogue->IsSmiley(i) ? style::kGreen : Color::white;
    Label(scene, canvas, std::to_string(i), at + vec3{0.0f, 0.0f, -1.15f}, 60.0f, 16, tint);
    ++record->masks;
  }
}

}  // namespace zk
