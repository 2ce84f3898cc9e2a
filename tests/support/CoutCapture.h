/*
 * Swaps std::cout's buffer for one in memory and restores it on destruction, so nested captures
 * must end in reverse order.
 */
#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Collects everything written to standard output while it lives.
class CoutCapture {
public:
    CoutCapture() : previous(std::cout.rdbuf(captured.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(previous); }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::string text() const { return captured.str(); }

private:
    // Declared before previous, whose initialiser already uses it.
    std::ostringstream captured;
    std::streambuf* previous;
};
