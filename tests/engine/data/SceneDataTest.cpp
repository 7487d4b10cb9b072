/*
 * Checks that SceneData parses JSON and reads typed, bounded values by a path such as
 * "sizes[1].points", and that a failure throws a SceneDataError naming the source, the field and
 * the value found. ErrorOf turns such a throw into text, so tables of cases can compare messages.
 * Child and Elements give narrower views that still report the full path from the top. The depth
 * limit is tried on ReadJson first and then through SceneData, and the last test reads real files.
 */
#include "engine/data/SceneData.h"

#include "engine/data/JsonRead.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace zk {
namespace {

// Only a label for the messages: the text is handed to Parse directly, so no file of this name is
// opened.
constexpr const char* kSource = "data/test.json";

// Parsed once, on the first call, and shared as const, so the tests can run in any order and
// references to it stay valid. The "a.b" key is there to show that a path cannot reach a name with
// a dot in it.
const SceneData& Sample() {
  static const SceneData data = SceneData::Parse(R"({
    "arena": {"radius": 120.5, "count": 40, "whole": 60.0, "name": "Open", "round": true},
    "names": ["Ann", "Bo"],
    "color": [0.1, 0.2, 0.3],
    "sizes": [{"points": 10}, {"points": 250}],
    "a.b": 1
  })",
                                                 kSource);
  return data;
}

// Gives the message of the SceneDataError that the read throws, or a fixed text when it throws
// nothing, so a missing error shows up as a plain mismatch. Any other exception type passes
// through and fails the test.
std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const SceneDataError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(SceneDataTest, ReadsTypedValuesByPath) {
  const SceneData& d = Sample();
  EXPECT_FLOAT_EQ(d.GetFloat("arena.radius", 10, 1000), 120.5f);
  EXPECT_FLOAT_EQ(d.GetFloat("arena.count", 0, 100), 40.0f);  // a whole number is a number too
  EXPECT_EQ(d.GetInt("arena.count", 40, 40), 40);              // bounds are inclusive
  // 60.0 has a decimal point but no fraction, so it counts as whole; 120.5 is refused in the error
  // table below.
  EXPECT_EQ(d.GetInt("arena.whole", 0, 100), 60);
  EXPECT_EQ(d.GetString("arena.name"), "Open");
  EXPECT_TRUE(d.GetBool("arena.round"));
  EXPECT_EQ(d.GetString("names[1]"), "Bo");
  EXPECT_EQ(d.GetStrings("names"), (std::vector<std::string>{"Ann", "Bo"}));
  // The last argument is the exact length wanted; asking for 4 here is an error, and leaving it
  // out accepts the list's own length.
  EXPECT_EQ(d.GetFloats("color", 0, 1, 3), (std::vector<float>{0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(d.GetInt("sizes[1].points", 0, 1000), 250);
  EXPECT_TRUE(d.Has("arena.radius"));
  EXPECT_TRUE(d.Has("sizes[0]"));
  // A missing field, an index past the end and a step below a plain number all answer false here,
  // where the Get calls throw.
  EXPECT_FALSE(d.Has("arena.missing"));
  EXPECT_FALSE(d.Has("names[2]"));
  EXPECT_FALSE(d.Has("arena.radius.deeper"));
  EXPECT_FALSE(d.Has("a.b"));  // a dot always separates fields
  EXPECT_TRUE(d.Node("arena").is_object());

  SceneData arena = d.Child("arena");
  EXPECT_EQ(arena.path(), "arena");
  EXPECT_EQ(arena.GetInt("count", 0, 100), 40);
  std::vector<SceneData> sizes = d.Elements("sizes");
  // Stops the test on a wrong count, since sizes[1] below would otherwise read past the end.
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[1].GetInt("points", 0, 1000), 250);
}

TEST(SceneDataTest, ErrorsNameFileFieldAndValue) {
  const SceneData& d = Sample();
  const std::string range = "expected a number between 10 and 1000";
  struct Case {
    const char* what;
    std::function<void()> read;
    std::string message;
  };
  // The reads are only stored here and run later inside ErrorOf, one by one; the reference to d
  // they capture is to the shared sample.
  const std::vector<Case> cases = {
      {"text for a number", [&] { d.GetFloat("arena.name", 10, 1000); },
       R"(data/test.json: field "arena.name": )" + range + R"(, got "Open")"},
      {"below the range", [&] { d.GetFloat("arena.radius", 200, 1000); },
       R"(data/test.json: field "arena.radius": expected a number between 200 and 1000, got 120.5)"},
      {"missing", [&] { d.GetFloat("arena.size", 10, 1000); },
       R"(data/test.json: field "arena.size": )" + range + ", but it is missing"},
      {"under a number", [&] { d.GetFloat("arena.radius.x", 10, 1000); },
       R"(data/test.json: field "arena.radius.x": )" + range + ", but it is missing"},
      {"fraction for a whole number", [&] { d.GetInt("arena.radius", 0, 1000); },
       R"(data/test.json: field "arena.radius": expected a whole number between 0 and 1000, got 120.5)"},
      {"whole number above the range", [&] { d.GetInt("arena.count", 0, 39); },
       R"(data/test.json: field "arena.count": expected a whole number between 0 and 39, got 40)"},
      {"bool for a whole number", [&] { d.GetInt("arena.round", 0, 1); },
       R"(data/test.json: field "arena.round": expected a whole number between 0 and 1, got true)"},
      {"number for a bool", [&] { d.GetBool("arena.count"); },
       R"(data/test.json: field "arena.count": expected true or false, got 40)"},
      {"number for a text", [&] { d.GetString("arena.count"); },
       R"(data/test.json: field "arena.count": expected a text, got 40)"},
      {"index past the end", [&] { d.GetString("names[2]"); },
       R"(data/test.json: field "names[2]": expected a text, but it is missing)"},
      {"list of the wrong length", [&] { d.GetFloats("color", 0, 1, 4); },
       R"(data/test.json: field "color": expected a list of 4 numbers between 0 and 1, got [0.1,0.2,0.3])"},
      {"element out of range", [&] { d.GetFloats("color", 0, 0.25f); },
       R"(data/test.json: field "color[2]": expected a number between 0 and 0.25, got 0.3)"},
      {"text for a list", [&] { d.GetStrings("arena.name"); },
       R"(data/test.json: field "arena.name": expected a list of texts, got "Open")"},
      {"number for a group", [&] { d.Child("arena.count"); },
       R"(data/test.json: field "arena.count": expected a group of fields, got 40)"},
      {"child keeps the full path", [&] { d.Child("arena").GetBool("name"); },
       R"(data/test.json: field "arena.name": expected true or false, got "Open")"},
      {"element keeps the full path", [&] { d.Elements("sizes")[0].GetString("points"); },
       R"(data/test.json: field "sizes[0].points": expected a text, got 10)"},
      {"texts in a list of groups", [&] { d.Elements("names"); },
       R"(data/test.json: field "names[0]": expected a group of fields, got "Ann")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole message is compared, so a change to its wording or to how numbers are printed must
    // be made in the table too.
    EXPECT_EQ(ErrorOf(c.read), c.message);
  }
}

TEST(SceneDataTest, MalformedPathsAreRefused) {
  // Has throws on these rather than answering false, so a mistyped path is not taken for an absent
  // field.
  for (const char* path : {"arena..radius", ".arena", "arena.", "names[x]", "names[]", "names[0]x", "arena]", "a.[0]"}) {
    EXPECT_EQ(ErrorOf([&] { Sample().Has(path); }), std::string("data/test.json: bad field path \"") + path + "\"");
  }
  // The view's own path goes in front of the bad one: "arena" and "x..y" give "arena.x..y".
  EXPECT_EQ(ErrorOf([&] { Sample().Child("arena").Has("x..y"); }), "data/test.json: bad field path \"arena.x..y\"");
}

TEST(SceneDataTest, LongValuesAreCutInMessages) {
  SceneData d = SceneData::Parse(R"({"v": ")" + std::string(500, 'x') + R"("})", kSource);
  std::string message = ErrorOf([&] { d.GetInt("v", 0, 1); });
  // The value alone is 500 characters, so a message under 200 proves that it was cut, and the dots
  // show the reader that it was.
  EXPECT_LT(message.size(), 200u);
  EXPECT_NE(message.find("..."), std::string::npos);
}

TEST(SceneDataTest, BadDocumentsAreReportedWithTheirPlace) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"trailing comma", "{\n  \"a\": {\n    \"b\": 1,\n  }\n}",
       "data/test.json: not valid JSON at line 4, column 3: syntax error while parsing object key"},
      {"bad literal", "{\"a\": tru}", "data/test.json: not valid JSON at line 1, column 10:"},
      {"empty", "", "data/test.json: not valid JSON at line 1, column 1:"},
      {"not an object", "[1, 2]", "data/test.json: expected a JSON object at the top level, got [1,2]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string message = ErrorOf([&] { SceneData::Parse(c.text, kSource); });
    // Only the start is compared, because the JSON library's own wording follows the place.
    EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
  }
}

TEST(SceneDataTest, FloatLimitsAreComparedAsTheValueIsStored) {
  // 0.1 in the file is the double nearest 0.1, just below the float limit 0.1f.
  const SceneData d = SceneData::Parse(R"({"low": 0.1, "high": 1000, "third": 0.3333333, "under": 0.0999,
                                           "huge": 1e300})",
                                       kSource);
  EXPECT_EQ(d.GetFloat("low", 0.1f, 1000.0f), 0.1f);
  // The upper limit is inclusive as well.
  EXPECT_EQ(d.GetFloat("high", 0.1f, 1000.0f), 1000.0f);
  EXPECT_EQ(d.GetFloat("third", 0.3333333f, 1.0f), 0.3333333f);
  // Comparing as floats must not loosen the limit: 0.0999 stays below 0.1f after rounding.
  EXPECT_NE(ErrorOf([&] { d.GetFloat("under", 0.1f, 1000.0f); }), "(no error)");
  // 1e300 is a valid double but too large for any finite float, so it has to be refused, not
  // stored as infinity.
  EXPECT_NE(ErrorOf([&] { d.GetFloat("huge", -3.0e38f, 3.0e38f); }), "(no error)");
}

TEST(SceneDataTest, HostileDocumentsAreRefusedWithTheirField) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> pieces;
  };
  // Each message must hold all its pieces, in any order. In the last case the JSON escape stands
  // for a real escape character in the key, which must come out as the visible text \x1b.
  const std::vector<Case> cases = {
      {"100,000 nested lists", R"({"arena": {"radius": )" + std::string(100000, '[') + std::string(100000, ']') + "}}",
       {"data/test.json: not valid JSON", "nested deeper than 64 levels", "arena.radius[0][0]"}},
      {"a number too large for a double", "{\"arena\": {\"radius\": 1e400}}",
       {"data/test.json: not valid JSON at line 1, column", "field \"arena.radius\"", "1e400"}},
      {"a key that drives the terminal", "{\"\\u001b[2J\": 1e400}", {"field \"\\x1b[2J\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = ErrorOf([&] { SceneData::Parse(c.text, kSource); });
    // The message stays short even for the first text, which holds 200,000 brackets.
    EXPECT_LT(message.size(), 400u) << message;
    for (const std::string& piece : c.pieces) EXPECT_NE(message.find(piece), std::string::npos) << message;
  }
}

// The depth limit counts every container, the outermost one too: a document
// exactly as deep as the limit reads whole, one level more is refused.
TEST(SceneDataTest, TheDepthLimitTakesItsLastLevelAndRefusesTheNext) {
  // A depth of 2 gives [[7]]; the number inside adds no level.
  auto lists = [](size_t depth) { return std::string(depth, '[') + "7" + std::string(depth, ']'); };
  auto objects = [](size_t depth) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += "{\"k\": ";
    return text + "7" + std::string(depth, '}');
  };
  // Each lambda has a type of its own, so both are wrapped in one std::function type to fit in the
  // same list.
  for (const auto& [what, nest] : {std::pair{"lists", std::function<std::string(size_t)>(lists)},
                                   std::pair{"objects", std::function<std::string(size_t)>(objects)}}) {
    SCOPED_TRACE(what);
    nlohmann::json out;
    JsonReadError error;
    // The walk below needs the whole document, so a failed read ends the test here.
    ASSERT_TRUE(ReadJson(nest(kMaxJsonDepth), out, error)) << error.Describe();
    const nlohmann::json* inner = &out;
    // Each pass goes down one container, so after kMaxJsonDepth passes the pointer rests on the 7.
    for (size_t i = 0; i < kMaxJsonDepth; ++i) inner = inner->is_array() ? &inner->at(0) : &inner->at("k");
    EXPECT_EQ(*inner, 7) << "the innermost value is read";

    EXPECT_FALSE(ReadJson(nest(kMaxJsonDepth + 1), out, error));
    EXPECT_EQ(error.reason, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
  // The scene data reads through the same limit.
  EXPECT_EQ(ErrorOf([&] { SceneData::Parse(objects(kMaxJsonDepth), kSource); }), "(no error)");
  // Built from objects, since a list at the top level is refused whatever its depth.
  EXPECT_NE(ErrorOf([&] { SceneData::Parse(objects(kMaxJsonDepth + 1), kSource); }).find("nested deeper than"),
            std::string::npos);
}

TEST(SceneDataTest, FilesThatCannotBeReadAreReported) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zembrak-scenedata-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in the string itself, so the path may be taken
  // from it only afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  const std::filesystem::path good = dir / "good.json";
  // The unnamed stream closes at the end of the statement, so the text is on disk before LoadFile
  // opens the file.
  std::ofstream(good) << R"({"x": 3})";
  EXPECT_EQ(SceneData::LoadFile(good).GetInt("x", 0, 5), 3);
  EXPECT_EQ(SceneData::LoadFile(good).source(), good.string());

  const std::filesystem::path missing = dir / "missing.json";
  EXPECT_EQ(ErrorOf([&] { SceneData::LoadFile(missing); }),
            missing.string() + ": the scene data file was not found");
  EXPECT_EQ(ErrorOf([&] { SceneData::LoadFile(dir); }), dir.string() + ": is a folder, not a scene data file");
  // A FIFO once blocked the start for ever, and /dev/zero grew without end.
  const std::filesystem::path fifo = dir / "fifo.json";
  // Opening a FIFO to read normally waits for a writer, and none comes here, so the refusal has to
  // come without that wait.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::filesystem::path huge = dir / "huge.json";
  std::ofstream(huge) << "{";
  // Extends the file to one byte past the limit without writing the data out. Its text is not
  // valid JSON either, so the size message expected below shows that the limit is applied before
  // parsing.
  std::filesystem::resize_file(huge, SceneData::kMaxSceneDataBytes + 1);
  EXPECT_NE(ErrorOf([&] { SceneData::LoadFile(fifo); }).find("is not a regular file"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { SceneData::LoadFile("/dev/zero"); }).find("is not a regular file"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { SceneData::LoadFile(huge); }).find("more than the 16777216 allowed"), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zk
