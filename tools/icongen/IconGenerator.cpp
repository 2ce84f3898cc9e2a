// Paints the game's desktop icon at the size given, in pixels, and writes it as a PNG file. The
// picture depends on the table and the rack only, so every build writes the same bytes.

#include <cstdlib>
#include <iostream>
#include <string>

#include "PngWriter.h"
#include "RackedTableIcon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cout << "usage: icongen <size in pixels> <output file>\n";
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::cout << "ERROR:: icongen - size " << argv[1] << " is not between 16 and 1024 pixels!\n";
        return 2;
    }
    if (!writePng(argv[2], paintRackedTableIcon(size))) {
        std::cout << "ERROR:: icongen - writing " << argv[2] << " fail!\n";
        return 1;
    }
    return 0;
}
