#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "services/outils.hpp"
#include "services/sql/fichier_sous_pool.hpp"

namespace velmor::test {

namespace {

// What is written over the data file, in place (same inode), as `cp` or a
// sync client's rewrite does.
enum class Contenu {
    autreBase,          // another year's file
    ancienneCopie,      // an older copy of this very file
    ancienneCopieDate,  // the same, with the file's modification time kept
};

struct CasSurPlace {
    Contenu contenu;
    const char* journal;
};

std::string nomCasSurPlace(const ::testing::TestParamInfo<CasSurPlace>& info) {
    const char* noms[] = {"anotherDatabase", "anOlderCopy", "anOlderCopyKeepingTheTime"};
    return std::string(noms[static_cast<int>(info.param.contenu)]) + "_" + info.param.journal;
}

class EcritSurPlaceTest : public FichierDeplaceTest, public ::testing::WithParamInterface<CasSurPlace> {
protected:
    // Writes `octets` into the file's own inode.
    void ecrireSurPlace(const std::string& octets) {
        std::ofstream f(chemin("velmor.db"), std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
        f << octets;
    }
    struct stat lireStat() {
        struct stat etat {};
        ::stat(chemin("velmor.db").c_str(), &etat);
        return etat;
    }
};

}  // namespace

TEST_P(EcritSurPlaceTest, aContentWrittenOverTheFileIsNeverWrittenToAndStaysReadable) {
    const auto [contenu, journal] = GetParam();
    preparer(journal);
    // The file itself holds the three rows.
    ASSERT_TRUE(executer("PRAGMA wal_checkpoint(TRUNCATE)").has_value());
    const std::string ancienne = lireFichier("velmor.db");
    ASSERT_TRUE(executer("INSERT INTO t VALUES (4)").has_value());
    ASSERT_TRUE(executer("PRAGMA wal_checkpoint(TRUNCATE)").has_value());
    // The page's own writes since: row 5 is only in what the pool holds.
    ASSERT_TRUE(executer("INSERT INTO t VALUES (5)").has_value());
    const struct stat avant = lireStat();
    const ino_t inode = avant.st_ino;

    const std::string posee = contenu == Contenu::autreBase ? autreBase() : ancienne;
    ecrireSurPlace(posee);
    if (contenu == Contenu::ancienneCopieDate) {
        const struct timespec temps[2] = {avant.st_atim, avant.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, chemin("velmor.db").c_str(), temps, 0), 0);
    }
    ASSERT_EQ(lireStat().st_ino, inode);

    EXPECT_EQ(erreur(executer("INSERT INTO t VALUES (6)")), texteDeplace);
    const Json e = etat();
    EXPECT_EQ(e["moved"], true);
    EXPECT_EQ(e["cause"], "replaced");
    EXPECT_EQ(lireFichier("velmor.db"), posee);

    // Opened again: the old pool's log is gone unread, the content written
    // over it is whole, and what the old pool held was saved first.
    ASSERT_TRUE(appeler("load", Json::object()).has_value());
    EXPECT_FALSE(fs::exists(chemin("velmor.db-wal")) && fs::file_size(chemin("velmor.db-wal")) > 0);
    EXPECT_EQ(selectionner("PRAGMA quick_check"), Json::parse(R"([{"quick_check":"ok"}])"));
    if (contenu == Contenu::autreBase) {
        EXPECT_EQ(selectionner("SELECT count(*) AS n FROM u"), Json::parse(R"([{"n":1}])"));
    } else {
        EXPECT_EQ(selectionner("SELECT count(*) AS n FROM t"), Json::parse(R"([{"n":3}])"));
    }
    const Json apres = etat();
    ASSERT_TRUE(apres["rescuedBefore"].is_object()) << apres;
    EXPECT_EQ(apres["rescuedBefore"]["cause"], "replaced");
    const std::string copie = apres["rescuedBefore"]["copy"];
    EXPECT_EQ(lireNombre(copie, "SELECT quick_check = 'ok' FROM pragma_quick_check"), 1);
    // In the write-ahead mode the program gives its files, the rows written
    // since the last checkpoint are in the log, and so in the copy.
    if (std::string(journal) == "wal") {
        EXPECT_EQ(lireNombre(copie, "SELECT count(*) FROM t WHERE i = 5"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(InPlace, EcritSurPlaceTest,
                         ::testing::Values(CasSurPlace{Contenu::autreBase, "wal"},
                                           CasSurPlace{Contenu::ancienneCopie, "wal"},
                                           CasSurPlace{Contenu::autreBase, "delete"},
                                           CasSurPlace{Contenu::ancienneCopie, "delete"},
                                           CasSurPlace{Contenu::ancienneCopieDate, "delete"}),
                         nomCasSurPlace);

// The program's own writes change the file's size, time and header too:
// none of them is taken for another program's.
TEST_F(FichierDeplaceTest, ownWritesCheckpointsTransactionsAndReloadsAreNotAChange) {
    for (const char* journal : {"wal", "delete"}) {
        SCOPED_TRACE(journal);
        fs::remove(chemin("velmor.db"));
        preparer(journal);
        const std::vector<std::string> suite = {
            "BEGIN",
            "INSERT INTO t VALUES (10)",
            "INSERT INTO t SELECT i + 100 FROM t",
            "COMMIT",
            "PRAGMA wal_checkpoint(TRUNCATE)",
            "CREATE TABLE v (a)",
            "PRAGMA user_version = 7",
            "INSERT INTO v SELECT randomblob(50000) FROM t",
            "PRAGMA wal_checkpoint(PASSIVE)",
        };
        for (const auto& requete : suite) ASSERT_TRUE(executer(requete).has_value()) << requete;
        EXPECT_EQ(etat()["moved"], false);
        // A second pool on the path, and the first one's close checkpointing
        // into the file it shares.
        ASSERT_TRUE(appeler("load", Json::object()).has_value());
        ASSERT_TRUE(executer("INSERT INTO t VALUES (11)").has_value());
        ASSERT_TRUE(appeler("close", Json::object()).has_value());
        ASSERT_TRUE(appeler("load", Json::object()).has_value());
        EXPECT_EQ(json(executer("INSERT INTO t VALUES (12)")), Json::parse("[1,10]"));
        EXPECT_EQ(etat()["moved"], false);
        EXPECT_EQ(lireNombre(chemin("velmor.db"), "SELECT count(*) FROM t"), 10);
        ASSERT_TRUE(appeler("close", Json::object()).has_value());
    }
}

// Every connection busy when the file changes: the rescue takes the first
// one given back, ahead of the work that was waiting.
TEST_F(FichierDeplaceTest, rescueOfABusyMovedPoolGoesFirst) {
    service = std::make_unique<sql::ServiceSql>(chemin("app"), sql::ReglagesPool{.connexionsMax = 1});
    preparer();
    std::mutex verrou;
    std::vector<std::string> ordre;
    std::vector<std::future<void>> fins;
    auto lancer = [&](const std::string& nom, Appel a) {
        auto fin = std::make_shared<std::promise<void>>();
        fins.push_back(fin->get_future());
        a.arguments["db"] = db;
        service->appeler(std::move(a), [&, nom, fin](Resultat) {
            std::lock_guard garde(verrou);
            ordre.push_back(nom);
            fin->set_value();
        });
    };
    // Long enough for the rest to queue behind it.
    lancer("long", appel("select", {{"query",
                                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                     "WHERE i < 3000000) SELECT count(*) AS c FROM n"},
                                    {"values", Json::array()}}));
    lancer("lecture", appel("select", {{"query", "SELECT 1"}, {"values", Json::array()}}));
    fs::remove(chemin("velmor.db"));
    lancer("secours",
           appel("rescue", {{"destinations", Json::array({{{"folder", chemin("s")}, {"sameDevice", false}}})},
                            {"name", "v.db"}}));
    for (auto& f : fins) ASSERT_EQ(f.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(ordre, (std::vector<std::string>{"long", "secours", "lecture"}));
    EXPECT_EQ(lireNombre(chemin("s/v.db"), "SELECT count(*) FROM t"), 3);
}

}  // namespace velmor::test

namespace velmor::test {

// The fingerprint is read without ever closing a descriptor of the file,
// which would drop SQLite's locks: another program then takes the file for
// its own, the last one on it, and checkpoints and deletes the log the open
// pool still writes to.
TEST_F(FichierDeplaceTest, anotherProgramClosingTheFileNeverFindsItUnlocked) {
    preparer();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(executer("INSERT INTO t VALUES (7)").has_value());
        EXPECT_EQ(etat()["moved"], false);
    }
    const std::string commande = "sqlite3 '" + chemin("velmor.db") + "' 'SELECT count(*) FROM t' > /dev/null";
    ASSERT_EQ(std::system(commande.c_str()), 0);
    ASSERT_TRUE(fs::exists(chemin("velmor.db-wal")));
    EXPECT_GT(fs::file_size(chemin("velmor.db-wal")), 0u);
    EXPECT_EQ(json(executer("INSERT INTO t VALUES (8)")), Json::parse("[1,7]"));
    EXPECT_EQ(etat()["moved"], false);
}

}  // namespace velmor::test
