#pragma once
// Scene data: the editor-set values of the game, one JSON document, read by
// dotted paths ("arena.radius", "rivals.names[3]"). The data comes from
// outside the program, so every read checks type and range and a failure
// throws SceneDataError naming the file, the field and the value found.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace zk {

class SceneDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SceneData {
 public:
  static constexpr size_t kAnyCount = std::numeric_limits<size_t>::max();
  // Far above any real scene; a bigger file is refused rather than read.
  static constexpr size_t kMaxSceneDataBytes = 16u << 20;

  // Reads and parses a file; the top level must be an object.
  static SceneData LoadFile(const std::filesystem::path& file);
  // Parses text; `source` stands for the file name in messages.
  static SceneData Parse(std::string_view text, std::string source);
  SceneData(nlohmann::json root, std::string source);

  const std::string& source() const { return source_; }
  // This node's own path from the top ("" at the top).
  const std::string& path() const { return prefix_; }

  bool Has(std::string_view path) const;
  const nlohmann::json& Node(std::string_view path) const;
  // Numbers are checked against [min, max], both included.
  float GetFloat(std::string_view path, float min, float max) const;
  int GetInt(std::string_view path, int min, int max) const;
  bool GetBool(std::string_view path) const;
  std::string GetString(std::string_view path) const;
  std::vector<float> GetFloats(std::string_view path, float min, float max, size_t count = kAnyCount) const;
  std::vector<std::string> GetStrings(std::string_view path, size_t count = kAnyCount) const;
  // An object inside this one; its reads report full paths.
  SceneData Child(std::string_view path) const;
  // Each element of an array of objects.
  std::vector<SceneData> Elements(std::string_view path) const;

 private:
  SceneData(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node, std::string source,
            std::string prefix);

  const nlohmann::json* Find(std::string_view path) const;
  std::string FullPath(std::string_view path) const;
  [[noreturn]] void Fail(std::string_view path, std::string_view expected, const nlohmann::json* found) const;
  const nlohmann::json& Require(std::string_view path, std::string_view expected) const;
  const nlohmann::json& RequireArray(std::string_view path, std::string_view expected, size_t count) const;

  std::shared_ptr<const nlohmann::json> root_;  // shared by children
  const nlohmann::json* node_;
  std::string source_;
  std::string prefix_;
};

}  // namespace zk
