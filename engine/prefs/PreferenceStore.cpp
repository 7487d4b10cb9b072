/*
 * Keeps typed values in a map and carries them to and from a JSON file. Load reads the bytes, lets
 * Decode judge them and either takes the values or sets the file aside; Flush passes the result of
 * Encode to an atomic replace. The setters all go through Put, which raises dirty_ only on a real
 * change, and a successful Flush lowers it again. Ready-made map nodes wait in spares_: Put spends
 * them, DeleteKey returns some, and KeepSpares fills the stock at construction and after a save to
 * the file.
 */
#include "engine/prefs/PreferenceStore.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/SafeFile.h"
#include "engine/data/JsonRead.h"

namespace zk {

namespace {

using Json = nlohmann::json;

// Encode writes this number and Decode accepts no other, so raising it to 2 without reading 1 as
// well would set existing files aside and start their players empty.
constexpr int kFormatVersion = 1;

// Same type and value; floats compare by bits, so re-setting NaN is no change and -0 vs 0 is one.
bool SameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
  // Checked first because std::get<float>(b) below throws when b holds another type. It also makes
  // int 1 and float 1.0 different values.
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof(float)) == 0;
  }
  return a == b;
}

Json FloatToJson(float value) {
  // JSON has no NaN or infinities; they go in as text.
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  // A float widens to double exactly, and the JSON writer prints doubles so they read back exactly.
  return static_cast<double>(value);
}

// The single member's name records the type, which a bare JSON number would lose: int 5 becomes
// {"int": 5} and float 5 becomes {"float": 5.0}, so each reads back as the type it was set with.
Json ValueToJson(const PreferenceStore::Value& value) {
  Json out = Json::object();
  if (const int32_t* i = std::get_if<int32_t>(&value)) {
    out["int"] = *i;
  } else if (const float* f = std::get_if<float>(&value)) {
    out["float"] = FloatToJson(*f);
  } else {
    out["text"] = std::get<std::string>(value);
  }
  return out;
}

// Parses one stored value; on failure returns nullopt and says why.
std::optional<PreferenceStore::Value> ValueFromJson(const Json& json, std::string& why) {
  // Exactly one member is required, which also makes the begin() calls below valid: an empty
  // object would have nothing to point at.
  if (!json.is_object() || json.size() != 1) {
    why = "expected an object with one of int, float, text";
    return std::nullopt;
  }
  const std::string& kind = json.begin().key();
  const Json& value = json.begin().value();
  if (kind == "int") {
    // The unsigned case comes first because is_number_integer is true for unsigned numbers too.
    // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check; here it
    // is compared unsigned and refused.
    if (value.is_number_unsigned()) {
      uint64_t n = value.get<uint64_t>();
      if (n <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(n);
    } else if (value.is_number_integer()) {
      int64_t n = value.get<int64_t>();
      if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
        return static_cast<int32_t>(n);
      }
    }
    why = "int value " + ShowJson(value) + " is not a 32-bit integer";
    return std::nullopt;
  }
  if (kind == "float") {
    if (value.is_number()) {
      double d = value.get<double>();
      // The range is checked before narrowing, so 1e39 is refused instead of being cast out of
      // range. A whole number such as 3 is accepted and becomes 3.0f.
      if (std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max())) return static_cast<float>(d);
    } else if (value.is_string()) {
      const auto& text = value.get_ref<const std::string&>();
      if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
      if (text == "inf") return std::numeric_limits<float>::infinity();
      if (text == "-inf") return -std::numeric_limits<float>::infinity();
    }
    why = "float value " + ShowJson(value) + " is not a 32-bit float";
    return std::nullopt;
  }
  if (kind == "text") {
    if (value.is_string()) return value.get<std::string>();
    why = "text value " + ShowJson(value) + " is not a string";
    return std::nullopt;
  }
  why = "unknown value kind \"" + Printable(kind, 40) + "\"";
  return std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  Load();
  KeepSpares();
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t absent) const {
  auto it = values_.find(key);
  if (it == values_.end()) return absent;
  // get_if gives null when the key holds another type, so a mismatch reads as absent instead of
  // throwing.
  const int32_t* value = std::get_if<int32_t>(&it->second);
  return value ? *value : absent;
}

float PreferenceStore::GetFloat(std::string_view key, float absent) const {
  auto it = values_.find(key);
  if (it == values_.end()) return absent;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : absent;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view absent) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(absent);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(absent);
}

// Writing an equal value leaves dirty_ alone. A new key takes a spare node if its text fits there,
// and otherwise allocates a node through emplace.
void PreferenceStore::Put(std::string_view key, Value&& value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (!SameValue(it->second, value)) {
      it->second = std::move(value);
      dirty_ = true;
    }
    return;
  }
  dirty_ = true;
  // Only the last spare is looked at. Staying within its key's capacity means the assign below
  // needs no new buffer.
  if (!spares_.empty() && key.size() <= spares_.back().key().capacity()) {
    Map::node_type entry = std::move(spares_.back());
    spares_.pop_back();
    entry.key().assign(key);
    entry.mapped() = std::move(value);
    // The find above proved the key absent, so this insert always takes the node.
    values_.insert(std::move(entry));
    return;
  }
  values_.emplace(std::string(key), std::move(value));
}

void PreferenceStore::KeepSpares() {
  // Room for the full stock is reserved once, so the push_back here and the one in DeleteKey never
  // regrow the vector.
  if (spares_.capacity() < kSpareEntries) spares_.reserve(kSpareEntries);
  while (spares_.size() < kSpareEntries) {
    // Made in a map of their own, then taken out: a free entry with room for a key.
    Map maker;
    std::string key;
    key.reserve(kSpareKeyBytes);
    maker.emplace(std::move(key), Value{int32_t{0}});
    spares_.push_back(maker.extract(maker.begin()));
  }
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) { Put(key, Value{value}); }

void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, Value{value}); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Put(key, Value{std::string(value)});
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  // extract unlinks the node without freeing it. It joins the spares only if there is room and its
  // key buffer is as large as a fresh spare's; a node with a smaller one is freed at the end of
  // this function.
  Map::node_type entry = values_.extract(it);
  if (spares_.size() < kSpareEntries && entry.key().capacity() >= kSpareKeyBytes) spares_.push_back(std::move(entry));
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

std::string PreferenceStore::Encode() const {
  Json values = Json::object();
  for (const auto& [key, value] : values_) values[key] = ValueToJson(value);
  Json root = {{"version", kFormatVersion}, {"values", std::move(values)}};
  std::string bytes;
  try {
    bytes = root.dump(1);
  } catch (const Json::exception& e) {
    // Only text that is not UTF-8 gets here; keep the rest rather than fail the save.
    Log::Warning("Preferences hold text that is not UTF-8 ({}); saving it with replacement characters",
                 Printable(e.what()));
    bytes = root.dump(1, ' ', false, Json::error_handler_t::replace);
  }
  bytes += '\n';
  return bytes;
}

// Problems with the file as a whole leave `values` unset and fill `unusable`. An empty "values"
// object is valid and yields an engaged, empty map, so callers must test the optional and not the
// map's size.
PreferenceStore::Decoded PreferenceStore::Decode(std::string_view bytes) {
  Decoded out;
  Json root;
  JsonReadError parseError;
  if (!ReadJson(bytes, root, parseError)) {
    out.unusable = "not valid JSON: " + parseError.Describe();
    return out;
  }
  if (!root.is_object()) {
    out.unusable = "top level is not an object";
    return out;
  }
  auto version = root.find("version");
  // The type test must precede get, which throws on a string. A version written as 1.0 is a float
  // to the parser and is refused.
  if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() != kFormatVersion) {
    out.unusable = "missing or unsupported version";
    return out;
  }
  auto values = root.find("values");
  if (values == root.end() || !values->is_object()) {
    out.unusable = "\"values\" is missing or not an object";
    return out;
  }
  // One bad entry costs that entry only: the player keeps every other value.
  out.values.emplace();
  for (const auto& [key, json] : values->items()) {
    std::string why;
    std::optional<Value> value = ValueFromJson(json, why);
    if (!value) {
      out.dropped.push_back("key \"" + Printable(key, 80) + "\": " + why);
      continue;
    }
    out.values->emplace(key, std::move(*value));
  }
  return out;
}

bool PreferenceStore::Flush() {
  // A store without a file has nowhere to go; its values count as saved.
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }

  const std::string bytes = Encode();
  const std::string error = ReplaceFileAtomically(file_, bytes, onHalfWritten);
  if (!error.empty()) {
    Log::Error("Cannot save preferences: {}", error);
    // dirty_ stays set here, so the values still count as unsaved and a later Flush can try again.
    return false;
  }
  dirty_ = false;
  // The encoding allocated already: the new keys' entries are made again too.
  KeepSpares();
  return true;
}

// With XDG_DATA_HOME=/data the result is /data/zembrak. With a relative value such as "data" the
// choice falls to HOME, and without HOME to a folder under the working directory.
std::filesystem::path PreferenceStore::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative XDG paths are invalid by the XDG rules and must be ignored.
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "zembrak";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "zembrak";
  return std::filesystem::path(".") / "zembrak-data";
}

void PreferenceStore::Load() {
  if (file_.empty()) return;
  // Leftover temporary files are flushes that never finished; the main file is still whole.
  if (const int removed = RemoveLeftoverTemps(file_); removed > 0) {
    Log::Warning("Removed {} temporary file(s) of {} left by an interrupted save", removed, file_.string());
  }

  std::error_code ec;
  bool exists = std::filesystem::exists(file_, ec);
  // A missing file does not set ec; it only makes exists false. An error here means the state of
  // the file is unknown, which is not treated as a fresh install.
  if (ec) {
    SetAside("cannot check the file: " + ec.message());
    return;
  }
  if (!exists) return;  // fresh install

  std::string bytes;
  if (const std::string error = ReadRegularFile(file_, kMaxFileBytes, bytes); !error.empty()) {
    SetAside("it " + error);
    return;
  }

  Decoded decoded = Decode(bytes);
  if (!decoded.values) {
    SetAside(decoded.unusable);
    return;
  }
  for (const std::string& why : decoded.dropped) Log::Error("Preferences file {}: dropping {}", file_.string(), why);
  const size_t dropped = decoded.dropped.size();
  values_ = std::move(*decoded.values);
  // After a drop, memory no longer matches the file, so the store starts dirty and the next Flush
  // writes the file without the dropped entries.
  dirty_ = dropped > 0;
  if (dropped > 0) {
    std::string error;
    // Copied, not moved: the main file stays in place with its good entries until a Flush replaces
    // it, and the copy keeps the dropped ones.
    setAside_ = CopyAside(file_, bytes, error);
    if (setAside_) {
      Log::Error("Preferences file {}: kept {} value(s), dropped {}; the original is copied to {}", file_.string(),
                 values_.size(), dropped, setAside_->string());
    } else {
      Log::Error("Preferences file {}: kept {} value(s), dropped {}; the original {}", file_.string(),
                 values_.size(), dropped, error);
    }
  }
}

// Load's common exit for a file it cannot use. The store ends empty and not dirty, whether or not
// the move succeeds; setAside_ is filled only when it does.
void PreferenceStore::SetAside(const std::string& reason) {
  values_.clear();
  dirty_ = false;

  std::string error;
  const std::optional<std::filesystem::path> target = MoveAside(file_, error);
  if (!target) {
    Log::Error("Preferences file {} is unusable ({}) and {}; starting empty", file_.string(), reason, error);
    return;
  }
  setAside_ = target;
  Log::Error("Preferences file {} is unusable ({}); moved it to {} and starting empty", file_.string(),
             reason, target->string());
}

}  // namespace zk
