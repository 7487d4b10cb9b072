/*
 * Fills the statistics labels from the stats manager on every activation, so values saved while
 * the panel was hidden appear when it next opens. Scores and kills are printed as plain numbers,
 * times go through FormatTime.
 */
#include "game/progression/PlayerStatsPanel.h"

#include <cstdlib>
#include <iterator>
#include <spdlog/fmt/fmt.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/flow/PrefKeys.h"
#include "game/progression/PlayerStatsManager.h"

namespace zk {

namespace {

constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;

// At least two digits, the sign in front of them.
void AppendPart(std::string& out, int64_t part) {
  if (part < 0) out += '-';
  fmt::format_to(std::back_inserter(out), "{:02}", part < 0 ? -part : part);
}

// A label that isn't assigned is skipped, so a panel may show only some of the values.
void SetLabel(const Ref<Text>& label, std::string text) {
  if (Text* t = label.get()) t->text = std::move(text);
}

}  // namespace

// Each part is cut to its own range after the division. 93,784 seconds are 26 h 3 min 4 s and give
// "02:03:04"; -65 seconds give "00:-01:-05".
std::string PlayerStatsPanel::FormatTime(int64_t ticks) {
  // Integer division truncates towards zero, so each part keeps the span's sign.
  const int64_t hours = (ticks / kTicksPerHour) % 24;
  const int64_t minutes = (ticks / kTicksPerMinute) % 60;
  const int64_t seconds = (ticks / kTicksPerSecond) % 60;
  std::string out;
  // The longest result, with all three parts negative, has 11 characters.
  out.reserve(12);
  AppendPart(out, hours);
  out += ':';
  AppendPart(out, minutes);
  out += ':';
  AppendPart(out, seconds);
  return out;
}

void PlayerStatsPanel::OnEnable() {
  PlayerStatsManager* stats = _playerStatsManager.get();
  if (!stats) {
    Log::Warning("PlayerStatsPanel on {} has no stats manager; the labels stay as they are", gameObject().name());
    return;
  }
  const int64_t bestTime = stats->LoadBestSurvivalTime();
  const int64_t lastTime = stats->LoadLastSurvivalTime();
  const int64_t bestTop = stats->LoadBestTopOneTime();
  const int64_t lastTop = stats->LoadLastTopOneTime();

  SetLabel(_bestScore, std::to_string(stats->LoadBestScore()));
  SetLabel(_bestKills, std::to_string(stats->LoadBestKills()));
  SetLabel(_bestTime, FormatTime(bestTime));
  SetLabel(_bestTopOne, FormatTime(bestTop));
  SetLabel(_lastScore, std::to_string(stats->LoadLastScore()));
  SetLabel(_lastKills, std::to_string(stats->LoadLastKills()));
  SetLabel(_lastTime, FormatTime(lastTime));
  SetLabel(_lastTopOne, FormatTime(lastTop));
}

}  // namespace zk
