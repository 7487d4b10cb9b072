#pragma once
// The menu's REPLAYS: the replays kept in the data folder, newest first, a
// page of rows at a time (date, length, kills, best place, time; a star on
// those kept for good), each row played, starred or deleted by its buttons.
#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "game/replay/ReplayLibrary.h"

namespace zk {

class SceneObject;
class Text;

class ReplaysScreen : public Component {
 public:
  static constexpr int kRows = 5;
  static inline Ref<ReplaysScreen> instance;

  Ref<SceneObject> screen;
  std::array<Ref<SceneObject>, kRows> rows;
  std::array<Ref<Text>, kRows> lines;
  std::array<Ref<Text>, kRows> starLabels;
  Ref<Text> pageText;
  Ref<Text> message;  // why a file opened from the device does not play


  void Awake() override { instance = this; }
  void Open();
  void Close();
  void Play(int row);
  void Star(int row);
  void Delete(int row);
  // Where replays are also the player's files (the page): one handed over, one picked.
  void Save(int row);
  void OpenFile();
  // A word under the list (a file that does not play says why), until the list next changes.
  void Say(const std::string& text);
  void NextPage();
  void PreviousPage();

  // One row's words: "02 Jan 13:44 · 0:20 · length 3408 · 2 kills · best #1";
  // narrow, for a row that also has SAVE: single spaces, "len" and the place alone.
  static std::string Line(const ReplayHeader& header, bool narrow = false);
  bool narrowLines = false;

 private:
  void Refresh();
  const ReplayEntry* At(int row) const;
  std::vector<ReplayEntry> entries_;
  int page_ = 0;
};

}  // namespace zk
