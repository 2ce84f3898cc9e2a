#pragma once

#include <GL/gl.h>

#include <vector>

struct BMPFile;

// The single owner of the game's OpenGL textures.
class TextureManager {
public:
    // What giveMeTexture answers for a number that names no texture: all bits set.
    static constexpr GLuint NO_TEXTURE = 4294967295u;

    // How the textures are filtered: NoFilter the nearest texel of the nearest mipmap level,
    // Bilinear a blend of four texels of the nearest level (GL_LINEAR_MIPMAP_NEAREST), Trilinear
    // that blended between the two nearest levels too; FullPicture the nearest texel of the
    // full-size picture, no level chosen (GL_NEAREST), only ever while the camera moves.
    enum TexFilterType { NoFilter = 0, Bilinear = 1, Trilinear = 2, FullPicture = 3 };
    // The environment variable that chooses the filter over the renderer's default.
    static constexpr const char* FILTER_VARIABLE = "BRELLIX_TEXTURE_FILTER";

    // The filter for a renderer (its GL_RENDERER string): trilinear on a graphics card, which
    // filters for nothing, bilinear on a software renderer, which filters texel by texel and shows
    // no difference at the game's mipmapped sizes; `chosen` (the variable's value, or null) may name
    // one of "nearest", "bilinear" and "trilinear" instead. Any other value is reported on standard
    // output and the renderer's default holds.
    static TexFilterType filterFor(const char* renderer, const char* chosen);
    // The cloth's filter, given the other textures' and the variable's value. Its felt varies by a
    // few levels in 255 from texel to texel, so that the nearest texel looks the same as a blend of
    // four; where the blend is only the software renderer's default, the cloth, about half the
    // picture in play, takes the nearest texel instead. A filter the variable names holds for the
    // cloth too.
    static TexFilterType clothFilterFor(TexFilterType everyTexture, const char* chosen);

    static TextureManager* getInstance();

    // Generates the texture objects and loads the five bitmaps of Data/; needs the GL context.
    // Loading again deletes the previous texture objects with their images and generates new ones.
    void loadTextures();
    // The texture object name of a GameTexture id; NO_TEXTURE for a number outside 0..4 or before
    // the first loadTextures().
    GLuint giveMeTexture(int number);
    // While the camera moves (frames drawn whole and never kept as a still picture), every texture
    // may take the nearest texel of the nearest level, which costs the software renderer less a
    // pixel, and the even ones (evenWhileMoving) the nearest texel of their full-size pictures;
    // false puts back the filters they were loaded with. A filter the variable names holds
    // throughout.
    void useNearestTexels(bool nearest);
    // Whether a texture (a GameTexture) is so even from texel to texel that, while the camera moves,
    // its full-size picture's nearest texel shows as its nearest level's does: the cloth's felt,
    // about half the picture in play. The software renderer then works out no mipmap level for each
    // group of its pixels. The floor's boards, the frame's grain and the wall's skirting would
    // flicker where they lie far off: they keep their levels.
    static bool evenWhileMoving(int number);

private:
    TextureManager();
    TextureManager(const TextureManager&);

    void deleteTextures();
    static void upload(GLuint name, const BMPFile& bitmap, TexFilterType filter);
    static void setFilter(GLuint name, TexFilterType filter);

    GLuint* texture;          // TEXTURECOUNT names indexed by GameTexture, null until loadTextures()
    std::vector<TexFilterType> loadedFilter; // each texture's own filter, as loaded
    bool nearestInForce;
    bool filterChosen; // by the variable
    static TextureManager* instance;
};
