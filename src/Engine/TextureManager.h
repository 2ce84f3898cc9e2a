#pragma once

#include <GL/gl.h>

#include <vector>

struct BMPFile;

// The single owner of the game's OpenGL textures.
class TextureManager {
public:
    enum TexFilterType { NoFilter = 0, Bilinear = 1, Trilinear = 2 };

    static TextureManager* getInstance();

    // Generates the texture objects and loads the five bitmaps of Data/; needs the GL context.
    void loadTextures();
    // The texture object name of a GameTexture id; all bits set for a number above 4.
    GLuint giveMeTexture(int number);

private:
    TextureManager();
    TextureManager(const TextureManager&);

    GLuint* texture;
    static TextureManager* instance;
    std::vector<BMPFile*> BMPTextures;
};
