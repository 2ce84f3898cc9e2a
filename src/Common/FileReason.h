#pragma once

#include <string>

// Why a path names no file that can be read, in words a player understands: the reasons the game and
// its tools give when a texture, a shot file or an input cannot be read.
class FileReason {
public:
    // Why a path could not be reached or opened, from the error the system gave (errno).
    static std::string ofError(int error);
    // Only a regular file (or a link to one) is opened where a file is expected: opening a named pipe
    // would wait for a writer for ever, and a device or a folder holds no file. Says why a path is not
    // one; empty when it is.
    static std::string whyNotARegularFile(const std::string& path);
};
