/*
 * Drives the SQL service through its command interface, from load to execute, select and close,
 * against real SQLite files in a test folder, and compares the JSON or the exact error text that
 * comes back. Tests name a database by its connection string, which has to be loaded before
 * statements run on it; the helper base does this and adds a table t. Each call is waited for
 * before the next one starts, so a test can rely on what earlier statements left behind, such as
 * an open transaction, the last insert id or a journal mode.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "services/outils.hpp"
#include "services/sql/service_sql.hpp"

namespace velmor {

namespace fs = std::filesystem;
using test::appel;
using test::erreur;
using test::json;

namespace {

class ServiceSqlTest : public test::AvecDossier {
protected:
    void SetUp() override {
        AvecDossier::SetUp();
        // Two levels deep and not created here: the first load has to make both folders. One test
        // puts a plain file at donnees to make that step fail.
        appData = chemin("donnees/app.velmor.desktop");
        service = std::make_unique<sql::ServiceSql>(appData);
    }
    void TearDown() override {
        // The service goes first, so that its connections are not left open on files while the
        // base class tears the folder down.
        service.reset();
        AvecDossier::TearDown();
    }

    Resultat charger(const std::string& db) { return test::appelerEtAttendre(*service, appel("load", {{"db", db}})); }
    // A success answers with a pair, rows changed then last insert id. The values key is sent even
    // when there is nothing to bind, because the commands do not treat it as optional.
    Resultat executer(const std::string& db, const std::string& requete, Json valeurs = Json::array()) {
        return test::appelerEtAttendre(*service,
                                       appel("execute", {{"db", db}, {"query", requete}, {"values", valeurs}}));
    }
    // A success answers with an array holding one object per row, keyed by column name.
    Resultat selectionner(const std::string& db, const std::string& requete, Json valeurs = Json::array()) {
        return test::appelerEtAttendre(*service,
                                       appel("select", {{"db", db}, {"query", requete}, {"values", valeurs}}));
    }
    Resultat fermer(const std::string& db) { return test::appelerEtAttendre(*service, appel("close", {{"db", db}})); }

    // A loaded database with one table of each kind of column.
    std::string base() {
        const std::string db = "sqlite:" + chemin("base.db");
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions cannot be used in a
        // function that returns a value. A failure here therefore does not stop the calling test.
        EXPECT_EQ(json(charger(db)), Json(db));
        // Column n has no declared type, so SQLite converts nothing stored in it; the other four
        // each apply their own affinity.
        EXPECT_TRUE(executer(db, "CREATE TABLE t (i INTEGER, r REAL, x TEXT, b BLOB, n)").has_value());
        return db;
    }

    std::string appData;
    std::unique_ptr<sql::ServiceSql> service;
};

}  // namespace

TEST_F(ServiceSqlTest, loadCreatesAnEmptyDatabaseInWriteAheadMode) {
    const std::string db = "sqlite:" + chemin("nouvelle.db");
    EXPECT_EQ(json(charger(db)), Json(db));
    EXPECT_EQ(json(selectionner(db, "PRAGMA user_version")), Json::parse(R"([{"user_version":0}])"));
    // Both side files have to be looked for while the pool is open, since closing the last
    // connection removes them.
    EXPECT_TRUE(fs::exists(chemin("nouvelle.db-wal")));
    EXPECT_TRUE(fs::exists(chemin("nouvelle.db-shm")));
    EXPECT_EQ(json(selectionner(db, "PRAGMA journal_mode")), Json::parse(R"([{"journal_mode":"wal"}])"));
    // The application folder is created by the first load, wherever the file is.
    EXPECT_TRUE(fs::is_directory(appData));
}

TEST_F(ServiceSqlTest, existingFileKeepsItsJournalMode) {
    const std::string db = base();
    // The mode is stored in the file itself, so it outlives the close below. The second load must
    // then leave it at delete instead of switching to write-ahead as it does for a new file.
    EXPECT_TRUE(executer(db, "PRAGMA journal_mode = DELETE").has_value());
    EXPECT_EQ(json(fermer(db)), Json(true));
    EXPECT_TRUE(charger(db).has_value());
    EXPECT_EQ(json(selectionner(db, "PRAGMA journal_mode")), Json::parse(R"([{"journal_mode":"delete"}])"));
}

TEST_F(ServiceSqlTest, missingFolderIsNotCreated) {
    EXPECT_EQ(erreur(charger("sqlite:" + chemin("absent/velmor.db"))),
              "error returned from database: (code: 14) unable to open database file");
    EXPECT_FALSE(fs::exists(chemin("absent")));
}

TEST_F(ServiceSqlTest, connectionStringsOfAnotherForm) {
    // The scheme has to match exactly, lower case and colon included: a bare file name, another
    // scheme, capitals and a truncated word are refused alike, and the message repeats the whole
    // string.
    for (const std::string db : {"velmor.db", "mysql://h/velmor", "SQLITE:velmor.db", "sqlit:x", ""}) {
        SCOPED_TRACE(db);
        EXPECT_EQ(erreur(charger(db)), "invalid connection url: " + db);
    }
}

TEST_F(ServiceSqlTest, pathAfterTheSchemeIsTakenLiterally) {
    // Each special part would change the file if the path were read as a URI: the question mark
    // would cut the name to a, and %41 would decode to A. The checks below look for the literal
    // name and for those two misreadings.
    const std::string nom = "a?mode=ro&cache=shared%41.db";
    EXPECT_TRUE(charger("sqlite:" + chemin(nom)).has_value());
    EXPECT_TRUE(fs::exists(chemin(nom)));
    EXPECT_FALSE(fs::exists(chemin("a")));
    EXPECT_FALSE(fs::exists(chemin("aA.db")));
}

TEST_F(ServiceSqlTest, relativePathIsTakenInTheApplicationFolder) {
    // The answer is the string as given, not the resolved path, so callers keep using the same
    // text as their key.
    EXPECT_EQ(json(charger("sqlite:velmor.db")), Json("sqlite:velmor.db"));
    EXPECT_TRUE(fs::exists(appData + "/velmor.db"));
}

TEST_F(ServiceSqlTest, applicationFolderThatCannotBeMadeFailsAndTheServiceStaysUsable) {
    // A plain file where a parent folder should be makes the creation fail with the system's error
    // 20. Once it is removed, the same service object must load normally, so the failed attempt
    // may leave nothing behind that blocks a retry.
    ecrireFichier("donnees", "");
    EXPECT_EQ(erreur(charger("sqlite:velmor.db")), "error communicating with database: Not a directory (os error 20)");
    fs::remove(chemin("donnees"));
    EXPECT_TRUE(charger("sqlite:velmor.db").has_value());
}

TEST_F(ServiceSqlTest, loadingTwiceKeepsOneWorkingPool) {
    const std::string db = base();
    EXPECT_EQ(json(charger(db)), Json(db));
    EXPECT_EQ(json(executer(db, "INSERT INTO t (i) VALUES (1)")), Json::parse("[1,1]"));
    EXPECT_EQ(json(selectionner(db, "SELECT i FROM t")), Json::parse(R"([{"i":1}])"));
}

TEST_F(ServiceSqlTest, loadingAgainClosesTheEarlierPoolsConnections) {
    const std::string db = base();
    // Its idle connection keeps a write lock until it is closed.
    EXPECT_TRUE(executer(db, "BEGIN IMMEDIATE").has_value());
    // If the earlier pool's connection survived this load, its open transaction would still hold
    // the write lock and the insert below would fail as locked. Closing it rolls the transaction
    // back.
    EXPECT_TRUE(charger(db).has_value());
    EXPECT_EQ(json(executer(db, "INSERT INTO t (i) VALUES (5)")), Json::parse("[1,1]"));
}

TEST_F(ServiceSqlTest, closedPoolRefusesUntilLoadedAgain) {
    const std::string db = base();
    EXPECT_EQ(json(fermer(db)), Json(true));
    for (auto r : {selectionner(db, "SELECT 1"), executer(db, "SELECT 1")})
        EXPECT_EQ(erreur(r), "attempted to acquire a connection on a closed pool");
    // Closing twice is no error: a closed database stays known to the service, unlike one that was
    // never loaded.
    EXPECT_EQ(json(fermer(db)), Json(true));
    EXPECT_TRUE(charger(db).has_value());
    EXPECT_EQ(json(selectionner(db, "SELECT 1 AS un")), Json::parse(R"([{"un":1}])"));
}

TEST_F(ServiceSqlTest, databaseNeverLoaded) {
    const std::string db = "sqlite:" + chemin("jamais.db");
    // Close fails here too, whereas it answers true for a pool that is already closed.
    for (auto r : {selectionner(db, "SELECT 1"), executer(db, "SELECT 1"), fermer(db)})
        EXPECT_EQ(erreur(r), "database " + db + " not loaded");
}

TEST_F(ServiceSqlTest, valuesFollowTheirStorageClass) {
    const std::string db = base();
    EXPECT_TRUE(executer(db, "INSERT INTO t VALUES (3, 2.5, 'é', x'0102', NULL)").has_value());
    EXPECT_EQ(json(selectionner(db, "SELECT i, r, x, b, n FROM t")),
              Json::parse(R"([{"i":3,"r":2.5,"x":"é","b":[1,2],"n":null}])"));
    // Three values with no direct JSON form: 1e999 overflows to infinity and becomes null, the
    // byte ff makes the text invalid UTF-8 and it becomes null as well, while an empty blob stays
    // an empty array, distinct from null.
    const auto speciales = json(selectionner(db, "SELECT 1e999 AS infini, CAST(x'ff41' AS TEXT) AS brut, x'' AS vide"));
    EXPECT_EQ(speciales, Json::parse(R"([{"infini":null,"brut":null,"vide":[]}])"));
}

TEST_F(ServiceSqlTest, rowsAreWrittenAsJsonTextThatReadsBackExactly) {
    const std::string db = base();
    // The bound text mixes characters that JSON must escape with UTF-8 sequences of two, three and
    // four bytes. The last column's name, a"b\c once SQL has undoubled its quotes, shows that keys
    // are escaped like values.
    const auto lignes = json(selectionner(
        db, "SELECT ? AS texte, 3.0 AS reel, 3 AS entier, -0.0 AS zero, 1e300 AS grand, 'x' AS \"a\"\"b\\c\"",
        Json::array({"gu\"ill\\emet\n\t\u0001 \u00e9\u20ac\U0001F600"})));
    ASSERT_EQ(lignes.size(), 1u);
    const auto& l = lignes[0];
    EXPECT_EQ(l["texte"], "gu\"ill\\emet\n\t\u0001 \u00e9\u20ac\U0001F600");
    // The type is checked apart from the value because 3 and 3.0 compare equal as JSON numbers.
    EXPECT_TRUE(l["reel"].is_number_float());
    EXPECT_EQ(l["reel"], 3.0);
    EXPECT_TRUE(l["entier"].is_number_integer());
    // Negative zero equals zero, so only the sign bit shows that it survived.
    EXPECT_TRUE(std::signbit(l["zero"].get<double>()));
    EXPECT_EQ(l["grand"], 1e300);
    EXPECT_EQ(l["a\"b\\c"], "x");
    EXPECT_EQ(json(selectionner(db, "SELECT 1 AS a WHERE 0")), Json::array());
}

TEST_F(ServiceSqlTest, bindingTable) {
    const std::string db = base();
    struct Cas {
        Json valeur;
        const char* typeColonneEntiere;  // stored into INTEGER
        const char* typeExpression;      // bound where no affinity applies
        Json lu;                         // as the expression reads it back
    };
    // Numbers are bound as REAL, and the column's affinity then decides. For 3, the bound 3.0 is
    // stored as an integer in i but stays real in a bare expression; 2.5 has no exact integer form
    // and stays real in both. The text "3" turns into an integer in i, "abc" cannot. Booleans,
    // arrays and objects are bound as their JSON text, so true reads back as the string "true".
    const Cas cas[] = {
        {3, "integer", "real", 3.0},
        {2.5, "real", "real", 2.5},
        {-0.0, "integer", "real", -0.0},
        {"3", "integer", "text", "3"},
        {"abc", "text", "text", "abc"},
        {nullptr, "null", "null", nullptr},
        {true, "text", "text", "true"},
        {Json::array({1, "a"}), "text", "text", R"([1,"a"])"},
        {Json{{"k", 1}}, "text", "text", R"({"k":1})"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.valeur.dump());
        // Leaves a single row for the typeof query, which reads the whole table.
        EXPECT_TRUE(executer(db, "DELETE FROM t").has_value());
        EXPECT_TRUE(executer(db, "INSERT INTO t (i) VALUES (?)", Json::array({c.valeur})).has_value());
        EXPECT_EQ(json(selectionner(db, "SELECT typeof(i) AS ty FROM t")),
                  Json::array({Json{{"ty", c.typeColonneEntiere}}}));
        EXPECT_EQ(json(selectionner(db, "SELECT typeof(?) AS ty, ? AS v", Json::array({c.valeur, c.valeur}))),
                  Json::array({Json{{"ty", c.typeExpression}, {"v", c.lu}}}));
    }
    // A whole number sent for TEXT keeps its REAL form.
    EXPECT_TRUE(executer(db, "INSERT INTO t (x) VALUES (?)", Json::array({1})).has_value());
    // The filter skips the row left by the last pass of the loop, which filled only i. The number
    // 1 was bound as 1.0, and TEXT affinity turned that into "1.0".
    EXPECT_EQ(json(selectionner(db, "SELECT x FROM t WHERE x IS NOT NULL")), Json::parse(R"([{"x":"1.0"}])"));
}

TEST_F(ServiceSqlTest, valuesMustMatchThePlaceholders) {
    const std::string db = base();
    // Too few values is an error as much as too many; SQLite by itself would read an unbound
    // placeholder as NULL.
    EXPECT_EQ(erreur(selectionner(db, "SELECT ?, ?", Json::array({1}))), "the statement takes 2 values, 1 given");
    EXPECT_EQ(erreur(selectionner(db, "SELECT 1", Json::array({1}))), "the statement takes 0 values, 1 given");
}

TEST_F(ServiceSqlTest, repeatedColumnKeepsFirstPlaceAndLastValue) {
    const std::string db = base();
    // A row is an object, so a name can appear once: a is placed first with 1, b follows with 2,
    // then the second a overwrites the 1 with 3 without moving.
    const auto lignes = json(selectionner(db, "SELECT 1 AS a, 2 AS b, 3 AS a"));
    EXPECT_EQ(lignes.dump(), R"([{"a":3,"b":2}])");
}

TEST_F(ServiceSqlTest, executeGivesRowsChangedThenLastInsertId) {
    const std::string db = base();
    // Two rows get rowids 1 and 2, hence two changed and last id 2.
    EXPECT_EQ(json(executer(db, "INSERT INTO t (i) VALUES (?), (?)", Json::array({1, 2}))), Json::parse("[2,2]"));
    // An UPDATE inserts nothing: the connection's last id stays.
    EXPECT_EQ(json(executer(db, "UPDATE t SET r = 1")), Json::parse("[2,2]"));
    // Statements that change no row report 0, not the count before them.
    for (const char* requete : {"CREATE TABLE u (a)", "PRAGMA user_version = 3", "VACUUM", "SELECT * FROM t"}) {
        SCOPED_TRACE(requete);
        // The UPDATE above changed two rows, so a stale count would show as [2,2]. The id stays 2
        // throughout.
        EXPECT_EQ(json(executer(db, requete)), Json::parse("[0,2]"));
    }
}

TEST_F(ServiceSqlTest, foreignKeysAreOnForEveryConnection) {
    const std::string db = base();
    EXPECT_TRUE(executer(db, "CREATE TABLE p (id INTEGER PRIMARY KEY)").has_value());
    EXPECT_TRUE(executer(db, "CREATE TABLE e (p INTEGER REFERENCES p(id))").has_value());
    // Table p is empty, so 7 has no parent row. SQLite keeps foreign key enforcement as a setting
    // of the connection, not of the file, so each one needs it turned on.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(erreur(executer(db, "INSERT INTO e VALUES (?)", Json::array({7}))),
                  "error returned from database: (code: 787) FOREIGN KEY constraint failed");
}

TEST_F(ServiceSqlTest, refusedStatementsGiveTheExtendedCode) {
    const std::string db = base();
    EXPECT_TRUE(executer(db, "CREATE TABLE c (a INTEGER NOT NULL UNIQUE CHECK (a > 0))").has_value());
    EXPECT_TRUE(executer(db, "INSERT INTO c VALUES (1)").has_value());
    // The extended code carries the basic one in its low byte: 1299 is 5 * 256 + 19, 2067 is 8 *
    // 256 + 19 and 275 is 256 + 19, where 19 is a constraint failure. The row inserted above is
    // what makes the second case a duplicate.
    const std::pair<const char*, const char*> cas[] = {
        {"INSERT INTO c VALUES (NULL)", "(code: 1299) NOT NULL constraint failed: c.a"},
        {"INSERT INTO c VALUES (1)", "(code: 2067) UNIQUE constraint failed: c.a"},
        {"INSERT INTO c VALUES (-1)", "(code: 275) CHECK constraint failed: a > 0"},
        {"SELEC 1", "(code: 1) near \"SELEC\": syntax error"},
        {"SELECT * FROM absente", "(code: 1) no such table: absente"},
        {"SELECT load_extension('x')", "(code: 1) not authorized"},
    };
    for (const auto& [requete, texte] : cas) {
        SCOPED_TRACE(requete);
        EXPECT_EQ(erreur(executer(db, requete)), std::string("error returned from database: ") + texte);
    }
}

// The settings that distrust the file leave the program's own upkeep alone.
TEST_F(ServiceSqlTest, maintenanceStatementsRunUnderTheDefenses) {
    const std::string db = base();
    // The date and printf calls are stored in the schema and run through the trigger, not from the
    // statement sent, which is the case a distrustful setting could refuse.
    EXPECT_TRUE(executer(db, "CREATE VIEW v AS SELECT date('now') AS d, printf('n%d', i) AS j FROM t").has_value());
    EXPECT_TRUE(executer(db, "CREATE TABLE journal (d, j)").has_value());
    EXPECT_TRUE(
        executer(db, "CREATE TRIGGER t_apres AFTER INSERT ON t BEGIN INSERT INTO journal SELECT d, j FROM v; END")
            .has_value());
    // The row that the trigger adds to journal is not in the count: one direct insert gives 1.
    EXPECT_EQ(json(executer(db, "INSERT INTO t (i) VALUES (?)", Json::array({4}))), Json::parse("[1,1]"));
    EXPECT_EQ(json(selectionner(db, "SELECT j FROM journal")), Json::parse(R"([{"j":"n4"}])"));
    for (const char* requete :
         {"PRAGMA user_version = 5", "PRAGMA journal_mode = WAL", "PRAGMA wal_checkpoint(TRUNCATE)",
          "PRAGMA foreign_key_check", "PRAGMA integrity_check"}) {
        SCOPED_TRACE(requete);
        EXPECT_TRUE(executer(db, requete).has_value());
    }
    // The target path is bound like any other value, so it needs no quoting inside the SQL.
    const auto copie = executer(db, "VACUUM INTO ?", Json::array({chemin("copie.db")}));
    ASSERT_TRUE(copie.has_value()) << copie.error();
    EXPECT_TRUE(fs::exists(chemin("copie.db")));
    EXPECT_EQ(json(selectionner(db, "PRAGMA user_version")), Json::parse(R"([{"user_version":5}])"));
}

TEST_F(ServiceSqlTest, fileThatIsNotADatabaseFailsOnFirstRead) {
    ecrireFichier("texte.db", std::string(4096, 'x'));
    const std::string db = "sqlite:" + chemin("texte.db");
    // Load succeeds although 4096 letters x are no SQLite header, so a successful load does not
    // prove that the file is a database. The error waits for the first statement that reads it.
    EXPECT_TRUE(charger(db).has_value());
    EXPECT_EQ(erreur(selectionner(db, "PRAGMA user_version")),
              "error returned from database: (code: 26) file is not a database");
}

TEST_F(ServiceSqlTest, oneStatementPerCall) {
    const std::string db = base();
    EXPECT_EQ(erreur(executer(db, "INSERT INTO t (i) VALUES (1); DELETE FROM t")),
              "only one statement may be run at a time");
    // Had the insert run before the refusal, one row would be here.
    EXPECT_EQ(json(selectionner(db, "SELECT count(*) AS n FROM t")), Json::parse(R"([{"n":0}])"));
    // What only the engine would skip is no second statement.
    EXPECT_EQ(json(executer(db, "INSERT INTO t (i) VALUES (1); -- fin\n ; /* rien */ ")), Json::parse("[1,1]"));
    // A text with nothing to run succeeds with 0 rows changed, and the last id stays at 1 from the
    // insert above.
    EXPECT_EQ(json(executer(db, "-- rien")), Json::parse("[0,1]"));
    EXPECT_EQ(json(selectionner(db, "  ")), Json::array());
}

TEST_F(ServiceSqlTest, lockedFileIsRetriedThenFailsWithCode5) {
    const std::string fichier = chemin("partage.db");
    // The service tells pools apart by the connection string, not by the file, so one extra slash
    // is enough to get a second pool.
    const std::string un = "sqlite:" + fichier, deux = "sqlite:/" + fichier;  // two pools, one file
    EXPECT_TRUE(charger(un).has_value());
    EXPECT_TRUE(charger(deux).has_value());
    EXPECT_TRUE(executer(un, "CREATE TABLE t (a)").has_value());
    // The write lock stays with the connection that began it.
    EXPECT_TRUE(executer(un, "BEGIN IMMEDIATE").has_value());
    // The transaction on the first pool is never ended, so waiting cannot free the lock and the
    // insert has to end in an error.
    EXPECT_EQ(erreur(executer(deux, "INSERT INTO t VALUES (1)")),
              "error returned from database: (code: 5) database is locked");
}

TEST_F(ServiceSqlTest, exitClosesEveryPool) {
    const std::string db = base();
    // Checked first so that the absence after closing means something.
    EXPECT_TRUE(fs::exists(chemin("base.db-wal")));
    service->fermer();
    // The last connection of a write-ahead file removes its -wal on closing.
    EXPECT_FALSE(fs::exists(chemin("base.db-wal")));
    // The pool is closed but still known: the message is the one for a closed pool, not the one
    // for a database never loaded.
    EXPECT_EQ(erreur(selectionner(db, "SELECT 1")), "attempted to acquire a connection on a closed pool");
}

TEST_F(ServiceSqlTest, missingArguments) {
    EXPECT_EQ(erreur(test::appelerEtAttendre(*service, appel("load"))), "command load missing required key db");
    // The string sqlite:x was never loaded, yet the missing key is what gets reported: arguments
    // are checked before the database is looked up.
    EXPECT_EQ(erreur(test::appelerEtAttendre(*service, appel("select", {{"db", "sqlite:x"}, {"query", "SELECT 1"}}))),
              "command select missing required key values");
    // Here query and values are missing too, but the wrong type of db is reported first.
    EXPECT_EQ(erreur(test::appelerEtAttendre(*service, appel("execute", {{"db", 3}}))),
              "invalid args `db` for command `execute`: invalid type: integer `3`, expected a string");
}

}  // namespace velmor
