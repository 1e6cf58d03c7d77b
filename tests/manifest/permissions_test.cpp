/*
 * Checks how commands are granted to the window and which file paths and name patterns are
 * allowed. The table from tablePermissions is first examined entry by entry for its form, then
 * queried through commandeAutorisee with a command, a window label and a local flag. The file
 * scope and the wildcard matcher are tested on their own.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "permissions.hpp"

namespace velmor {

// Which commands are granted is checked against the services' command tables
// (tests/services/commandes_inconnues_test.cpp); here, how each is granted.
TEST(Permissions, everyGrantIsForTheLocalMainWindowByNameInGroupOrder) {
    const auto table = tablePermissions();
    std::set<std::string> vus;
    std::string precedent;
    for (const auto& [nom, octrois] : table) {
        ASSERT_TRUE(nom.starts_with("plugin:")) << nom;
        // Without a bar, find gives npos and the substr below would take the whole name as the
        // group.
        ASSERT_NE(nom.find('|'), std::string::npos) << nom;
        EXPECT_TRUE(vus.insert(nom).second) << nom << " twice";
        const std::string groupe = nom.substr(0, nom.find('|'));
        // Only neighbours of the same group are compared, so groups may follow one another in any
        // order. The bar is added so that a group whose name merely begins with this one does not
        // count as the same. On the first turn precedent is empty and nothing is compared.
        if (precedent.starts_with(groupe + "|")) {
            EXPECT_LT(precedent, nom);
        }
        precedent = nom;
        ASSERT_FALSE(octrois.empty()) << nom;
        for (const auto& o : octrois) {
            EXPECT_TRUE(o.local);
            EXPECT_EQ(o.fenetres, std::vector<std::string>{"main"});
        }
    }
}

TEST(Permissions, grantsAndRefusals) {
    const auto table = tablePermissions();
    struct Cas {
        const char* commande;
        bool accorde;
    };
    // Names must match in full: read_file is granted while read is not, and destroy is granted
    // while close is not.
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
    // The same command is refused as soon as the window label or the local flag differs from its
    // grant.
    EXPECT_FALSE(commandeAutorisee(table, "plugin:window|destroy", "secondaire", true));
    EXPECT_FALSE(commandeAutorisee(table, "plugin:window|destroy", "main", false));
}

TEST(Permissions, fileScopeAllowsEverythingInOrder) {
    const auto p = porteeFichiers();
    EXPECT_EQ(p.autorises, (std::vector<std::string>{"**", "$APPDATA/**", "$APPCONFIG/**"}));
    EXPECT_TRUE(p.refuses.empty());
}

// A pattern must cover the whole name. A star stands for any run, even an empty one, and a
// question mark for exactly one character: "m?n" fails on "main" because two letters lie between m
// and n.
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
