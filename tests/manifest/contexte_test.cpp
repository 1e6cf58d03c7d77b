/*
 * Pins down the application context and the drawn window icon. The context is built by
 * makeAppContext and compared with literal values, then with a second build; version strings go
 * through lireVersion. The icon is checked from its raw RGBA bytes: one pass over the pixels
 * counts the colours and finds the extent of the dark glyph, and a second look at the outer
 * columns places the yellow band.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include "contexte.hpp"
#include "icone.hpp"

namespace velmor {

TEST(Contexte, holdsTheIdentityWindowAndPolicy) {
    const auto c = makeAppContext();
    EXPECT_EQ(c.applicationName, "Velmor");
    EXPECT_EQ(c.version, (VersionSemantique{0, 1, 0}));
    EXPECT_EQ(c.applicationIdentifier, "app.velmor.desktop");
    EXPECT_EQ(c.contentSecurityPolicy.size(), 91u);
    EXPECT_EQ(c.contentSecurityPolicy,
              "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; font-src 'self'");
    ASSERT_EQ(c.fenetres.size(), 1u);
    const auto& f = c.fenetres[0];
    EXPECT_EQ(f.label, "main");
    EXPECT_EQ(f.titre, "Velmor");
    EXPECT_EQ(f.url, "index.html");
    EXPECT_EQ(f.largeur, 1320);
    EXPECT_EQ(f.hauteur, 860);
    EXPECT_EQ(f.largeurMin, 900);
    EXPECT_EQ(f.hauteurMin, 620);
    EXPECT_TRUE(f.redimensionnable);
}

TEST(Contexte, twoBuildsAreEqual) {
    const auto a = makeAppContext();
    const auto b = makeAppContext();
    EXPECT_EQ(a.defaultWindowIcon, b.defaultWindowIcon);
    // Permissions are compared by count alone, while the icon and the assets are compared by
    // value.
    EXPECT_EQ(a.permissions.size(), b.permissions.size());
    EXPECT_EQ(a.assets, b.assets);
}

TEST(Contexte, readsSemanticVersions) {
    EXPECT_EQ(lireVersion("0.1.0"), (VersionSemantique{0, 1, 0}));
    EXPECT_EQ(lireVersion("12.3.45"), (VersionSemantique{12, 3, 45}));
    // A version is exactly three numeric parts: too few, too many, a letter, a prefix and an empty
    // part are all refused.
    for (const char* faux : {"", "0.1", "0.1.0.0", "0.1.x", "v0.1.0", "0..1"}) EXPECT_FALSE(lireVersion(faux)) << faux;
}

TEST(Icone, isOpaqueWithThreeColoursInTheirPlaces) {
    const auto px = dessinerIcone();
    // 256 x 256 pixels of 4 bytes each; stopping here on a wrong size keeps the lookups below
    // within the buffer.
    ASSERT_EQ(px.size(), 262144u);
    // Packs a pixel as 0xRRGGBB, so (0x13, 0x16, 0x0F) compares as 0x13160F. Alpha is left out of
    // the value and checked on its own at each lookup.
    auto couleur = [&](int x, int y) {
        const auto* p = &px[(static_cast<std::size_t>(y) * 256 + x) * 4];
        EXPECT_EQ(p[3], 0xFF);
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    std::map<int, int> comptes;
    // The bounds start inside out, so the first glyph pixel sets all four; with no such pixel they
    // would stay at 256 and -1.
    int glypheX0 = 256, glypheX1 = -1, glypheY0 = 256, glypheY1 = -1;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const int c = couleur(x, y);
            ++comptes[c];
            if (c == 0x13160F) {
                glypheX0 = std::min(glypheX0, x);
                glypheX1 = std::max(glypheX1, x);
                glypheY0 = std::min(glypheY0, y);
                glypheY1 = std::max(glypheY1, y);
            }
        }
    ASSERT_EQ(comptes.size(), 3u);
    // The three expected counts add up to 65536, the whole image, and each may drift by about one
    // percent, which leaves room for small differences along the edges.
    EXPECT_NEAR(comptes[0xFBFBF8], 40662, 407);
    EXPECT_NEAR(comptes[0xF4E04D], 11627, 117);
    EXPECT_NEAR(comptes[0x13160F], 13247, 133);
    EXPECT_EQ(glypheX0, 37);
    EXPECT_EQ(glypheX1, 189);
    EXPECT_EQ(glypheY0, 27);
    EXPECT_EQ(glypheY1, 209);
    // The band's rows at both edges, clear of the glyph.
    auto rangeesJaunes = [&](int x) {
        // First and last yellow row of a column; a column without yellow would give 256 and -1.
        std::pair<int, int> r{256, -1};
        for (int y = 0; y < 256; ++y)
            if (couleur(x, y) == 0xF4E04D) r = {std::min(r.first, y), std::max(r.second, y)};
        return r;
    };
    EXPECT_EQ(rangeesJaunes(0), (std::pair{117, 183}));
    EXPECT_EQ(rangeesJaunes(255), (std::pair{147, 214}));
}

}  // namespace velmor
