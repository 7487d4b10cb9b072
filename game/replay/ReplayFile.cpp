/*
 * Turns a replay into bytes and back, and tells whether this game can play it. The layout is the
 * magic, the format version, the header fields, two lists of marks, the saved data, the stream and
 * a closing hash over everything before it. Encoder and decoder walk the same fields in the same
 * order, so a change to one needs the same change in the other and a new format version. Decoding
 * checks bounds, hash and ranges before it reports success.
 */
#include "game/replay/ReplayFile.h"

#include <cstring>
#include <fmt/format.h>

#include "engine/core/BitCast.h"

namespace zk {
namespace {

constexpr std::string_view kMagic = "ZKREPLAY";
constexpr size_t kMaxVersionText = 64;

class Out {
 public:
  explicit Out(std::string& bytes) : bytes_(bytes) {}
  void Raw(const void* p, size_t n) { bytes_.append(static_cast<const char*>(p), n); }
  void U8(uint8_t v) { Raw(&v, 1); }
  void U32(uint32_t v) {
    // Low byte first whatever the machine: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void U64(uint64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Text(std::string_view t) {
    U32(static_cast<uint32_t>(t.size()));
    Raw(t.data(), t.size());
  }

 private:
  std::string& bytes_;
};

// Reads what Out writes. Each read returns false rather than pass the end, and at_ never exceeds
// the size, so the subtractions of what is left cannot wrap.
class In {
 public:
  explicit In(std::string_view bytes) : bytes_(bytes) {}
  bool U8(uint8_t& v) {
    if (at_ + 1 > bytes_.size()) return false;
    v = static_cast<uint8_t>(bytes_[at_++]);
    return true;
  }
  bool U32(uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b = 0;
      if (!U8(b)) return false;
      v |= static_cast<uint32_t>(b) << (8 * i);
    }
    return true;
  }
  bool U64(uint64_t& v) {
    v = 0;
    for (int i = 0; i < 8; ++i) {
      uint8_t b = 0;
      if (!U8(b)) return false;
      v |= static_cast<uint64_t>(b) << (8 * i);
    }
    return true;
  }
  bool Text(std::string& t, size_t max) {
    uint32_t n = 0;
    // The length is held against both limits before anything is copied, so a false length cannot
    // ask for a huge string.
    if (!U32(n) || n > max || n > bytes_.size() - at_) return false;
    t.assign(bytes_.substr(at_, n));
    at_ += n;
    return true;
  }
  // A list of frames, each inside the recording (known by then).
  bool Marks(std::vector<uint64_t>& marks, uint64_t frames) {
    uint32_t n = 0;
    // Eight bytes a mark: a count of 10 needs 80 bytes left, checked before the list is resized.
    if (!U32(n) || n > kMaxReplayMarks || static_cast<size_t>(n) * 8 > bytes_.size() - at_) return false;
    marks.resize(n);
    for (uint64_t& f : marks) {
      if (!U64(f) || f > frames) return false;
    }
    return true;
  }
  size_t at() const { return at_; }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

}  // namespace

// Passing an earlier result as `hash` continues it, so two pieces hashed in turn give the same sum
// as both joined. Empty input returns `hash` unchanged.
uint64_t Fnv64(std::string_view bytes, uint64_t hash) {
  for (const char c : bytes) {
    // Without the cast, bytes from 0x80 up would be sign-extended where char is signed and change
    // the sum.
    hash ^= static_cast<uint8_t>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string EncodeReplay(const ReplayFile& replay) {
  const ReplayHeader& h = replay.header;
  std::string bytes;
  bytes.reserve(256 + h.store.size() + replay.stream.size());
  Out out(bytes);
  out.Raw(kMagic.data(), kMagic.size());
  out.U32(kReplayFormatVersion);
  out.Text(h.gameVersion);
  out.U64(h.sceneHash);
  out.U64(h.seed);
  out.U64(static_cast<uint64_t>(h.clockStart));
  // One bit per setting: headless with adsWaitForClose gives 1 + 4 = 5. Four bits make 15 the
  // highest value the decoder accepts.
  out.U8(static_cast<uint8_t>((h.headless ? 1 : 0) | (h.adsNoFill ? 2 : 0) | (h.adsWaitForClose ? 4 : 0) |
                              (h.gamesServiceFails ? 8 : 0)));
  out.U8(static_cast<uint8_t>(h.kind));
  out.U64(h.matchStartFrame);
  out.U64(h.matchEndFrame);
  out.U64(h.frameCount);
  out.U64(static_cast<uint64_t>(h.recordedAt));
  out.U32(static_cast<uint32_t>(h.points));
  out.U32(static_cast<uint32_t>(h.kills));
  out.U32(static_cast<uint32_t>(h.bestRank));
  // The double goes in as its bit pattern, so it comes back exactly.
  out.U64(BitCast<uint64_t>(h.seconds));
  for (const std::vector<uint64_t>* marks : {&h.killFrames, &h.topFrames}) {
    out.U32(static_cast<uint32_t>(marks->size()));
    for (const uint64_t f : *marks) out.U64(f);
  }
  out.Text(h.store);
  out.U32(static_cast<uint32_t>(replay.stream.size()));
  out.Raw(replay.stream.data(), replay.stream.size());
  // The hash is worked out before its own eight bytes are appended, so it covers everything but
  // itself.
  out.U64(Fnv64(bytes));
  return bytes;
}

// On false, `out` may already hold some of the fields; only a true result makes it usable.
bool DecodeReplay(std::string_view bytes, ReplayFile& out, std::string& error) {
  if (bytes.size() > kMaxReplayBytes) {
    error = fmt::format("it is too big for a replay ({} bytes; at most {})", bytes.size(), kMaxReplayBytes);
    return false;
  }
  if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic) {
    error = "it is not a replay file";
    return false;
  }
  // Magic, version and hash take 20 bytes. With those present, the two unchecked reads below
  // cannot fail and the size less 8 cannot wrap.
  if (bytes.size() < kMagic.size() + 4 + 8) {
    error = "it is cut short";
    return false;
  }
  In in(bytes.substr(kMagic.size()));
  uint32_t format = 0;
  in.U32(format);
  // Checked before the rest because the layout below belongs to this format alone; another format
  // gets its own message instead of looking damaged.
  if (format != kReplayFormatVersion) {
    error = fmt::format("it is in replay format {}; this game reads format {}", format, kReplayFormatVersion);
    return false;
  }
  const std::string_view body = bytes.substr(0, bytes.size() - 8);
  In tail(bytes.substr(bytes.size() - 8));
  uint64_t sum = 0;
  tail.U64(sum);
  ReplayHeader& h = out.header;
  uint64_t clock = 0, recordedAt = 0, seconds = 0;
  uint32_t points = 0, kills = 0, rank = 0, streamSize = 0;
  uint8_t flags = 0, kind = 0;
  // The chain stops at the first failed read. frameCount has to be read before the marks, which
  // are checked against it.
  const bool read = in.Text(h.gameVersion, kMaxVersionText) && in.U64(h.sceneHash) && in.U64(h.seed) &&
                    in.U64(clock) && in.U8(flags) && in.U8(kind) && in.U64(h.matchStartFrame) &&
                    in.U64(h.matchEndFrame) && in.U64(h.frameCount) && in.U64(recordedAt) && in.U32(points) &&
                    in.U32(kills) && in.U32(rank) && in.U64(seconds) && in.Marks(h.killFrames, h.frameCount) &&
                    in.Marks(h.topFrames, h.frameCount) && in.Text(h.store, kMaxReplayStoreBytes) && in.U32(streamSize);
  // The reader began after the magic, so its length is added back to get a position in the whole
  // file.
  const size_t streamAt = kMagic.size() + in.at();
  // With the stream at 200 and 50 bytes long, the file must be 258 bytes: fewer is cut short here,
  // more is refused below once the hash has matched.
  if (!read || streamAt + streamSize + 8 > bytes.size()) {
    error = "it is cut short";
    return false;
  }
  if (Fnv64(body) != sum) {
    error = "it is damaged (its checksum does not match)";
    return false;
  }
  if (streamAt + streamSize + 8 != bytes.size()) {
    error = "it has bytes past its end";
    return false;
  }
  // A matching hash does not prove sensible values. After this, start <= end <= frameCount holds,
  // and kind is a value MatchKind has, so the cast below is valid.
  if (kind > 1 || flags > 15 || h.frameCount > kMaxReplayFrames || h.matchStartFrame > h.matchEndFrame ||
      h.matchEndFrame > h.frameCount) {
    error = "its match does not lie inside its frames";
    return false;
  }
  h.clockStart = static_cast<int64_t>(clock);
  h.headless = (flags & 1) != 0;
  h.adsNoFill = (flags & 2) != 0;
  h.adsWaitForClose = (flags & 4) != 0;
  h.gamesServiceFails = (flags & 8) != 0;
  h.kind = static_cast<MatchKind>(kind);
  h.recordedAt = static_cast<int64_t>(recordedAt);
  h.points = static_cast<int32_t>(points);
  h.kills = static_cast<int32_t>(kills);
  h.bestRank = static_cast<int32_t>(rank);
  h.seconds = BitCast<double>(seconds);
  out.stream.assign(bytes.begin() + static_cast<std::ptrdiff_t>(streamAt),
                    bytes.begin() + static_cast<std::ptrdiff_t>(streamAt + streamSize));
  return true;
}

// An empty result means playable. The version is compared first, so a replay that differs in both
// is told about the version.
std::string WhyNotPlayable(const ReplayHeader& header, uint64_t sceneHash) {
  if (header.gameVersion != kGameVersion) {
    return fmt::format("it was recorded by {}, and this is {}: it would not play the same match", header.gameVersion,
                       kGameVersion);
  }
  if (header.sceneHash != sceneHash) {
    return "it was recorded with other scene data than this game's: it would not play the same match";
  }
  return {};
}

}  // namespace zk
