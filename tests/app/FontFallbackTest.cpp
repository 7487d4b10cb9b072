// Names in Chinese, Japanese or Korean are set in the fallback font, which
// scripts/bootstrap installs; everything the UI font has stays in it.
#include <gtest/gtest.h>

#include "app/render/FontFallback.h"
#include "app/render/UITextCache.h"
#include "engine/core/Log.h"

namespace zk {
namespace {

TEST(FontFallbackTest, TextsTheUiFontLacksAreSetInTheFallbackFont) {
  Log::SetStderr(false);
  ASSERT_NE(FallbackFontPath(), nullptr) << "no CJK font: run scripts/bootstrap";
  UITextCache cache;
  ASSERT_TRUE(cache.ready());
  struct Case {
    const char* text;
    bool fallback;
  };
  const Case cases[] = {
      {"Snake", false},  {"Zoë’s ▽", false}, {"蛇王", true},  {"ヘビ", true},
      {"뱀", true},       {"Ada 蛇", true},    {"\xff\xfe", false},  // broken UTF-8 stays in the UI font
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const UITextCache::Entry* entry = cache.Get(c.text, 30);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->fallback, c.fallback);
    EXPECT_GT(entry->width, 0.0f);
  }
  Log::SetStderr(true);
}

}  // namespace
}  // namespace zk
