#include "scene/Operations.h"

#include <fmt/format.h>

#include <map>
#include <utility>

#include "engine/ui/OperationRegistry.h"
#include "game/controls/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/progression/AchievementManager.h"

namespace zk {
namespace {

using Argument = std::optional<std::string_view>;

// The singleton of each class that scene buttons reach.
template <typename T>
T* Instance();
template <>
GameManager* Instance<GameManager>() { return GameManager::instance.get(); }
template <>
CameraManager* Instance<CameraManager>() { return CameraManager::instance.get(); }
template <>
AchievementManager* Instance<AchievementManager>() { return AchievementManager::_instance.get(); }

const char* KindText(OperationArgument kind) {
  switch (kind) {
    case OperationArgument::None: return "no argument";
    case OperationArgument::Bool: return "true or false";
    case OperationArgument::Int: return "an integer";
    case OperationArgument::Float: return "a number";
  }
  return "?";
}

class Binder {
 public:
  Binder(OperationRegistry* ops, std::map<std::string, OperationArgument, std::less<>>* kinds)
      : ops_(ops), kinds_(kinds) {}

  template <typename T>
  void None(std::string_view component, std::string_view operation, void (*act)(T&)) {
    Add<T>(component, operation, OperationArgument::None, [act](T& target, Argument) { act(target); });
  }
  template <typename T>
  void Bool(std::string_view component, std::string_view operation, void (*act)(T&, bool)) {
    Add<T>(component, operation, OperationArgument::Bool,
           [act](T& target, Argument a) { act(target, *OperationRegistry::ParseBool(a)); });
  }
  template <typename T>
  void Int(std::string_view component, std::string_view operation, void (*act)(T&, int)) {
    Add<T>(component, operation, OperationArgument::Int,
           [act](T& target, Argument a) { act(target, *OperationRegistry::ParseInt(a)); });
  }

 private:
  template <typename T, typename Run>
  void Add(std::string_view component, std::string_view operation, OperationArgument kind, Run run) {
    std::string name = fmt::format("{}.{}", component, operation);
    if (kinds_) (*kinds_)[name] = kind;
    if (!ops_) return;
    ops_->Register(name, [name, kind, component = std::string(component), run](Argument argument) mutable {
      std::string error = CheckOperationArgument(name, kind, argument);
      if (!error.empty()) return error;
      T* target = Instance<T>();
      if (!target) return fmt::format("{}: there is no {} in the scene", name, component);
      run(*target, argument);
      return std::string();
    });
  }

  OperationRegistry* ops_;
  std::map<std::string, OperationArgument, std::less<>>* kinds_;
};

// One line per operation a button may bind, by the name the game's document gives.
#define ZK_OP(Class, Op) b.None<Class>(#Class, #Op, [](Class& c) { c.Op(); })
#define ZK_OP_BOOL(Class, Op) b.Bool<Class>(#Class, #Op, [](Class& c, bool v) { c.Op(v); })
#define ZK_OP_INT(Class, Op) b.Int<Class>(#Class, #Op, [](Class& c, int v) { c.Op(v); })

void BindAll(Binder& b) {
  // Match flow.
  ZK_OP(GameManager, OnPlayButton);
  ZK_OP(GameManager, OnPlayWithAI);
  ZK_OP(GameManager, NormalPlayButtonTrigger);
  ZK_OP(GameManager, DummyVantriButtonTrigger);
  ZK_OP(GameManager, VantriPlayCall);
  ZK_OP(GameManager, PlayWithVantriCalled);
  ZK_OP(GameManager, OnGameStarted);
  ZK_OP(GameManager, EnableHomeButton);
  ZK_OP_BOOL(GameManager, SnakeSpeedManager);
  ZK_OP(GameManager, OnGameOverPlayButton);
  ZK_OP(GameManager, OnReplayButtonPressed);
  ZK_OP(GameManager, ReplayGame);
  ZK_OP(GameManager, KillAllSnakes);
  ZK_OP(GameManager, ResetData);
  ZK_OP(GameManager, DisableLoading);
  ZK_OP(GameManager, onMaskClick);
  ZK_OP(GameManager, OnSkinsClick);
  ZK_OP(GameManager, GoToHome);
  // Coins, the review dialog and the tutorial.
  ZK_OP_INT(GameManager, UpdateCoin);
  ZK_OP(GameManager, ShowCoin);
  ZK_OP(GameManager, RewardCoins);
  ZK_OP(GameManager, GetDoubleCoins);
  ZK_OP(GameManager, ShowGameOverAd);
  ZK_OP(GameManager, WatchRewardedVideo);
  ZK_OP(GameManager, OnReviewYes);
  ZK_OP(GameManager, OnReviewNo);
  ZK_OP(GameManager, OnGiveReview);
  ZK_OP(GameManager, OnReviewSend);
  ZK_OP(GameManager, HideDB);
  ZK_OP(GameManager, Tutorial1Complete);
  ZK_OP(GameManager, Tutorial2Complete);
  ZK_OP(CameraManager, SprintZoom);
  ZK_OP(AchievementManager, FirstSnakeKill);
  ZK_OP(AchievementManager, Kill5Snakes);
  ZK_OP(AchievementManager, Kill10Snakes);
  ZK_OP(AchievementManager, Kill100Snakes);
  ZK_OP(AchievementManager, SnakeEdit);
  ZK_OP(AchievementManager, SocialMediaShare);
  ZK_OP(AchievementManager, GetTwoHundredPoints);
  ZK_OP(AchievementManager, GetOneLakhPoints);
  ZK_OP(AchievementManager, PlaySecondTime);
  ZK_OP(AchievementManager, EnemySnakeKillCounter);
  ZK_OP(AchievementManager, CheckIfColorAndMaskChanged);
  ZK_OP_INT(AchievementManager, CheckPointsAchievements);
  ZK_OP(AchievementManager, PlaySessionCount);
}

#undef ZK_OP
#undef ZK_OP_BOOL
#undef ZK_OP_INT

const std::map<std::string, OperationArgument, std::less<>>& Kinds() {
  static const auto kinds = [] {
    std::map<std::string, OperationArgument, std::less<>> out;
    Binder b(nullptr, &out);
    BindAll(b);
    return out;
  }();
  return kinds;
}

}  // namespace

void BindOperations(OperationRegistry& ops) {
  Binder b(&ops, nullptr);
  BindAll(b);
}

std::optional<OperationArgument> BoundOperationArgument(std::string_view name) {
  const auto& kinds = Kinds();
  auto it = kinds.find(name);
  if (it == kinds.end()) return std::nullopt;
  return it->second;
}

std::string CheckOperationArgument(std::string_view name, OperationArgument kind, Argument argument) {
  bool ok = false;
  switch (kind) {
    case OperationArgument::None: ok = !argument.has_value(); break;
    case OperationArgument::Bool: ok = OperationRegistry::ParseBool(argument).has_value(); break;
    case OperationArgument::Int: ok = OperationRegistry::ParseInt(argument).has_value(); break;
    case OperationArgument::Float: ok = OperationRegistry::ParseFloat(argument).has_value(); break;
  }
  if (ok) return {};
  if (!argument) return fmt::format("'{}' needs an argument: {}", name, KindText(kind));
  return fmt::format("'{}' takes {}, not '{}'", name, KindText(kind), *argument);
}

}  // namespace zk
