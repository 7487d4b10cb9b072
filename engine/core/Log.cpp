/*
 * Sends log lines through one spdlog logger to stderr and to a ring of the last 512, and records
 * each line's level beside it. Writing, reading and counting share one State, built on first use.
 * Write advances the ring, the level list and the counters together, and Recent pairs texts with
 * levels by position, so these must stay in step.
 */
#include "engine/core/Log.h"

#include "engine/core/Printable.h"

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <array>
#include <memory>

namespace zk::Log {
namespace {

constexpr size_t kRingCapacity = 512;
constexpr size_t kMaxLineBytes = 2000;

struct State {
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> ring =
      std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kRingCapacity);
  std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> err =
      std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
  std::shared_ptr<spdlog::logger> logger;
  // Parallel to the ring: its lines' levels, the oldest at `levelsHead`.
  std::array<LogLevel, kRingCapacity> levels{};
  size_t levelsHead = 0;
  size_t levelsCount = 0;
  std::array<size_t, 3> counts{};
  uint64_t written = 0;
  bool enabled = true;

  State() {
    ring->set_pattern("%v");
    err->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    logger = std::make_shared<spdlog::logger>("zembrak", spdlog::sinks_init_list{err, ring});
    logger->set_level(spdlog::level::info);
  }
};

State& state() {
  static State s;
  return s;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
  State& s = state();
  if (!s.enabled) return;
  // The last guard for text from outside: one line each, no terminal controls,
  // bounded; made in room kept from the last line, so a line in play allocates nothing.
  thread_local std::string line;
  line.clear();
  AppendPrintable(line, message, kMaxLineBytes);
  // The line goes in as an argument, so braces in it are not read as a format.
  s.logger->log(ToSpd(level), "{}", line);
  if (s.levelsCount < kRingCapacity) {
    s.levels[(s.levelsHead + s.levelsCount++) % kRingCapacity] = level;
  } else {
    s.levels[s.levelsHead] = level;
    s.levelsHead = (s.levelsHead + 1) % kRingCapacity;
  }
  ++s.counts[static_cast<size_t>(level)];
  ++s.written;
}

void SetEnabled(bool enabled) { state().enabled = enabled; }

// Only the stderr sink's level changes, so the ring still gets the lines.
void SetStderr(bool on) { state().err->set_level(on ? spdlog::level::trace : spdlog::level::off); }

std::vector<LogLine> Recent() {
  State& s = state();
  std::vector<std::string> texts = s.ring->last_formatted();
  std::vector<LogLine> lines;
  lines.reserve(texts.size());
  // The ring and the level list hold the same lines, both oldest first.
  size_t offset = s.levelsCount - std::min(s.levelsCount, texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    std::string& text = texts[i];
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // After 513 lines the head is 1, so i = 511 reads slot (1 + 511) % 512 = 0, the newest level.
    lines.push_back({s.levels[(s.levelsHead + offset + i) % kRingCapacity], std::move(text)});
  }
  return lines;
}

size_t RingCapacity() { return kRingCapacity; }

void ClearRecent() {
  State& s = state();
  // A new ring needs its pattern again and must replace the old one in the logger, or Recent would
  // read a ring that gets no lines.
  s.ring = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(kRingCapacity);
  s.ring->set_pattern("%v");
  s.logger->sinks() = {s.err, s.ring};
  s.levelsHead = 0;
  s.levelsCount = 0;
  s.counts = {};
  s.written = 0;
}

uint64_t Written() { return state().written; }

uint64_t Dropped() {
  const State& s = state();
  // With 600 lines written, 88 are no longer in the ring.
  return s.written > kRingCapacity ? s.written - kRingCapacity : 0;
}

size_t Count(LogLevel level) { return state().counts[static_cast<size_t>(level)]; }

}  // namespace zk::Log
