/*
 * Checks the preference store as a caller and a later launch would see it: values set on one store
 * are flushed, then read back through another store opened on the same path. Other tests plant raw
 * bytes, a FIFO or an oversized file at that path first, then look at what the store kept, set
 * aside and logged. The fixture gives each test its own temporary folder and an emptied log, on
 * which the exact error counts rest. Opening a store has effects of its own, since it can move a
 * bad file aside and removes leftover temporary files, so the crash test inspects the folder
 * before it opens the next store.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/TempDir.h"

namespace zk {
namespace {

using test::TempDir;

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, just like an empty file, so a caller that expects no bytes must check existence
// separately.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Goes round the store, so a test can plant content that Flush would not write. Missing parent
// folders are made first, and an older file is cut to nothing before the new bytes go in.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Looks only at the folder's own entries, not below it, and in no fixed order; a comparison with a
// whole list therefore suits a folder that holds at most one such file.
std::vector<fs::path> SetAsideFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

std::vector<fs::path> TempFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // rfind with position 0 can match only at the start, so this is a prefix test. Whatever
    // follows ".tmp" is accepted, because each save picks its own temporary name.
    if (entry.path().filename().string().rfind(std::string(PreferenceStore::kFileName) + ".tmp", 0) == 0) {
      found.push_back(entry.path());
    }
  }
  return found;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    // Errors logged by an earlier test would otherwise be added to the counts that these tests
    // compare exactly.
    Log::ClearRecent();
    file_ = dir_ / PreferenceStore::kFileName;
  }
  void TearDown() override {
    Log::SetStderr(true);
  }

  TempDir temp_{"zembrak-prefs"};
  // Refers into temp_, so temp_ must stay declared above it: members are initialised in order of
  // declaration.
  const fs::path& dir_ = temp_.path();
  fs::path file_;
};

using PreferenceStoreDeathTest = PreferenceStoreTest;

TEST_F(PreferenceStoreTest, ValuesOfEveryTypeSurviveARestart) {
  const std::vector<int32_t> ints = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 0, -1};
  const std::vector<float> floats = {
      std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
      std::numeric_limits<float>::max(),         std::numeric_limits<float>::lowest(),
      -0.0f,                                     0.1f,
      -123.456f,                                 1e-30f,
      std::numeric_limits<float>::infinity(),    -std::numeric_limits<float>::infinity(),
  };
  // The last text needs its explicit length: 3 letters, the NUL and 6 more letters make 10.
  // Without it the string would end at the NUL and the case would test nothing new.
  const std::vector<std::string> texts = {
      "",
      "say \"hi\" \\ back",
      "line one\nline two\ttab\r",
      "Zoë 日本 🐍",
      std::string("nul\0inside", 10),
  };
  {
    PreferenceStore store(file_);
    for (size_t i = 0; i < ints.size(); ++i) store.SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < texts.size(); ++i) store.SetString("text" + std::to_string(i), texts[i]);
    // NaN stays out of the float list because it is only required to come back as some NaN, while
    // the listed floats must match bit for bit.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetInt("ключ \"quoted\"", 7);
    ASSERT_TRUE(store.Flush());
  }
  PreferenceStore store(file_);
  // The default 42 is not among the stored values, so a lost key shows up as a mismatch. The float
  // and text loops choose their defaults the same way.
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt("int" + std::to_string(i), 42), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) {
    // Compares bits because -0.0f == 0.0f holds, so an ordinary comparison would miss a lost sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("float" + std::to_string(i), 42.0f)),
              std::bit_cast<uint32_t>(floats[i]))
        << floats[i];
  }
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(store.GetString("text" + std::to_string(i), "?"), texts[i]);
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_EQ(store.GetInt("ключ \"quoted\""), 7);
  // 4 ints, 10 floats and 5 texts, plus the NaN and the key with quotes in its name: 21 entries,
  // with nothing extra loaded.
  EXPECT_EQ(store.values().size(), ints.size() + floats.size() + texts.size() + 2);
  EXPECT_FALSE(store.dirty());
  EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
  EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(PreferenceStoreTest, PresenceTypesAndDirtyState) {
  PreferenceStore store;
  EXPECT_FALSE(store.dirty());
  EXPECT_FALSE(store.HasKey("k"));
  EXPECT_EQ(store.GetInt("k", 7), 7);
  EXPECT_EQ(store.GetString("k", "none"), "none");

  // A stored zero must differ from an absent key: the read below gives 0, not the default 7.
  store.SetInt("k", 0);
  EXPECT_TRUE(store.HasKey("k"));
  EXPECT_EQ(store.GetInt("k", 7), 0);
  EXPECT_TRUE(store.dirty());

  // Setting another type replaces the value; reads of the old type get the default.
  store.SetFloat("k", 2.5f);
  EXPECT_EQ(store.GetInt("k", 7), 7);
  EXPECT_EQ(store.GetFloat("k", 9.0f), 2.5f);
  store.SetString("k", "text");
  EXPECT_EQ(store.GetFloat("k", 9.0f), 9.0f);
  EXPECT_EQ(store.GetInt("k", 7), 7);
  EXPECT_EQ(store.GetString("k"), "text");

  EXPECT_TRUE(store.Flush());  // in memory: nothing to write, succeeds
  EXPECT_FALSE(store.dirty());
  store.SetString("k", "text");
  EXPECT_FALSE(store.dirty()) << "same value again is no change";
  store.DeleteKey("absent");
  EXPECT_FALSE(store.dirty());
  store.DeleteKey("k");
  // Removing a key that exists is a change to save, unlike the delete of an absent key just above.
  EXPECT_FALSE(store.HasKey("k"));
  EXPECT_TRUE(store.dirty());

  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.DeleteAll();
  EXPECT_TRUE(store.values().empty());
}

// New keys take entries made ahead; a reused entry must carry nothing of the
// key or value it held before, and more new keys than spares still store.
TEST_F(PreferenceStoreTest, NewKeysTakeSpareEntriesAndKeepEveryValue) {
  PreferenceStore store(file_);
  ASSERT_EQ(store.spareEntries(), PreferenceStore::kSpareEntries);
  // The comparator has to be the transparent std::less<> so that this map has the same type as
  // values() and the two can be compared whole.
  std::map<std::string, PreferenceStore::Value, std::less<>> want;
  const std::string longKey(PreferenceStore::kSpareKeyBytes + 9, 'L');
  store.SetString("kill counter of a rival snake", "a text value long enough to leave the inline buffer");
  want["kill counter of a rival snake"] = std::string("a text value long enough to leave the inline buffer");
  store.SetInt(longKey, 3);  // too long for a spare: stored the plain way
  want[longKey] = 3;
  // Two new keys went in but only the first took a spare; the long key is 9 bytes over the limit
  // and leaves the count alone.
  EXPECT_EQ(store.spareEntries(), PreferenceStore::kSpareEntries - 1);
  // A deleted entry goes back to the spares and comes out again under a shorter key.
  store.DeleteKey("kill counter of a rival snake");
  want.erase("kill counter of a rival snake");
  EXPECT_EQ(store.spareEntries(), PreferenceStore::kSpareEntries);
  store.SetFloat("k", -0.5f);
  want["k"] = -0.5f;
  // "k" already holds one spare, so the first kSpareEntries - 1 keys here use up the rest and the
  // last 5 are stored with none left.
  for (size_t i = 0; i < PreferenceStore::kSpareEntries + 4; ++i) {
    const std::string key = "duel " + std::to_string(i);
    store.SetInt(key, static_cast<int32_t>(i));
    want[key] = static_cast<int32_t>(i);
  }
  EXPECT_EQ(store.spareEntries(), 0u);
  EXPECT_EQ(store.values(), want);
  EXPECT_FALSE(store.HasKey("kill counter of a rival snake"));
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(store.spareEntries(), PreferenceStore::kSpareEntries) << "a save to the file restocks the spares";
  EXPECT_EQ(PreferenceStore(file_).values(), want);
  // Saving a store in memory is a moment of play: it must not restock (that allocates).
  PreferenceStore memory;
  memory.SetInt("new key", 1);
  ASSERT_TRUE(memory.Flush());
  EXPECT_EQ(memory.spareEntries(), PreferenceStore::kSpareEntries - 1);
  // Restocking in memory happens on request: Flush left the count one short, and this call fills
  // it up again.
  memory.KeepSpares();
  EXPECT_EQ(memory.spareEntries(), PreferenceStore::kSpareEntries);
}

TEST_F(PreferenceStoreTest, OnlyFlushedWritesSurviveACrash) {
  {
    PreferenceStore store(file_);
    store.SetInt("kept", 1);
    ASSERT_TRUE(store.Flush());
    // None of these four changes may reach the disk. The next store must read 1, not 5 or 6, which
    // shows that neither the setters nor the destructor save anything.
    store.SetInt("kept", 5);
    store.SetString("lost", "x");
    store.DeleteKey("kept");
    store.SetInt("kept", 6);
  }  // destroyed without a flush, as by a crash
  {
    PreferenceStore store(file_);
    EXPECT_EQ(store.GetInt("kept"), 1);
    EXPECT_FALSE(store.HasKey("lost"));
    store.SetString("lost", "now kept");
    store.DeleteKey("kept");
    ASSERT_TRUE(store.Flush());
  }
  PreferenceStore store(file_);
  EXPECT_EQ(store.GetString("lost"), "now kept");
  EXPECT_FALSE(store.HasKey("kept"));
}

TEST_F(PreferenceStoreDeathTest, CrashInTheMiddleOfAFlushKeepsTheOldFile) {
  {
    PreferenceStore store(file_);
    store.SetInt("coins", 10);
    store.SetString("name", "old");
    ASSERT_TRUE(store.Flush());
  }
  const std::string before = ReadBytes(file_);

  // The statement runs in a child process, and _exit ends it there without running destructors.
  // Exit code 3 can come only from the hook, so it proves the flush was cut off halfway; a flush
  // that ran to its end would give 0.
  EXPECT_EXIT(
      {
        PreferenceStore store(file_);
        store.SetInt("coins", 999);
        store.SetString("name", std::string(4096, 'n'));
        store.onHalfWritten = [] { _exit(3); };
        store.Flush();
        _exit(0);
      },
      ::testing::ExitedWithCode(3), "");

  EXPECT_EQ(ReadBytes(file_), before);
  // Must be listed before the next store is opened, because opening one clears the leftover, as
  // the later TempFiles check shows.
  const std::vector<fs::path> temps = TempFiles(dir_);
  ASSERT_EQ(temps.size(), 1u) << "the crash should have left a half-written temporary file";
  EXPECT_GT(fs::file_size(temps[0]), 0u);

  PreferenceStore store(file_);
  EXPECT_EQ(store.GetInt("coins"), 10);
  EXPECT_EQ(store.GetString("name"), "old");
  EXPECT_FALSE(store.setAside().has_value());
  EXPECT_TRUE(TempFiles(dir_).empty());
  EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(PreferenceStoreTest, CorruptFileIsSetAsideAndTheStoreStartsEmpty) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The brackets balance, so this is well-formed JSON and only its depth is out of the ordinary.
  // The good entry "a" in front shows that such a file is given up whole, not entry by entry.
  std::string deep = R"({"version":1,"values":{"a":{"int":1},"deep":)";
  deep += std::string(100000, '[') + std::string(100000, ']') + "}}";
  // Here the file as a whole cannot be used, so nothing is kept. Compare 1e400, which does not fit
  // a double and costs the whole file, with 1e300 in the next test, which fits a double but not a
  // float and costs only its own entry.
  const std::vector<Case> cases = {
      {"garbage bytes", std::string("\x00\xff\xfe\x01 not json", 13)},
      {"truncated json", R"({"version":1,"values":{"PlayerCoins":{"int":)"},
      {"empty file", ""},
      {"values not an object", R"({"version":1,"values":[1,2]})"},
      {"no version", R"({"values":{}})"},
      {"text not UTF-8", "{\"version\":1,\"values\":{\"a\":{\"text\":\"\xff\"}}}"},
      // Hostile files: each once stopped every launch.
      {"100,000 nested lists", deep},
      {"a number too large for a double", R"({"version":1,"values":{"a":{"int":1},"b":{"float":1e400}}})"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // A folder for each case, so that SetAsideFiles finds this case's file and no other.
    const fs::path dir = dir_ / ("case" + std::to_string(i));
    const fs::path file = dir / PreferenceStore::kFileName;
    WriteBytes(file, c.bytes);
    Log::ClearRecent();

    PreferenceStore store(file);
    EXPECT_TRUE(store.values().empty());
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(store.setAside().has_value());
    const fs::path aside = *store.setAside();
    EXPECT_EQ(aside.parent_path(), dir);
    EXPECT_EQ(ReadBytes(aside), c.bytes);
    EXPECT_EQ(SetAsideFiles(dir), std::vector<fs::path>{aside});

    // One error per bad file, and its text must name both the original path and the place the
    // bytes went, so a user can find them.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    std::vector<LogLine> lines = Log::Recent();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().level, LogLevel::Error);
    EXPECT_NE(lines.back().text.find(file.string()), std::string::npos) << lines.back().text;
    EXPECT_NE(lines.back().text.find(aside.string()), std::string::npos) << lines.back().text;

    // Setting a file aside must leave the store usable: the next flush makes a new file at the old
    // path, and that file loads without complaint.
    store.SetInt("PlayerCoins", 3);
    EXPECT_TRUE(store.Flush());
    PreferenceStore reloaded(file);
    EXPECT_EQ(reloaded.GetInt("PlayerCoins"), 3);
    EXPECT_FALSE(reloaded.setAside().has_value());
  }
}

TEST_F(PreferenceStoreTest, BadEntriesAreDroppedAndTheRestKept) {
  // Types are strict: 5.0 is refused as an int although it is whole, and 2147483648 is one more
  // than the largest int32_t, 2147483647.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"text where an int belongs", R"({"int":"12"})"},
      {"fraction where an int belongs", R"({"int":1.5})"},
      {"a whole float where an int belongs", R"({"int":5.0})"},
      {"int beyond 32 bits", R"({"int":2147483648})"},
      {"float beyond 32 bits", R"({"float":1e300})"},
      {"unknown value kind", R"({"bool":true})"},
      {"two kinds in one value", R"({"int":1,"text":"x"})"},
      {"not an object", R"([1,2,3])"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    const fs::path dir = dir_ / ("case" + std::to_string(i));
    const fs::path file = dir / PreferenceStore::kFileName;
    // The bad entry stands between two good ones, so loading has to go on past it to reach "Name".
    const std::string bytes = R"({"version":1,"values":{"PlayerCoins":{"int":1234},"Bad":)" + cases[i].second +
                              R"(,"Name":{"text":"Ann"}}})";
    WriteBytes(file, bytes);
    Log::ClearRecent();

    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("PlayerCoins"), 1234);
    EXPECT_EQ(store.GetString("Name"), "Ann");
    EXPECT_FALSE(store.HasKey("Bad"));
    // Unlike a file that is corrupt as a whole, this one stays in place and the set-aside file is
    // a full copy, so the dropped entry can still be found there.
    EXPECT_TRUE(fs::exists(file));
    ASSERT_TRUE(store.setAside().has_value());
    EXPECT_EQ(ReadBytes(*store.setAside()), bytes);
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);  // the entry, then what was kept
    // The next save writes what was kept.
    ASSERT_TRUE(store.Flush());
    PreferenceStore reloaded(file);
    EXPECT_EQ(reloaded.GetInt("PlayerCoins"), 1234);
    EXPECT_FALSE(reloaded.setAside().has_value());
  }
}

TEST_F(PreferenceStoreTest, FilesThatAreNotSmallRegularFilesAreSetAsideUnread) {
  const fs::path fifo = dir_ / "fifo" / PreferenceStore::kFileName;
  fs::create_directories(fifo.parent_path());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const fs::path huge = dir_ / "huge" / PreferenceStore::kFileName;
  WriteBytes(huge, "{");
  // One byte over the limit, the smallest size that must be refused.
  fs::resize_file(huge, PreferenceStore::kMaxFileBytes + 1);  // sparse: no time spent writing it
  for (const fs::path& file : {fifo, huge}) {
    SCOPED_TRACE(file.string());
    PreferenceStore store(file);  // a FIFO once blocked here for ever
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(store.setAside().has_value());
    EXPECT_FALSE(fs::exists(file));
  }
}

TEST_F(PreferenceStoreTest, TwoWritersNeverTearTheFile) {
  // Each save has its own temporary file: another save in the middle of ours
  // can no longer rename our half-written file into place.
  PreferenceStore first(file_);
  PreferenceStore second(file_);
  first.SetString("who", std::string(20000, 'a'));
  second.SetString("who", std::string(20000, 'b'));
  bool secondSaved = false;
  // Runs the second store's whole save while the first is half written. The second file is
  // therefore in place before the first store finishes and replaces it, which is why the reload
  // below must find the 'a' text.
  first.onHalfWritten = [&] { secondSaved = second.Flush(); };
  EXPECT_TRUE(first.Flush());
  EXPECT_TRUE(secondSaved);
  PreferenceStore reloaded(file_);
  EXPECT_FALSE(reloaded.setAside().has_value());
  EXPECT_EQ(reloaded.GetString("who"), std::string(20000, 'a'));
  EXPECT_TRUE(TempFiles(dir_).empty());
}

TEST_F(PreferenceStoreTest, SecondCorruptFileGetsItsOwnName) {
  WriteBytes(file_, "first");
  PreferenceStore first(file_);
  // The first store has moved the bad file away, so this creates a new one at the same path. Both
  // are set aside in quick succession, and the second must not overwrite the first.
  WriteBytes(file_, "second");
  PreferenceStore second(file_);
  ASSERT_TRUE(first.setAside() && second.setAside());
  EXPECT_NE(*first.setAside(), *second.setAside());
  EXPECT_EQ(ReadBytes(*first.setAside()), "first");
  EXPECT_EQ(ReadBytes(*second.setAside()), "second");
}

TEST_F(PreferenceStoreTest, MissingFileIsAFreshInstall) {
  // Neither folder exists yet; opening the store must treat that as no data, not as an error.
  const fs::path file = dir_ / "not" / "yet" / PreferenceStore::kFileName;
  PreferenceStore store(file);
  EXPECT_TRUE(store.values().empty());
  EXPECT_FALSE(store.setAside().has_value());
  EXPECT_EQ(Log::Count(LogLevel::Error), 0u);

  store.SetInt("a", 1);
  ASSERT_TRUE(store.Flush());  // creates the folders
  EXPECT_EQ(PreferenceStore(file).GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, FailedFlushReturnsFalseAndLogs) {
  // A regular file in the folder's place makes it impossible to create the path, whatever rights
  // the user running the tests has.
  WriteBytes(dir_ / "blocker", "a file where the folder should be");
  PreferenceStore store(dir_ / "blocker" / PreferenceStore::kFileName);
  store.SetInt("a", 1);
  EXPECT_FALSE(store.Flush());
  // The changes still count as unsaved after a failed flush, so a caller can tell that they have
  // not reached the disk.
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
}

TEST_F(PreferenceStoreTest, DefaultDataDirFollowsTheEnvironment) {
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  // The values are copied into strings because a pointer from getenv may no longer be valid once
  // setenv or unsetenv has run.
  std::vector<Saved> saved;
  for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
    const char* value = std::getenv(name);
    saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
  }
  auto set = [](const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  };

  struct Case {
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    fs::path expected;
  };
  // An absolute XDG_DATA_HOME wins; a relative, empty or unset one falls back to HOME, and with
  // neither set the result is a folder under the current directory. Here "" means set but empty,
  // while nullopt means unset.
  const std::vector<Case> cases = {
      {"/x/data", "/home/u", "/x/data/zembrak"},
      {"relative/data", "/home/u", "/home/u/.local/share/zembrak"},
      {"", "/home/u", "/home/u/.local/share/zembrak"},
      {std::nullopt, "/home/u", "/home/u/.local/share/zembrak"},
      {std::nullopt, std::nullopt, "./zembrak-data"},
  };
  for (const Case& c : cases) {
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(PreferenceStore::DefaultDataDir(), c.expected) << c.xdg.value_or("(unset)");
  }
  // The environment belongs to the whole process, so it is put back for later tests. The loop
  // above uses EXPECT, not ASSERT, so a failed case still gets here.
  for (const Saved& s : saved) set(s.name, s.value);
}

}  // namespace
}  // namespace zk
