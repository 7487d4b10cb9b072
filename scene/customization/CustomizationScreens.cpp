/*
 * Builds the preview board, the colour, mask, character and face screens and the menu column that
 * leads to them, and fills in the game components that run them. BuildCustomizationScreens chooses
 * one ColorTemplate for the preview, the colour notes and the free-mode arrows, then calls the
 * builders in turn and links their results. PlayerSelection, MaskManager and the arrow controllers
 * are looked up once during the build, so they have to exist by then. Buttons act through
 * operations given by name or through listeners, and the listeners look their target up at the
 * click and do nothing when it is gone.
 */
#include "scene/customization/CustomizationScreens.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/controls/ArrowController.h"
#include "game/customization/ColorPallette.h"
#include "game/customization/ColorSelectionManager.h"
#include "game/customization/FaceSelection.h"
#include "game/customization/LooknFeelDisplay.h"
#include "game/customization/MaskGUIScript.h"
#include "game/customization/MaskManager.h"
#include "game/customization/MaskSelector.h"
#include "game/customization/PlayerSelection.h"
#include "game/customization/RingColorSelector.h"
#include "game/customization/ShopSnakeMove.h"
#include "game/customization/SkinManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefKeys.h"
#include "game/menus/Floater.h"
#include "game/snakes/ColorTemplate.h"
#include "scene/ScreenStyle.h"
#include "scene/art/Art.h"
#include "scene/customization/AppearanceConfig.h"
#include "scene/customization/BoardPlacement.h"
#include "scene/customization/CustomizationArt.h"
#include "scene/customization/OnShown.h"
#include "scene/customization/SwayLead.h"

namespace zk {
namespace {

using namespace style;

// Above the menu; the board above them all, so each screen shows its changes on it.
constexpr int kScreenOrder = kMenuOrder + 1;
constexpr int kPreviewOrder = kMenuOrder + 2;

const Color kScreenDim{0.01f, 0.02f, 0.08f, 0.80f};
const Color kCard{0.06f, 0.09f, 0.22f, 0.90f};
const Color kUnselected{0.01f, 0.02f, 0.08f, 0.55f};

// Ignores a null object or one without a Button. The listener is added to whatever the button does
// already, which lets the menu's shop button carry a named operation as well as a listener.
void OnClick(SceneObject* o, std::function<void()> act) {
  if (Button* b = o ? o->GetComponent<Button>() : nullptr) b->onClick.AddListener(std::move(act));
}

// Takes a Ref and not a pointer, so a screen that was never built or has since gone is skipped.
void Show(const Ref<SceneObject>& o, bool shown) {
  if (SceneObject* object = o.get()) object->SetActive(shown);
}

// A picture that only shows; presses go through it.
UIImage* Picture(Scene& scene, const char* name, SceneObject* parent, vec2 anchor, vec2 offset, vec2 size,
                 SpriteRef sprite, const Color& tint = Color::white) {
  SceneObject* o = Pinned(scene, name, parent, anchor, offset, size);
  auto* image = o->AddComponent<UIImage>();
  image->sprite = std::move(sprite);
  image->color = tint;
  image->raycastTarget = false;
  return image;
}

// A panel that lets presses through, so that a badge or a coin laid over a button does not swallow
// its clicks. A caller that needs the presses after all has to turn raycastTarget back on, as the
// mask grid does.
UIImage* Decor(SceneObject* o, const Color& color, float radius) {
  UIImage* image = Panel(o, color, radius);
  image->raycastTarget = false;
  return image;
}

// A screen's canvas, its dimmed backdrop and its title, on an object of its own.
SceneObject* Dress(Scene& scene, SceneObject* screen, const char* title, const Color& dim = kScreenDim) {
  // Works on an object that exists already, since the mask and character canvases belong to the
  // game controller. Screen below creates the object first and then comes here. The backdrop is
  // added before the title and the callers' own parts, so it lies behind them.
  screen->AddComponent<Canvas>()->sortingOrder = kScreenOrder;
  Backdrop(scene, screen, dim);
  PinnedCaption(scene, "Title", screen, {0.0f, 0.0f}, {48.0f, 22.0f}, {500.0f, 60.0f}, title, 48, kGold)->alignment =
      Text::Alignment::Left;
  return screen;
}

SceneObject* Screen(Scene& scene, const char* name, const char* title) {
  return Dress(scene, scene.CreateObject(name, nullptr, false), title);
}

// The mask grid's icons and pages, reference pixels.
constexpr float kIcon = 124.0f;
constexpr float kIconGap = 16.0f;
// Four icons and the three gaps between them: 4 × 124 + 3 × 16 = 544. The same width serves as the
// view's width, its snap distance and the step from page to page, and the three must stay equal
// for a page to land exactly in view.
constexpr float kPage = 4.0f * kIcon + 3.0f * kIconGap;

// The shop's balance is the coin plate at the top right, over every screen.

// --- the preview board ---------------------------------------------------------------------------

void BuildPreviewBoard(Scene& scene, GameManager& game, const CustomizationConfig& config,
                       ColorTemplate* selectedTemplate, const MaskManager* catalogue) {
  // The board object comes from the game controller; without it there is no preview, and the
  // screens are still built.
  SceneObject* board = game.snakeLooknFellBoard.get();
  if (!board) return;
  // Built whole before the preview's first activation, which starts the segments' wave.
  board->SetActive(false);
  auto* canvas = board->AddComponent<Canvas>();
  canvas->sortingOrder = kPreviewOrder;
  // Only the size given here lasts: BoardPlacement overwrites the frame's anchor, pivot and offset
  // from the board's transform as soon as it runs.
  SceneObject* frame = Pinned(scene, "BoardFrame", board, {0.0f, 0.0f}, {}, {160.0f, 450.0f});
  // The background is moved into the frame so that it follows the frame's place and size. It goes
  // in ahead of the segments and the head, which therefore lie over it.
  if (SceneObject* background = game.snakeLooknFellBoardBackground.get()) {
    background->SetParent(frame, false);
    background->AddComponent<UIRect>()->Stretch();
    Decor(background, kBoard, 26.0f);
  }
  auto* placement = board->AddComponent<BoardPlacement>();
  placement->canvas = canvas;
  placement->frame = frame->GetComponent<UIRect>();
  // BoardPlacement compares the board's position with this field for equality to tell that the
  // board stands beside the menu. The field and the transform set below must therefore hold the
  // very same value, or a compact screen would not hide the board there.
  game.snakeLooknFeel_DefaultPos = config.boardDefaultPos;
  game.snakeLooknFeel_DefaultScale = config.boardDefaultScale;
  game.snakeLooknFeel_SkinsPos = config.boardSkinsPos;
  game.snakeLooknFeel_SkinsScale = config.boardSkinsScale;
  board->transform().SetLocalPosition(config.boardDefaultPos);
  board->transform().SetLocalScale(config.boardDefaultScale);

  auto* preview = board->AddComponent<LooknFeelDisplay>();
  preview->defaultSkinColor = config.defaultSkinColor;
  preview->color1 = preview->color2 = preview->color3 = config.defaultSkinColor;
  preview->defaultSkin = art::Get("head");
  preview->bodySprite = art::Get("piece");
  // This is the template that the caller also gives to the arrow controllers, so the preview and
  // the arrow take their colours from one place.
  preview->selectedColorTemplate = selectedTemplate;

  // Segments from the tail up, so each one lies over the one behind it; every
  // segment bobs inside its own slot (the bob runs from its rest height up to -1).
  const char* names[] = {"Segment6", "Segment5", "Segment4", "Segment3", "Segment2", "Segment1"};
  // Pointers to the preview's fields, tail first like the names above. The loop pairs the two
  // arrays by index, so a change of order in one has to be made in the other.
  Ref<UIImage>* fields[] = {&preview->sixthColorRenderer, &preview->fifthColorRenderer,
                            &preview->fourthColorRenderer, &preview->thirdColorRenderer,
                            &preview->secondColorRenderer, &preview->firstColorRenderer};
  for (int k = 0; k < 6; ++k) {
    // Counts back from the tail: k = 0 is Segment6 with fromHead 5, at y = 150 + 200 = 350 and x =
    // 8, while k = 5 is Segment1 at y = 150 and x = -8. Slots are 70 high but only 40 apart, so
    // neighbours overlap by 30, and the changing sign of x gives the body its wiggle.
    const int fromHead = 5 - k;
    const float x = fromHead % 2 == 0 ? -8.0f : 8.0f;
    SceneObject* slot = Pinned(scene, "Slot", frame, {0.5f, 0.0f}, {x, 150.0f + 40.0f * fromHead}, {70.0f, 70.0f});
    UIImage* segment = Picture(scene, names[k], slot, {0.5f, 0.5f}, {0.0f, 7.0f}, {70.0f, 70.0f}, art::Get("piece"));
    auto* bob = segment->gameObject().AddComponent<Floater>();
    bob->myRectComponent = segment->gameObject().GetComponent<UIRect>();
    // Left off while the board is built; the preview's wave sets the segments bobbing later.
    bob->SetEnabled(false);
    *fields[k] = segment;
  }
  preview->maskRenderer = Picture(scene, "Mask", frame, {0.5f, 0.0f}, {0.0f, 70.0f}, {96.0f, 96.0f}, art::Get("head"));
  preview->eyes = &Picture(scene, "Eyes", frame, {0.5f, 0.0f}, {0.0f, 70.0f}, {96.0f, 96.0f}, art::Get("eyes"))
                       ->gameObject();
  UIImage* smileyBase =
      Picture(scene, "Smiley", frame, {0.5f, 0.0f}, {0.0f, 70.0f}, {96.0f, 96.0f}, art::Get("smiley_base"));
  // The face picture is a child of the base, so switching this one object shows or hides both. It
  // shares its place and size with the mask and the eyes, and starts hidden.
  preview->smiley = &smileyBase->gameObject();
  preview->smiley_image = Picture(scene, "SmileyFace", &smileyBase->gameObject(), {0.5f, 0.5f}, {}, {96.0f, 96.0f},
                                  art::Get("mask_64"));
  smileyBase->gameObject().SetActive(false);
  // A won duel's hat: the first of the catalogue's until one is chosen as the mask.
  SpriteRef duelHat;
  // Hats are the last hatCount entries, so the first hat stands at length minus hatCount: with 20
  // masks and 2 hats that is index 18. The checks keep the index inside the list; without a
  // catalogue or a hat the picture is created with no sprite.
  if (catalogue && catalogue->hatCount > 0 && catalogue->length() >= catalogue->hatCount) {
    duelHat = catalogue->masks[static_cast<size_t>(catalogue->length() - catalogue->hatCount)];
  }
  UIImage* hat = Picture(scene, "Hat", frame, {0.5f, 0.0f}, {0.0f, 6.0f}, {110.0f, 80.0f}, duelHat);
  preview->hatRenderer = hat;
  hat->gameObject().SetActive(false);
  PinnedCaption(scene, "Caption", frame, {0.5f, 1.0f}, {0.0f, -8.0f}, {150.0f, 28.0f}, "YOUR SNAKE", 18, kMuted)
      ->shadow = false;
  board->SetActive(true);
}

// --- the colour screen ---------------------------------------------------------------------------

void BuildColourScreen(Scene& scene, GameManager& game, const CustomizationConfig& config,
                       const std::string& ringsWearer, Ref<SceneObject>& shown) {
  SceneObject* screen = Screen(scene, "colorCanvas", "COLOURS");
  // Handed back through the reference, because the menu's button that opens this screen is built
  // later.
  shown = screen;
  auto* colours = screen->AddComponent<ColorSelectionManager>();
  colours->mainMenuCanvas = game.mainMenuCanvas;
  colours->canUseColorOfFirstRing = config.canUseColorOfFirstRing;
  colours->toggleOnButtonSprite = art::ToggleOn();
  colours->toggleOffButtonSprite = art::ToggleOff();
  Text* message = PinnedCaption(scene, "messageToUser", screen, {0.0f, 0.0f}, {50.0f, 84.0f}, {760.0f, 34.0f}, "",
                                26, Color::white);
  message->alignment = Text::Alignment::Left;
  colours->messageToUser = message;

  // The palette: its top-left corner is its local origin.
  SceneObject* palette = Pinned(scene, "ColorPallette", screen, {0.0f, 0.0f}, {50.0f, 130.0f}, {640.0f, 320.0f});
  auto* plate = palette->AddComponent<UIImage>();
  plate->sprite = art::Palette();
  auto* picker = palette->AddComponent<ColorPallette>();
  SceneObject* mark = Pinned(scene, "PaletteMark", palette, {0.0f, 0.0f}, {}, {44.0f, 44.0f});
  // With the pivot at its centre, the ring's offset is the picked point itself. The default would
  // hang the ring from its corner, beside the colour it marks.
  mark->GetComponent<UIRect>()->pivot = {0.5f, 0.5f};
  auto* ring = mark->AddComponent<UIImage>();
  ring->sprite = art::PickMark();
  // Lets a press on the ring reach the palette beneath it, so that a drag can start on the spot
  // already picked.
  ring->raycastTarget = false;
  mark->SetActive(false);
  picker->pickMark = mark;

  // Ready-made colours, for the keyboard and the gamepad as much as the mouse.
  const Color quick[] = {{0.95f, 0.25f, 0.25f, 1.0f}, {1.0f, 0.6f, 0.15f, 1.0f}, {1.0f, 0.9f, 0.2f, 1.0f},
                         {0.35f, 0.9f, 0.4f, 1.0f},   {0.2f, 0.8f, 1.0f, 1.0f},  {0.3f, 0.45f, 1.0f, 1.0f},
                         {0.7f, 0.4f, 1.0f, 1.0f},    {1.0f, 1.0f, 1.0f, 1.0f},  {0.15f, 0.15f, 0.2f, 1.0f}};
  // Nine chips 72 apart and 56 wide leave gaps of 16; the last starts at x = 50 + 576 = 626 and
  // ends at 682, within the palette's right edge at 690.
  for (int i = 0; i < 9; ++i) {
    const std::string name = "QuickColour" + std::to_string(i);
    SceneObject* chip =
        Pinned(scene, name.c_str(), screen, {0.0f, 0.0f}, {50.0f + 72.0f * static_cast<float>(i), 466.0f}, {56.0f, 56.0f});
    Panel(chip, quick[i], 28.0f);
    chip->AddComponent<Button>();
    // Copied by value for the listener: the array is local to this function and gone by the time
    // of a click.
    const Color c = quick[i];
    OnClick(chip, [c] {
      if (ColorSelectionManager* s = ColorSelectionManager::instance.get()) s->SetColorToRing(c);
    });
  }

  // The transparency with its percentage and a step either way.
  PinnedCaption(scene, "TransparencyLabel", screen, {0.0f, 0.0f}, {50.0f, 540.0f}, {300.0f, 30.0f}, "TRANSPARENCY",
                22, kMuted)
      ->alignment = Text::Alignment::Left;
  SceneObject* sliderObject = Pinned(scene, "transparencySlider", screen, {0.0f, 0.0f}, {120.0f, 580.0f}, {400.0f, 40.0f});
  auto* slider = sliderObject->AddComponent<Slider>();
  // The range is set before the value, so the value is judged against the right limits. It is set
  // without notifying, since the rest of the screen, the percentage label included, does not exist
  // yet.
  slider->minValue = config.transparencyMin;
  slider->maxValue = config.transparencyMax;
  slider->SetValueWithoutNotify(config.transparencyMin);
  colours->transparencySlider = slider;
  Ref<Slider> sliderRef(slider);
  // Eight presses cross the whole range; a range of 0 to 0.9 gives steps of 0.1125.
  const float step = (config.transparencyMax - config.transparencyMin) / 8.0f;
  // Both steps go through SetValue, not SetValueWithoutNotify, so that a press has the same effect
  // as dragging the slider.
  OnClick(LabelledButton(scene, "LessTransparent", screen, {0.0f, 0.0f}, {50.0f, 576.0f}, {56.0f, 48.0f}, kSlate,
                         nullptr, "−", 30),
          [sliderRef, step] {
            if (Slider* s = sliderRef.get()) s->SetValue(s->value() - step);
          });
  OnClick(LabelledButton(scene, "MoreTransparent", screen, {0.0f, 0.0f}, {534.0f, 576.0f}, {56.0f, 48.0f}, kSlate,
                         nullptr, "+", 30),
          [sliderRef, step] {
            if (Slider* s = sliderRef.get()) s->SetValue(s->value() + step);
          });
  colours->transparencyValueHolder = PinnedCaption(scene, "transparencyValueHolder", screen, {0.0f, 0.0f},
                                                   {604.0f, 580.0f}, {90.0f, 40.0f}, "0%", 28, Color::white);

  SceneObject* back = LabelledButton(scene, "ColoursBackButton", screen, {0.0f, 1.0f}, {50.0f, -24.0f},
                                     {200.0f, 60.0f}, kSlate, "ColorSelectionManager.onBackClick", "BACK", 28);
  // The back button is where the keyboard or gamepad selection starts, here as on the other
  // screens that have one.
  back->GetComponent<Button>()->defaultSelected = true;
  // The other characters wear colours of their own.
  const std::string note = ringsWearer.empty() ? "Colours show on the steering arrow only"
                                               : "Colours show on " + ringsWearer + ", the first of the SKINS";
  PinnedCaption(scene, "RingsNote", screen, {0.0f, 1.0f}, {280.0f, -24.0f}, {560.0f, 60.0f}, note, 22, kMuted)
      ->alignment = Text::Alignment::Left;

  // The rings box on the right: a swatch per ring, its highlight and marker, and the toggles of rings 2 and 3.
  SceneObject* box = Pinned(scene, "RingsBox", screen, {1.0f, 0.0f}, {-24.0f, 130.0f}, {200.0f, 420.0f});
  Decor(box, kCard, 24.0f);
  PinnedCaption(scene, "Heading", box, {0.5f, 0.0f}, {0.0f, 10.0f}, {180.0f, 32.0f}, "RINGS", 24, kGold);
  // Pointers to the colour manager's fields, indexed by ring number minus one, so that one loop
  // can fill the three sets. Ring numbers run from 1, as the selector and its highlighter expect.
  Ref<UIImage>* swatchFields[] = {&colours->firstAssignedColor, &colours->secondAssignedColor,
                                  &colours->thirdAssignedColor};
  Ref<RingColorSelector>* ringFields[] = {&colours->firstRing, &colours->secondRing, &colours->thirdRing};
  Ref<SceneObject>* markerFields[] = {&colours->ring1, &colours->ring2, &colours->ring3};
  for (int r = 1; r <= 3; ++r) {
    const float y = 54.0f + 120.0f * static_cast<float>(r - 1);
    // Created before the swatch so that it lies behind it, and 6 pixels larger on every side: 100
    // against 88, starting at 14 against 20. What shows of it is a thin gold border.
    SceneObject* highlight = Pinned(scene, "Highlight", box, {0.0f, 0.0f}, {14.0f, y - 6.0f}, {100.0f, 100.0f});
    Decor(highlight, kGold, 50.0f);
    highlight->SetActive(false);
    const std::string name = "RingSwatch" + std::to_string(r);
    SceneObject* swatch = Pinned(scene, name.c_str(), box, {0.0f, 0.0f}, {20.0f, y}, {88.0f, 88.0f});
    UIImage* tint = Panel(swatch, Color::white, 44.0f);
    swatch->AddComponent<Button>();
    auto* selector = swatch->AddComponent<RingColorSelector>();
    selector->ringNumber = r;
    selector->highLighter = highlight;
    Ref<RingColorSelector> selectorRef(selector);
    OnClick(swatch, [selectorRef] {
      RingColorSelector* s = selectorRef.get();
      ColorSelectionManager* screenNow = ColorSelectionManager::instance.get();
      if (!s || !screenNow) return;
      // Has to run before the selection is read, since this click may change it. The selection can
      // also stay on another ring, and then the highlight is left alone; the comparison of objects
      // below tells the two cases apart.
      s->OnPointerClick();
      // The ring being edited wears the gold ring as well as the marker.
      const UIImage* selected = screenNow->selectedColorRing.get();
      if (selected && &selected->gameObject() == &s->gameObject()) screenNow->ResetHighlighter(s->ringNumber);
    });
    PinnedCaption(scene, "Number", swatch, {0.5f, 0.5f}, {}, {60.0f, 40.0f}, std::to_string(r), 28, kPanel)->shadow =
        false;
    *swatchFields[r - 1] = tint;
    *ringFields[r - 1] = selector;
    // The negative x puts the marker outside the box, to the left of its swatch. For ring 2 the
    // swatch starts at y = 174 and the marker at 198, level with its middle.
    SceneObject* marker =
        &PinnedCaption(scene, "Marker", box, {0.0f, 0.0f}, {-34.0f, y + 24.0f}, {36.0f, 40.0f}, "▶", 30, kGold)
             ->gameObject();
    marker->SetActive(false);
    *markerFields[r - 1] = marker;
    // Ring 1 has no toggle, so its pass ends here and the choices below only tell ring 2 from ring
    // 3.
    if (r == 1) continue;
    const std::string toggleName = r == 2 ? "SecondRingToggle" : "ThirdRingToggle";
    SceneObject* toggle = Pinned(scene, toggleName.c_str(), box, {0.0f, 0.0f}, {118.0f, y + 26.0f}, {72.0f, 36.0f});
    auto* face = toggle->AddComponent<UIImage>();
    face->sprite = art::ToggleOff();
    toggle->AddComponent<Button>()->onClick.AddOperation(r == 2 ? "ColorSelectionManager.SecondColorRingToggleButtonClicked"
                                                                : "ColorSelectionManager.ThirdColorRingToggleButtonClicked");
    (r == 2 ? colours->secondRingToggleButton : colours->thirdRingToggleButton) = face;
  }
}

// --- the mask screen -----------------------------------------------------------------------------

// A tick in the corner of the mask worn now.
SceneObject* WornMark(Scene& scene, SceneObject* over) {
  SceneObject* mark = Pinned(scene, "Worn", over, {1.0f, 0.0f}, {-4.0f, 4.0f}, {34.0f, 34.0f});
  Decor(mark, kGreen, 17.0f);
  PinnedCaption(scene, "Tick", mark, {0.5f, 0.5f}, {}, {32.0f, 32.0f}, "✓", 22, Color::white);
  mark->SetActive(false);
  return mark;
}

// A padlock and the price over a face the shop sells and the player does not own.
void LockBadge(Scene& scene, SceneObject* over, vec2 size, Ref<SceneObject>& badge, Ref<Text>& price) {
  SceneObject* lock = Pinned(scene, "Lock", over, {0.5f, 0.5f}, {}, size);
  Decor(lock, kUnselected, 22.0f);
  Picture(scene, "Padlock", lock, {0.5f, 0.0f}, {0.0f, 6.0f}, {size.x * 0.42f, size.y * 0.42f}, art::Padlock());
  Text* label = PinnedCaption(scene, "LockPrice", lock, {0.5f, 1.0f}, {0.0f, -6.0f}, {size.x, 34.0f}, "", 24, kGold);
  lock->SetActive(false);
  badge = lock;
  price = label;
}

MaskGUIScript* BuildMaskScreen(Scene& scene, GameManager& game, const CustomizationConfig& config) {
  SceneObject* screen = game.maskCanvas.get();
  // The object belongs to the game controller. A null result tells the caller that there is no
  // mask screen to link to the face shop.
  if (!screen) return nullptr;
  Dress(scene, screen, "MASKS");
  auto* masks = screen->AddComponent<MaskGUIScript>();
  masks->mainMenuCanvas = game.mainMenuCanvas;
  masks->maskCanvas = screen;
  // The preview's no-mask head is the plain one; the no-entry picture is for buttons.
  masks->nomaskImage = art::Get("head");
  // The face shop is given this same list, so a price on a lock here and the price on the shop's
  // card agree.
  masks->facePrices = config.facePrices;

  // The one category with masks of its own; the strip below holds the whole catalogue.
  SceneObject* tab = LabelledButton(scene, "ANIMALSTab", screen, {0.0f, 0.0f}, {50.0f, 92.0f}, {196.0f, 52.0f},
                                    kSlate, "MaskGUIScript.AnimalsMaskSelectionCategoryClicked", "ANIMALS", 22);
  SceneObject* overlay = Pinned(scene, "Unselected", tab, {0.5f, 0.5f}, {}, {196.0f, 52.0f});
  Decor(overlay, kUnselected, 26.0f);
  masks->animalUnselectedHighlight = overlay;

  // The grid: a page of four icons per view's width, snapping page to page.
  SceneObject* viewObject = Pinned(scene, "MaskScroll", screen, {0.0f, 0.0f}, {110.0f, 170.0f}, {kPage, kIcon + 20.0f});
  // Decor switches presses off; the view needs them back so that a drag that starts between two
  // icons still scrolls.
  Decor(viewObject, kCard, 18.0f)->raycastTarget = true;
  auto* view = viewObject->AddComponent<ScrollView>();
  SceneObject* content = Pinned(scene, "Content", viewObject, {0.0f, 0.0f}, {}, {kPage, kIcon + 20.0f});
  view->content = content->GetComponent<UIRect>();
  view->pageSize = kPage;
  masks->scrollRect = view;
  masks->maskSelectorIconHolder = content;
  masks->pageStep = {kPage, 0.0f};
  // The slots start at 0, 140, 280 and 420, and the last ends at 420 + 124 = 544, the page's full
  // width. The y of 10 centres an icon in a row that is 20 higher than it.
  for (int i = 0; i < MaskGUIScript::kIconsPerPage; ++i) {
    masks->iconSlots[static_cast<size_t>(i)] = {(kIcon + kIconGap) * static_cast<float>(i), 10.0f};
  }
  masks->pageTemplate = Prefab{"MaskPage", true, [](SceneObject& page) {
                                 page.AddComponent<UIRect>()->Pin({0.0f, 0.0f}, {}, {kPage, kIcon + 20.0f});
                               }};
  masks->maskSelectorIcon = Prefab{"MaskIcon", true, [](SceneObject& icon) {
                                     // The scene is taken from the new object because the function
                                     // captures nothing: it is kept in the prefab and can run long
                                     // after this builder and its arguments are gone.
                                     Scene& s = icon.scene();
                                     icon.AddComponent<UIRect>()->Pin({0.0f, 0.0f}, {}, {kIcon, kIcon});
                                     Panel(&icon, kSlate, 22.0f);
                                     auto* button = icon.AddComponent<Button>();
                                     auto* selector = icon.AddComponent<MaskSelector>();
                                     // Bound to the selector of this very icon, so that a click
                                     // picks the mask the icon shows at that moment.
                                     Ref<MaskSelector> ref(selector);
                                     button->onClick.AddListener([ref] {
                                       if (MaskSelector* m = ref.get()) m->OnMaskSelection();
                                     });
                                     SceneObject* head = Pinned(s, "Head", &icon, {0.5f, 0.5f}, {}, {96.0f, 96.0f});
                                     auto* image = head->AddComponent<UIImage>();
                                     image->raycastTarget = false;
                                     selector->maskImageHolder = image;
                                     // Added after the head so that the lock lies over it, with
                                     // the worn tick on top of both.
                                     LockBadge(s, &icon, {kIcon, kIcon}, selector->lockBadge, selector->lockPrice);
                                     selector->wornMark = WornMark(s, &icon);
                                   }};
  Ref<ScrollView> viewRef(view);
  OnClick(LabelledButton(scene, "MaskPagePrevious", screen, {0.0f, 0.0f}, {50.0f, 214.0f}, {52.0f, 56.0f}, kSlate,
                         nullptr, "‹", 34),
          [viewRef] {
            if (ScrollView* v = viewRef.get()) v->SetPage(v->currentPage() - 1);
          });
  OnClick(LabelledButton(scene, "MaskPageNext", screen, {0.0f, 0.0f}, {118.0f + kPage, 214.0f}, {52.0f, 56.0f},
                         kSlate, nullptr, "›", 34),
          [viewRef] {
            if (ScrollView* v = viewRef.get()) v->SetPage(v->currentPage() + 1);
          });

  LabelledButton(scene, "NoMaskButton", screen, {0.0f, 0.0f}, {110.0f, 336.0f}, {260.0f, 56.0f}, kBlue,
                 "MaskGUIScript.OnSelectNoMask", "NO MASK", 26);

  // The catalogue strip: every mask and hat, four at a time.
  PinnedCaption(scene, "StripLabel", screen, {0.0f, 0.0f}, {110.0f, 414.0f}, {400.0f, 30.0f}, "THE WHOLE CATALOGUE",
                20, kMuted)
      ->alignment = Text::Alignment::Left;
  // Each picture wears its mask, as an icon of the grid does.
  for (int i = 0; i < MaskGUIScript::kStripLength; ++i) {
    const std::string name = "StripMask" + std::to_string(i);
    // The same start and spacing as the grid above, so that strip pictures and icons line up in
    // columns: 110, 250, 390 and on.
    SceneObject* slot = Pinned(scene, name.c_str(), screen, {0.0f, 0.0f},
                               {110.0f + (kIcon + kIconGap) * static_cast<float>(i), 440.0f}, {kIcon, kIcon});
    Panel(slot, kCard, 22.0f);
    slot->AddComponent<Button>();
    Ref<MaskGUIScript> ref(masks);
    // The listener passes the slot's place in the strip and not a mask number, since the arrows
    // move the catalogue through the same slots. Turning the place into a mask is left to
    // MaskGUIScript.
    OnClick(slot, [ref, i] {
      if (MaskGUIScript* m = ref.get()) m->OnStripClick(i);
    });
    // Starts without a sprite; the mask script sets it through this field as the strip moves.
    masks->showmasks[static_cast<size_t>(i)] =
        Picture(scene, "StripPicture", slot, {0.5f, 0.5f}, {}, {kIcon - 24.0f, kIcon - 24.0f}, nullptr);
    LockBadge(scene, slot, {kIcon, kIcon}, masks->stripLocks[static_cast<size_t>(i)],
              masks->stripPrices[static_cast<size_t>(i)]);
    masks->stripWorn[static_cast<size_t>(i)] = WornMark(scene, slot);
  }
  LabelledButton(scene, "StripLeft", screen, {0.0f, 0.0f}, {50.0f, 472.0f}, {52.0f, 56.0f}, kSlate,
                 "MaskGUIScript.onLeftClick", "‹", 34);
  LabelledButton(scene, "StripRight", screen, {0.0f, 0.0f}, {118.0f + kPage, 472.0f}, {52.0f, 56.0f}, kSlate,
                 "MaskGUIScript.onRightClick", "›", 34);

  LabelledButton(scene, "MasksBackButton", screen, {0.0f, 1.0f}, {50.0f, -24.0f}, {200.0f, 60.0f}, kSlate,
                 "MaskGUIScript.onBackClick", "BACK", 28)
      ->GetComponent<Button>()
      ->defaultSelected = true;
  return masks;
}

// --- the character screen ------------------------------------------------------------------------

void BuildCharacterScreen(Scene& scene, GameManager& game, const CustomizationConfig& config,
                          PlayerSelection& characters, const MaskManager* catalogue) {
  SceneObject* root = game.skinsCanvas.get();
  // Without the controller's canvas nothing is filled in, so PlayerSelection keeps its fields as
  // they were.
  if (!root) return;
  // Over the mask screen, which the controller shows beneath it.
  Dress(scene, root, "CHARACTERS", kNight);

  characters.characterPrices = config.characterPrices;
  characters.RewardedCharacter = config.rewardedCharacters;
  characters.BasicCircle = art::Get("piece");
  characters.noMaskFace = art::Get("eyes");
  // Only taken when there is a catalogue; a face is then looked up in this list by its mask
  // number.
  if (catalogue) characters.Masks = catalogue->masks;

  // The preview snake: a column of parts, the head on top; the head trails a swaying lead, each part the one ahead.
  SceneObject* stage = Pinned(scene, "Stage", root, {0.0f, 0.0f}, {200.0f, 96.0f}, {360.0f, 486.0f});
  Decor(stage, kCard, 26.0f);
  SceneObject* lead = Pinned(scene, "Lead", stage, {0.5f, 0.0f}, {0.0f, 40.0f}, {10.0f, 10.0f});
  lead->AddComponent<SwayLead>();
  constexpr int kParts = 10;
  std::vector<UIImage*> parts(kParts);
  // Tail first, so that each part lies over the one behind it.
  for (int k = kParts - 1; k >= 0; --k) {
    // The head is 86 wide and the body shrinks towards the tail: part 1 is 70 and part 9 is 54.
    // Parts stand 38 apart, from y = 40 for the head to 382 for the last, so they overlap down the
    // whole column.
    const float size = k == 0 ? 86.0f : 72.0f - 2.0f * static_cast<float>(k);
    const std::string name = k == 0 ? std::string("PreviewHead") : "PreviewPart" + std::to_string(k);
    parts[static_cast<size_t>(k)] = Picture(scene, name.c_str(), stage, {0.5f, 0.0f},
                                            {0.0f, 40.0f + 38.0f * static_cast<float>(k)}, {size, size}, nullptr);
  }
  // A second loop, head first, because a part follows the one ahead of it and the loop above
  // creates that one later. It also puts SnakeParts in order from the head, which the creation
  // order would reverse.
  for (int k = 0; k < kParts; ++k) {
    auto* follow = parts[static_cast<size_t>(k)]->gameObject().AddComponent<ShopSnakeMove>();
    follow->reference = k == 0 ? lead->GetComponent<UIRect>()
                               : parts[static_cast<size_t>(k - 1)]->gameObject().GetComponent<UIRect>();
    characters.SnakeParts.emplace_back(parts[static_cast<size_t>(k)]);
  }
  SceneObject* head = &parts[0]->gameObject();
  // A child of the head, so it sways along with it without a follower of its own.
  characters.Face = Picture(scene, "Face", head, {0.5f, 0.5f}, {}, {86.0f, 86.0f}, nullptr);

  auto step = [&](const char* name, float x, const char* op, const char* label, Ref<Button>& field) {
    SceneObject* b = LabelledButton(scene, name, root, {0.0f, 0.0f}, {x, 300.0f}, {64.0f, 72.0f}, kSlate, op, label, 40);
    field = b->GetComponent<Button>();
  };
  step("CharacterLeft", 120.0f, "PlayerSelection.LeftBtn", "‹", characters.LeftButton);
  step("CharacterRight", 576.0f, "PlayerSelection.RightBtn", "›", characters.RightButton);

  // The one button that applies to the character shown.
  const vec2 spot{200.0f, 590.0f};
  const vec2 size{360.0f, 72.0f};
  SceneObject* buy = LabelledButton(scene, "BuyCharacterButton", root, {0.0f, 0.0f}, spot, size, kGold,
                                    "PlayerSelection.BuyCharacter", "", 30);
  Decor(Pinned(scene, "Coin", buy, {0.0f, 0.5f}, {28.0f, 0.0f}, {40.0f, 40.0f}), {1.0f, 0.93f, 0.55f, 1.0f}, 20.0f);
  characters.priceText = PinnedCaption(scene, "priceText", buy, {0.5f, 0.5f}, {20.0f, 0.0f}, {240.0f, 56.0f}, "0",
                                       32, kPanel);
  characters.priceText->shadow = false;
  characters.buyButton = buy->GetComponent<Button>();
  characters.VideobuyButton = LabelledButton(scene, "VideoCharacterButton", root, {0.0f, 0.0f}, spot, size, kBlue,
                                             "PlayerSelection.UnlockCharacterReward", "▶  WATCH A VIDEO", 28)
                                  ->GetComponent<Button>();
  characters.selectButton = LabelledButton(scene, "SelectCharacterButton", root, {0.0f, 0.0f}, spot, size, kGreen,
                                           "PlayerSelection.SelectCharacter", "SELECT", 32)
                                ->GetComponent<Button>();
  SceneObject* selected =
      LabelledButton(scene, "SelectedCharacterMark", root, {0.0f, 0.0f}, spot, size, kPanel, nullptr, "✓  SELECTED", 30);
  // Looks like the other three but only states that the character is in use, so it takes no press.
  selected->GetComponent<Button>()->interactable = false;
  characters.selectedButton = selected->GetComponent<Button>();
  characters.characterName =
      PinnedCaption(scene, "CharacterName", root, {0.0f, 0.0f}, {200.0f, 540.0f}, {360.0f, 40.0f}, "", 28, Color::white);
  characters.shopMessage =
      PinnedCaption(scene, "ShopMessage", root, {0.0f, 0.0f}, {200.0f, 670.0f}, {360.0f, 36.0f}, "", 24, kRed);

  // Other screens change the worn face and the ring colours character 0 wears: repaint on each showing.
  Ref<PlayerSelection> ref(&characters);
  // The Ref is copied into the action, which runs whenever the screen is shown and may outlive the
  // component.
  root->AddComponent<OnShown>()->action = [ref] {
    PlayerSelection* c = ref.get();
    // On the very first showing the component may not have started yet; repainting has to wait
    // until it has set itself up.
    if (!c || !c->started()) return;
    // Read from the stored settings on every showing, since the mask screen or the face shop may
    // have changed the face meanwhile.
    c->SelectSnakeFace(Read(c->scene().prefs(), Keys::PlayerMask));
    for (int i = 0; i < static_cast<int>(c->SnakeParts.size()); ++i) c->SetColorBasedOnTemplate(i);
  };

  LabelledButton(scene, "CharactersBackButton", root, {0.0f, 1.0f}, {700.0f, -24.0f}, {200.0f, 60.0f}, kSlate,
                 "GameManager.GoToHome", "BACK", 28)
      ->GetComponent<Button>()
      ->defaultSelected = true;
}

// --- the face shop -------------------------------------------------------------------------------

FaceSelection* BuildFaceShop(Scene& scene, GameManager& game, const CustomizationConfig& config,
                             const MaskManager* catalogue, Ref<SceneObject>& shown) {
  SceneObject* screen = Screen(scene, "faceShopCanvas", "FACES");
  shown = screen;
  auto* faces = screen->AddComponent<FaceSelection>();
  // The price list sets the number of cards, so a face without a price gets no card even if the
  // catalogue has a picture for it.
  const int count = static_cast<int>(config.facePrices.size());
  faces->playerPrices = config.facePrices;
  // Everything starts out locked, so a face is not given away before the stored purchases are
  // looked up. The check below keeps an empty price list from indexing into an empty vector.
  faces->playerLockStatus.assign(static_cast<size_t>(count), true);
  if (count > 0) faces->playerLockStatus[0] = false;  // face 0 is never for sale
  constexpr int kColumns = 4;
  const vec2 card{196.0f, 170.0f};
  for (int i = 0; i < count; ++i) {
    // Fills rows of four from the left. Face 5 falls in column 1 of row 1: x = 50 + 208 = 258 and
    // y = 90 + 178 = 268.
    const float x = 50.0f + (card.x + 12.0f) * static_cast<float>(i % kColumns);
    const float y = 90.0f + (card.y + 8.0f) * static_cast<float>(i / kColumns);
    const std::string n = std::to_string(i);
    // Behind the card: the ring of a face the mask screen sent the player to.
    SceneObject* offer =
        Pinned(scene, ("OfferFace" + n).c_str(), screen, {0.0f, 0.0f}, {x - 5.0f, y - 5.0f}, card + vec2(10.0f));
    Decor(offer, kGold, 24.0f);
    offer->SetActive(false);
    faces->OfferMarks.emplace_back(offer);
    SceneObject* c = Pinned(scene, ("FaceCard" + n).c_str(), screen, {0.0f, 0.0f}, {x, y}, card);
    Decor(c, kCard, 20.0f);
    Picture(scene, "Head", c, {0.5f, 0.0f}, {0.0f, 8.0f}, {92.0f, 92.0f}, art::Get("head"), {0.55f, 0.62f, 0.85f, 1.0f});
    // The catalogue may be missing or shorter than the price list; such a card shows the bare head
    // and can still be bought.
    if (catalogue && i < catalogue->length()) {
      Picture(scene, "Face", c, {0.5f, 0.0f}, {0.0f, 8.0f}, {92.0f, 92.0f}, catalogue->masks[static_cast<size_t>(i)]);
    }
    SceneObject* buy = LabelledButton(scene, ("BuyFace" + n).c_str(), c, {0.5f, 1.0f}, {0.0f, -10.0f}, {170.0f, 56.0f},
                                      kGold, nullptr, "", 26);
    // The operation is shared by all cards and the face number travels as its text argument, so
    // the number here must be the card's index in the lists below.
    buy->GetComponent<Button>()->onClick.AddOperation("FaceSelection.BuyCurrentPlayer", n);
    Decor(Pinned(scene, "Coin", buy, {0.0f, 0.5f}, {16.0f, 0.0f}, {30.0f, 30.0f}), {1.0f, 0.93f, 0.55f, 1.0f}, 15.0f);
    Text* price = PinnedCaption(scene, "Price", buy, {0.5f, 0.5f}, {14.0f, 0.0f}, {110.0f, 44.0f}, "0", 26, kPanel);
    price->shadow = false;
    // Lies on the very spot of the buy button; the shop shows the one that fits whether the face
    // is owned.
    SceneObject* select = LabelledButton(scene, ("SelectFace" + n).c_str(), c, {0.5f, 1.0f}, {0.0f, -10.0f},
                                         {170.0f, 56.0f}, kGreen, nullptr, "WEAR", 26);
    select->GetComponent<Button>()->onClick.AddOperation("FaceSelection.SelectPlayer", n);
    SceneObject* mark = Pinned(scene, ("SelectedFace" + n).c_str(), c, {0.0f, 0.0f}, {8.0f, 8.0f}, {44.0f, 44.0f});
    Decor(mark, kGreen, 22.0f);
    PinnedCaption(scene, "Tick", mark, {0.5f, 0.5f}, {}, {40.0f, 40.0f}, "✓", 28, Color::white);
    // These lists, OfferMarks above and the price list are all indexed by face number. The loop
    // adds exactly one entry to each on every pass; skipping one for some face would shift all the
    // later ones.
    faces->BuyButtons.emplace_back(buy);
    faces->SelectButtons.emplace_back(select);
    faces->SelectedButtons.emplace_back(mark);
    faces->PlayerPriceText.emplace_back(price);
  }
  faces->shopMessage =
      PinnedCaption(scene, "ShopMessage", screen, {0.0f, 1.0f}, {300.0f, -30.0f}, {500.0f, 44.0f}, "", 26, kRed);
  faces->shopMessage->alignment = Text::Alignment::Left;
  SceneObject* back = LabelledButton(scene, "ShopBackButton", screen, {0.0f, 1.0f}, {50.0f, -24.0f}, {200.0f, 60.0f},
                                     kSlate, nullptr, "BACK", 28);
  back->GetComponent<Button>()->defaultSelected = true;
  faces->backButton = back->GetComponent<Button>();
  faces->menuCanvas = game.mainMenuCanvas;
  // Leaves through the shop's own Back and not by simply hiding the canvas, because the player may
  // have come from the mask screen as well as from the menu.
  OnClick(back, [ref = Ref<FaceSelection>(faces)] {
    if (FaceSelection* f = ref.get()) f->Back();
  });
  return faces;
}

// --- the menu's buttons --------------------------------------------------------------------------

void BuildMenuButtons(Scene& scene, GameManager& game, const Ref<SceneObject>& colourScreen,
                      const Ref<SceneObject>& shop) {
  SceneObject* menu = game.mainMenuCanvas.get();
  // Without a menu there is nowhere to put the column, and the screens stay built but without
  // these ways in.
  if (!menu) return;
  // The right-hand column, above the settings and the links.
  SceneObject* column = Pinned(scene, "CustomizeButtons", menu, {1.0f, 0.0f}, {-24.0f, 156.0f}, {200.0f, 263.0f});
  const Ref<SceneObject> menuRef = game.mainMenuCanvas;
  // Makes the listener for a button that swaps the menu for a screen. The inner function copies
  // both Refs, so it stays valid after this builder returns, and it hides the menu before it shows
  // the screen.
  auto open = [menuRef](const Ref<SceneObject>& screen) {
    return [menuRef, screen] {
      Show(menuRef, false);
      Show(screen, true);
    };
  };
  SceneObject* shopButton = LabelledButton(scene, "ShopButton", column, {0.5f, 0.0f}, {0.0f, 0.0f}, {200.0f, 56.0f},
                                           kGold, "MainMenuGUI.OpenShop", "SHOP", 24);
  OnClick(shopButton, open(shop));
  // Skins and masks have no listener here: their canvases belong to the game controller, whose own
  // operations open them.
  LabelledButton(scene, "SkinsButton", column, {0.5f, 0.0f}, {0.0f, 69.0f}, {200.0f, 56.0f}, kSlate,
                 "GameManager.OnSkinsClick", "SKINS", 24);
  LabelledButton(scene, "MasksButton", column, {0.5f, 0.0f}, {0.0f, 138.0f}, {200.0f, 56.0f}, kSlate,
                 "GameManager.onMaskClick", "MASKS", 24);
  OnClick(LabelledButton(scene, "ColoursButton", column, {0.5f, 0.0f}, {0.0f, 207.0f}, {200.0f, 56.0f}, kSlate,
                         nullptr, "COLOURS", 24),
          open(colourScreen));
}

}  // namespace

void BuildCustomizationScreens(Scene& scene, GameManager& game, const AppearanceConfig& config) {
  const CustomizationConfig& custom = config.customization;
  PlayerSelection* characters = PlayerSelection::instance.get();
  const MaskManager* catalogue = MaskManager::instance.get();

  // Character 0 wears the ring colours: the preview's template is its template, so the
  // colour screen's choice reaches the snake in play whenever character 0 is selected.
  ColorTemplate* selected = nullptr;
  if (characters && !characters->SnakeTemplates.empty()) {
    ColorTemplate* first = characters->SnakeTemplates[0].get();
    // A template that wears pictures has no use for ring colours, so character 0 is only taken
    // when it is painted in colours.
    if (first && !first->SpriteChange) selected = first;
  }
  if (!selected) {
    // A stand-alone template for when character 0 cannot be used. Its object is created inactive,
    // which keeps it out of the search for the rivals' templates further down.
    selected = scene.CreateObject("PreviewTemplate", nullptr, false)->AddComponent<ColorTemplate>();
  }
  // The three rings need three colours. Missing ones are filled with the default, and those
  // already there are kept.
  if (selected->colors.size() < 3) selected->colors.resize(3, custom.defaultSkinColor);

  BuildPreviewBoard(scene, game, custom, selected, catalogue);
  Ref<SceneObject> colourScreen, shop;
  // Compares pointers, since the template in use may be the stand-alone one even when there are
  // characters.
  const bool ringsOnCharacter = characters && !characters->SnakeTemplates.empty() &&
                                characters->SnakeTemplates[0].get() == selected;
  BuildColourScreen(scene, game, custom, ringsOnCharacter ? selected->gameObject().name() : std::string(),
                    colourScreen);
  MaskGUIScript* masks = BuildMaskScreen(scene, game, custom);
  // The screen only fills in an existing PlayerSelection, so without one it is left out.
  if (characters) BuildCharacterScreen(scene, game, custom, *characters, catalogue);
  FaceSelection* faces = BuildFaceShop(scene, game, custom, catalogue, shop);
  // Linked afterwards because the shop is built after the mask screen. The mask screen needs it to
  // send the player to a face that is still locked.
  if (masks) masks->faceShop = faces;
  // Comes after the screens because the two Refs it copies into its listeners are filled by the
  // builders above; called earlier, the buttons would open nothing.
  BuildMenuButtons(scene, game, colourScreen, shop);

  // The free-mode arrow takes the preview's first colour.
  std::vector<ArrowController*> arrows;
  // The flag includes inactive objects, as the control screen may well be hidden at this point.
  // Controllers created after this call would not get the template.
  scene.FindObjectsOfType(arrows, true);
  for (ArrowController* arrow : arrows) arrow->selectedColorTemplate = selected;

  // The rivals' skins, for whoever wants a random one.
  SceneObject* skins = scene.CreateObject("SkinManager", nullptr, false);
  auto* skinManager = skins->AddComponent<SkinManager>();
  std::vector<ColorTemplate*> templates;
  // Searched without the flag, so only active objects count. The characters' templates sit under
  // an inactive object and stay out of the rivals' choice.
  scene.FindObjectsOfType(templates);
  for (ColorTemplate* t : templates) skinManager->availableColorTemplate.emplace_back(t);
  // Switched on only once the list is full, so that nothing run by the activation sees it half
  // filled.
  skins->SetActive(true);
}

}  // namespace zk
