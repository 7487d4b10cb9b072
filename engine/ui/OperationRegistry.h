#pragma once
// Operations that buttons (and the script driver) call by name, such as
// "GameManager.OnPlayButton" or "GameManager.SnakeSpeedManager true". The
// scene binds each name once; a call names the operation and at most one
// argument, given as text and parsed by the binding.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

class Scene;

class OperationRegistry {
 public:
  // Returns an error text, empty on success (e.g. a bad argument).
  using Handler = std::function<std::string(std::optional<std::string_view> argument)>;

  void Register(std::string name, Handler handler);
  bool Has(std::string_view name) const;
  // An unknown name or a handler's complaint comes back as the error text.
  std::string Call(std::string_view name, std::optional<std::string_view> argument = std::nullopt) const;
  std::vector<std::string> Names() const;
  // The scene whose recorder hears of calls made from outside its frames.
  void SetScene(Scene* scene) { scene_ = scene; }

  // Helpers for bindings: parse an argument or say what was wrong with it.
  static std::optional<int> ParseInt(std::optional<std::string_view> argument);
  static std::optional<float> ParseFloat(std::optional<std::string_view> argument);
  static std::optional<bool> ParseBool(std::optional<std::string_view> argument);

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
  Scene* scene_ = nullptr;
};

}  // namespace zk
