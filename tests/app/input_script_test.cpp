/*
 * Feeds script text to ParseInputScript and file paths to LoadInputScript, then checks the parsed
 * actions and header values or the exact text of the error thrown. The parser tests work on text
 * in memory: the name s.txt is only passed in and comes back in the messages. The loader test
 * needs real paths, so it makes its own folder and removes it at the end. Error cases run from
 * tables in a loop, where one wrong message does not hide the cases after it.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/input_script.h"

#include <unistd.h>

namespace app {
namespace {

// The text puts frame 50 before the two lines for frame 30, so the expected order is press, move,
// release, back, set, pause, advance. The indexes below refer to that sorted order, not to the
// order of the lines.
TEST(InputScriptTest, ParsesActionsSortedByFrame) {
    InputScript s = ParseInputScript("s.txt",
                                     "# aim and fire\n"
                                     "50 release 300 650\n"
                                     "30 press 270 700   # finger down\n"
                                     "\n"
                                     "30 move 280.5 690\n"
                                     "90 back\n"
                                     "95 set Level. 4\n"
                                     "96 pause\n"
                                     "97 advance -90000.5\n");
    // Nine lines less one comment and one blank leave seven actions. It is an ASSERT because the
    // checks below index the vector and must not run on a shorter one.
    ASSERT_EQ(s.actions.size(), 7u);
    EXPECT_EQ(s.actions[5].action, "pause");
    EXPECT_FLOAT_EQ(s.actions[6].args[0], -90000.5f);
    EXPECT_EQ(s.actions[0].action, "press");
    EXPECT_EQ(s.actions[1].action, "move") << "file order kept within a frame";
    EXPECT_FLOAT_EQ(s.actions[1].args[0], 280.5f);
    EXPECT_EQ(s.actions[2].frame, 50);
    EXPECT_EQ(s.actions[3].action, "back");
    // The final dot belongs to the key and must survive parsing.
    EXPECT_EQ(s.actions[4].key, "Level.");
    EXPECT_EQ(s.actions[4].intValue, 4);
}

TEST(InputScriptTest, ErrorsNameFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"10 jump 1 2", "s.txt:1: unknown action 'jump'"},
        {"\nx press 1 2", "s.txt:2: 'x' is not a frame number"},
        {"10 press 1", "s.txt:1: expected: <frame> press X Y"},
        {"10 move 1 y", "s.txt:1: 'y' is not a number"},
        {"10", "s.txt:1: missing action after the frame number"},
        {"10 set Level.", "s.txt:1: expected: <frame> set KEY INTEGER"},
        {"10 set Level. 1.5", "s.txt:1: '1.5' is not a 32-bit integer"},
        // Beyond the int range a ball value or index would be undefined when converted.
        {"\n\n10 insert 3000000000 2 left", "s.txt:3: '3000000000' is not a 32-bit integer"},
        {"10 insert 1e10 2 left", "s.txt:1: '1e10' is not a 32-bit integer"},
        {"10 insert 8 99999999999 left", "s.txt:1: '99999999999' is not a chain index"},
        {"10 insert 8 -1 left", "s.txt:1: '-1' is not a chain index"},
        {"10 insert 8 2 up", "s.txt:1: expected: <frame> insert VALUE INDEX left|right"},
        // A hand-edited networks line is refused as --ads refuses it.
        {"# seed 3\n# ads fill=2",
         "s.txt:2: ads: fill=2: 2 is outside 0 to 1 (share of ad requests the network fills)"},
    };
    for (const Case& c : cases) {
        try {
            ParseInputScript("s.txt", c.text);
            // Reached only when nothing was thrown. The failure is non-fatal, so the loop goes on
            // to the next case.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const std::runtime_error& e) {
            // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(InputScriptTest, InsertAndRecordingHeader) {
    InputScript s = ParseInputScript("s.txt",
                                     "# seed 4294967295\n"
                                     "# lang fr\n"
                                     "# ads reward=2,interstitial=1\n"
                                     "400 insert 8 2 right\n"
                                     "401 insert -2 0 left  # a boost\n"
                                     "# frames 900\n");
    ASSERT_EQ(s.actions.size(), 2u);
    EXPECT_EQ(s.actions[0].intValue, 8);
    EXPECT_EQ(s.actions[0].index, 2);
    EXPECT_FALSE(s.actions[0].left);
    // An inserted value may be negative, whereas the error table above refuses -1 as an index.
    EXPECT_EQ(s.actions[1].intValue, -2);
    EXPECT_TRUE(s.actions[1].left);
    // The largest unsigned 32-bit number, which a signed int could not hold.
    EXPECT_EQ(s.seed, 4294967295u);
    EXPECT_EQ(s.language, "fr");
    // The frame count stands after the actions here, so header lines count wherever they appear in
    // the text.
    EXPECT_EQ(s.frames, 900);
    EXPECT_EQ(s.ads, "reward=2,interstitial=1");
    EXPECT_EQ(ParseInputScript("s.txt", "# ads on\n").ads, "on");
    // Other comments are only comments.
    InputScript plain = ParseInputScript("s.txt", "# aim at the seed 3 ball\n# frames\n");
    // The words "seed 3" in the middle of a comment set no seed, and "# frames" without a number
    // sets no frame count.
    EXPECT_FALSE(plain.seed);
    EXPECT_EQ(plain.ads, "");
    EXPECT_FALSE(plain.frames);
}

TEST(InputScriptTest, LoadsOnlyRegularFilesOfBoundedSize) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("mergeline-script-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path big = dir / "big.txt";
    // Creates the empty file first, because resize_file works only on an existing one.
    std::ofstream(big).close();
    fs::resize_file(big, kMaxScriptBytes + 1);  // sparse: no disk used
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {dir.string(), dir.string() + ": not a regular file"},  // reads as empty
        {"/dev/zero", "/dev/zero: not a regular file"},         // never ends
        {(dir / "none.txt").string(), (dir / "none.txt").string() + ": no such file"},
        {big.string(), big.string() + ": larger than 64 MiB"},
    };
    for (const Case& c : cases) {
        try {
            LoadInputScript(c.path);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
    // Mismatches above are non-fatal, so the folder is still removed after them.
    fs::remove_all(dir);
}

}  // namespace
}  // namespace app
