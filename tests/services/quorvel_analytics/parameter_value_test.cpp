/*
 * Checks how ParameterValue turns numbers, text and enums into text, and which values count as
 * absent.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "services/quorvel_ads/placement_type.h"
#include "services/quorvel_analytics/parameter_value.h"

namespace quorvel::analytics {
namespace {

TEST(ParameterValueTest, TextFormIsLocaleFreeAndEnumsGiveTheirName) {
    const std::pair<ParameterValue, const char*> cases[] = {
        {ParameterValue(std::string("end")), "end"},
        {ParameterValue(7), "7"},
        {ParameterValue(std::int64_t{-9000000000}), "-9000000000"},
        {ParameterValue(0.1f), "0.1"},  // a float price, not 0.100000001
        {ParameterValue(2.5), "2.5"},
        {ParameterValue::Enum(ads::PlacementType::test, "test"), "test"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(value.ToString(), text);
}

TEST(ParameterValueTest, DefaultAndNullTextAreAbsent) {
    EXPECT_TRUE(ParameterValue().IsAbsent());
    EXPECT_TRUE(ParameterValue(static_cast<const char*>(nullptr)).IsAbsent());
    // An empty text and a zero are values in their own right and must not be taken for absent.
    EXPECT_FALSE(ParameterValue("").IsAbsent());
    EXPECT_FALSE(ParameterValue(0).IsAbsent());
    // The enum keeps its number beside its name, here 3 for test2.
    auto e = ParameterValue::Enum(ads::PlacementType::test2, "test2");
    EXPECT_EQ(std::get<EnumParameter>(e.Get()).value, 3);
}

}  // namespace
}  // namespace quorvel::analytics
