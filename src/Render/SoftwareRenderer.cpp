/*
 * Looks for known names anywhere in the renderer string, matching case, so text around them does
 * not matter.
 */
#include "Render/SoftwareRenderer.h"

#include <string>

bool isSoftwareRenderer(const char* renderer) {
    if (renderer == nullptr)
        return false;
    const std::string name(renderer);
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (name.find(software) != std::string::npos)
            return true;
    return false;
}
