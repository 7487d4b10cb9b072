#pragma once
// The preference store: a flat map from text keys to one int32, float or text
// value each, kept as one file. A read of an absent key (or of a key holding
// another type) yields the default given. Flush replaces the file atomically:
// a crash leaves either the old file or the new one, whole.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zk {

class PreferenceStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;

  // A store that lives in memory only (tests, and a run without a data folder).
  PreferenceStore() { KeepSpares(); }
  // Loads `file` if it exists. A corrupt or unreadable file is moved aside
  // under a new name, logged as an error, and the store starts empty. Entries
  // that do not read are dropped one by one (logged, the original copied aside).
  explicit PreferenceStore(std::filesystem::path file);

  int32_t GetInt(std::string_view key, int32_t absent = 0) const;
  float GetFloat(std::string_view key, float absent = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view absent = {}) const;
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // The file's bytes for the values held now.
  std::string Encode() const;
  // What a file's bytes hold: the values, or why the whole file is unusable;
  // entries that do not read are left out, each with its reason.
  struct Decoded {
    std::optional<std::map<std::string, Value, std::less<>>> values;
    std::string unusable;
    std::vector<std::string> dropped;
  };
  static Decoded Decode(std::string_view bytes);
  // Replaces the values held (tests and tools; the store becomes dirty).
  void Assign(std::map<std::string, Value, std::less<>> values) {
    values_ = std::move(values);
    dirty_ = true;
  }
  // Entries made ahead for keys not yet held (the game holds about 45 keys,
  // the longest under 30 bytes): the first write of a new key
  // (a kill counted, a duel's end) takes one instead of allocating in play.
  // Restocked on load, at each save to the file and by KeepSpares, called
  // where a frame may allocate anyway (a scene load).
  static constexpr size_t kSpareEntries = 64;
  static constexpr size_t kSpareKeyBytes = 48;
  void KeepSpares();
  size_t spareEntries() const { return spares_.size(); }

  // Writes the store to its file; false (and an error in the log) on failure.
  bool Flush();
  bool dirty() const { return dirty_; }
  const std::filesystem::path& file() const { return file_; }
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }
  // Where the last corrupt file was moved (or copied, when only entries were dropped).
  const std::optional<std::filesystem::path>& setAside() const { return setAside_; }

  // Test hook: called after the first half of the temporary file is written.
  std::function<void()> onHalfWritten;

  // The user's data folder: $XDG_DATA_HOME/zembrak, else ~/.local/share/zembrak.
  static std::filesystem::path DefaultDataDir();
  static constexpr const char* kFileName = "prefs.json";
  // Far above what the game stores; a bigger file is set aside unread.
  static constexpr size_t kMaxFileBytes = 32u << 20;

 private:
  using Map = std::map<std::string, Value, std::less<>>;

  void Load();
  void SetAside(const std::string& reason);
  void Put(std::string_view key, Value&& value);

  std::filesystem::path file_;
  Map values_;
  std::vector<Map::node_type> spares_;
  std::optional<std::filesystem::path> setAside_;
  bool dirty_ = false;
};

}  // namespace zk
