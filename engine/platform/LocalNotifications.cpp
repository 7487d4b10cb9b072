/*
 * Keeps a schedule of notifications in memory and mirrors it to a JSON file after each change. The
 * constructor loads the file once and splits it by the clock: entries already due go to
 * delivered_, the rest to pending_. From then on Schedule and Cancel edit pending_, and TakeDue
 * moves out what the clock has reached. A file that fails any check on its structure is rejected
 * whole through SetAside. With an empty file_, loading and saving do nothing and the schedule
 * lives in memory only.
 */
#include "engine/platform/LocalNotifications.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/core/SafeFile.h"
#include "engine/data/JsonRead.h"

namespace zk {

namespace {

using Json = nlohmann::json;

// Load accepts this exact number only, so raising it makes existing files count as unusable unless
// Load learns to read them.
constexpr int kFormatVersion = 1;
// Far enough for any reminder, near enough that the sum cannot overflow.
constexpr double kMaxDelaySeconds = 100.0 * 365.0 * 24.0 * 3600.0;
// Times read back lie between 1970 and about the year 3000, so differences cannot overflow.
constexpr int64_t kMaxFireAt = 32503680000;
constexpr size_t kMaxFileBytes = 4u << 20;

int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// FromJson requires each of these fields, so a field added or renamed here has to change there
// too, or saved files are set aside at the next start.
Json ToJson(const PendingNotification& n) {
  const NotificationRequest& r = n.request;
  return Json{{"id", r.id},
              {"fireAt", n.fireAt},
              {"delaySeconds", r.delaySeconds},
              {"title", r.title},
              {"message", r.message},
              {"backgroundColor", r.backgroundColor},
              {"sound", r.sound},
              {"vibration", r.vibration},
              {"lights", r.lights},
              {"largeIcon", r.largeIcon},
              {"inexact", r.inexact}};
}

// Empty text when `j` is a whole entry; else what is wrong with it.
std::string FromJson(const Json& j, PendingNotification& out) {
  if (!j.is_object()) return "an entry is not an object";
  // A missing field gives null, which the callers below treat the same as a field of the wrong
  // type.
  auto field = [&j](const char* name) -> const Json* {
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
  };
  const Json* id = field("id");
  const Json* fireAt = field("fireAt");
  const Json* delay = field("delaySeconds");
  if (!id || !id->is_number_integer() || !fireAt || !fireAt->is_number_integer() || !delay || !delay->is_number()) {
    return "an entry lacks a whole \"id\", \"fireAt\" or \"delaySeconds\"";
  }
  const int64_t idValue = id->get<int64_t>();
  if (idValue < INT32_MIN || idValue > INT32_MAX) return "an identifier is out of range";
  NotificationRequest& r = out.request;
  r.id = static_cast<int>(idValue);
  // The parser stores non-negative integers as unsigned. They are compared as such, because one
  // above INT64_MAX would not survive the conversion to int64_t.
  if (fireAt->is_number_unsigned() ? fireAt->get<uint64_t>() > static_cast<uint64_t>(kMaxFireAt)
                                   : fireAt->get<int64_t>() < 0 || fireAt->get<int64_t>() > kMaxFireAt) {
    return "an entry's \"fireAt\" is not a time between 1970 and the year 3000";
  }
  out.fireAt = fireAt->get<int64_t>();
  r.delaySeconds = delay->get<double>();
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  if (!(r.delaySeconds >= 0.0 && r.delaySeconds <= kMaxDelaySeconds)) return "an entry's delay is out of range";
  for (auto [name, text] : {std::pair{"title", &r.title}, std::pair{"message", &r.message},
                            std::pair{"largeIcon", &r.largeIcon}}) {
    const Json* v = field(name);
    if (!v || !v->is_string()) return std::string("an entry's \"") + name + "\" is not text";
    *text = v->get<std::string>();
  }
  for (auto [name, flag] : {std::pair{"sound", &r.sound}, std::pair{"vibration", &r.vibration},
                            std::pair{"lights", &r.lights}, std::pair{"inexact", &r.inexact}}) {
    const Json* v = field(name);
    if (!v || !v->is_boolean()) return std::string("an entry's \"") + name + "\" is not true or false";
    *flag = v->get<bool>();
  }
  const Json* color = field("backgroundColor");
  if (!color || !color->is_array() || color->size() != 4) return "an entry's colour is not four numbers";
  // Parts must be JSON integers: 255 passes, while 256, -1 and 128.0 are refused. The check comes
  // before the narrowing to uint8_t, which would turn 256 into 0.
  for (size_t k = 0; k < 4; ++k) {
    const Json& c = (*color)[k];
    if (!c.is_number_integer() || c.get<int64_t>() < 0 || c.get<int64_t>() > 255) {
      return "an entry's colour has a part outside 0..255";
    }
    r.backgroundColor[k] = static_cast<uint8_t>(c.get<int64_t>());
  }
  return {};
}

}  // namespace

// The clock and the path must be settled before Load, which uses both.
LocalNotifications::LocalNotifications(std::filesystem::path folder, Clock clock) : clock_(std::move(clock)) {
  if (!clock_) clock_ = SystemNow;
  if (!folder.empty()) file_ = folder / kFileName;
  Load();
}

void LocalNotifications::Schedule(const NotificationRequest& request) {
  NotificationRequest r = request;
  // The negated comparison catches NaN. Below, -5 becomes 0, infinity becomes the maximum, and NaN
  // is handled apart because clamp would hand it back unchanged.
  if (!(r.delaySeconds >= 0.0) || r.delaySeconds > kMaxDelaySeconds) {
    Log::Warning("Notification {}: a delay of {} s is out of range; kept within 0..{}", r.id, r.delaySeconds,
                 kMaxDelaySeconds);
    r.delaySeconds = std::isnan(r.delaySeconds) ? 0.0 : std::clamp(r.delaySeconds, 0.0, kMaxDelaySeconds);
  }
  // Rounded to whole seconds, halves away from zero: at clock 1000 a delay of 2.5 gives 1003. The
  // delay must already be clamped, or llround could leave its range.
  const int64_t fireAt = clock_() + static_cast<int64_t>(std::llround(r.delaySeconds));
  Log::Info("Notification {} scheduled in {} s: \"{}\"", r.id, r.delaySeconds, Printable(r.title));
  // Dropping the entry with the same identifier first keeps identifiers unique, and the sort then
  // restores the order Pending promises.
  std::erase_if(pending_, [&r](const PendingNotification& n) { return n.request.id == r.id; });
  pending_.push_back({std::move(r), fireAt});
  std::sort(pending_.begin(), pending_.end(),
            [](const PendingNotification& a, const PendingNotification& b) { return a.request.id < b.request.id; });
  Save();
}

void LocalNotifications::Cancel(int id) {
  const size_t removed = std::erase_if(pending_, [id](const PendingNotification& n) { return n.request.id == id; });
  // An unknown identifier changes nothing, so the file is not rewritten.
  if (removed == 0) return;
  Log::Info("Notification {} cancelled", id);
  Save();
}

std::vector<PendingNotification> LocalNotifications::TakeDue() {
  std::vector<PendingNotification> due;
  // Read once for both passes. With a second reading, an entry coming due in between would be
  // erased without being handed over.
  const int64_t now = clock_();
  for (const PendingNotification& n : pending_) {
    if (n.fireAt > now) continue;
    Log::Info("Notification {} came due: \"{}\" - \"{}\"", n.request.id, n.request.title, n.request.message);
    due.push_back(n);
  }
  if (due.empty()) return due;
  std::erase_if(pending_, [now](const PendingNotification& n) { return n.fireAt <= now; });
  // Saved before the entries are returned, so that a later launch does not find them on the
  // schedule again.
  Save();
  return due;
}

// A failed save is logged and no more: the schedule in memory stays as it is, and the next change
// writes all of it again.
void LocalNotifications::Save() {
  if (file_.empty()) return;
  Json list = Json::array();
  for (const PendingNotification& n : pending_) list.push_back(ToJson(n));
  const Json root = {{"version", kFormatVersion}, {"notifications", std::move(list)}};
  // A title or message that is not valid UTF-8 is written with replacement characters; the default
  // handler would throw instead.
  std::string bytes = root.dump(1, ' ', false, Json::error_handler_t::replace);
  bytes += '\n';
  if (const std::string error = ReplaceFileAtomically(file_, bytes); !error.empty()) {
    Log::Error("Notifications: cannot save: {}", error);
  }
}

void LocalNotifications::Load() {
  if (file_.empty()) return;
  std::error_code ec;
  RemoveLeftoverTemps(file_);  // interrupted saves
  if (!std::filesystem::exists(file_, ec)) return;
  std::string bytes;
  if (std::string error = ReadRegularFile(file_, kMaxFileBytes, bytes); !error.empty()) {
    return SetAside("it " + error);
  }
  Json root;
  JsonReadError parseError;
  if (!ReadJson(bytes, root, parseError)) return SetAside("not valid JSON: " + parseError.Describe());
  if (!root.is_object()) return SetAside("not a JSON object");
  auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() != kFormatVersion) {
    return SetAside("missing or unsupported version");
  }
  auto list = root.find("notifications");
  if (list == root.end() || !list->is_array()) return SetAside("\"notifications\" missing or not a list");
  // Entries gather in a local list, so a bad one in the middle leaves neither pending_ nor
  // delivered_ half filled.
  std::vector<PendingNotification> loaded;
  for (const Json& entry : *list) {
    PendingNotification n;
    if (std::string why = FromJson(entry, n); !why.empty()) return SetAside(why);
    // For a repeated identifier the later entry wins, as it does in Schedule.
    std::erase_if(loaded, [&n](const PendingNotification& o) { return o.request.id == n.request.id; });
    loaded.push_back(std::move(n));
  }
  const int64_t now = clock_();
  for (PendingNotification& n : loaded) {
    // The same limit as in TakeDue: an entry due exactly now counts as delivered.
    if (n.fireAt <= now) {
      // Saturating: a clock far off must not make the difference overflow.
      int64_t ago = 0;
      if (__builtin_sub_overflow(now, n.fireAt, &ago)) ago = INT64_MAX;
      Log::Info("Notification {} was due {} s ago: \"{}\" - \"{}\"", n.request.id, ago, Printable(n.request.title),
                Printable(n.request.message));
      delivered_.push_back(std::move(n));
    } else {
      pending_.push_back(std::move(n));
    }
  }
  // Writes the file without the delivered entries; otherwise the next start would report them
  // again.
  if (!delivered_.empty()) Save();
}

// Covers both outcomes of the move. setAside_ is filled only when the file really went elsewhere,
// so it never names a path that was not created.
void LocalNotifications::SetAside(const std::string& reason) {
  pending_.clear();
  std::string error;
  const std::optional<std::filesystem::path> target = MoveAside(file_, error);
  if (!target) {
    Log::Error("Notifications file {} is unusable ({}) and {}; starting empty", file_.string(), reason, error);
    return;
  }
  setAside_ = target;
  Log::Error("Notifications file {} is unusable ({}); moved it to {} and starting empty", file_.string(), reason,
             target->string());
}

}  // namespace zk
