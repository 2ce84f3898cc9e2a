#pragma once

#include <string>

#include "Image.h"

// Writes the image as a 24-bit uncompressed Windows bitmap (14-byte file header, 40-byte information
// header, rows bottom first in blue-green-red order, each padded to four bytes). False when the file
// cannot be written.
bool writeBitmap(const std::string& path, const Image& image);
