#pragma once
// The screens' shared look: reference pixels of a 1280×720 screen, one set of
// colours and the small builders every screen uses, so the menus, the
// prompts and the result screen read as one game.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"

namespace zk {

class Scene;
class SceneObject;
class Text;
class UIImage;

namespace style {

inline const Color kDim{0.01f, 0.02f, 0.08f, 0.55f};
inline const Color kPanel{0.10f, 0.14f, 0.34f, 1.0f};
inline const Color kPanelSoft{0.07f, 0.10f, 0.27f, 0.86f};  // small boards over the arena
// The menu's boards over the arena: opaque, so the rivals and their names never show through.
inline const Color kBoard{0.07f, 0.10f, 0.27f, 1.0f};
inline const Color kGold{1.0f, 0.84f, 0.30f, 1.0f};
inline const Color kGreen{0.22f, 0.78f, 0.42f, 1.0f};
inline const Color kBlue{0.26f, 0.56f, 1.0f, 1.0f};
inline const Color kSlate{0.30f, 0.36f, 0.58f, 1.0f};
inline const Color kRed{0.93f, 0.33f, 0.36f, 1.0f};
inline const Color kMuted{0.72f, 0.78f, 0.95f, 1.0f};  // secondary text
inline const Color kNight{0.02f, 0.03f, 0.10f, 1.0f};  // full-screen covers

// Canvas orders, bottom first: play, then boards, menus, results (the balance just over them), prompts, covers.
inline constexpr int kPlayOrder = 0;
inline constexpr int kBoardOrder = 5;
inline constexpr int kMenuOrder = 10;
inline constexpr int kResultOrder = 20;
inline constexpr int kPromptOrder = 30;
inline constexpr int kLoadingOrder = 40;
inline constexpr int kAdvertOrder = 50;

}  // namespace style

// A plain panel with rounded corners on `o`.
UIImage* Panel(SceneObject* o, const Color& color, float radius);
// A fixed-size box at one point of the parent.
SceneObject* Pinned(Scene& scene, const char* name, SceneObject* parent, vec2 anchor, vec2 offset, vec2 size);
// A label with a drop shadow on `o`.
Text* Caption(SceneObject* o, std::string text, int size, const Color& color);
// A round-ended button pinned to the top centre of its parent, calling `operation` on a click.
SceneObject* ResultButton(Scene& scene, const char* name, SceneObject* parent, vec2 offset, vec2 size,
                          const Color& color, const char* operation);

// A screen object with a canvas of that order, hidden or shown.
SceneObject* CanvasScreen(Scene& scene, const char* name, SceneObject* parent, bool active, int order);
// An object stretched over its parent, optionally inset.
SceneObject* Stretched(Scene& scene, const char* name, SceneObject* parent, float inset = 0.0f);
// A caption on a box of its own.
Text* PinnedCaption(Scene& scene, const char* name, SceneObject* parent, vec2 anchor, vec2 offset, vec2 size,
                    std::string text, int fontSize, const Color& color);
// Whether text on this fill reads better dark than white (its luminance is over a half).
bool IsLight(const Color& fill);
// A pill button pinned at `anchor` of its parent with a centred label.
SceneObject* LabelledButton(Scene& scene, const char* name, SceneObject* parent, vec2 anchor, vec2 offset, vec2 size,
                            const Color& color, const char* operation, std::string label, int fontSize = 34);
// A full-screen cover that takes every press: the dimmed backdrop of a dialog.
SceneObject* Backdrop(Scene& scene, SceneObject* parent, const Color& color);

}  // namespace zk
