#pragma once

#include <GL/gl.h>

struct BMPFile;

// The single owner of the game's OpenGL textures.
class TextureManager {
public:
    // What giveMeTexture answers for a number that names no texture: all bits set.
    static constexpr GLuint NO_TEXTURE = 4294967295u;

    static TextureManager* getInstance();

    // Generates the texture objects and loads the five bitmaps of Data/; needs the GL context.
    // Loading again deletes the previous texture objects with their images and generates new ones.
    void loadTextures();
    // The texture object name of a GameTexture id; NO_TEXTURE for a number outside 0..4 or before
    // the first loadTextures().
    GLuint giveMeTexture(int number);

private:
    TextureManager();
    TextureManager(const TextureManager&);

    void deleteTextures();
    static void upload(GLuint name, const BMPFile& bitmap);

    GLuint* texture; // TEXTURECOUNT names indexed by GameTexture, null until loadTextures()
    static TextureManager* instance;
};
