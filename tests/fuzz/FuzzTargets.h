#pragma once
// The checks each fuzz target makes of one input, shared by the libFuzzer
// programs (./fuzz) and by the test that replays the kept corpus (./test).
// Each returns what went wrong, empty when the input was handled soundly;
// a crash, a sanitizer report or an exception that escapes is a failure too.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/ScriptDriver.h"
#include "engine/core/Printable.h"
#include "engine/data/SceneData.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/prefs/PreferenceStore.h"
#include "scene/SceneConfig.h"

namespace zk::fuzz {

inline bool SameBits(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof fb) == 0;
  }
  return a == b;
}

// The store reader: whatever loads must save and load again unchanged.
inline std::string Store(std::string_view bytes) {
  const PreferenceStore::Decoded first = PreferenceStore::Decode(bytes);
  if (!first.values) return {};
  PreferenceStore memory;
  memory.Assign(*first.values);
  const PreferenceStore::Decoded second = PreferenceStore::Decode(memory.Encode());
  if (!second.values) return "the saved form does not load: " + second.unusable;
  if (!second.dropped.empty()) return "the saved form drops " + second.dropped.front();
  if (second.values->size() != first.values->size()) return "the saved form has another number of values";
  auto a = first.values->begin();
  for (auto b = second.values->begin(); b != second.values->end(); ++a, ++b) {
    if (a->first != b->first || !SameBits(a->second, b->second)) return "value of key changed: " + a->first;
  }
  return {};
}

// The scene-data loader: a bad document is a SceneDataError, nothing else.
inline std::string Scene(std::string_view text) {
  try {
    ReadSceneConfig(SceneData::Parse(text, "fuzz.json"));
  } catch (const SceneDataError&) {
  }
  return {};
}

// The notifications reader, through its file in `folder` (best on a RAM disk).
inline std::string Notifications(std::string_view bytes, const std::filesystem::path& folder) {
  constexpr int64_t kNow = 1'700'000'000;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  std::ofstream(folder / LocalNotifications::kFileName, std::ios::binary).write(bytes.data(),
                                                                               static_cast<std::streamsize>(bytes.size()));
  const LocalNotifications notes(folder, [] { return kNow; });
  for (const PendingNotification& n : notes.Pending()) {
    if (n.fireAt <= kNow) return "a notification past due is still pending";
  }
  for (const PendingNotification& n : notes.deliveredAtStart()) {
    if (n.fireAt > kNow) return "a notification not yet due counts as delivered";
  }
  return {};
}

// The script reader: a script is read whole or refused with its line.
inline std::string Script(std::string_view text) {
  std::string error;
  const std::optional<ScriptDriver> driver = ScriptDriver::Parse(std::string(text), "fuzz.zs", error);
  if (!driver) return error.rfind("script fuzz.zs:", 0) == 0 ? std::string() : "an error without its line: " + error;
  for (const ScriptDriver::Command& c : driver->commands()) {
    if (c.frames < 0) return "a negative wait";
    if (c.op == ScriptDriver::Op::PrefText && c.text && !IsValidUtf8(*c.text)) return "text that is not UTF-8";
  }
  return {};
}

}  // namespace zk::fuzz
