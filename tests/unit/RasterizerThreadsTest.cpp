#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Engine/RasterizerThreads.h"

namespace {

struct ThreadsCase {
    const char* userValue; // LP_NUM_THREADS as the user left it, or null when unset
    unsigned cores;        // as the standard library counts them, 0 when it cannot tell
    std::string set;       // what the game sets, "" for nothing
};

TEST(RasterizerThreads, FourThreadsOrOnePerCoreUnlessTheUserChose) {
    const ThreadsCase cases[] = {
        {nullptr, 15, "4"}, {nullptr, 4, "4"}, {nullptr, 2, "2"}, {nullptr, 1, "1"}, {nullptr, 0, "4"},
        {"15", 15, ""},     {"1", 15, ""},     {"0", 2, ""},      {"", 15, ""},      {"many", 15, ""},
    };
    for (const ThreadsCase& c : cases)
        EXPECT_EQ(RasterizerThreads::countToSet(c.userValue, c.cores), c.set)
            << (c.userValue ? c.userValue : "unset") << " on " << c.cores << " cores";
}

TEST(RasterizerThreads, TheEnvironmentKeepsTheUsersValueAndGetsOursOtherwise) {
    setenv(RasterizerThreads::VARIABLE, "7", 1);
    RasterizerThreads::chooseBeforeContext();
    EXPECT_STREQ(std::getenv(RasterizerThreads::VARIABLE), "7");

    unsetenv(RasterizerThreads::VARIABLE);
    RasterizerThreads::chooseBeforeContext();
    const char* chosen = std::getenv(RasterizerThreads::VARIABLE);
    ASSERT_NE(chosen, nullptr);
    const int threads = std::atoi(chosen);
    EXPECT_GE(threads, 1);
    EXPECT_LE(threads, static_cast<int>(RasterizerThreads::PREFERRED));
    unsetenv(RasterizerThreads::VARIABLE);
}

} // namespace
