#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/input_script.h"

namespace app {
namespace {

TEST(InputScriptTest, ParsesActionsSortedByFrame) {
    InputScript s = ParseInputScript("s.txt",
                                     "# aim and fire\n"
                                     "50 release 300 650\n"
                                     "30 press 270 700   # finger down\n"
                                     "\n"
                                     "30 move 280.5 690\n"
                                     "90 back\n"
                                     "95 set Level. 4\n");
    ASSERT_EQ(s.actions.size(), 5u);
    EXPECT_EQ(s.actions[0].action, "press");
    EXPECT_EQ(s.actions[1].action, "move") << "file order kept within a frame";
    EXPECT_FLOAT_EQ(s.actions[1].args[0], 280.5f);
    EXPECT_EQ(s.actions[2].frame, 50);
    EXPECT_EQ(s.actions[3].action, "back");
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
    };
    for (const Case& c : cases) {
        try {
            ParseInputScript("s.txt", c.text);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace app
