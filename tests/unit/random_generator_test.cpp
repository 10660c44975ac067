/*
 * Checks that RandomGenerator repeats its sequence for a seed and keeps draws within inclusive
 * bounds, and that IntToText writes plain decimal text.
 */
#include "runtime/random_generator.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "runtime/window_runtime.h"

namespace quillon::runtime {
namespace {

// Uses a new generator per call, so the result depends on the seed and the count alone.
std::vector<std::int32_t> Draws(std::uint32_t seed, int count) {
    RandomGenerator generator;
    generator.Seed(seed);
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(generator.Draw(0, 999999));
    return values;
}

TEST(RandomGenerator, OneSeedGivesOneSequence) {
    EXPECT_EQ(Draws(123456, 50), Draws(123456, 50));
    EXPECT_NE(Draws(123456, 50), Draws(123457, 50));
}

TEST(RandomGenerator, DrawsStayInTheInclusiveRangeAndReachBothEnds) {
    RandomGenerator generator;
    generator.Seed(7);
    // Four distinct values in the set prove that both 0 and 3 are reached. The fixed seed makes
    // the outcome the same on each run.
    std::set<std::int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const auto v = generator.Draw(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
    for (int i = 0; i < 10000; ++i) {
        const auto v = generator.Draw(0, 999999);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 999999);
    }
}

TEST(RandomGenerator, DegenerateSwappedAndFullRanges) {
    RandomGenerator generator;
    generator.Seed(1);
    EXPECT_EQ(generator.Draw(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        // Swapped bounds are accepted and mean the range from -10 to 10.
        const auto v = generator.Draw(10, -10);
        ASSERT_GE(v, -10);
        ASSERT_LE(v, 10);
    }
    // The widest range must neither overflow nor loop forever.
    generator.Draw(INT32_MIN, INT32_MAX);
}

TEST(IntToText, DecimalWithoutLeadingZerosOrPlusSign) {
    // INT32_MIN is the edge case: its magnitude, 2147483648, does not fit in an int32_t, so
    // negating it first would overflow.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"}, {7, "7"}, {517, "517"}, {999999, "999999"}, {-42, "-42"}, {INT32_MIN, "-2147483648"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(IntToText(value), text) << value;
}

}  // namespace
}  // namespace quillon::runtime
