#pragma once

#include <string>

// Texture ids, each the index of its texture.
enum GameTexture { STICK = 0, TABLE_CLOTH = 1, TABLE_FRAME = 2, FLOOR = 3, WALL = 4, POCKET_LINING = 5 };

const int TEXTURECOUNT = 6;
const std::string textureFolder = "Data/";
const std::string textureFileN[TEXTURECOUNT] = {"stick.bmp", "cloth.bmp", "table-frame.bmp", "wood-floor.bmp",
                                                "wall.bmp", "pocket.bmp"};
