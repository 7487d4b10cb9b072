/*
 * Packs recorded frames into a byte stream and unpacks them again. A frame that changes something
 * becomes a flag byte followed by just the flagged parts; frames without change are merely counted
 * into runs. FrameWriter compares with last_, while FrameReader leaves unflagged values as they
 * stand in the caller's FrameInput, so the same object must be passed to Next from frame to frame.
 * Act gathers calls until the next Frame takes them. Checksum records lie between frames, and
 * TakeChecksum must remove one before Next meets it.
 */
#include "game/replay/FrameStream.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/BitCast.h"

namespace zk {
namespace {

// The parts do not follow in bit order: they are written as delta, axes, screen, press, pointers,
// acts, and Next has to read them in that same order.
enum : uint8_t {
  kDelta = 1,
  kAxes = 2,
  kPointers = 4,
  kActs = 8,
  kPress = 16,
  kScreen = 32,
  kChecksum = 64,  // alone: a checksum record, not a frame
  kRun = 128,      // low bits: that many quiet frames
};
constexpr uint32_t kMaxRun = 127;
constexpr uint64_t kMaxListed = 4096;    // pointer events or acts in one frame
constexpr uint64_t kMaxText = 1u << 16;  // an operation's name or argument, typed text

// Seven bits to a byte, lowest first, with the high bit set while more follow: 300 becomes AC 02.
void Varint(std::vector<uint8_t>& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}
// Folds the sign into the lowest bit, so 0, -1, 1, -2 become 0, 1, 2, 3. A pointer id of -1 then
// takes one byte instead of the ten its plain 64 bits would need.
uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }
void F32(std::vector<uint8_t>& out, float f) {
  const uint32_t bits = BitCast<uint32_t>(f);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}
void Text(std::vector<uint8_t>& out, std::string_view t) {
  Varint(out, t.size());
  out.insert(out.end(), t.begin(), t.end());
}
// Compares bits, not values: 0 and -0 differ and a NaN equals itself, so playback gets back
// exactly what was recorded.
bool Same(float a, float b) { return BitCast<uint32_t>(a) == BitCast<uint32_t>(b); }
bool Same(vec2 a, vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }

// An axis: 0, 1 and -1 (the keys) in two bits, anything else as its bits.
uint8_t AxisCode(float v) {
  if (Same(v, 0.0f)) return 0;
  if (Same(v, 1.0f)) return 1;
  if (Same(v, -1.0f)) return 2;
  return 3;
}

// Reads through a reference to the reader's own position, so each byte taken moves the reader,
// even when the read then fails.
class Cursor {
 public:
  Cursor(const std::vector<uint8_t>& b, size_t& at) : b_(b), at_(at) {}
  bool U8(uint8_t& v) {
    if (at_ >= b_.size()) return false;
    v = b_[at_++];
    return true;
  }
  bool Varint(uint64_t& v) {
    v = 0;
    // Shifts run from 0 to 63, which allows ten bytes; a tenth that still announces another is
    // refused.
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t byte = 0;
      if (!U8(byte)) return false;
      v |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }
  bool F32(float& f) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t byte = 0;
      if (!U8(byte)) return false;
      bits |= static_cast<uint32_t>(byte) << (8 * i);
    }
    f = BitCast<float>(bits);
    return std::isfinite(f);
  }
  bool Text(std::string& t) {
    uint64_t n = 0;
    // The length is held against the bytes left, by subtraction, since at_ + n could wrap round
    // for a huge n.
    if (!Varint(n) || n > kMaxText || n > b_.size() - at_) return false;
    t.assign(reinterpret_cast<const char*>(b_.data() + at_), n);
    at_ += n;
    return true;
  }

 private:
  const std::vector<uint8_t>& b_;
  size_t& at_;
};

}  // namespace

// Acts are encoded into their own buffer because their count must come before them in the stream,
// and it is known only when Frame runs. Kinds without a case carry just their target.
void FrameWriter::Act(FrameTap::Act act, uint64_t target, std::string_view text,
                      std::optional<std::string_view> argument, float value) {
  acts_.push_back(static_cast<uint8_t>(act));
  Varint(acts_, target);
  switch (act) {
    case FrameTap::Act::Operation:
    case FrameTap::Act::PrefInt:
    case FrameTap::Act::PrefText:
      Text(acts_, text);
      // This byte tells a missing argument from an empty one.
      acts_.push_back(argument ? 1 : 0);
      if (argument) Text(acts_, *argument);
      break;
    case FrameTap::Act::FieldType:
    case FrameTap::Act::PrefDelete:
      Text(acts_, text);
      break;
    case FrameTap::Act::SliderValue:
      F32(acts_, value);
      break;
    case FrameTap::Act::PrefFloat:
      Text(acts_, text);
      F32(acts_, value);
      break;
    default:
      break;
  }
  ++actCount_;
}

// Has to run before any other record is appended, or the quiet frames would play back after it.
// Five of them become the single byte 0x85.
void FrameWriter::CloseRun() {
  if (run_ > 0) bytes_.push_back(static_cast<uint8_t>(kRun | run_));
  run_ = 0;
}

void FrameWriter::Frame(const FrameInput& in) {
  ++frames_;
  uint8_t flags = 0;
  const bool deltaChanged = BitCast<uint64_t>(in.delta) != BitCast<uint64_t>(last_.delta);
  if (deltaChanged) flags |= kDelta;
  if (!Same(in.horizontal, last_.horizontal) || !Same(in.vertical, last_.vertical)) flags |= kAxes;
  if (!in.pointers.empty()) flags |= kPointers;
  if (actCount_ > 0) flags |= kActs;
  if (in.pressed) flags |= kPress;
  if (!Same(in.cameraScreen, last_.cameraScreen) || !Same(in.canvasScreen, last_.canvasScreen)) flags |= kScreen;
  if (flags == 0) {
    // A run is closed at 127, the most its seven low bits can hold.
    if (++run_ == kMaxRun) CloseRun();
    return;
  }
  CloseRun();
  bytes_.push_back(flags);
  if (flags & kDelta) {
    // Whole microseconds (a window's frames) in a few bytes, anything else as its bits.
    const double micros = std::round(in.delta * 1.0e6);
    // The short form is used only if dividing gives back the very same double: 0.016667 is stored
    // as 16667, while 1.0 / 60 goes out as raw bits. The upper bound matches the one Next checks.
    if (micros >= 0.0 && micros < 1.0e9 && micros / 1.0e6 == in.delta) {
      bytes_.push_back(0);
      Varint(bytes_, static_cast<uint64_t>(micros));
    } else {
      bytes_.push_back(1);
      const uint64_t bits = BitCast<uint64_t>(in.delta);
      for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
  }
  if (flags & kAxes) {
    const uint8_t h = AxisCode(in.horizontal), v = AxisCode(in.vertical);
    // Two bits for each axis: a horizontal 1 with a vertical stick value gives 1 | (3 << 2) = 13.
    // Nothing above 15 can occur, and Next relies on that.
    bytes_.push_back(static_cast<uint8_t>(h | (v << 2)));
    // A stick's value moves a little from frame to frame: its bits beside the last ones' are short.
    if (h == 3) Varint(bytes_, BitCast<uint32_t>(in.horizontal) ^ BitCast<uint32_t>(last_.horizontal));
    if (v == 3) Varint(bytes_, BitCast<uint32_t>(in.vertical) ^ BitCast<uint32_t>(last_.vertical));
  }
  if (flags & kScreen) {
    F32(bytes_, in.cameraScreen.x);
    F32(bytes_, in.cameraScreen.y);
    F32(bytes_, in.canvasScreen.x);
    F32(bytes_, in.canvasScreen.y);
  }
  if (flags & kPress) {
    F32(bytes_, in.pressAt.x);
    F32(bytes_, in.pressAt.y);
  }
  if (flags & kPointers) {
    Varint(bytes_, in.pointers.size());
    for (const PointerEvent& e : in.pointers) {
      bytes_.push_back(static_cast<uint8_t>(e.phase));
      F32(bytes_, e.position.x);
      F32(bytes_, e.position.y);
      Varint(bytes_, ZigZag(e.pointerId));
    }
  }
  if (flags & kActs) {
    Varint(bytes_, actCount_);
    bytes_.insert(bytes_.end(), acts_.begin(), acts_.end());
    acts_.clear();
    actCount_ = 0;
  }
  // Only values that carry over are kept; the press, pointers and acts belong to one frame. Quiet
  // frames can skip this, as theirs are equal already.
  last_.delta = in.delta;
  last_.horizontal = in.horizontal;
  last_.vertical = in.vertical;
  last_.cameraScreen = in.cameraScreen;
  last_.canvasScreen = in.canvasScreen;
}

void FrameWriter::Checksum(uint64_t sum) {
  CloseRun();
  bytes_.push_back(kChecksum);
  for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<uint8_t>(sum >> (8 * i)));
}

// The open run is added to the copy alone, so the writer can go on counting it afterwards.
std::vector<uint8_t> FrameWriter::Snapshot() const {
  std::vector<uint8_t> out;
  out.reserve(size());
  out = bytes_;
  if (run_ > 0) out.push_back(static_cast<uint8_t>(kRun | run_));
  return out;
}

// False with error untouched means the stream ended cleanly between records; damage sets error as
// well.
bool FrameReader::Next(FrameInput& in, std::string& error) {
  in.pressed = false;
  in.pointers.clear();
  in.actCount = 0;
  if (run_ > 0) {
    --run_;
    ++frame_;
    return true;
  }
  Cursor c(bytes_, at_);
  uint8_t flags = 0;
  if (!c.U8(flags)) return false;
  auto damaged = [&](std::string_view what) {
    error = fmt::format("the recording is damaged at frame {} ({})", frame_ + 1, what);
    return false;
  };
  if (flags & kRun) {
    // This call delivers the first frame of the run: 0x85 leaves four for later calls.
    run_ = flags & ~kRun;
    if (run_ == 0) return damaged("an empty run");
    --run_;
    ++frame_;
    return true;
  }
  if (flags == kChecksum || (flags & kChecksum)) return damaged("a checksum where a frame was due");
  if (flags & kDelta) {
    uint8_t mode = 0;
    if (!c.U8(mode)) return damaged("its delta");
    if (mode == 0) {
      uint64_t micros = 0;
      if (!c.Varint(micros) || micros >= 1'000'000'000) return damaged("its delta");
      in.delta = static_cast<double>(micros) / 1.0e6;
    } else {
      uint64_t bits = 0;
      for (int i = 0; i < 8; ++i) {
        uint8_t byte = 0;
        if (!c.U8(byte)) return damaged("its delta");
        bits |= static_cast<uint64_t>(byte) << (8 * i);
      }
      in.delta = BitCast<double>(bits);
      if (!std::isfinite(in.delta) || in.delta < 0.0) return damaged("its delta");
    }
  }
  if (flags & kAxes) {
    uint8_t codes = 0;
    if (!c.U8(codes) || codes > 15) return damaged("its axes");
    auto axis = [&](uint8_t code, float& value) {
      if (code == 0) value = 0.0f;
      if (code == 1) value = 1.0f;
      if (code == 2) value = -1.0f;
      if (code != 3) return true;
      uint64_t x = 0;
      if (!c.Varint(x) || x > 0xffffffffu) return false;
      // value still holds the axis of the frame before, so the second XOR undoes the writer's.
      value = BitCast<float>(static_cast<uint32_t>(x) ^ BitCast<uint32_t>(value));
      return std::isfinite(value) && value >= -1.0f && value <= 1.0f;
    };
    if (!axis(codes & 3, in.horizontal) || !axis(codes >> 2, in.vertical)) return damaged("its axes");
  }
  if (flags & kScreen) {
    if (!c.F32(in.cameraScreen.x) || !c.F32(in.cameraScreen.y) || !c.F32(in.canvasScreen.x) ||
        !c.F32(in.canvasScreen.y)) {
      return damaged("its screen size");
    }
  }
  if (flags & kPress) {
    if (!c.F32(in.pressAt.x) || !c.F32(in.pressAt.y)) return damaged("its press");
    in.pressed = true;
  }
  if (flags & kPointers) {
    uint64_t n = 0;
    // The writer sets the flag only with at least one event, so a zero count is damage.
    if (!c.Varint(n) || n == 0 || n > kMaxListed) return damaged("its pointer events");
    for (uint64_t i = 0; i < n; ++i) {
      uint8_t phase = 0;
      PointerEvent e{PointerPhase::Press, {}, 0};
      uint64_t id = 0;
      if (!c.U8(phase) || phase > 2 || !c.F32(e.position.x) || !c.F32(e.position.y) || !c.Varint(id)) {
        return damaged("its pointer events");
      }
      e.phase = static_cast<PointerPhase>(phase);
      e.pointerId = static_cast<int>(UnZigZag(id));
      in.pointers.push_back(e);
    }
  }
  if (flags & kActs) {
    uint64_t n = 0;
    if (!c.Varint(n) || n == 0 || n > kMaxListed) return damaged("its acts");
    for (uint64_t i = 0; i < n; ++i) {
      // Slots are reused from frame to frame and the list never shrinks here; entries from
      // actCount on are leftovers.
      if (in.acts.size() <= in.actCount) in.acts.emplace_back();
      FrameAct& a = in.acts[in.actCount++];
      uint8_t act = 0;
      if (!c.U8(act) || act < 1 || act > static_cast<uint8_t>(FrameTap::Act::PrefDelete) || !c.Varint(a.target)) {
        return damaged("its acts");
      }
      a.act = static_cast<FrameTap::Act>(act);
      // The slot may hold an earlier act's argument. Its text and value are not reset, so they
      // mean something only for the kinds that read them below.
      a.argument.reset();
      bool ok = true;
      if (a.act == FrameTap::Act::Operation || a.act == FrameTap::Act::PrefInt || a.act == FrameTap::Act::PrefText) {
        uint8_t has = 0;
        ok = c.Text(a.text) && c.U8(has) && has <= 1;
        if (ok && has) {
          a.argument.emplace();
          ok = c.Text(*a.argument);
        }
      } else if (a.act == FrameTap::Act::FieldType || a.act == FrameTap::Act::PrefDelete) {
        ok = c.Text(a.text);
      } else if (a.act == FrameTap::Act::PrefFloat) {
        ok = c.Text(a.text) && c.F32(a.value);
      } else if (a.act == FrameTap::Act::SliderValue) {
        ok = c.F32(a.value);
      }
      if (!ok) return damaged("its acts");
    }
  }
  ++frame_;
  return true;
}

std::optional<uint64_t> FrameReader::TakeChecksum(std::string& error) {
  // Inside a run the checksum is not due yet. No value with error untouched means only that none
  // comes next.
  if (run_ > 0 || at_ >= bytes_.size() || bytes_[at_] != kChecksum) return std::nullopt;
  // The record is nine bytes, the flag and eight of sum.
  if (at_ + 9 > bytes_.size()) {
    error = fmt::format("the recording is cut short after frame {}", frame_);
    return std::nullopt;
  }
  uint64_t sum = 0;
  for (int i = 0; i < 8; ++i) sum |= static_cast<uint64_t>(bytes_[at_ + 1 + i]) << (8 * i);
  at_ += 9;
  return sum;
}

}  // namespace zk
