// The icons under data/icons/ are the art code's drawing as it is now: the
// game redraws them and every committed file must still match.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "PngPixels.h"
#include "ZembrakProcess.h"
#include "app/IconFiles.h"

namespace zk {
namespace {

using testing::PngPixels;
using testing::ZembrakProcessTest;
namespace fs = std::filesystem;

class IconFilesTest : public ZembrakProcessTest {};

constexpr const char* kRegenerate = "; redraw them with scripts/make-icons and commit data/icons/";
// Different compilers may round the last bit of a float differently; any real
// change to the drawing moves far more than this.
constexpr int kChannelSlack = 2;

fs::path CommittedIcons() { return fs::path(ZEMBRAK_DATA_DIR) / "icons"; }

// Empty when the pictures match; otherwise what differs, for the message.
std::string Difference(const PngPixels& want, const PngPixels& got) {
  if (want.empty() || got.empty()) return "a picture does not load";
  if (want.width() != got.width() || want.height() != got.height()) {
    return "its size is " + std::to_string(got.width()) + "x" + std::to_string(got.height()) + ", drawn " +
           std::to_string(want.width()) + "x" + std::to_string(want.height());
  }
  int differing = 0;
  std::string first;
  for (int y = 0; y < want.height(); ++y) {
    for (int x = 0; x < want.width(); ++x) {
      const uint8_t* a = want.at(x, y);
      const uint8_t* b = got.at(x, y);
      // The colour of a clear pixel is never seen.
      const int channels = (a[3] == 0 && b[3] == 0) ? 0 : 4;
      for (int c = 0; c < channels; ++c) {
        if (std::abs(a[c] - b[c]) > kChannelSlack) {
          if (differing++ == 0) first = "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
          break;
        }
      }
    }
  }
  if (differing == 0) return {};
  return std::to_string(differing) + " pixels differ, " + first;
}

uint32_t Le(const std::string& bytes, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes.at(at + i))) << (8 * i);
  return v;
}

TEST_F(IconFilesTest, TheCommittedIconsAreWhatTheArtCodeDrawsNow) {
  const fs::path drawn = tmp_ / "icons";
  const auto run = Run({"--write-icons", drawn.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const IconFile& icon : IconFiles()) {
    SCOPED_TRACE(icon.name);
    const PngPixels want(drawn / icon.name);
    ASSERT_EQ(want.width(), icon.size);
    ASSERT_TRUE(fs::exists(CommittedIcons() / icon.name)) << "data/icons/" << icon.name << " is missing" << kRegenerate;
    const std::string diff = Difference(want, PngPixels(CommittedIcons() / icon.name));
    EXPECT_EQ(diff, "") << "data/icons/" << icon.name << " is not what the art code draws" << kRegenerate;
    // Launchers put the desktop icon on any background; a web app cuts its own shape out of the maskable one.
    const uint8_t corner = want.at(0, 0)[3];
    const uint8_t middle = want.at(icon.size / 2, icon.size / 2)[3];
    EXPECT_EQ(middle, 255);
    EXPECT_EQ(corner, icon.maskable ? 255 : 0);
  }

  // The favicon holds the small icons' own PNGs.
  const std::string ico = ReadAll(CommittedIcons() / kFaviconName);
  ASSERT_GE(ico.size(), 6 + 16 * FaviconSizes().size()) << "data/icons/" << kFaviconName << " is missing" << kRegenerate;
  ASSERT_EQ(Le(ico, 2, 2), 1u);
  ASSERT_EQ(Le(ico, 4, 2), FaviconSizes().size());
  for (size_t i = 0; i < FaviconSizes().size(); ++i) {
    const int size = FaviconSizes()[i];
    SCOPED_TRACE("favicon entry " + std::to_string(size));
    const size_t entry = 6 + 16 * i;
    EXPECT_EQ(Le(ico, entry, 1), static_cast<uint32_t>(size));
    const std::string png = ico.substr(Le(ico, entry + 12, 4), Le(ico, entry + 8, 4));
    const fs::path file = WriteFile("favicon-" + std::to_string(size) + ".png", png);
    EXPECT_EQ(Difference(PngPixels(drawn / ("zembrak-" + std::to_string(size) + ".png")), PngPixels(file)), "")
        << "data/icons/" << kFaviconName << " is not what the art code draws" << kRegenerate;
  }
}

TEST_F(IconFilesTest, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
  const fs::path file = WriteFile("not-a-folder", "x");
  const auto run = Run({"--write-icons", (file / "icons").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find((file / "icons").string()), std::string::npos) << run.err;
}

}  // namespace
}  // namespace zk
