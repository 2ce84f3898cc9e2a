#include "Render/TextureManager.h"

#include <GL/glu.h>

#include <iostream>

#include "Common/BMPFile.h"
#include "Render/TextureDefinitions.h"

TextureManager* TextureManager::instance = nullptr;

TextureManager* TextureManager::getInstance() {
    if (instance == nullptr)
        instance = new TextureManager();
    return instance;
}

TextureManager::TextureManager() : texture(nullptr) {}

void TextureManager::loadTextures() {
    deleteTextures();
    texture = new GLuint[TEXTURECOUNT];
    glGenTextures(TEXTURECOUNT, texture);
    std::cout << "\n>>>TEXTURE MANAGER:: LOADING TEXTURES\n";
    for (int i = 0; i < TEXTURECOUNT; ++i) {
        // A missing or unreadable file leaves its texture object without an image, so the surfaces
        // that bind it draw in their plain colour.
        const BMPFile* tmp = loadBMPFile(textureFolder + textureFileN[i]);
        if (tmp != nullptr) {
            upload(texture[i], *tmp);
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

void TextureManager::upload(GLuint name, const BMPFile& bitmap) {
    glBindTexture(GL_TEXTURE_2D, name);
    // Trilinear: far surfaces sample the smaller pictures of the mipmap chain instead of shimmering
    // between scattered texels, and near ones are smoothed rather than shown as blocks.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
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
