/*
 * Tests that Random draws from the low end up to but not including the high end, gives the low end
 * for an empty range, and repeats its draws for an equal seed.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace dl {
namespace {

struct RangeCase {
    int low;
    int high;
};

class RandomRange : public testing::TestWithParam<RangeCase> {};

// Every number of the range comes up, nothing outside it; also for ranges
// that span most of int.
TEST_P(RandomRange, DrawsEveryNumberOfTheRangeAndNoOther) {
    const RangeCase c = GetParam();
    Random random(42);
    std::set<int> drawn;
    for (int i = 0; i < 2000; ++i) drawn.insert(random.Range(c.low, c.high));
    EXPECT_GE(*drawn.begin(), c.low);
    EXPECT_LT(*drawn.rbegin(), c.high);
    // 2000 draws are enough to expect every number only in a small range. The subtraction is done
    // in long long because the widest range would overflow int.
    if (static_cast<long long>(c.high) - c.low <= 20) {
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(c.high - c.low));
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomRange,
                         testing::Values(RangeCase{0, 1}, RangeCase{0, 97}, RangeCase{1, 19},
                                         RangeCase{-5, 5}, RangeCase{-2147483647 - 1, 2147483647}));

TEST(Random, EmptyRangeGivesItsLowEnd) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    // A high end below the low one counts as empty too.
    EXPECT_EQ(random.Range(5, -3), 5);
}

TEST(Random, SameSeedSameDrawsValuesBelowOne) {
    Random a(9), b(9);
    for (int i = 0; i < 100; ++i) {
        const float v = a.Value();
        EXPECT_EQ(v, b.Value());
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
}

}  // namespace
}  // namespace dl
