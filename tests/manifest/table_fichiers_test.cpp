/*
 * Checks the table of embedded web files against the built files, then against itself. Entries are
 * decompressed and compared with the directory named by VELMOR_DIST. The later tests follow
 * references as a browser would, from the page to its script and stylesheet, from the stylesheet
 * to the fonts, and from scripts to the chunks they name, looking up each path in the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "table_fichiers.hpp"

namespace velmor {

namespace {

// Uses EXPECT because ASSERT cannot return from a function that yields a value. On failure the
// test is marked failed and goes on with an empty string.
std::string texte(const FichierEmbarque& f) {
    auto octets = decompresser(f);
    EXPECT_TRUE(octets) << f.chemin;
    return octets ? std::string(octets->begin(), octets->end()) : std::string();
}

// Collects the first capture group of each match; the set keeps a path named several times only
// once.
std::set<std::string> references(const std::string& source, const std::regex& motif) {
    std::set<std::string> r;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), motif); it != std::sregex_iterator(); ++it)
        r.insert((*it)[1]);
    return r;
}

}  // namespace

TEST(TableFichiers, eachEntryDecompressesToTheBuiltFile) {
    const auto& table = tableFichiersEmbarques();
    ASSERT_FALSE(table.fichiers().empty());
    const std::filesystem::path dist = VELMOR_DIST;
    for (const auto& f : table.fichiers()) {
        SCOPED_TRACE(std::string(f.chemin));
        // The leading slash is cut off because joining an absolute path to dist would discard
        // dist.
        std::ifstream entree(dist / std::string(f.chemin.substr(1)), std::ios::binary);
        ASSERT_TRUE(entree);
        const std::string attendu((std::istreambuf_iterator<char>(entree)), std::istreambuf_iterator<char>());
        EXPECT_EQ(f.taille, attendu.size());
        EXPECT_EQ(texte(f), attendu);
        // Small or already compressed files may grow a little when compressed, so up to 15 octets
        // more than the original is accepted.
        EXPECT_LT(f.compresse.size(), f.taille + 16);
    }
}

TEST(TableFichiers, thePageNamesAScriptAndAStylesheetThatExistAndTheFontsToo) {
    const auto& table = tableFichiersEmbarques();
    const auto* page = table.trouver("/index.html");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->typeContenu, "text/html; charset=utf-8");
    const std::string html = texte(*page);

    // The backslash before the last quote keeps a closing parenthesis and a quote from ending the
    // raw string early; the regex still reads a plain quote.
    const auto scripts = references(html, std::regex(R"(<script type="module"[^>]*src="([^"]+)\")"));
    const auto feuilles = references(html, std::regex(R"(<link rel="stylesheet"[^>]*href="([^"]+)\")"));
    ASSERT_EQ(scripts.size(), 1u);
    ASSERT_EQ(feuilles.size(), 1u);
    const auto* script = table.trouver(*scripts.begin());
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->typeContenu, "text/javascript");
    const auto* feuille = table.trouver(*feuilles.begin());
    ASSERT_NE(feuille, nullptr);
    EXPECT_EQ(feuille->typeContenu, "text/css");

    // The capture takes all between the parentheses, so a quoted url would keep its quotes and not
    // be found below.
    const auto polices = references(texte(*feuille), std::regex(R"(url\(([^)]+)\))"));
    EXPECT_EQ(polices.size(), 5u);
    for (const auto& p : polices) {
        const auto* f = table.trouver(p);
        ASSERT_NE(f, nullptr) << p;
        EXPECT_TRUE(f->typeContenu.starts_with("font/")) << p;
    }
    EXPECT_EQ(table.trouver("/absent.js"), nullptr);
    // Paths are looked up exactly as stored, with their leading slash.
    EXPECT_EQ(table.trouver("index.html"), nullptr);
}

// The entry script loads the heavy libraries' chunks on first use, by paths
// relative to itself, and starts the PDF worker by its path: every script
// any script names is in the table too.
TEST(TableFichiers, everyChunkAScriptImportsIsEmbedded) {
    const auto& table = tableFichiersEmbarques();
    // Matches both import("./x.js") and from "./x.js" and captures x.js. The raw string has its
    // own delimiter because the pattern itself contains a parenthesis followed by a quote.
    const std::regex importe(R"re((?:import\(|from\s*)"\./([A-Za-z0-9_.-]+\.js)")re");
    const std::regex travailleur(R"re(new URL\("/assets/([A-Za-z0-9_.-]+\.js)")re");
    std::set<std::string> nommes;
    std::size_t scripts = 0;
    for (const auto& f : table.fichiers()) {
        if (f.typeContenu != "text/javascript") continue;
        scripts += 1;
        const std::string source = texte(f);
        // The captured name is relative to the importing script, so x.js is looked up as
        // /assets/x.js.
        for (const auto& n : references(source, importe)) nommes.insert("/assets/" + n);
        for (const auto& n : references(source, travailleur)) nommes.insert("/assets/" + n);
    }
    // The entry, the PDF chunk and the PDF worker at least.
    EXPECT_GE(scripts, 3u);
    // Guards the loop below, which would pass without checking anything if the patterns matched
    // nothing.
    EXPECT_TRUE(std::any_of(nommes.begin(), nommes.end(),
                            [](const std::string& n) { return n.starts_with("/assets/travailPdf-"); }));
    for (const auto& n : nommes) {
        const auto* f = table.trouver(n);
        ASSERT_NE(f, nullptr) << n;
        EXPECT_EQ(f->typeContenu, "text/javascript") << n;
    }
}

}  // namespace velmor
