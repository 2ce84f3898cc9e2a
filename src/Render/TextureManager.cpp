#include "Render/TextureManager.h"

#include <GL/glu.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "Common/BMPFile.h"
#include "Render/SoftwareRenderer.h"
#include "Render/TextureDefinitions.h"

TextureManager* TextureManager::instance = nullptr;

TextureManager* TextureManager::getInstance() {
    if (instance == nullptr)
        instance = new TextureManager();
    return instance;
}

TextureManager::TextureManager() : texture(nullptr), loadedFilter(), nearestInForce(false), filterChosen(false) {}

namespace {
struct FilterName {
    const char* name;
    TextureManager::TexFilterType filter;
};
const FilterName FILTER_NAMES[] = {{"nearest", TextureManager::NoFilter},
                                   {"bilinear", TextureManager::Bilinear},
                                   {"trilinear", TextureManager::Trilinear}};

// The minifying and magnifying filters of each choice.
GLint minifyingFilter(TextureManager::TexFilterType filter) {
    switch (filter) {
    case TextureManager::FullPicture:
        return GL_NEAREST;
    case TextureManager::NoFilter:
        return GL_NEAREST_MIPMAP_NEAREST;
    case TextureManager::Bilinear:
        return GL_LINEAR_MIPMAP_NEAREST;
    default:
        return GL_LINEAR_MIPMAP_LINEAR;
    }
}
GLint magnifyingFilter(TextureManager::TexFilterType filter) {
    return filter == TextureManager::NoFilter || filter == TextureManager::FullPicture ? GL_NEAREST : GL_LINEAR;
}

const FilterName* namedFilter(const char* chosen) {
    if (chosen != nullptr)
        for (const FilterName& known : FILTER_NAMES)
            if (std::string(chosen) == known.name)
                return &known;
    return nullptr;
}
} // namespace

TextureManager::TexFilterType TextureManager::filterFor(const char* renderer, const char* chosen) {
    if (chosen != nullptr && *chosen != '\0') {
        if (const FilterName* known = namedFilter(chosen))
            return known->filter;
        std::cout << "TEXTURE FILTER:: UNKNOWN " << chosen << " (nearest, bilinear or trilinear)\n";
    }
    return isSoftwareRenderer(renderer) ? Bilinear : Trilinear;
}

TextureManager::TexFilterType TextureManager::clothFilterFor(TexFilterType everyTexture, const char* chosen) {
    return everyTexture == Bilinear && namedFilter(chosen) == nullptr ? NoFilter : everyTexture;
}

void TextureManager::loadTextures() {
    deleteTextures();
    const char* chosen = std::getenv(FILTER_VARIABLE);
    // Chosen at each load from the renderer and the environment.
    const TexFilterType filterType = filterFor(reinterpret_cast<const char*>(glGetString(GL_RENDERER)), chosen);
    const TexFilterType clothFilter = clothFilterFor(filterType, chosen);
    nearestInForce = false;
    filterChosen = namedFilter(chosen) != nullptr;
    loadedFilter.assign(TEXTURECOUNT, filterType);
    loadedFilter[TABLE_CLOTH] = clothFilter;
    texture = new GLuint[TEXTURECOUNT];
    glGenTextures(TEXTURECOUNT, texture);
    std::cout << "\n>>>TEXTURE MANAGER:: LOADING TEXTURES\n";
    for (int i = 0; i < TEXTURECOUNT; ++i) {
        // A missing or unreadable file leaves its texture object without an image, so the surfaces
        // that bind it draw in their plain colour.
        const BMPFile* tmp = loadBMPFile(textureFolder + textureFileN[i]);
        if (tmp != nullptr) {
            upload(texture[i], *tmp, loadedFilter[static_cast<std::size_t>(i)]);
            delete tmp;
        }
    }
    // Texturing is switched on at start-up, before anything binds a texture on purpose: nothing may
    // pick up the last picture by accident. Every surface that is textured binds its own.
    glBindTexture(GL_TEXTURE_2D, 0);
    std::cout << ">>>TEXTURE MANAGER:: ALL TEXTURES LOADED\n\n";
}

GLuint TextureManager::giveMeTexture(int number) {
    if (texture == nullptr || number < 0 || number >= TEXTURECOUNT)
        return NO_TEXTURE;
    return texture[number];
}

// A second load must not leave the images of the first behind: a file missing the second time
// would otherwise keep showing its old picture.
void TextureManager::deleteTextures() {
    if (texture == nullptr)
        return;
    glDeleteTextures(TEXTURECOUNT, texture);
    delete[] texture;
    texture = nullptr;
}

void TextureManager::useNearestTexels(bool nearest) {
    if (texture == nullptr || filterChosen || nearest == nearestInForce)
        return;
    nearestInForce = nearest;
    for (int i = 0; i < TEXTURECOUNT; ++i) {
        const TexFilterType moving = evenWhileMoving(i) ? FullPicture : NoFilter;
        setFilter(texture[i], nearest ? moving : loadedFilter[static_cast<std::size_t>(i)]);
    }
    glBindTexture(GL_TEXTURE_2D, 0); // every surface binds its own
}

// Frames of the pause orbit at 1280 by 1024 with the cloth taken so differ from the same frames with
// its nearest levels by 0.1 levels in 255 on average and 3 at most; with the floor's boards they
// would differ by up to 85, with the frame's grain by up to 27.
bool TextureManager::evenWhileMoving(int number) {
    return number == TABLE_CLOTH;
}

// Mipmapped: far surfaces sample the smaller pictures of the mipmap chain instead of shimmering
// between scattered texels, and (filtered) near ones are smoothed rather than shown as blocks.
void TextureManager::setFilter(GLuint name, TexFilterType filter) {
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnifyingFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minifyingFilter(filter));
}

void TextureManager::upload(GLuint name, const BMPFile& bitmap, TexFilterType filter) {
    setFilter(name, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    // The bitmap's rows are padded to four bytes, which is what the default unpack alignment expects;
    // it is set here so that no other part of the game can change how the rows are read.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Every level down to one texel, each a box-filtered half of the one before. The game's pictures
    // are powers of two on each side, so the first level is the bitmap itself.
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, bitmap.info.width, bitmap.info.height, GL_RGB, GL_UNSIGNED_BYTE,
                      bitmap.data);
    glPopClientAttrib();
}
