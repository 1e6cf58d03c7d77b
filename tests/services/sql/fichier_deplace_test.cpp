#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include "services/outils.hpp"
#include "services/sql/garde_fichier.hpp"
#include "services/sql/service_sql.hpp"

namespace velmor {

namespace fs = std::filesystem;
using test::appel;
using test::erreur;
using test::json;

namespace {

const std::string texteDeplace =
    "error returned from database: (code: 1032) database file moved, replaced or deleted since it was opened";

// What happens to the data file under the open pool.
enum class Changement { renommee, remplacee, supprimee };

struct Cas {
    Changement changement;
    const char* journal;  // the file's journal mode
    const char* cause;    // as "status" gives it
};

std::string nomCas(const ::testing::TestParamInfo<Cas>& info) {
    const char* noms[] = {"renamedAway", "replaced", "deleted"};
    return std::string(noms[static_cast<int>(info.param.changement)]) + "_" + info.param.journal;
}

// Runs `requete` on the file with the SQLite C API and gives the first
// column of the first row, or -1.
long long lireNombre(const std::string& fichier, const std::string& requete) {
    sqlite3* base = nullptr;
    long long n = -1;
    if (sqlite3_open_v2(fichier.c_str(), &base, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* i = nullptr;
        if (sqlite3_prepare_v2(base, requete.c_str(), -1, &i, nullptr) == SQLITE_OK && sqlite3_step(i) == SQLITE_ROW)
            n = sqlite3_column_int64(i, 0);
        sqlite3_finalize(i);
    }
    sqlite3_close(base);
    return n;
}

class FichierDeplaceTest : public test::AvecDossier {
protected:
    void SetUp() override {
        AvecDossier::SetUp();
        service = std::make_unique<sql::ServiceSql>(chemin("app"));
        db = "sqlite:" + chemin("velmor.db");
    }
    void TearDown() override {
        service.reset();
        AvecDossier::TearDown();
    }

    Resultat appeler(const std::string& commande, Json arguments) {
        arguments["db"] = db;
        return test::appelerEtAttendre(*service, appel(commande, std::move(arguments)));
    }
    Resultat executer(const std::string& requete) {
        return appeler("execute", {{"query", requete}, {"values", Json::array()}});
    }
    Json selectionner(const std::string& requete) {
        return json(appeler("select", {{"query", requete}, {"values", Json::array()}}));
    }
    Json etat() { return json(appeler("status", Json::object())); }
    Resultat secourir(Json destinations, const std::string& nom) {
        return appeler("rescue", {{"destinations", std::move(destinations)}, {"name", nom}});
    }

    // The data file, loaded, in `journal` mode, with three rows in `t`.
    void preparer(const std::string& journal = "wal") {
        ASSERT_TRUE(appeler("load", Json::object()).has_value());
        if (journal != "wal") {
            ASSERT_TRUE(executer("PRAGMA journal_mode = " + journal).has_value());
        }
        ASSERT_TRUE(executer("CREATE TABLE t (i INTEGER)").has_value());
        for (int i = 1; i <= 3; ++i) ASSERT_TRUE(executer("INSERT INTO t VALUES (" + std::to_string(i) + ")"));
    }

    // Another database, "autre.db", of one row in `u`, closed again.
    std::string autreBase() {
        sqlite3* base = nullptr;
        EXPECT_EQ(sqlite3_open(chemin("autre.db").c_str(), &base), SQLITE_OK);
        EXPECT_EQ(
            sqlite3_exec(base, "CREATE TABLE u (a TEXT); INSERT INTO u VALUES ('autre')", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(base);
        return lireFichier("autre.db");
    }

    void changer(Changement c) {
        switch (c) {
            case Changement::renommee:
                fs::rename(chemin("velmor.db"), chemin("ailleurs.db"));
                break;
            case Changement::remplacee:
                fs::rename(chemin("autre.db"), chemin("velmor.db"));
                break;
            case Changement::supprimee:
                fs::remove(chemin("velmor.db"));
                break;
        }
    }

    // No log beside the path that a later opening could replay.
    bool journalVide() {
        std::error_code e;
        const auto taille = fs::file_size(chemin("velmor.db-wal"), e);
        return e || taille == 0;
    }

    std::unique_ptr<sql::ServiceSql> service;
    std::string db;
};

class FichierDeplaceCasTest : public FichierDeplaceTest, public ::testing::WithParamInterface<Cas> {};
// The change, and whether a refused write saw it before the load.
class RechargementTest : public FichierDeplaceTest,
                         public ::testing::WithParamInterface<std::pair<Changement, bool>> {};

}  // namespace

TEST_P(FichierDeplaceCasTest, writesStopOnceTheFileIsMovedReplacedOrDeleted) {
    const Cas& c = GetParam();
    preparer(c.journal);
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
    EXPECT_EQ(e["cause"], c.cause);
    // Reads still see the data the page was showing.
    EXPECT_EQ(selectionner("SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":3}])"));

    const auto ecrit = secourir(Json::array({{{"folder", chemin("secours")}, {"sameDevice", false}}}), "v.db");
    ASSERT_EQ(json(ecrit), Json(chemin("secours/v.db")));
    EXPECT_EQ(lireNombre(chemin("secours/v.db"), "SELECT count(*) FROM t"), 3);
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(chemin("secours"))) noms.push_back(e.path().filename());
    EXPECT_EQ(noms, std::vector<std::string>{"v.db"});
    if (c.changement == Changement::remplacee) {
        EXPECT_EQ(lireFichier("velmor.db"), remplacante);
    }
}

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
    if (ecritureRefusee) {
        EXPECT_EQ(erreur(executer("INSERT INTO t VALUES (4)")), texteDeplace);
    }

    ASSERT_EQ(json(appeler("load", Json::object())), Json(db));
    EXPECT_EQ(etat(), Json::parse(R"({"moved":false,"cause":null,"readonly":false})"));
    if (changement == Changement::remplacee) {
        EXPECT_EQ(selectionner("SELECT name FROM sqlite_master"), Json::parse(R"([{"name":"u"}])"));
        EXPECT_EQ(selectionner("SELECT a FROM u"), Json::parse(R"([{"a":"autre"}])"));
        EXPECT_EQ(json(executer("INSERT INTO u VALUES ('nouvelle')")), Json::parse("[1,2]"));
    } else {
        // Made anew, empty.
        EXPECT_EQ(selectionner("SELECT name FROM sqlite_master"), Json::array());
        EXPECT_EQ(json(executer("CREATE TABLE v (a)")), Json::parse("[0,0]"));
    }
}

INSTANTIATE_TEST_SUITE_P(AfterASwap, RechargementTest,
                         ::testing::Values(std::pair{Changement::remplacee, true},
                                           std::pair{Changement::remplacee, false},
                                           std::pair{Changement::supprimee, true},
                                           std::pair{Changement::supprimee, false}),
                         [](const auto& info) {
                             return std::string(info.param.first == Changement::remplacee ? "replaced" : "deleted") +
                                    (info.param.second ? "_afterARefusedWrite" : "_straightAway");
                         });

TEST_F(FichierDeplaceTest, pathThatCannotBeReachedAnyMoreIsUnreachable) {
    // A stat that fails otherwise than with "no such file", as under a mount
    // point whose device went away: here a file stands where the folder was.
    fs::create_directories(chemin("cle"));
    db = "sqlite:" + chemin("cle/velmor.db");
    preparer();
    fs::rename(chemin("cle"), chemin("cle-retiree"));
    ecrireFichier("cle", "");
    EXPECT_EQ(erreur(executer("INSERT INTO t VALUES (4)")), texteDeplace);
    EXPECT_EQ(etat(), Json::parse(R"({"moved":true,"cause":"unreachable","readonly":true})"));
    EXPECT_EQ(selectionner("SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":3}])"));
}

TEST_F(FichierDeplaceTest, statusOfAFileInPlace) {
    preparer();
    EXPECT_EQ(etat(), Json::parse(R"({"moved":false,"cause":null,"readonly":false})"));
    db = "sqlite:" + chemin("jamais.db");
    EXPECT_EQ(erreur(appeler("status", Json::object())), "database " + db + " not loaded");
    EXPECT_EQ(erreur(secourir(Json::array(), "v.db")), "database " + db + " not loaded");
}

TEST_F(FichierDeplaceTest, closedPoolRefusesStatusAndRescue) {
    preparer();
    ASSERT_TRUE(appeler("close", Json::object()).has_value());
    EXPECT_EQ(erreur(appeler("status", Json::object())), "attempted to acquire a connection on a closed pool");
    EXPECT_EQ(erreur(secourir(Json::array({{{"folder", dossier}, {"sameDevice", false}}}), "v.db")),
              "attempted to acquire a connection on a closed pool");
}

TEST_F(FichierDeplaceTest, statusIsReadOnlyInAFolderThatRefusesWrites) {
    // As root, a folder's mode refuses nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the folder's mode";
    preparer();
    ASSERT_EQ(::chmod(dossier.c_str(), 0555), 0);
    const Json e = etat();
    ::chmod(dossier.c_str(), 0755);
    EXPECT_EQ(e, Json::parse(R"({"moved":false,"cause":null,"readonly":true})"));
}

TEST_F(FichierDeplaceTest, rescueTakesTheFirstFolderThatCanBeUsed) {
    preparer();
    ecrireFichier("fichier", "");
    const Json destinations = Json::array({
        {{"folder", chemin("absent/secours")}, {"sameDevice", false}},  // parent missing: not made
        {{"folder", chemin("fichier")}, {"sameDevice", false}},         // not a folder
        {{"folder", chemin("nouveau/")}, {"sameDevice", true}},         // made, on the file's device
    });
    EXPECT_EQ(json(secourir(destinations, "copie.db")), Json(chemin("nouveau/copie.db")));
    EXPECT_FALSE(fs::exists(chemin("absent")));
    EXPECT_EQ(lireNombre(chemin("nouveau/copie.db"), "SELECT count(*) FROM t"), 3);
    // Written again over the earlier copy.
    ASSERT_TRUE(executer("INSERT INTO t VALUES (4)").has_value());
    EXPECT_EQ(json(secourir(destinations, "copie.db")), Json(chemin("nouveau/copie.db")));
    EXPECT_EQ(lireNombre(chemin("nouveau/copie.db"), "SELECT count(*) FROM t"), 4);
    EXPECT_EQ(erreur(secourir(Json::array({destinations[0], destinations[1]}), "copie.db")),
              "no destination folder can be written");
    EXPECT_EQ(erreur(secourir(Json::array({{{"folder", dossier}, {"sameDevice", true}}}), "velmor.db")),
              "the rescue copy would replace the open database file");
    EXPECT_EQ(selectionner("SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":4}])"));
}

TEST_F(FichierDeplaceTest, rescueThatFailsRemovesItsTemporaryFileAndGivesTheLastFailure) {
    preparer();
    fs::create_directories(chemin("secours/copie.db"));
    EXPECT_EQ(erreur(secourir(Json::array({{{"folder", chemin("secours")}, {"sameDevice", false}}}), "copie.db")),
              "error communicating with database: Is a directory (os error 21)");
    std::vector<std::string> noms;
    for (const auto& e : fs::directory_iterator(chemin("secours"))) noms.push_back(e.path().filename());
    EXPECT_EQ(noms, std::vector<std::string>{"copie.db"});
}

TEST_F(FichierDeplaceTest, rescueSkipsAFolderOnAnotherDeviceWhenAskedForTheSameOne) {
    struct stat ici, ailleurs;
    ASSERT_EQ(::stat(dossier.c_str(), &ici), 0);
    if (::stat("/dev/shm", &ailleurs) != 0 || ailleurs.st_dev == ici.st_dev || ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no writable folder on another device than " << dossier;
    preparer();
    const Json autreDevice = {{"folder", "/dev/shm"}, {"sameDevice", true}};
    EXPECT_EQ(erreur(secourir(Json::array({autreDevice}), "velmor-jamais-ecrit.db")),
              "no destination folder can be written");
    EXPECT_FALSE(fs::exists("/dev/shm/velmor-jamais-ecrit.db"));
    EXPECT_EQ(json(secourir(Json::array({autreDevice, {{"folder", dossier}, {"sameDevice", true}}}), "c.db")),
              Json(chemin("c.db")));
}

TEST_F(FichierDeplaceTest, rescueRefusesANameThatIsNotAPlainFileName) {
    preparer();
    const Json ici = Json::array({{{"folder", dossier}, {"sameDevice", false}}});
    for (const std::string nom : {"a/b", "/a", ".", "..", ""}) {
        SCOPED_TRACE(nom);
        EXPECT_EQ(erreur(secourir(ici, nom)), "invalid rescue file name: " + nom);
    }
    EXPECT_EQ(erreur(secourir(Json::array({{{"folder", 3}}}), "v.db")),
              "invalid args `destinations` for command `rescue`: expected objects with a string `folder` and a "
              "boolean `sameDevice`");
}

TEST(CauseDeplacement, decidedFromThePathsStateAndItsFolders) {
    using sql::CauseDeplacement;
    const sql::IdentiteFichier ouvert{7, 42};
    struct CasCause {
        const char* nom;
        sql::EtatChemin etat;
        bool ouvertAilleurs;
        std::optional<CauseDeplacement> attendu;
    };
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
    EXPECT_EQ(sql::lireChemin(chemin("absent/velmor.db")).deviceDossier, std::nullopt);
    ecrireFichier("present.db", "");
    const auto present = sql::lireChemin(chemin("present.db"));
    EXPECT_EQ(present.erreur, 0);
    EXPECT_EQ(present.identite.dev, ici.st_dev);
    EXPECT_EQ(present.deviceDossier, std::nullopt);
}

}  // namespace velmor
