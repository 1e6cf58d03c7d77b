/*
 * Checks path joining, the parent of a path, and the service that answers path commands. The first
 * two tests feed tables of literal paths straight to the functions, so no file has to exist. The
 * last one sends calls through ServiceChemins and compares the replies and the exact error texts.
 */
#include <gtest/gtest.h>

#include "services/outils.hpp"
#include "services/path/joindre.hpp"
#include "services/path/service_chemins.hpp"

namespace velmor {

using test::appel;
using test::erreur;
using test::json;

TEST(Joindre, posixRules) {
    // The result is normalised as text: in {"/a", "../b"} the ".." removes "a" and leaves "/b". A
    // ".." with nothing left to remove is dropped, so {"a", "..", ".."} gives "." and {"..", "a"}
    // gives "a".
    const std::pair<std::vector<std::string>, std::string> cas[] = {
        {{"/home/u/.local/share/app.velmor.desktop", "velmor.db"}, "/home/u/.local/share/app.velmor.desktop/velmor.db"},
        {{"/a/", "b"}, "/a/b"},
        {{"/a", "../b"}, "/b"},
        {{"/a", "/b"}, "/a/b"},  // an absolute part does not restart
        {{"/a//b/./c/", ""}, "/a/b/c"},
        {{"/a/b", "..", ".."}, "/"},
        {{"/", ".."}, "/"},
        {{"a", "..", ".."}, "."},
        {{"..", "a"}, "a"},
        {{"a", "b"}, "a/b"},
        {{"/a", "b?c%41"}, "/a/b?c%41"},
        {{"C:\\a", "b"}, "C:\\a/b"},  // "\" is a plain character
        {{}, "."},
        {{"", "a"}, "a"},
    };
    for (const auto& [parties, attendu] : cas) {
        SCOPED_TRACE(Json(parties).dump());
        EXPECT_EQ(chemins::joindre(parties), attendu);
    }
}

TEST(Parent, posixRules) {
    // Unlike in joindre, a final ".." counts as an ordinary component: the parent of "a/.." is
    // "a". A bare name has an empty parent, which is not the same as having none.
    const std::pair<const char*, const char*> cas[] = {
        {"/d/velmor.db", "/d"}, {"/velmor.db", "/"}, {"velmor.db", ""}, {"/a/b/", "/a"},    {"/a//b", "/a"},
        {"//a", "/"},           {"a/b", "a"},        {"./a", "."},      {"/a/./b/.", "/a"}, {"a/..", "a"},
    };
    for (const auto& [chemin, attendu] : cas) {
        SCOPED_TRACE(chemin);
        auto p = chemins::parent(chemin);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(*p, attendu);
    }
    // These reduce to the root or to nothing, so no last component is left to remove.
    for (const char* sansParent : {"/", "", "//", "/."}) {
        SCOPED_TRACE(sansParent);
        EXPECT_EQ(chemins::parent(sansParent).error(), "path does not have a parent");
    }
}

TEST(ServiceChemins, commandsAndTheirFailures) {
    chemins::ServiceChemins service("/x/.local/share/app.velmor.desktop");
    EXPECT_EQ(service.execution("join"), Execution::immediate);
    // 14 is answered with the folder given to the constructor, 15 is refused by its number.
    EXPECT_EQ(json(test::appelerEtAttendre(service, appel("resolve_directory", {{"directory", 14}}))),
              Json("/x/.local/share/app.velmor.desktop"));
    EXPECT_EQ(erreur(test::appelerEtAttendre(service, appel("resolve_directory", {{"directory", 15}}))),
              "invalid args `directory` for command `resolve_directory`: unsupported base directory 15");
    EXPECT_EQ(json(test::appelerEtAttendre(service, appel("join", {{"paths", {"/a", "b"}}}))), Json("/a/b"));
    EXPECT_EQ(erreur(test::appelerEtAttendre(service, appel("join", {{"paths", {"/a", 1}}}))),
              "invalid args `paths` for command `join`: invalid type: integer `1`, expected a string");
    EXPECT_EQ(json(test::appelerEtAttendre(service, appel("dirname", {{"path", "velmor.db"}}))), Json(""));
    EXPECT_EQ(erreur(test::appelerEtAttendre(service, appel("dirname", {{"path", "/"}}))),
              "path does not have a parent");
    EXPECT_EQ(erreur(test::appelerEtAttendre(service, appel("basename", {{"path", "/a"}}))),
              "command basename not found");
}

}  // namespace velmor
