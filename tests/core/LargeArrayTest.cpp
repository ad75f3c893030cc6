// The arrays a long run fills by the million: large ones start on a huge page's boundary (or the
// system cannot back them with huge pages), small ones take ordinary memory, and either holds
// what it is given through every growth.

#include "core/LargeArray.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(LargeArray, LargeArraysStartOnAHugePageAndEveryArrayKeepsItsValues)
{
    struct Case
    {
        std::size_t elements;
        bool onHugePage;
    };
    const Case cases[] = {{0, false},
                          {10, false},
                          {LargeArray::kHugePage / sizeof(int) - 1, false},
                          {LargeArray::kHugePage / sizeof(int), true},
                          {3'000'001, true}};
    for (const Case &c : cases) {
        LargeArray::Vector<int> v;
        v.reserve(c.elements);
        if (c.onHugePage) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % LargeArray::kHugePage, 0u) << c.elements;
        }
        for (std::size_t i = 0; i < c.elements + 5; ++i) // past the reserve: a growth copies
            v.push_back(int(i * 7));
        for (std::size_t i = 0; i < v.size(); ++i)
            ASSERT_EQ(v[i], int(i * 7)) << c.elements << " at " << i;
    }
}
