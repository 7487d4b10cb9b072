/*
 * Steps through a list of pictures on a panel, showing the one at currentIndex. Start brings the
 * index into range and hides the others, so each later step has to switch only two objects.
 */
#include "game/menus/ImageSwitcher.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace zk {
namespace {

// Ignores an index outside the list and a null entry, so callers need not check; an empty list in
// Start relies on this.
void Show(const std::vector<Ref<SceneObject>>& images, int index, bool shown) {
  if (index < 0 || index >= static_cast<int>(images.size())) return;
  if (SceneObject* image = images[static_cast<size_t>(index)].get()) image->SetActive(shown);
}

}  // namespace

void ImageSwitcher::Start() {
  const int count = static_cast<int>(images.size());
  if (currentIndex < 0 || currentIndex >= count) {
    if (count > 0) Log::Warning("ImageSwitcher: index {} is not one of {} pictures; showing the first", currentIndex, count);
    currentIndex = 0;
  }
  if (SceneObject* p = panel.get()) p->SetActive(true);
  Show(images, currentIndex, true);
  for (int i = 0; i < count; ++i) {
    if (i != currentIndex) Show(images, i, false);
  }
}

void ImageSwitcher::ActivateNextImage() {
  const int count = static_cast<int>(images.size());
  if (count == 0) return;
  Show(images, currentIndex, false);
  // Wraps round: with three pictures, 2 is followed by 0.
  currentIndex = currentIndex + 1 >= count || currentIndex < 0 ? 0 : currentIndex + 1;
  Show(images, currentIndex, true);
}

// currentIndex and the pictures stay as they are, so the next step carries on from the same place.
void ImageSwitcher::close() {
  if (SceneObject* p = panel.get()) p->SetActive(false);
}

}  // namespace zk
