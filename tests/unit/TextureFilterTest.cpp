/*
 * Checks how a texture filter is picked from the driver's renderer string and an optional choice,
 * first for textures in general and then for the cloth. The table-driven test passes the general
 * result on to the cloth lookup together with the same choice, so the two calls are tested as a
 * chain. Console output is captured as well: a known choice must print nothing, while an unknown
 * one must give a single report and leave the defaults standing.
 */
#include <gtest/gtest.h>

#include <string>

#include "Render/TextureManager.h"
#include "support/CoutCapture.h"

namespace {

// One row: the two inputs, then the result expected of each lookup. The cloth needs its own column
// because llvmpipe with no choice gives Bilinear in general but NoFilter for the cloth.
struct FilterCase {
    const char* renderer; // GL_RENDERER as drivers give it
    const char* chosen;   // BRELLIX_TEXTURE_FILTER, or null when unset
    TextureManager::TexFilterType filter;
    TextureManager::TexFilterType cloth;
};

class TextureFilterTest : public ::testing::TestWithParam<FilterCase> {};

// The cloth's felt takes the nearest texel where the others' bilinear blend is only the renderer's default.
TEST_P(TextureFilterTest, SoftwareRenderersFilterBilinearlyGraphicsCardsTrilinearlyUnlessTold) {
    const FilterCase c = GetParam();
    const CoutCapture console;
    const TextureManager::TexFilterType filter = TextureManager::filterFor(c.renderer, c.chosen);
    EXPECT_EQ(filter, c.filter) << c.renderer << ", " << (c.chosen ? c.chosen : "unset");
    // Takes the filter just computed, not the expected one, so a wrong first answer can show up
    // here too.
    EXPECT_EQ(TextureManager::clothFilterFor(filter, c.chosen), c.cloth)
        << "the cloth: " << c.renderer << ", " << (c.chosen ? c.chosen : "unset");
    EXPECT_EQ(console.text(), "") << "a known choice prints nothing";
}

// The AMD row has LLVM in its renderer string and still expects Trilinear, so that word alone must
// not mark a software renderer. With llvmpipe, Bilinear reached by default turns into NoFilter for
// the cloth, but Bilinear asked for by name stays: this is why the cloth lookup is given the
// choice and not just the filter.
INSTANTIATE_TEST_SUITE_P(
    Renderers, TextureFilterTest,
    ::testing::Values(
        FilterCase{"llvmpipe (LLVM 15.0.6, 256 bits)", nullptr, TextureManager::Bilinear, TextureManager::NoFilter},
        FilterCase{"softpipe", nullptr, TextureManager::Bilinear, TextureManager::NoFilter},
        FilterCase{"Software Rasterizer", nullptr, TextureManager::Bilinear, TextureManager::NoFilter},
        FilterCase{"AMD Radeon RX 6800 (radeonsi, navi21, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", nullptr,
                   TextureManager::Trilinear, TextureManager::Trilinear},
        FilterCase{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", nullptr, TextureManager::Trilinear,
                   TextureManager::Trilinear},
        FilterCase{"NVIDIA GeForce RTX 3060/PCIe/SSE2", nullptr, TextureManager::Trilinear,
                   TextureManager::Trilinear},
        FilterCase{"", nullptr, TextureManager::Trilinear, TextureManager::Trilinear},
        FilterCase{"llvmpipe (LLVM 15.0.6, 256 bits)", "", TextureManager::Bilinear, TextureManager::NoFilter},
        FilterCase{"llvmpipe (LLVM 15.0.6, 256 bits)", "trilinear", TextureManager::Trilinear,
                   TextureManager::Trilinear},
        FilterCase{"llvmpipe (LLVM 15.0.6, 256 bits)", "bilinear", TextureManager::Bilinear,
                   TextureManager::Bilinear},
        FilterCase{"llvmpipe (LLVM 15.0.6, 256 bits)", "nearest", TextureManager::NoFilter,
                   TextureManager::NoFilter},
        FilterCase{"NVIDIA GeForce RTX 3060/PCIe/SSE2", "bilinear", TextureManager::Bilinear,
                   TextureManager::Bilinear},
        FilterCase{"NVIDIA GeForce RTX 3060/PCIe/SSE2", "nearest", TextureManager::NoFilter,
                   TextureManager::NoFilter}));


TEST(TextureFilter, AnUnknownChoiceIsReportedAndTheRenderersDefaultHolds) {
    // Near misses count as unknown: a capital letter or a trailing space is enough, so names must
    // match exactly.
    for (const char* chosen : {"Trilinear", "anisotropic", "bilinear "}) {
        const CoutCapture console;
        EXPECT_EQ(TextureManager::filterFor("llvmpipe (LLVM 15.0.6, 256 bits)", chosen),
                  TextureManager::Bilinear);
        EXPECT_EQ(TextureManager::clothFilterFor(TextureManager::Bilinear, chosen), TextureManager::NoFilter)
            << "the cloth's default holds too";
        // Both lookups have seen the bad word by now, yet it may be reported once only; a line
        // from each would fail the comparison.
        EXPECT_EQ(console.text(),
                  "TEXTURE FILTER:: UNKNOWN " + std::string(chosen) + " (nearest, bilinear or trilinear)\n");
    }
    EXPECT_EQ(TextureManager::filterFor(nullptr, "?"), TextureManager::Trilinear) << "no renderer string";
}

} // namespace
