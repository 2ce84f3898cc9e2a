#include "Engine/CommandLine.h"

#include <cstring>
#include <iostream>

const char* const CommandLine::REPLAY_OPTION = "--replay";
const char* const CommandLine::MISSING_FILE_LINE = "SHOT FILE:: --replay NEEDS A FILE";

std::string CommandLine::takeShotFile(int& argc, char** argv) {
    std::string file;
    int kept = 1; // the program's name stays first
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], REPLAY_OPTION) != 0) {
            argv[kept++] = argv[i];
        } else if (i + 1 < argc && argv[i + 1][0] != '\0') {
            file = argv[++i];
        } else {
            // An empty name names no file: it is taken with the option, and said so.
            std::cout << MISSING_FILE_LINE << '\n';
            i += i + 1 < argc ? 1 : 0;
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return file;
}
