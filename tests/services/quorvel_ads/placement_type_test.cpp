/*
 * Checks that placement types convert to their remote names and back, and that text that cannot be
 * read gives the default type.
 */
#include <string>

#include <gtest/gtest.h>

#include "services/quorvel_ads/placement_type.h"

namespace quorvel::ads {
namespace {

TEST(PlacementTypeTest, NamesAreTheRemoteValues) {
    EXPECT_EQ(PlacementTypeName(PlacementType::default_), "default");
    EXPECT_EQ(PlacementTypeName(PlacementType::test2_win), "test2_win");
    // The values run from 0 to 5 without gaps; a type added after them is tested only if this
    // bound is raised too.
    for (int i = 0; i <= 5; ++i) {
        auto type = static_cast<PlacementType>(i);
        EXPECT_EQ(PlacementTypeFromText(std::string(PlacementTypeName(type))), type);
    }
}

TEST(PlacementTypeTest, TextIsReadWithoutCaseOrAsANumberElseDefault) {
    // Numbers must be in range and fill the whole text: "3" is test2, but "9", "-1" and "2x" give
    // the default. Spaces are not trimmed, so " test" does too.
    const std::pair<const char*, PlacementType> cases[] = {
        {"TEST", PlacementType::test},      {"Test_Win", PlacementType::test_win},
        {"3", PlacementType::test2},        {"0", PlacementType::default_},
        {"9", PlacementType::default_},     {"-1", PlacementType::default_},
        {"", PlacementType::default_},      {"nothing", PlacementType::default_},
        {" test", PlacementType::default_}, {"2x", PlacementType::default_},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(PlacementTypeFromText(text), expected) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace quorvel::ads
