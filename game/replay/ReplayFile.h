#pragma once
// A recorded match as a file: where the run started (seed, saved data, the
// device clock, the stand-ins' settings), the stream of every frame's input
// from the start of the run, and the match's place in it. Versioned, bounded
// and checksummed like every file from outside: a damaged, cut or foreign
// file is refused with its reason, never played wrongly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

// Bump whenever the same input would no longer play the same match.
inline constexpr std::string_view kGameVersion = "zembrak 1.0";
inline constexpr uint32_t kReplayFormatVersion = 1;
inline constexpr size_t kMaxReplayBytes = 48u << 20;
inline constexpr size_t kMaxReplayStoreBytes = 4u << 20;
inline constexpr uint64_t kMaxReplayFrames = 100'000'000;
inline constexpr uint32_t kMaxReplayMarks = 100'000;
inline constexpr std::string_view kReplayExtension = ".zkr";

enum class MatchKind : uint8_t { Arena = 0, Duel = 1 };

struct ReplayHeader {
  std::string gameVersion{kGameVersion};
  uint64_t sceneHash = 0;   // of the scene data's bytes
  uint64_t seed = 0;
  int64_t clockStart = 0;   // the device clock when the run started (100 ns ticks)
  // The run's stand-ins, as they were.
  bool headless = true;
  bool adsNoFill = false;
  bool adsWaitForClose = false;
  bool gamesServiceFails = false;
  MatchKind kind = MatchKind::Arena;
  uint64_t matchStartFrame = 0;  // the first frame of the match
  uint64_t matchEndFrame = 0;    // the frame the player's snake was gone
  uint64_t frameCount = 0;       // frames in the stream
  // For the list of replays.
  int64_t recordedAt = 0;   // device clock at the match's start
  int32_t points = 0;
  int32_t kills = 0;
  int32_t bestRank = 0;     // 0: never ranked
  double seconds = 0.0;     // game seconds of the match
  // For the timeline: the frames of the player's kills, and of the starts and
  // ends (in pairs) of its times on top of the board.
  std::vector<uint64_t> killFrames;
  std::vector<uint64_t> topFrames;
  std::string store;        // the saved data as the run found it (the store's file bytes)
};

struct ReplayFile {
  ReplayHeader header;
  std::vector<uint8_t> stream;
};

std::string EncodeReplay(const ReplayFile& replay);
// The file's bytes read back, or an error that says plainly why not.
bool DecodeReplay(std::string_view bytes, ReplayFile& out, std::string& error);
// Why this game cannot play it (another version, other scene data), or empty.
std::string WhyNotPlayable(const ReplayHeader& header, uint64_t sceneHash);

// FNV-1a, 64 bits.
uint64_t Fnv64(std::string_view bytes, uint64_t hash = 0xcbf29ce484222325ull);

}  // namespace zk
