#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include "services/outils.hpp"
#include "services/sql/service_sql.hpp"

namespace velmor {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using test::appel;
using test::erreur;
using test::json;

namespace {

// Endless, and never reaching the progress handler's limit on rows: only
// the time stops it.
constexpr const char* sansFin =
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c";
constexpr const char* interrompue = "error returned from database: (code: 9) interrupted";

// How the statement under test ends: by its own reply, or because the
// service closes while it runs.
enum class Fin { reponse, commandeClose, fermetureService };

struct Cas {
    const char* nom;
    // Made by a plain connection, as a file from elsewhere would be.
    const char* schema;
    // Run first through the service, each expected to succeed.
    std::vector<const char*> avant;
    const char* requete;
    const char* attendu;
    Fin fin = Fin::reponse;
    // The same statement on a plain connection, in a transaction rolled
    // back: what SQLite does without our settings (nullopt: not tried).
    std::optional<const char*> sansReglages = std::nullopt;
};

constexpr const char* tableEtJournal = "CREATE TABLE t (a); CREATE TABLE journal (x);";
constexpr const char* declencheurSansFin =
    "CREATE TABLE t (a); CREATE TABLE journal (x);"
    "CREATE VIEW compte AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
    "SELECT count(*) AS n FROM c;"
    "CREATE TRIGGER t_apres AFTER INSERT ON t BEGIN INSERT INTO journal SELECT n FROM compte; END;";

const Cas cas[] = {
    {"triggerCallingLoadExtension",
     "CREATE TABLE t (a); CREATE TABLE journal (x);"
     "CREATE TRIGGER t_apres AFTER INSERT ON t BEGIN SELECT load_extension('x'); END;",
     {},
     "INSERT INTO t VALUES (1)",
     "error returned from database: (code: 1) unsafe use of load_extension()",
     Fin::reponse,
     "unsafe use of load_extension()"},
    {"loadExtensionCalledDirectly",
     tableEtJournal,
     {},
     "SELECT load_extension('x')",
     "error returned from database: (code: 1) not authorized",
     Fin::reponse,
     "not authorized"},
    {"viewOfAnUnsafeTableReadByATrigger",
     "CREATE TABLE t (a); CREATE TABLE journal (x);"
     "CREATE VIEW colonnes AS SELECT name FROM pragma_table_info('t');"
     "CREATE TRIGGER t_apres AFTER INSERT ON t BEGIN INSERT INTO journal SELECT name FROM colonnes; END;",
     {},
     "INSERT INTO t VALUES (1)",
     "error returned from database: (code: 1) unsafe use of virtual table \"pragma_table_info\"",
     Fin::reponse,
     ""},
    {"schemaEditedByHand",
     tableEtJournal,
     {"PRAGMA writable_schema = ON"},
     "UPDATE sqlite_master SET sql = 'CREATE TABLE t (a, b)' WHERE name = 't'",
     "error returned from database: (code: 1) table sqlite_master may not be modified",
     Fin::reponse,
     ""},
    {"endlessQuery", tableEtJournal, {}, sansFin, interrompue},
    {"triggerReadingAnEndlessView", declencheurSansFin, {}, "INSERT INTO t VALUES (1)", interrompue},
    // A committed write before leaves the log something to checkpoint.
    {"closeCommandDuringAnEndlessStatement",
     declencheurSansFin,
     {"INSERT INTO journal VALUES ('avant')"},
     "INSERT INTO t VALUES (1)",
     interrompue,
     Fin::commandeClose},
    {"serviceClosingDuringAnEndlessStatement",
     declencheurSansFin,
     {"INSERT INTO journal VALUES ('avant')"},
     "INSERT INTO t VALUES (1)",
     interrompue,
     Fin::fermetureService},
};

std::string texteSqlite(sqlite3* base, const char* requete) {
    char* message = nullptr;
    const int rc = sqlite3_exec(base, requete, nullptr, nullptr, &message);
    std::string texte = rc == SQLITE_OK ? "" : (message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return texte;
}

class DefensesTest : public test::AvecDossier, public ::testing::WithParamInterface<Cas> {
protected:
    void TearDown() override {
        service.reset();
        AvecDossier::TearDown();
    }

    // A connection with SQLite's own defaults, outside the service.
    sqlite3* ouvrirSimple() {
        sqlite3* base = nullptr;
        EXPECT_EQ(sqlite3_open(chemin("base.db").c_str(), &base), SQLITE_OK);
        return base;
    }

    void creer(const char* schema) {
        sqlite3* base = ouvrirSimple();
        EXPECT_EQ(texteSqlite(base, "PRAGMA journal_mode = WAL"), "");
        EXPECT_EQ(texteSqlite(base, schema), "");
        sqlite3_close(base);
    }

    // Whether a statement holds the write lock now.
    bool ecritureEnCours() {
        sqlite3* base = ouvrirSimple();
        const bool occupee = texteSqlite(base, "BEGIN IMMEDIATE") == "database is locked";
        sqlite3_close(base);
        return occupee;
    }

    void demarrer(std::chrono::milliseconds dureeMax, std::chrono::milliseconds grace = 200ms) {
        sql::ReglagesPool reglages;
        reglages.dureeMaxInstruction = dureeMax;
        reglages.graceFermeture = grace;
        db = "sqlite:" + chemin("base.db");
        service = std::make_unique<sql::ServiceSql>(chemin("app"), reglages);
        ASSERT_EQ(json(test::appelerEtAttendre(*service, appel("load", {{"db", db}}))), Json(db));
    }
    Resultat executer(const std::string& requete) {
        return test::appelerEtAttendre(*service,
                                       appel("execute", {{"db", db}, {"query", requete}, {"values", Json::array()}}));
    }

    std::string db;
    std::unique_ptr<sql::ServiceSql> service;
};

}  // namespace

TEST_P(DefensesTest, fileFromElsewhereIsRefusedOrStopped) {
    const Cas& c = GetParam();
    creer(c.schema);
    if (c.sansReglages) {
        sqlite3* base = ouvrirSimple();
        EXPECT_EQ(texteSqlite(base, "BEGIN"), "");
        for (const char* requete : c.avant) EXPECT_EQ(texteSqlite(base, requete), "");
        EXPECT_EQ(texteSqlite(base, c.requete), *c.sansReglages);
        EXPECT_EQ(texteSqlite(base, "ROLLBACK"), "");
        sqlite3_close(base);
    }
    // Closing cases keep the deadline out of reach: only the close may stop
    // the statement there.
    const auto dureeMax = c.fin == Fin::reponse ? 200ms : 600000ms;
    demarrer(dureeMax);
    for (const char* requete : c.avant) {
        SCOPED_TRACE(requete);
        EXPECT_TRUE(executer(requete).has_value());
    }

    const auto debut = std::chrono::steady_clock::now();
    if (c.fin == Fin::reponse) {
        EXPECT_EQ(erreur(executer(c.requete)), c.attendu);
    } else {
        auto promesse = std::make_shared<std::promise<Resultat>>();
        auto reponse = promesse->get_future();
        service->appeler(appel("execute", {{"db", db}, {"query", c.requete}, {"values", Json::array()}}),
                         [promesse](Resultat r) { promesse->set_value(std::move(r)); });
        ASSERT_TRUE(test::attendreQue([&] { return ecritureEnCours(); }));
        if (c.fin == Fin::commandeClose)
            EXPECT_EQ(json(test::appelerEtAttendre(*service, appel("close", {{"db", db}}))), Json(true));
        else
            service->fermer();
        // The close has returned: the statement's reply was sent before.
        ASSERT_EQ(reponse.wait_for(0s), std::future_status::ready);
        EXPECT_EQ(erreur(reponse.get()), c.attendu);
        // The closing handle was the last: its checkpoint still ran, though
        // SQLite keeps an interruption until the next statement.
        EXPECT_FALSE(fs::exists(chemin("base.db-wal")));
    }
    const auto duree = std::chrono::steady_clock::now() - debut;
    if (c.fin == Fin::reponse && std::string(c.attendu) == interrompue) {
        EXPECT_GE(duree, dureeMax);
    }

    // Nothing of the refused statement stays (its trigger writes only with
    // its row), and what was committed before it does.
    sqlite3* base = ouvrirSimple();
    sqlite3_stmt* lignes = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(base,
                                 "SELECT (SELECT count(*) FROM t), (SELECT count(*) FROM journal), "
                                 "(SELECT sql FROM sqlite_master WHERE name = 't')",
                                 -1, &lignes, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(lignes), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(lignes, 0), 0);
    EXPECT_EQ(sqlite3_column_int(lignes, 1), c.fin == Fin::reponse ? 0 : 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(lignes, 2)), "CREATE TABLE t (a)");
    sqlite3_finalize(lignes);
    sqlite3_close(base);
}

// A close that comes while a write is in flight lets it finish within the
// grace: only what would never end is interrupted.
TEST_F(DefensesTest, closeLetsAWriteInFlightFinish) {
    creer(tableEtJournal);
    demarrer(600000ms, 600000ms);
    auto promesse = std::make_shared<std::promise<Resultat>>();
    auto reponse = promesse->get_future();
    service->appeler(appel("execute", {{"db", db},
                                       {"query",
                                        "INSERT INTO t SELECT x FROM (WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                                        "SELECT x + 1 FROM c WHERE x < 3000000) SELECT x FROM c)"},
                                       {"values", Json::array()}}),
                     [promesse](Resultat r) { promesse->set_value(std::move(r)); });
    ASSERT_TRUE(test::attendreQue([&] { return ecritureEnCours(); }));
    EXPECT_EQ(json(test::appelerEtAttendre(*service, appel("close", {{"db", db}}))), Json(true));
    ASSERT_EQ(reponse.wait_for(0s), std::future_status::ready);
    EXPECT_EQ(json(reponse.get()), Json::array({3000000, 3000000}));
}

// The time of a statement runs from its preparation, which may read the
// schema again after another connection changed it, and only while it runs:
// a connection idle past the limit still reads a large schema.
TEST_F(DefensesTest, aStatementAfterAnIdleTimeReadsAChangedSchema) {
    creer(tableEtJournal);
    const auto dureeMax = 200ms;
    demarrer(dureeMax);
    ASSERT_TRUE(executer("SELECT count(*) FROM t").has_value());
    std::string schema;
    for (int i = 0; i < 400; ++i) schema += "CREATE TABLE autre" + std::to_string(i) + " (a, b, c);";
    sqlite3* base = ouvrirSimple();
    EXPECT_EQ(texteSqlite(base, schema.c_str()), "");
    sqlite3_close(base);
    // Past the limit counted from the last statement.
    std::this_thread::sleep_for(dureeMax * 2);
    // A table this connection has not seen yet.
    const auto lu = executer("SELECT count(*) FROM autre399");
    EXPECT_TRUE(lu.has_value()) << lu.error();
}

INSTANTIATE_TEST_SUITE_P(Defenses, DefensesTest, ::testing::ValuesIn(cas),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace velmor
