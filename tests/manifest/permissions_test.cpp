#include <gtest/gtest.h>

#include <map>

#include "permissions.hpp"

namespace velmor {

TEST(Permissions, resolvedTableHasTheGroupCounts) {
    const auto table = tablePermissions();
    EXPECT_EQ(table.size(), 120u);
    std::map<std::string, int> parGroupe;
    int doubles = 0;
    for (const auto& [nom, octrois] : table) {
        ASSERT_TRUE(nom.starts_with("plugin:"));
        parGroupe[nom.substr(7, nom.find('|') - 7)]++;
        if (octrois.size() == 2) ++doubles;
        for (const auto& o : octrois) {
            EXPECT_TRUE(o.local);
            EXPECT_EQ(o.fenetres, std::vector<std::string>{"main"});
        }
    }
    const std::map<std::string, int> attendu = {
        {"app", 8},  {"dialog", 3},    {"event", 4}, {"fs", 16},   {"image", 5},   {"instance", 2}, {"menu", 22},
        {"path", 8}, {"resources", 1}, {"sql", 6},   {"tray", 12}, {"webview", 4}, {"window", 29}};
    EXPECT_EQ(parGroupe, attendu);
    EXPECT_EQ(doubles, 8);
}

TEST(Permissions, grantsAndRefusals) {
    const auto table = tablePermissions();
    struct Cas {
        const char* commande;
        bool accorde;
    };
    const Cas cas[] = {
        {"plugin:window|destroy", true}, {"plugin:window|close", false},
        {"plugin:window|hide", false},   {"plugin:window|set_title", false},
        {"plugin:fs|read", false},       {"plugin:fs|seek", false},
        {"plugin:fs|read_file", true},   {"plugin:fs|write_file", true},
        {"plugin:fs|truncate", false},   {"plugin:dialog|confirm", false},
        {"plugin:dialog|save", true},    {"plugin:event|listen", true},
        {"plugin:sql|select", true},     {"plugin:path|resolve_directory", true},
        {"plugin:instance|alive", true}, {"plugin:instance|current", true},
        {"plugin:sql|status", true},     {"plugin:sql|rescue", true},
        {"plugin:shell|open", false},
    };
    for (const auto& c : cas) EXPECT_EQ(commandeAutorisee(table, c.commande, "main", true), c.accorde) << c.commande;
    EXPECT_FALSE(commandeAutorisee(table, "plugin:window|destroy", "secondaire", true));
    EXPECT_FALSE(commandeAutorisee(table, "plugin:window|destroy", "main", false));
}

TEST(Permissions, fileScopeAllowsEverythingInOrder) {
    const auto p = porteeFichiers();
    EXPECT_EQ(p.autorises, (std::vector<std::string>{"**", "$APPDATA/**", "$APPCONFIG/**"}));
    EXPECT_TRUE(p.refuses.empty());
}

TEST(Permissions, wildcardPatterns) {
    EXPECT_TRUE(motifCorrespond("main", "main"));
    EXPECT_FALSE(motifCorrespond("main", "mainx"));
    EXPECT_TRUE(motifCorrespond("m*", "main"));
    EXPECT_TRUE(motifCorrespond("*n", "main"));
    EXPECT_TRUE(motifCorrespond("m?in", "main"));
    EXPECT_FALSE(motifCorrespond("m?n", "main"));
    EXPECT_TRUE(motifCorrespond("*", ""));
}

}  // namespace velmor
