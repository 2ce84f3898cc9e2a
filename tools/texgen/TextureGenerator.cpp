// Paints the game's six textures and writes them as 24-bit bitmaps into the folder given on the
// command line (the build passes <build>/Data). The pictures depend on fixed seeds only, so every
// build writes the same bytes.

#include <iostream>
#include <string>

#include "BitmapWriter.h"
#include "Textures.h"

namespace {

struct TextureFile {
    const char* name;
    Image (*paint)();
};

const TextureFile textureFiles[] = {{"stick.bmp", paintStick},
                                    {"cloth.bmp", paintCloth},
                                    {"table-frame.bmp", paintTableFrame},
                                    {"wood-floor.bmp", paintWoodFloor},
                                    {"wall.bmp", paintWall},
                                    {"pocket.bmp", paintPocket}};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cout << "usage: texgen <output folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    for (const TextureFile& file : textureFiles) {
        const std::string path = folder + "/" + file.name;
        if (!writeBitmap(path, file.paint())) {
            std::cout << "ERROR:: texgen - writing " << path << " fail!\n";
            return 1;
        }
    }
    return 0;
}
