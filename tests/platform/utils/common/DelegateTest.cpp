/*
 * Checks that Delegate::create() binds trailing arguments to a callable and can be called
 * repeatedly.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/utils/common/Delegate.hpp"

namespace rez {
namespace {

TEST(Delegate, CallsWithItsOwnArgumentsFirstThenTheBoundOnes) {
    const auto joined =
        Delegate::create([](const std::string& a, const std::string& b, const std::string& c) { return a + b + c; },
                         std::string("b1"), std::string("b2"));
    EXPECT_EQ(joined(std::string("a1")), "a1b1b2");
    // The bound values are copies that every call sees again.
    EXPECT_EQ(joined(std::string("x")), "xb1b2");

    int calls = 0;
    // The 3 is stored in the delegate while `calls` is captured by reference, so two calls without
    // arguments add up to 6 outside it.
    auto counter = Delegate::create([&calls](int step) { calls += step; }, 3);
    counter();
    counter();
    EXPECT_EQ(calls, 6);
}

}  // namespace
}  // namespace rez
