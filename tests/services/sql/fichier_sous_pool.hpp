#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <sqlite3.h>

#include "services/outils.hpp"
#include "services/sql/service_sql.hpp"

// A data file under a loaded pool, and the ways it changes under it.
namespace velmor::test {

namespace fs = std::filesystem;

inline const std::string texteDeplace =
    "error returned from database: (code: 1032) database file moved, replaced or deleted since it was opened";

// What happens to the data file under the open pool.
enum class Changement { renommee, remplacee, supprimee };

// Runs `requete` on the file with the SQLite C API and gives the first
// column of the first row, or -1.
inline long long lireNombre(const std::string& fichier, const std::string& requete) {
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

}  // namespace velmor::test
