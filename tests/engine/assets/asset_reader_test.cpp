/*
 * Checks how JSON assets are read and how failures are worded. The first tests feed text straight
 * to the parser and compare the AssetError message, which opens with the file and the path of the
 * field. Others read numbers through JsonReader, within and beyond their ranges. The last two
 * write files into temporary folders and point Assets::SetRoots at them. Those roots outlive a
 * test, so both set them back to MERGELINE_ASSET_DIR at the end.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_reader.h"
#include "engine/assets/json_shape_check.h"

#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Builds arrays nested to the given depth: 3 gives "[[[]]]", which is valid JSON, so a failure can
// only come from the depth.
std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Turns the outcome of a parse into a string: the error's message, or "" when the text was
// accepted. An exception of another type is not caught here and fails the test.
std::string ParseMessage(const std::string& text) {
    try {
        Assets::ParseJson(text, "a.json");
    } catch (const AssetError& e) {
        return e.what();
    }
    return "";
}

TEST(AssetReaderTest, BadJsonTextIsOneLineNamingTheFileAndTheField) {
    struct Case {
        std::string text;
        std::string message;
    };
    // A path index counts from zero and points at the element being read. In {"a": [1, 2,]} two
    // elements are complete when the stray bracket arrives at column 13, so the error is placed at
    // a[2].
    const Case cases[] = {
        {R"({"General": {"BallOffset": 1e400}})",
         "a.json: General.BallOffset: number 1e400 is too large"},
        {R"({"points": [[0, 0], [-1e999, 0]]})",
         "a.json: points[1][0]: number -1e999 is too large"},
        {R"({"a": [1, 2,]})",
         "a.json: a[2]: not valid JSON (parse error at line 1, column 13: syntax error while "
         "parsing value - unexpected ']'; expected '[', '{', or a literal)"},
        {"",
         "a.json: not valid JSON (parse error at line 1, column 1: syntax error while parsing "
         "value - unexpected end of input; expected '[', '{', or a literal)"},
        {"{\"a\n\": tru}",
         "a.json: not valid JSON (parse error at line 2, column 0: syntax error while parsing "
         "object key - invalid string: control character U+000A (LF) must be escaped to "
         "\\u000A or \\n; last read: '\"a<U+000A>'; expected string literal)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string message = ParseMessage(c.text);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }

    // Deep nesting: the path is cut short, the stack is spared.
    std::string deep = ParseMessage("{\"en\": " + Nested(50000) + "}");
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
    // full path would hold 50000 indices, which is why the size is bounded below.
    EXPECT_EQ(deep.rfind("a.json: en[0][0][0]", 0), 0u) << deep;
    EXPECT_NE(deep.find("[0]...: nested deeper than 64 levels"), std::string::npos) << deep;
    EXPECT_LT(deep.size(), 200u);
}

TEST(AssetReaderTest, NestingUpToTheLimitParsesInBothKeyOrders) {
    // The limit itself is allowed and one level more is refused; an empty message means the text
    // parsed.
    EXPECT_EQ(ParseMessage(Nested(JsonShapeCheck::kMaxDepth)), "");
    EXPECT_NE(ParseMessage(Nested(JsonShapeCheck::kMaxDepth + 1)), "");

    // A plain nlohmann::json sorts its keys and would put "en" first. The ordered tree keeps the
    // order of the text, so "ru" has to lead.
    nlohmann::ordered_json ordered = Assets::ParseOrderedJson(R"({"ru": 1, "en": 2})", "l.json");
    EXPECT_EQ(ordered.begin().key(), "ru");
    EXPECT_THROW(Assets::ParseOrderedJson(Nested(100000), "l.json"), AssetError);
}

TEST(AssetReaderTest, ControlCharactersInMessagesAreEscaped) {
    // The length of 9 is given because the literal holds a NUL; without it the string would end
    // after "lev".
    std::string name("lev\0el\n\x7f\t", 9);
    AssetError e("levels/" + name + ".json: file not found");
    EXPECT_STREQ(e.what(), "levels/lev\\x00el\\n\\x7f\\t.json: file not found");
    // The two bytes of the accented letter lie above 0x7f and pass through unchanged, while the
    // escape byte 0x1b is spelled out.
    EXPECT_EQ(EscapeControlCharacters("caf\xc3\xa9 \x1b"), "caf\xc3\xa9 \\x1b") << "UTF-8 kept";
}

TEST(AssetReaderTest, NumbersOutsideTheirRangeOrAFloatAreErrorsNamingTheField) {
    // Smallest value, largest value and the unit named in the message. With an empty unit the
    // message ends after the numbers, without brackets.
    const NumberRange speed = {1, 100, "world units per second"};
    const nlohmann::json json = nlohmann::json::parse(R"({
        "big": 1e39, "tiny": 1e-40, "ok": 20, "count": 7, "huge": 18446744073709551615,
        "at": [1e39, 0], "far": [1e30, 0], "colour": [1e39, 0, 0, 1], "list": [3e38, 4e38]})");
    // The largest float is about 3.4e38, so 3e38 in "list" can be read while 4e38 and 1e39 cannot.
    // All of them are valid doubles, so the parse succeeds and it is the typed read that has to
    // refuse them.
    JsonReader r("c.json", json);
    EXPECT_FLOAT_EQ(r.Float("ok", speed), 20.0f);
    EXPECT_EQ(r.Int("count", {0, 10, ""}), 7);
    // The second argument is the fallback for a key that is not there.
    EXPECT_EQ(r.Int("absent", 3, {0, 10, ""}), 3);
    EXPECT_EQ(r.Array("list")[0].AsFloat(), 3e38f);

    struct Case {
        std::function<void()> read;
        const char* message;
    };
    // With a range given, the range is what the message reports, even for a value that would not
    // fit a float either: "big" reads "too large for a float" without one and "outside 1 to 100"
    // with one.
    const Case cases[] = {
        {[&] { r.Float("big"); }, "c.json: big: 1e+39 is too large for a float"},
        {[&] { r.Float("big", speed); },
         "c.json: big: 1e+39 is outside 1 to 100 (world units per second)"},
        {[&] { r.Float("tiny", speed); },
         "c.json: tiny: 1e-40 is outside 1 to 100 (world units per second)"},
        {[&] {
             r.Int("count", {8, 9, ""});
         },
         "c.json: count: 7 is outside 8 to 9"},
        {[&] { r.Int("huge"); }, "c.json: huge: expected a 32-bit integer"},
        {[&] { r.ReadVector2("at"); }, "c.json: at: expected a point [x, y] of finite numbers"},
        {[&] {
             r.ReadVector2("far", {-100, 100, "field"});
         },
         "c.json: far[0]: 1e+30 is outside -100 to 100 (field)"},
        {[&] { r.ReadColor("colour"); }, "c.json: colour: expected a colour"},
        {[&] { r.Array("list")[1].AsFloat(); }, "c.json: list[1]: 4e+38 is too large for a float"},
        {[&] {
             r.Array("list")[1].AsFloat({0, 1, ""});
         },
         "c.json: list[1]: 4e+38 is outside 0 to 1"},
    };
    // Each read has to throw. Only the start of the message is compared, so a case may leave out
    // the end of a longer text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.read();
            ADD_FAILURE() << "no error";
        } catch (const AssetError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }

    // A tree built in code can hold what no JSON text can.
    nlohmann::json inf = {{"v", std::numeric_limits<double>::infinity()}};
    // Infinity is refused with and without a range.
    EXPECT_THROW(JsonReader("c.json", inf).Float("v"), AssetError);
    EXPECT_THROW(JsonReader("c.json", inf).Float("v", speed), AssetError);
}

TEST(AssetReaderTest, PlainNamesStayInTheirFolder) {
    for (const char* good : {"level_01", "a.b", "x-y"})
        EXPECT_TRUE(Assets::IsPlainName(good)) << good;
    // These are std::string and not const char* so that the name with a NUL keeps its 3
    // characters; as a C string it would shrink to "a" and no longer test anything.
    for (std::string bad :
         {std::string(""), std::string("../x"), std::string("a/b"), std::string("a\\b"),
          std::string(".hidden"), std::string("a\0b", 3), std::string("a\nb")})
        EXPECT_FALSE(Assets::IsPlainName(bad)) << EscapeControlCharacters(bad);
}

TEST(AssetReaderTest, OversizedFilesAreRefusedBeforeReading) {
    support::TempDir temp("mergeline-asset-reader");
    const fs::path& dir = temp.Path();
    std::ofstream(dir / "big.json") << "{}";
    // One byte over the limit, the smallest size that must be refused. The limit is 16777216
    // bytes, so the message reports 16777217.
    fs::resize_file(dir / "big.json", Assets::kMaxFileBytes + 1);  // sparse: no disk used
    Assets::SetRoots(dir.string());
    try {
        Assets::ReadJson("big.json");
        ADD_FAILURE() << "read";
    } catch (const AssetError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("big.json: 16777217 bytes, more than", 0), 0u)
            << e.what();
    }
    Assets::SetRoots(MERGELINE_ASSET_DIR);
}

// Parsed trees are kept between reads: an edit, a broken file or an override that appears
// must still be seen at the next read.
TEST(AssetReaderTest, RepeatedReadsSeeEveryChangeToTheFile) {
    support::TempDir builtin("mergeline-asset-cache");
    support::TempDir over("mergeline-asset-cache-over");
    Assets::SetRoots(builtin.Path().string(), over.Path().string());
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next read.
    auto write = [](const fs::path& file, const char* text) { std::ofstream(file) << text; };
    write(builtin.Path() / "c.json", R"({"v": 1})");
    EXPECT_EQ(Assets::ReadJson("c.json")["v"], 1);
    EXPECT_EQ(Assets::ReadJson("c.json")["v"], 1);
    // Neither the size nor a timestamp in whole seconds tells this version from the last one, so a
    // check on those alone would return the old 1.
    write(builtin.Path() / "c.json", R"({"v": 2})");  // same size, same second
    EXPECT_EQ(Assets::ReadJson("c.json")["v"], 2);
    write(builtin.Path() / "c.json", R"({"v": )");
    EXPECT_THROW(Assets::ReadJson("c.json"), AssetError);
    write(builtin.Path() / "c.json", R"({"v": 2})");
    EXPECT_EQ(Assets::ReadJson("c.json")["v"], 2);
    // The second root wins over the first while it has a file of that name; once the file is
    // removed, the read falls back to the built-in one.
    write(over.Path() / "c.json", R"({"v": 3})");
    EXPECT_EQ(Assets::ReadJson("c.json")["v"], 3);
    fs::remove(over.Path() / "c.json");
    EXPECT_EQ(Assets::ReadJson("c.json")["v"], 2);
    // A caller may change its copy freely.
    nlohmann::json copy = Assets::ReadJson("c.json");
    copy["v"] = 9;
    EXPECT_EQ(Assets::ReadJson("c.json")["v"], 2);
    Assets::SetRoots(MERGELINE_ASSET_DIR);
}

}  // namespace
}  // namespace engine
