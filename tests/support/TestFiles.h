#pragma once

#include <functional>
#include <string>
#include <vector>

// A fresh directory under the system's temporary directory, removed with everything in it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return dir; }
    // Writes the bytes to a file of that name in the directory and returns its path.
    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const;

private:
    std::string dir;
};

// Sets an environment variable for as long as it lives, then puts back what was there.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const std::string& value);
    ~EnvironmentVariable();
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    const char* name;
    bool had = false;
    std::string previous;
};

// The whole content of a file; empty when it cannot be read.
std::string fileText(const std::string& path);

// Runs the body in a child process as the user nobody, whom a mode of 000 does keep out (the
// suite runs as root, who reads anything), and returns its exit code; 99 when it could not become
// nobody, -1 when it did not exit.
int exitCodeAsNobody(const std::function<int()>& body);

// The generated textures of the build tree.
std::string testDataDir();
