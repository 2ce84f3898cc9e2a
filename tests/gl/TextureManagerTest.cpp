/*
 * Loads the game's textures through the one TextureManager and asks OpenGL what arrived: sizes,
 * texels, filters, mipmap levels, names and the binding left behind. Each test does its own
 * loading, from the build tree for real bitmaps or from an empty scratch folder for the failing
 * path, so none relies on what another left in the shared manager. The console text returned by
 * loadTexturesFrom serves as the record of a load. Texture queries answer for whatever is bound to
 * GL_TEXTURE_2D, so the order of binding and asking matters throughout.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/BMPFile.h"
#include "Render/TextureDefinitions.h"
#include "Render/TextureManager.h"
#include "support/CoutCapture.h"
#include "support/GlTestSupport.h"
#include "support/TestFiles.h"

namespace {

struct Size {
    GLint width, height;
};

// EXPECT_EQ compares two sizes through this operator, and on a mismatch prints both through the
// one below, as 512x256.
bool operator==(const Size& a, const Size& b) {
    return a.width == b.width && a.height == b.height;
}
std::ostream& operator<<(std::ostream& out, const Size& s) {
    return out << s.width << "x" << s.height;
}

// Leaves the texture bound, which callers may build on. A name with no image gives 0x0. Binding
// also turns a merely reserved name into a texture object, so this must not run before a
// glIsTexture check.
Size levelZeroSize(GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    Size size{0, 0};
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size.height);
    return size;
}

// The names stand in id order, so names[i] belongs to textureFileN[i].
std::vector<GLuint> allNames() {
    std::vector<GLuint> names;
    for (int i = 0; i < TEXTURECOUNT; ++i)
        names.push_back(TextureManager::getInstance()->giveMeTexture(i));
    return names;
}

const std::string OPENING = "\n>>>TEXTURE MANAGER:: LOADING TEXTURES\n";
const std::string CLOSING = ">>>TEXTURE MANAGER:: ALL TEXTURES LOADED\n\n";

TEST(TextureManager, AllSixGeneratedTexturesLoadWithTheirSizesInIdOrder) {
    const std::string console = loadTexturesFrom(buildTreeDir());

    const Size expected[TEXTURECOUNT] = {{256, 256}, {256, 256}, {512, 256}, {512, 512}, {512, 256}, {256, 256}};
    for (int i = 0; i < TEXTURECOUNT; ++i) {
        const Size size = levelZeroSize(TextureManager::getInstance()->giveMeTexture(i));
        std::cout << textureFileN[i] << ": " << size << '\n';
        EXPECT_EQ(size, expected[i]) << textureFileN[i];
    }

    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the opening.
    EXPECT_EQ(console.rfind(OPENING, 0), 0u) << console;
    // Fatal, because with a shorter text the unsigned subtraction on the next line would wrap
    // round and substr would throw.
    ASSERT_GE(console.size(), CLOSING.size());
    EXPECT_EQ(console.substr(console.size() - CLOSING.size()), CLOSING);
    EXPECT_EQ(console.find("ERROR::"), std::string::npos) << console;
    // Zero serves as the start even for the first file, since the opening already occupies
    // position 0 and a report can only come after it.
    std::size_t previousReport = 0;
    for (int i = 0; i < TEXTURECOUNT; ++i) {
        const std::size_t report = console.find("FILENAME   :: Data/" + textureFileN[i] + "\n");
        ASSERT_NE(report, std::string::npos) << textureFileN[i];
        EXPECT_GT(report, previousReport) << textureFileN[i] << " is reported out of order";
        previousReport = report;
    }
}

TEST(TextureManager, EachTextureHoldsItsBitmapsRowsAsRedGreenBlue) {
    loadTexturesFrom(buildTreeDir());
    for (int i = 0; i < TEXTURECOUNT; ++i) {
        CoutCapture quiet;
        // Read by its full path, independently of the working directory that the manager's own
        // load relied on.
        const std::unique_ptr<BMPFile> bitmap(loadBMPFile(testDataDir() + "/" + textureFileN[i]));
        ASSERT_NE(bitmap, nullptr) << textureFileN[i];
        // Widened before multiplying, so the product is formed in size_t. A 512x256 picture gives
        // 393216 bytes.
        const std::size_t bytes = static_cast<std::size_t>(bitmap->info.width) * bitmap->info.height * 3;

        glBindTexture(GL_TEXTURE_2D, TextureManager::getInstance()->giveMeTexture(i));
        std::vector<unsigned char> texels(bytes);
        // Rows must arrive without padding to fit the vector exactly: 256 texels of three bytes
        // make 768, already divisible by four.
        glPixelStorei(GL_PACK_ALIGNMENT, 4); // every texture is a multiple of four pixels wide
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());

        // OpenGL returns rows in the order they were uploaded, so a picture turned upside down or
        // with red and blue swapped on the way would differ here.
        EXPECT_TRUE(std::equal(texels.begin(), texels.end(), bitmap->data)) << textureFileN[i];
    }
}

// Each texture is filtered as the renderer or BRELLIX_TEXTURE_FILTER chooses; the cloth takes the
// nearest texel where its bilinear blend would only be the software renderer's default, and every
// texture while the camera moves, the cloth's of its full-size picture, unless the variable chose.
TEST(TextureManager, TexturesAreFilteredAsTheRendererOrTheEnvironmentChooses) {
    // One setting of the variable and the filters it must give while the camera is still.
    struct Case {
        const char* chosen; // null: the variable unset
        GLint minifying;
        GLint magnifying;
        GLint clothMinifying; // the felt's filter
        GLint clothMagnifying;
    };
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // Asks the manager's own rule, with no variable, what it picks for this renderer. The test
    // then checks that the loaded textures agree with that choice.
    const bool software = TextureManager::filterFor(renderer, nullptr) == TextureManager::Bilinear;
    std::cout << "renderer " << renderer << (software ? ": software" : ": not software") << '\n';
    const Case cases[] = {
        {nullptr, software ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR,
         software ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR, software ? GL_NEAREST : GL_LINEAR},
        {"nearest", GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
        {"bilinear", GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
        {"trilinear", GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
    };
    // Reads the filters back from OpenGL for each texture, so it checks what drawing would really
    // use. The chosen field plays no part here.
    const auto expectFilters = [](const Case& c, const std::string& what) {
        for (int i = 0; i < TEXTURECOUNT; ++i) {
            glBindTexture(GL_TEXTURE_2D, TextureManager::getInstance()->giveMeTexture(i));
            GLint minFilter = 0, magFilter = 0;
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
            glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
            const bool cloth = i == TABLE_CLOTH;
            EXPECT_EQ(minFilter, cloth ? c.clothMinifying : c.minifying) << what << ", " << textureFileN[i];
            EXPECT_EQ(magFilter, cloth ? c.clothMagnifying : c.magnifying) << what << ", " << textureFileN[i];
        }
    };
    for (const Case& c : cases) {
        // Settled before the load whose filters are checked next. Null needs its own branch
        // because setenv takes a string, and the final 1 lets each case overwrite the one before.
        if (c.chosen == nullptr)
            unsetenv(TextureManager::FILTER_VARIABLE);
        else
            setenv(TextureManager::FILTER_VARIABLE, c.chosen, 1);
        loadTexturesFrom(buildTreeDir());
        const std::string name = c.chosen ? c.chosen : "unset";
        expectFilters(c, name);
        // While the camera moves the nearest texel everywhere, unless the variable chose.
        TextureManager::getInstance()->useNearestTexels(true);
        // As a minifying filter GL_NEAREST reads level zero alone, which is how the cloth keeps
        // its full-size picture, while the other textures still pick the nearest mipmap level.
        if (c.chosen == nullptr)
            expectFilters(Case{nullptr, GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, GL_NEAREST, GL_NEAREST},
                          name + ", the camera moving");
        else
            expectFilters(c, name + ", the camera moving");
        // The same case must hold again without another load, so switching to nearest texels has
        // to be fully reversible.
        TextureManager::getInstance()->useNearestTexels(false);
        expectFilters(c, name + ", the camera still again");
    }
    // The last case left the variable at trilinear. Clearing it and loading again keeps that
    // choice from reaching later tests in this process.
    unsetenv(TextureManager::FILTER_VARIABLE);
    loadTexturesFrom(buildTreeDir());
}

// Filtering with mipmaps samples levels of a complete chain: every level from the bitmap's size
// down to one texel, each half the one before on both sides (never below one). The last level is the
// picture's mean colour, so the chain shows the same picture at every size.
TEST(TextureManager, EveryTextureHasACompleteMipmapChainOfItsPicture) {
    loadTexturesFrom(buildTreeDir());
    for (int i = 0; i < TEXTURECOUNT; ++i) {
        glBindTexture(GL_TEXTURE_2D, TextureManager::getInstance()->giveMeTexture(i));

        // Binds the same texture once more, so the level queries below still address it.
        Size expected = levelZeroSize(TextureManager::getInstance()->giveMeTexture(i));
        int level = 0;
        // The end depends on the expected size, not on OpenGL's answer, so a missing level fails
        // the check but cannot keep the loop running. From 512x256 the sizes run 256x128 and so on
        // to 2x1 at level 8 and 1x1 at level 9, ten levels in all.
        for (;; ++level) {
            Size size{0, 0};
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &size.width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &size.height);
            EXPECT_EQ(size, expected) << textureFileN[i] << " level " << level;
            if (expected == (Size{1, 1}))
                break;
            // Without the lower bound, 2x1 would be followed by 1x0 and the loop would never meet
            // 1x1.
            expected = Size{std::max(1, expected.width / 2), std::max(1, expected.height / 2)};
        }
        std::cout << textureFileN[i] << ": " << level + 1 << " levels\n";

        CoutCapture quiet;
        const std::unique_ptr<BMPFile> bitmap(loadBMPFile(testDataDir() + "/" + textureFileN[i]));
        ASSERT_NE(bitmap, nullptr) << textureFileN[i];
        const std::size_t texels = static_cast<std::size_t>(bitmap->info.width) * bitmap->info.height;
        // Three bytes hold the single texel, and the fourth leaves room for a row padded to four.
        unsigned char last[4] = {0, 0, 0, 0};
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGB, GL_UNSIGNED_BYTE, last);
        for (int channel = 0; channel < 3; ++channel) {
            double sum = 0;
            for (std::size_t t = 0; t < texels; ++t)
                sum += bitmap->data[3 * t + static_cast<std::size_t>(channel)];
            // Levels hold whole byte values, so rounding at each halving may drift a little from
            // the exact mean.
            EXPECT_NEAR(last[channel], sum / static_cast<double>(texels), 3)
                << textureFileN[i] << " channel " << channel;
        }
    }
}

TEST(TextureManager, LoadingLeavesNoTextureBoundToTintLaterDrawing) {
    // Starting with nothing bound means that any other name found afterwards was left by the load.
    glBindTexture(GL_TEXTURE_2D, 0);
    loadTexturesFrom(buildTreeDir());
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
}

TEST(TextureManager, MissingDataFolderReportsEveryFileAndStillHandsOutTheNames) {
    const ScratchDir empty;
    const std::string console = loadTexturesFrom(empty.path());

    // The whole text is compared, so an extra line, a missing one or a different order fails as
    // well.
    std::string expected = OPENING;
    for (int i = 0; i < TEXTURECOUNT; ++i)
        expected +=
            "ERROR:: loadBMPFile - opening Data/" + textureFileN[i] + " fail!\nREASON:: no such file\n";
    expected += CLOSING;
    EXPECT_EQ(console, expected);

    TextureManager* manager = TextureManager::getInstance();
    const std::vector<GLuint> names = allNames();
    EXPECT_EQ(std::set<GLuint>(names.begin(), names.end()).size(), static_cast<std::size_t>(TEXTURECOUNT)) << "distinct names";
    // Mesa hands out one block of consecutive names, so the fourth generated is the first plus three.
    EXPECT_EQ(manager->giveMeTexture(FLOOR), manager->giveMeTexture(STICK) + 3);
    // OpenGL generates only names not in use, so a match with one of the manager's would show that
    // it had given them up after the failed load.
    GLuint fresh = 0;
    glGenTextures(1, &fresh);
    EXPECT_EQ(std::count(names.begin(), names.end(), fresh), 0) << "the manager's names stay reserved";
    glDeleteTextures(1, &fresh);

    EXPECT_EQ(levelZeroSize(manager->giveMeTexture(FLOOR)), (Size{0, 0})) << "no image: draws untextured";
    // Ids run from 0 to TEXTURECOUNT - 1. One step outside at either end gives the largest 32-bit
    // value, which is -1 as a GLuint.
    EXPECT_EQ(manager->giveMeTexture(TEXTURECOUNT), 4294967295u);
    EXPECT_EQ(manager->giveMeTexture(-1), 4294967295u);
}

TEST(TextureManager, LoadingAgainDeletesThePreviousTexturesAndTheirImages) {
    loadTexturesFrom(buildTreeDir());
    // Copied now, because the second load replaces the names the manager hands out.
    const std::vector<GLuint> first = allNames();

    const ScratchDir empty;
    loadTexturesFrom(empty.path());

    // All checked before anything is bound again: binding a name makes it a texture object.
    for (int i = 0; i < TEXTURECOUNT; ++i)
        EXPECT_FALSE(glIsTexture(first[i])) << textureFileN[i] << " kept its old texture object";
    // OpenGL may hand the freed numbers out again, so the sizes are checked too: a reused name
    // must not bring back its old picture.
    for (int i = 0; i < TEXTURECOUNT; ++i)
        EXPECT_EQ(levelZeroSize(TextureManager::getInstance()->giveMeTexture(i)), (Size{0, 0}))
            << textureFileN[i] << " still shows the picture of the first load";
    // An error flag stays set until it is read, so this one check covers the calls above.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
