// RecordRing: the latest records in order, a bound on how many, and a count
// of those pushed out.

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/RecordRing.h"

namespace dl {
namespace {

// Signed, to match the int counts and records that the tests work with.
constexpr int kCapacity = static_cast<int>(RecordRing<int>::CAPACITY);

// from, from + 1, ... (n numbers).
std::vector<int> Count(int from, int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), from);
    return v;
}

TEST(RecordRing, KeepsTheLatestInOrderAndCountsWhatItDrops) {
    // The records are 0, 1, 2 and so on, so the first one kept is also the number dropped: one
    // more than the capacity pushes out record 0 and leaves 1 first.
    struct Case {
        int added;
        int firstKept;
    };
    const Case cases[] = {{0, 0}, {1, 0}, {kCapacity, 0}, {kCapacity + 1, 1}, {3 * kCapacity + 7, 2 * kCapacity + 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        RecordRing<int> ring;
        for (int i = 0; i < c.added; ++i) ring.Add(i);
        const std::vector<int> kept = Count(c.firstKept, c.added - c.firstKept);
        // items() only looks; the Take() below must still return the same records.
        EXPECT_EQ(ring.items(), kept);
        const Recorded<int> taken = ring.Take();
        EXPECT_EQ(taken.items, kept);
        EXPECT_EQ(taken.dropped, static_cast<std::size_t>(c.firstKept));
    }
}

TEST(RecordRing, TakeStartsOverEmptyWithNothingDropped) {
    RecordRing<int> ring;
    for (int i = 0; i < kCapacity + 3; ++i) ring.Add(i);
    EXPECT_EQ(ring.Take().dropped, 3u);

    // Nothing was added since the last Take(), so both the records and the dropped count must be
    // gone.
    const Recorded<int> empty = ring.Take();
    EXPECT_TRUE(empty.items.empty());
    EXPECT_EQ(empty.dropped, 0u);

    // Negative numbers cannot be mistaken for leftovers of the first fill.
    ring.Add(-1);
    ring.Add(-2);
    const Recorded<int> next = ring.Take();
    EXPECT_EQ(next.items, (std::vector<int>{-1, -2}));
    EXPECT_EQ(next.dropped, 0u);
}

}  // namespace
}  // namespace dl
