#pragma once
// The duel's final standings: while the fight runs it keeps each snake's
// points as they last were in life (an eaten rival's board row drops to 0,
// its standing does not), and when the duel is decided it freezes them and
// writes them, best first, with the reason the duel ended, onto the result
// screen's rows. Rows beyond the snakes of the duel are hidden.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace zk {

class SceneObject;
class Snake;
class Text;

enum class DuelEnd { TimeUp, AllRivalsDown, Eaten };

// The result screen's line for each way a duel ends.
std::string_view DuelEndText(DuelEnd end);

class DuelStandings : public Component {
 public:
  static constexpr size_t kSnakes = 4;  // the player and three rivals

  struct Standing {
    Ref<Snake> snake;
    std::string name;
    int32_t points = 0;
    bool isPlayer = false;
    bool eaten = false;  // its body went to food before the duel ended
  };

  // One row of the result screen each, best first.
  std::vector<Ref<SceneObject>> rows;
  std::vector<Ref<Text>> rankTexts;
  std::vector<Ref<Text>> nameTexts;
  std::vector<Ref<Text>> scoreTexts;
  Ref<Text> reasonText;
  // The marker over the player's head: shown for the fight, hidden once it is decided.
  Ref<SceneObject> playerMarker;
  Color playerColor{1.0f, 1.0f, 1.0f, 1.0f};  // the player's name
  Color otherColor{1.0f, 1.0f, 1.0f, 1.0f};   // a rival's name
  Color eatenColor{0.6f, 0.6f, 0.6f, 1.0f};   // the name and points of a rival eaten before the end

  void Awake() override;
  void Update() override;

  // The snakes of a new duel, from the population's list once all four are placed.
  void Begin();
  // Freezes the standings and fills the result rows; a duel is decided once,
  // the first call wins (a lost timer ends in the player's death as well).
  void Decide(DuelEnd end);

  bool decided() const { return decided_; }

 private:
  void Refresh();
  void Fill();

  std::array<Standing, kSnakes> standings_{};
  size_t count_ = 0;
  bool decided_ = false;
  DuelEnd end_ = DuelEnd::TimeUp;
};

}  // namespace zk
