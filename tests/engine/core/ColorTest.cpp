/*
 * Checks that a Color turned into text and back keeps its exact bits, and pins down which texts
 * are accepted. One shared list of hard values goes through ColorToText and ColorFromText twice,
 * first under the locale in force and then under one whose decimal mark is a comma. Two scope
 * guards undo that locale change, and their order of declaration matters.
 */
#include "engine/core/Color.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace zk {
namespace {

// Bitwise, so that -0 and 0 are told apart.
void ExpectSameBits(const Color& expected, const Color& actual) {
  EXPECT_EQ(std::bit_cast<uint32_t>(expected.r), std::bit_cast<uint32_t>(actual.r));
  EXPECT_EQ(std::bit_cast<uint32_t>(expected.g), std::bit_cast<uint32_t>(actual.g));
  EXPECT_EQ(std::bit_cast<uint32_t>(expected.b), std::bit_cast<uint32_t>(actual.b));
  EXPECT_EQ(std::bit_cast<uint32_t>(expected.a), std::bit_cast<uint32_t>(actual.a));
}

// Values that a short or careless number format would spoil: a third, the neighbour just below 1,
// the smallest denormal, negative zero and the largest float. 16777217 has no float of its own and
// is stored as 16777216.
const std::vector<Color>& AwkwardColors() {
  static const std::vector<Color> colors = {
      Color::clear,
      Color::white,
      {0.1f, 0.2f, 0.3f, 0.7f},
      {1.0f / 3.0f, std::nextafter(1.0f, 0.0f), std::numeric_limits<float>::denorm_min(), 1e-7f},
      {-0.0f, 123456.789f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::min()},
      {0.9999999f, 16777217.0f, 1e-38f, 0.5f},
  };
  return colors;
}

TEST(ColorTest, TextRoundTripsExactly) {
  for (const Color& color : AwkwardColors()) {
    std::string text = ColorToText(color);
    SCOPED_TRACE(text);
    // Three commas mean four parts, so no component may bring a comma of its own.
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 3);
    EXPECT_EQ(text.find(' '), std::string::npos);
    std::optional<Color> back = ColorFromText(text);
    ASSERT_TRUE(back.has_value());
    ExpectSameBits(color, *back);
  }
}

TEST(ColorTest, TextIsComponentsInOrderJoinedByCommas) {
  EXPECT_EQ(ColorToText({1.0f, 0.5f, 0.25f, 0.0f}), "1,0.5,0.25,0");
}

// Puts the previous numeric locale back even when an assertion bails out.
struct NumericLocaleGuard {
  std::string saved;
  NumericLocaleGuard() {
    // A null locale argument only asks for the current name. The answer is copied because a later
    // setlocale call may overwrite the returned text.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    saved = previous ? previous : "C";
  }
  ~NumericLocaleGuard() { std::setlocale(LC_NUMERIC, saved.c_str()); }
};

// One folder per process, so parallel runs never read a half-written locale.
std::filesystem::path PrivateLocaleFolder() {
  return std::filesystem::temp_directory_path() / ("zembrak-locale-" + std::to_string(getpid()));
}

// Removes the private locale folder once the locale in use is restored.
struct PrivateLocaleCleanup {
  ~PrivateLocaleCleanup() {
    std::error_code ec;
    std::filesystem::remove_all(PrivateLocaleFolder(), ec);
  }
};

// A comma-decimal locale: an installed one, else one compiled from the
// system's locale sources into a private folder (LOCPATH) for this test.
const char* SetCommaDecimalLocale() {
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (const char* set = std::setlocale(LC_NUMERIC, name)) return set;
  }
  const std::filesystem::path dir = PrivateLocaleFolder();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string build = "localedef -i de_DE -f UTF-8 " + (dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
  // A failed exit status alone is not final: if the locale folder exists all the same, it is
  // tried.
  if (std::system(build.c_str()) != 0 && !std::filesystem::exists(dir / "de_DE.UTF-8")) return nullptr;
  // The C library looks LOCPATH up when a locale is loaded, so it must be set before the next
  // call.
  setenv("LOCPATH", dir.c_str(), 1);
  return std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
}

TEST(ColorTest, TextIgnoresACommaDecimalLocale) {
  PrivateLocaleCleanup cleanup;  // declared first: runs after the guard restored the locale
  NumericLocaleGuard guard;
  const char* set = SetCommaDecimalLocale();
  // Skipping returns from the test, and both guards still run.
  if (!set) GTEST_SKIP() << "no locale with a comma decimal mark could be set up";
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");

  for (const Color& color : AwkwardColors()) {
    std::string text = ColorToText(color);
    // With comma decimal marks 0.1, 0.2, 0.3 and 0.7 would give seven commas instead of three.
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 3) << text;
    std::optional<Color> back = ColorFromText(text);
    ASSERT_TRUE(back.has_value()) << text;
    ExpectSameBits(color, *back);
  }
}

TEST(ColorTest, FromTextAcceptsOtherDecimalForms) {
  // Trailing zeros, an exponent and a negative component are all read, and -0.25 is not clamped to
  // 0.
  std::optional<Color> color = ColorFromText("1.0,0.50,1e-1,-0.25");
  ASSERT_TRUE(color.has_value());
  EXPECT_EQ(*color, Color(1.0f, 0.5f, 0.1f, -0.25f));
}

TEST(ColorTest, FromTextRejectsMalformedText) {
  // Each part must be a finite number from its first character to its last, so spaces, a leading
  // plus and hex are refused. "0,5;0,5" splits into 0, 5;0 and 5, which is one part short.
  const char* bad[] = {
      "",          "1,2,3",       "1,,2,3",      ",1,2,3",      "1,2,3,",
      "a,b,c,d",   "1, 2,3,4",    " 1,2,3,4",  "1,2,3,4 ",    "1,2,3,nan",   "inf,0,0,0",
      "0,5;0,5",   "1.0.0,1,1,1", "1e999,0,0,0", "0x1,0,0,0", "1,2,3,4\n",   "+1,0,0,0",
  };
  for (const char* text : bad) {
    EXPECT_FALSE(ColorFromText(text).has_value()) << '"' << text << '"';
  }
}

TEST(ColorTest, FromTextReadsTheFirstFourParts) {
  for (const char* text : {"1,0.5,0,1,9", "1,0.5,0,1,", "1,0.5,0,1,junk,more"}) {
    std::optional<Color> color = ColorFromText(text);
    ASSERT_TRUE(color.has_value()) << text;
    EXPECT_EQ(*color, Color(1.0f, 0.5f, 0.0f, 1.0f)) << text;
  }
  // Only what follows the fourth comma is ignored; a bad fourth part is not passed over in favour
  // of the fifth.
  EXPECT_FALSE(ColorFromText("1,0.5,0,x,1").has_value());
}

}  // namespace
}  // namespace zk
