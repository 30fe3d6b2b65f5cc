/*
 * Checks that CacheUtil hands back the stored object itself, keyed by name and by type. The cache
 * is shared by the whole process, so a key used in one test would be seen by another.
 */
#include "platform/utils/common/CacheUtil.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rez {
namespace {

// The cache lives as long as the process, so every test keeps to keys of its own.

TEST(CacheUtil, GivesBackWhatWasWrittenUntilReplacedOrRemoved) {
    const auto first = std::make_shared<std::string>("first");
    CacheUtil::write("cache-test/a", first);
    EXPECT_TRUE(CacheUtil::has("cache-test/a"));
    // Compares pointers: the cache returns the same object, not a copy. Replacing the entry later
    // leaves that object unchanged for those who still hold it.
    EXPECT_EQ(CacheUtil::read<std::string>("cache-test/a"), first);

    CacheUtil::write("cache-test/a", std::make_shared<std::string>("second"));
    EXPECT_EQ(*CacheUtil::read<std::string>("cache-test/a"), "second");
    EXPECT_EQ(*first, "first");

    CacheUtil::remove("cache-test/a");
    EXPECT_FALSE(CacheUtil::has("cache-test/a"));
    EXPECT_EQ(CacheUtil::read<std::string>("cache-test/a"), nullptr);
    // Removing a key that is already gone must do nothing.
    CacheUtil::remove("cache-test/a");
}

TEST(CacheUtil, AValueIsFoundOnlyAsTheTypeItWasWrittenWith) {
    CacheUtil::write("cache-test/typed", std::make_shared<std::vector<int>>(std::vector<int>{1, 2}));
    EXPECT_TRUE(CacheUtil::has("cache-test/typed"));
    // Asking with the wrong type gives null although has() says the key exists, so has() alone
    // does not promise a usable read.
    EXPECT_EQ(CacheUtil::read<std::string>("cache-test/typed"), nullptr);
    ASSERT_NE(CacheUtil::read<std::vector<int>>("cache-test/typed"), nullptr);
    EXPECT_EQ(CacheUtil::read<std::vector<int>>("cache-test/typed")->size(), 2U);
}

TEST(CacheUtil, WritingNoneLeavesNothing) {
    CacheUtil::write("cache-test/none", std::make_shared<int>(3));
    // Writing an empty pointer removes the entry that stood there, and under a new key it creates
    // none.
    CacheUtil::write("cache-test/none", std::shared_ptr<int>());
    EXPECT_FALSE(CacheUtil::has("cache-test/none"));
    CacheUtil::write("cache-test/never", std::shared_ptr<int>());
    EXPECT_FALSE(CacheUtil::has("cache-test/never"));
    EXPECT_FALSE(CacheUtil::has("cache-test/unknown"));
}

}  // namespace
}  // namespace rez
