// The bounded store behind kept looks and layouts: a value is made once and
// handed out again; when full, the one asked for least recently goes first.
#include "ui/controls/Kept.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(KeptCacheTest, MakesEachValueOnceAndDropsTheLeastRecentlyAskedFor)
{
    ui::KeptCache<int, std::string> cache(3);
    std::vector<int> made;
    const auto get = [&](int key) {
        return cache.get(key, [&] {
            made.push_back(key);
            return std::to_string(key);
        });
    };
    for (int key : {1, 2, 3})
        EXPECT_EQ(get(key), std::to_string(key));
    EXPECT_EQ(get(1), "1"); // kept: 2 is now the least recently asked for
    EXPECT_EQ(get(4), "4"); // full: 2 goes
    EXPECT_EQ(cache.size(), 3u);
    get(1);
    get(3);
    get(2); // made again: 4 goes
    EXPECT_EQ(made, (std::vector<int>{1, 2, 3, 4, 2}));
    get(4);
    EXPECT_EQ(made.back(), 4);
}
