/*
 * Checks that text from outside can be shown without control characters, broken UTF-8 or endless
 * length. Printable and IsValidUtf8 are tried directly, then a log line is read back to see that
 * the logger applies the same limits.
 */
#include "engine/core/Printable.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace zk {
namespace {

TEST(PrintableTest, ControlsAndBadBytesAreEscapedAndLongTextIsCut) {
  struct Case {
    std::string in;
    std::string out;
  };
  // The explicit length 3 keeps the null byte inside the string.
  const Case cases[] = {
      {"plain Ann", "plain Ann"},
      {"Zoë 蛇", "Zoë 蛇"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"new\nline\r", "new\\x0aline\\x0d"},
      {"\x1b[2J", "\\x1b[2J"},
      {"del\x7f", "del\\x7f"},
      {"c1 \xc2\x9b" "31m", "c1 \\xc2\\x9b31m"},  // CSI as a C1 control
      {"bad \xff\xc0\xaf", "bad \\xff\\xc0\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(Printable(c.in), c.out);
  EXPECT_EQ(Printable(std::string(100000, 'x'), 10), "xxxxxxxxxx...");
  // A cut never splits a character.
  EXPECT_EQ(Printable("ab蛇", 4), "ab...");
}

TEST(PrintableTest, Utf8Validity) {
  EXPECT_TRUE(IsValidUtf8("Zoë 蛇 \xf0\x9f\x90\x8d"));
  // Among these are overlong forms, a surrogate, a code point above U+10FFFF and a sequence that
  // ends early.
  for (const char* bad : {"\xff", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "ab\xc3"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << Printable(bad);
  }
}

TEST(PrintableTest, NoLogLineCarriesAControlOrExceedsItsBound) {
  Log::SetStderr(false);
  Log::ClearRecent();
  Log::Info("name {}", std::string("x\n[fake] line\x1b]0;title\x07") + std::string(100000, 'y'));
  const std::vector<LogLine> lines = Log::Recent();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text.find('\n'), std::string::npos);
  EXPECT_EQ(lines[0].text.find('\x1b'), std::string::npos);
  EXPECT_LT(lines[0].text.size(), 2100u);
  Log::SetStderr(true);
}

}  // namespace
}  // namespace zk
