/*
 * Checks what a database pool does when its file is renamed, replaced, deleted or made unreachable
 * underneath it. Most tests call preparer, which leaves a loaded database of three rows, then
 * change the disk and send commands through the fixture's helpers, which act on the path held in
 * db. After a change, writes must be refused while reads go on, and the data must be recoverable
 * by an explicit rescue or from the copy made by the next load. The last two tests cover the
 * decision itself: lireChemin gathers the state of a path and causeDeplacement turns it into a
 * cause.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include "services/outils.hpp"
#include "services/sql/fichier_sous_pool.hpp"
#include "services/sql/garde_fichier.hpp"
#include "services/sql/service_sql.hpp"

namespace velmor {

namespace fs = std::filesystem;
using test::appel;
using test::Changement;
using test::erreur;
using test::FichierDeplaceTest;
using test::json;
using test::lireNombre;
using test::texteDeplace;

namespace {

struct Cas {
    Changement changement;
    const char* journal;  // the file's journal mode
    // A renamed file is expected as "deleted" too: seen from the path, both changes leave nothing
    // there.
    const char* cause;    // as "status" gives it
};

std::string nomCas(const ::testing::TestParamInfo<Cas>& info) {
    // Indexed by the enumerator's value, so the order here has to follow the declaration of
    // Changement.
    const char* noms[] = {"renamedAway", "replaced", "deleted"};
    return std::string(noms[static_cast<int>(info.param.changement)]) + "_" + info.param.journal;
}

// TEST_P needs a fixture that carries a parameter, while the TEST_F tests below run on the plain
// FichierDeplaceTest; this subclass adds just the parameter.
class FichierDeplaceCasTest : public FichierDeplaceTest, public ::testing::WithParamInterface<Cas> {};
// The change, and whether a refused write saw it before the load.
class RechargementTest : public FichierDeplaceTest,
                         public ::testing::WithParamInterface<std::pair<Changement, bool>> {};

}  // namespace

TEST_P(FichierDeplaceCasTest, writesStopOnceTheFileIsMovedReplacedOrDeleted) {
    const Cas& c = GetParam();
    preparer(c.journal);
    // Taken before the change: these are the bytes velmor.db must hold once replaced, compared
    // after the refused writes and again after the rescue.
    const std::string remplacante = autreBase();
    changer(c.changement);

    EXPECT_EQ(erreur(executer("INSERT INTO t VALUES (4)")), texteDeplace);
    // The state sticks: no later write goes through.
    EXPECT_EQ(erreur(executer("DELETE FROM t")), texteDeplace);
    if (c.changement == Changement::remplacee) {
        EXPECT_EQ(lireFichier("velmor.db"), remplacante);
    }
    EXPECT_TRUE(journalVide());
    const Json e = etat();
    EXPECT_EQ(e["moved"], true);
    // The cause is read after the refused writes, so it also shows that they did not alter the
    // recorded reason.
    EXPECT_EQ(e["cause"], c.cause);
    // Reads still see the data the page was showing.
    EXPECT_EQ(selectionner("SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":3}])"));

    // The pool can still be copied although its path no longer leads to its file. The reply is the
    // full path of the copy, and its three rows show that neither the refused INSERT nor the
    // refused DELETE took effect.
    const auto ecrit = secourir(Json::array({{{"folder", chemin("secours")}, {"sameDevice", false}}}), "v.db");
    ASSERT_EQ(json(ecrit), Json(chemin("secours/v.db")));
    EXPECT_EQ(lireNombre(chemin("secours/v.db"), "SELECT count(*) FROM t"), 3);
    // Listed after lireNombre has read the copy, so a temporary file or a log left beside it by
    // either step would show up.
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(chemin("secours"))) noms.push_back(e.path().filename());
    EXPECT_EQ(noms, std::vector<std::string>{"v.db"});
    if (c.changement == Changement::remplacee) {
        EXPECT_EQ(lireFichier("velmor.db"), remplacante);
    }
}

// Three changes under two journal modes. The log is a separate file in "wal" mode and absent
// between transactions in "delete" mode, so detection must not depend on it.
INSTANTIATE_TEST_SUITE_P(ChangesUnderThePool, FichierDeplaceCasTest,
                         ::testing::Values(Cas{Changement::renommee, "wal", "deleted"},
                                           Cas{Changement::remplacee, "wal", "replaced"},
                                           Cas{Changement::supprimee, "wal", "deleted"},
                                           Cas{Changement::renommee, "delete", "deleted"},
                                           Cas{Changement::remplacee, "delete", "replaced"},
                                           Cas{Changement::supprimee, "delete", "deleted"}),
                         nomCas);

// The new file's own content, whatever the old log held.
TEST_P(RechargementTest, loadingAgainOpensTheNewFileWithoutTheOldLog) {
    const auto [changement, ecritureRefusee] = GetParam();
    preparer();
    autreBase();
    changer(changement);
    // With a refused write the pool already knows that its file moved; without one, load has to
    // find it out by itself. Both ways must end in the same state.
    if (ecritureRefusee) {
        EXPECT_EQ(erreur(executer("INSERT INTO t VALUES (4)")), texteDeplace);
    }

    ASSERT_EQ(json(appeler("load", Json::object())), Json(db));
    // What the old pool held was saved before it closed, and the page that
    // opened the path again is told where, once.
    const Json e = etat();
    // This first status after the load is kept in e because it is the one that carries the rescue:
    // the second call below must already give null.
    ASSERT_TRUE(e["rescuedBefore"].is_object()) << e;
    EXPECT_EQ(e["rescuedBefore"]["cause"], changement == Changement::remplacee ? "replaced" : "deleted");
    const std::string copie = e["rescuedBefore"]["copy"];
    // Only the start of the name is checked; what follows the prefix is left open.
    EXPECT_EQ(copie.substr(0, chemin("sauvegardes/secours-velmor-").size()), chemin("sauvegardes/secours-velmor-"));
    EXPECT_EQ(lireNombre(copie, "SELECT count(*) FROM t"), 3);
    EXPECT_EQ(etat(), Json::parse(R"({"moved":false,"cause":null,"readonly":false,"rescuedBefore":null})"));
    if (changement == Changement::remplacee) {
        EXPECT_EQ(selectionner("SELECT name FROM sqlite_master"), Json::parse(R"([{"name":"u"}])"));
        EXPECT_EQ(selectionner("SELECT a FROM u"), Json::parse(R"([{"a":"autre"}])"));
        // The reply is [rows changed, last row id]. The replacement's table u already held one
        // row, so this insert changes 1 row and gets id 2.
        EXPECT_EQ(json(executer("INSERT INTO u VALUES ('nouvelle')")), Json::parse("[1,2]"));
    } else {
        // Made anew, empty.
        EXPECT_EQ(selectionner("SELECT name FROM sqlite_master"), Json::array());
        // No row is changed or inserted on this new connection, hence two zeros.
        EXPECT_EQ(json(executer("CREATE TABLE v (a)")), Json::parse("[0,0]"));
    }
}

INSTANTIATE_TEST_SUITE_P(AfterASwap, RechargementTest,
                         ::testing::Values(std::pair{Changement::remplacee, true},
                                           std::pair{Changement::remplacee, false},
                                           std::pair{Changement::supprimee, true},
                                           std::pair{Changement::supprimee, false}),
                         [](const auto& info) {
                             // Gives names such as "replaced_afterARefusedWrite"; GoogleTest
                             // accepts only letters, digits and underscores here.
                             return std::string(info.param.first == Changement::remplacee ? "replaced" : "deleted") +
                                    (info.param.second ? "_afterARefusedWrite" : "_straightAway");
                         });

TEST_F(FichierDeplaceTest, pathThatCannotBeReachedAnyMoreIsUnreachable) {
    // A stat that fails otherwise than with "no such file", as under a mount
    // point whose device went away: here a file stands where the folder was.
    fs::create_directories(chemin("cle"));
    // Set before preparer, so that the database is made and loaded inside the folder that will go
    // away.
    db = "sqlite:" + chemin("cle/velmor.db");
    preparer();
    // The open file travels with its folder, which is why the read at the end still finds three
    // rows. With a plain file now named "cle", a stat of "cle/velmor.db" fails with ENOTDIR
    // instead of ENOENT.
    fs::rename(chemin("cle"), chemin("cle-retiree"));
    ecrireFichier("cle", "");
    EXPECT_EQ(erreur(executer("INSERT INTO t VALUES (4)")), texteDeplace);
    EXPECT_EQ(etat(), Json::parse(R"({"moved":true,"cause":"unreachable","readonly":true,"rescuedBefore":null})"));
    EXPECT_EQ(selectionner("SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":3}])"));
}

TEST_F(FichierDeplaceTest, statusOfAFileInPlace) {
    preparer();
    EXPECT_EQ(etat(), Json::parse(R"({"moved":false,"cause":null,"readonly":false,"rescuedBefore":null})"));
    // The helpers take the path from db, so changing it aims them at a database that was never
    // loaded, while the first one stays open.
    db = "sqlite:" + chemin("jamais.db");
    EXPECT_EQ(erreur(appeler("status", Json::object())), "database " + db + " not loaded");
    // The unknown database is reported first, even though the list of destinations is empty as
    // well.
    EXPECT_EQ(erreur(secourir(Json::array(), "v.db")), "database " + db + " not loaded");
}

TEST_F(FichierDeplaceTest, closedPoolRefusesStatusAndRescue) {
    preparer();
    ASSERT_TRUE(appeler("close", Json::object()).has_value());
    // A closed database stays known: the message differs from the "not loaded" given for a path
    // that was never opened.
    EXPECT_EQ(erreur(appeler("status", Json::object())), "attempted to acquire a connection on a closed pool");
    EXPECT_EQ(erreur(secourir(Json::array({{{"folder", dossier}, {"sameDevice", false}}}), "v.db")),
              "attempted to acquire a connection on a closed pool");
}

TEST_F(FichierDeplaceTest, statusIsReadOnlyInAFolderThatRefusesWrites) {
    // As root, a folder's mode refuses nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the folder's mode";
    preparer();
    ASSERT_EQ(::chmod(dossier.c_str(), 0555), 0);
    // The status is stored and the mode put back before comparing: TearDown could not remove
    // entries from a folder without write permission, even after a failed expectation.
    const Json e = etat();
    ::chmod(dossier.c_str(), 0755);
    EXPECT_EQ(e, Json::parse(R"({"moved":false,"cause":null,"readonly":true,"rescuedBefore":null})"));
}

TEST_F(FichierDeplaceTest, rescueTakesTheFirstFolderThatCanBeUsed) {
    preparer();
    ecrireFichier("fichier", "");
    // Tried in order. The first two must be passed over without an error, and the third is created
    // on demand, its final slash not doubled in the reply.
    const Json destinations = Json::array({
        {{"folder", chemin("absent/secours")}, {"sameDevice", false}},  // parent missing: not made
        {{"folder", chemin("fichier")}, {"sameDevice", false}},         // not a folder
        {{"folder", chemin("nouveau/")}, {"sameDevice", true}},         // made, on the file's device
    });
    EXPECT_EQ(json(secourir(destinations, "copie.db")), Json(chemin("nouveau/copie.db")));
    // Skipping a destination must leave nothing behind, not even the missing parent.
    EXPECT_FALSE(fs::exists(chemin("absent")));
    EXPECT_EQ(lireNombre(chemin("nouveau/copie.db"), "SELECT count(*) FROM t"), 3);
    // Written again over the earlier copy.
    ASSERT_TRUE(executer("INSERT INTO t VALUES (4)").has_value());
    // Three rows before, four now: the second rescue replaced the earlier copy instead of keeping
    // it or failing on the taken name.
    EXPECT_EQ(json(secourir(destinations, "copie.db")), Json(chemin("nouveau/copie.db")));
    EXPECT_EQ(lireNombre(chemin("nouveau/copie.db"), "SELECT count(*) FROM t"), 4);
    EXPECT_EQ(erreur(secourir(Json::array({destinations[0], destinations[1]}), "copie.db")),
              "no destination folder can be written");
    // Folder and name together lead to the database in use. The rescue has to refuse this before
    // writing, and the count of four that follows shows the data is intact.
    EXPECT_EQ(erreur(secourir(Json::array({{{"folder", dossier}, {"sameDevice", true}}}), "velmor.db")),
              "the rescue copy would replace the open database file");
    EXPECT_EQ(selectionner("SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":4}])"));
}

TEST_F(FichierDeplaceTest, rescueThatFailsRemovesItsTemporaryFileAndGivesTheLastFailure) {
    preparer();
    // A directory already holds the copy's final name. The folder itself is usable, so the failure
    // comes from the copying and its own error is given, not the general "no destination folder
    // can be written".
    fs::create_directories(chemin("secours/copie.db"));
    EXPECT_EQ(erreur(secourir(Json::array({{{"folder", chemin("secours")}, {"sameDevice", false}}}), "copie.db")),
              "error communicating with database: Is a directory (os error 21)");
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(chemin("secours"))) noms.push_back(e.path().filename());
    // Only the obstacle remains, so the unfinished copy was cleaned up.
    EXPECT_EQ(noms, std::vector<std::string>{"copie.db"});
}

TEST_F(FichierDeplaceTest, rescueSkipsAFolderOnAnotherDeviceWhenAskedForTheSameOne) {
    struct stat ici, ailleurs;
    ASSERT_EQ(::stat(dossier.c_str(), &ici), 0);
    // The test needs a second, writable device. Where /dev/shm is missing, read-only or on the
    // same device, the case cannot be set up and is skipped.
    if (::stat("/dev/shm", &ailleurs) != 0 || ailleurs.st_dev == ici.st_dev || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no writable folder on another device than " << dossier;
    preparer();
    const Json autreDevice = {{"folder", "/dev/shm"}, {"sameDevice", true}};
    // /dev/shm is outside the test's folder and TearDown does not empty it, hence a distinctive
    // name and the check that no such file was made.
    EXPECT_EQ(erreur(secourir(Json::array({autreDevice}), "velmor-jamais-ecrit.db")),
              "no destination folder can be written");
    EXPECT_FALSE(fs::exists("/dev/shm/velmor-jamais-ecrit.db"));
    // The same refused folder followed by a suitable one: the rescue moves on to the second.
    EXPECT_EQ(json(secourir(Json::array({autreDevice, {{"folder", dossier}, {"sameDevice", true}}}), "c.db")),
              Json(chemin("c.db")));
}

TEST_F(FichierDeplaceTest, rescueRefusesANameThatIsNotAPlainFileName) {
    preparer();
    const Json ici = Json::array({{{"folder", dossier}, {"sameDevice", false}}});
    // Joined to the folder, a name with a slash or made of dots would lead to another folder or to
    // the folder itself, not to a new file in it.
    for (const std::string nom : {"a/b", "/a", ".", "..", ""}) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(erreur(secourir(ici, nom)), "invalid rescue file name: " + nom);
    }
    // Here folder is a number and sameDevice is absent; one message describes the expected shape
    // for either mistake.
    EXPECT_EQ(erreur(secourir(Json::array({{{"folder", 3}}}), "v.db")),
              "invalid args `destinations` for command `rescue`: expected objects with a string `folder` and a "
              "boolean `sameDevice`");
}

TEST(CauseDeplacement, decidedFromThePathsStateAndItsFolders) {
    using sql::CauseDeplacement;
    // Device 7, inode 42: the invented identity the cases below are compared with, so the rule is
    // tested without touching a disk.
    const sql::IdentiteFichier ouvert{7, 42};
    struct CasCause {
        const char* nom;
        sql::EtatChemin etat;
        bool ouvertAilleurs;
        std::optional<CauseDeplacement> attendu;
    };
    // Each state is {errno of the stat, identity found, device of the parent folder}. For a
    // missing path the folder decides: on device 7, like the file, it was deleted; on device 8,
    // the file's device is no longer mounted there and the path is unreachable.
    const CasCause cas[] = {
        {"same file", {0, ouvert, std::nullopt}, false, std::nullopt},
        {"same inode, SQLite's handle elsewhere", {0, ouvert, std::nullopt}, true, CauseDeplacement::remplace},
        {"another inode", {0, {7, 43}, std::nullopt}, false, CauseDeplacement::remplace},
        {"missing, its folder on the file's device", {ENOENT, {}, dev_t{7}}, false, CauseDeplacement::supprime},
        {"missing, its folder missing too", {ENOENT, {}, std::nullopt}, false, CauseDeplacement::supprime},
        // The bare mount point a lazy unmount leaves on the computer's disk.
        {"missing, its folder on another device", {ENOENT, {}, dev_t{8}}, false, CauseDeplacement::injoignable},
        {"device gone: not connected", {ENOTCONN, {}, std::nullopt}, false, CauseDeplacement::injoignable},
        {"device gone: input/output error", {EIO, {}, std::nullopt}, false, CauseDeplacement::injoignable},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(sql::causeDeplacement(c.etat, ouvert, c.ouvertAilleurs), c.attendu);
    }
    // No recorded file: a missing path is only deleted.
    EXPECT_EQ(sql::causeDeplacement({ENOENT, {}, dev_t{8}}, std::nullopt, false), CauseDeplacement::supprime);
}

TEST_F(FichierDeplaceTest, statOfAMissingPathGivesItsFoldersDevice) {
    struct stat ici;
    ASSERT_EQ(::stat(dossier.c_str(), &ici), 0);
    const auto manquant = sql::lireChemin(chemin("absent.db"));
    EXPECT_EQ(manquant.erreur, ENOENT);
    EXPECT_EQ(manquant.deviceDossier, std::optional<dev_t>(ici.st_dev));
    // The parent folder is missing too, so there is no device to give; causeDeplacement treats
    // this state as a deletion.
    EXPECT_EQ(sql::lireChemin(chemin("absent/velmor.db")).deviceDossier, std::nullopt);
    ecrireFichier("present.db", "");
    const auto present = sql::lireChemin(chemin("present.db"));
    EXPECT_EQ(present.erreur, 0);
    EXPECT_EQ(present.identite.dev, ici.st_dev);
    // The folder's device is filled in only for a missing path; here the file's own identity is
    // enough.
    EXPECT_EQ(present.deviceDossier, std::nullopt);
}

}  // namespace velmor
