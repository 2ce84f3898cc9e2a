/*
 * Picks a thread count for llvmpipe, at most four, and puts it in the environment unless the
 * user's own value is already there.
 */
#include "Engine/RasterizerThreads.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

std::string RasterizerThreads::countToSet(const char* userValue, unsigned cores) {
    if (userValue != nullptr)
        return "";
    return std::to_string(cores == 0 ? PREFERRED : std::min(PREFERRED, cores));
}

void RasterizerThreads::chooseBeforeContext() {
    const std::string count = countToSet(std::getenv(VARIABLE), std::thread::hardware_concurrency());
    if (!count.empty())
        setenv(VARIABLE, count.c_str(), 0);
}
