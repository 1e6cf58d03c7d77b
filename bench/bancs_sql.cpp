// The database service's own cost: a select of 1, 100 and 10 000 rows from
// the request's text to the reply's JSON text through the channel, beside the
// same statement stepped with the SQLite C API; and 1 000 single-row inserts
// through "execute".

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>

#include <sqlite3.h>

#include "canal/allocateur.hpp"
#include "canal/canal.hpp"
#include "canal/cle_invocation.hpp"
#include "canal/enveloppe.hpp"
#include "canal/registre.hpp"
#include "permissions.hpp"
#include "services/services.hpp"

namespace velmor {

namespace {

// Tasks on workers; replies delivered where they are posted.
class ExecuteurBanc final : public Executeur {
public:
    // Runs the task at once on the posting thread. The thread in appeler is blocked waiting for
    // the reply, so a task queued for it would never run.
    void posterSurUi(Tache tache) override { tache(); }
    void lancerTache(Tache tache) override { m_taches.lancer(std::move(tache)); }

private:
    PoolTaches m_taches{4};
};

class Banc {
public:
    // The members, m_canal included, are built before this body, with m_registre still empty. The
    // sql service has to be added before the first appeler, and "load" comes before the statements
    // that use m_db.
    Banc() {
        reglerAllocateur();
        std::string modele = (std::filesystem::temp_directory_path() / "velmor-banc-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's, so it needs the string's own writable
        // buffer, and modele holds the real path afterwards.
        if (!::mkdtemp(modele.data())) std::abort();
        m_dossier = modele;
        m_fichier = m_dossier + "/banc.db";
        DependancesServices d;
        d.applicationIdentifier = "app.velmor.desktop";
        d.portee = porteeFichiers();
        d.dossierDonneesUtilisateur = m_dossier;
        d.dossierConfigurationUtilisateur = m_dossier;
        auto services = creerServices(d);
        m_registre.ajouter(std::move(services.sql));
        m_db = "sqlite:" + m_fichier;
        appeler("load", {{"db", m_db}});
        appeler("execute", requete("CREATE TABLE t (id INTEGER PRIMARY KEY, nom TEXT, note REAL)"));
        appeler("execute", requete("CREATE TABLE u (a INTEGER, b TEXT)"));
        // The recursive query counts i from 1 to 10000, so t has exactly as many rows as the
        // largest selection asks for. Row 3, for example, gets the text 'Élève 3' and the note
        // 0.75.
        appeler("execute", requete("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                                   "INSERT INTO t (nom, note) SELECT 'Élève ' || i, i / 4.0 FROM n"));
    }
    // The registry is closed first because the database file lies in the folder removed next.
    ~Banc() {
        m_registre.fermerTout();
        std::filesystem::remove_all(m_dossier);
    }

    Json requete(const std::string& sql, Json valeurs = Json::array()) const {
        return {{"db", m_db}, {"query", sql}, {"values", std::move(valeurs)}};
    }

    // From the envelope's text to the reply's text, as the window does it.
    std::string appeler(const std::string& commande, const Json& args) {
        const std::string texte =
            Json{{"cle", m_cle}, {"doc", "banc"}, {"commande", "plugin:sql|" + commande}, {"args", args}}.dump();
        // The text carries neither window nor origin, so both are set after parsing. "main" and
        // local are the values that the grants of tablePermissions match.
        auto lue = lireEnveloppe(texte);
        lue->fenetre = "main";
        lue->local = true;
        // The callback must run exactly once: without it get() would wait forever, and a second
        // set_value would throw. Waiting here makes each call synchronous, so a caller has one
        // request under way at a time.
        std::promise<std::string> reponse;
        m_canal.recevoir(std::move(*lue), [&](Resultat r) { reponse.set_value(ecrireReponse(r)); });
        return reponse.get_future().get();
    }

    const std::string& fichier() const { return m_fichier; }

private:
    std::string m_dossier, m_fichier, m_db;
    std::string m_cle = nouvelleCleInvocation();
    ExecuteurBanc m_executeur;
    Registre m_registre;
    TablePermissions m_permissions = tablePermissions();
    // Declared last because it is built from the four members above it. It gets the same m_cle
    // that appeler writes into each envelope.
    Canal m_canal{m_cle, m_permissions, m_registre, m_executeur};
};

// Built on the first call and shared by the benchmarks. Both selections call it before their timed
// loop, which keeps the filling of t out of their figures.
Banc& banc() {
    static Banc b;
    return b;
}

const char* const selection = "SELECT id, nom, note FROM t ORDER BY id LIMIT ?";

// The arguments are built once, outside the timing, while the envelope's text is made anew in each
// iteration. "octets" is the size of the last reply, not a sum; the items are rows.
void selectionParLeCanal(benchmark::State& etat) {
    const Json args = banc().requete(selection, Json::array({etat.range(0)}));
    std::size_t octets = 0;
    for (auto _ : etat) {
        auto texte = banc().appeler("select", args);
        octets = texte.size();
        benchmark::DoNotOptimize(texte);
    }
    etat.counters["octets"] = static_cast<double>(octets);
    etat.SetItemsProcessed(etat.iterations() * etat.range(0));
}

void selectionSqliteDirecte(benchmark::State& etat) {
    sqlite3* base = nullptr;
    // A second connection to the file that banc() has already created and filled; without
    // SQLITE_OPEN_CREATE a missing file would not be created.
    sqlite3_open_v2(banc().fichier().c_str(), &base, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* instruction = nullptr;
    sqlite3_prepare_v3(base, selection, -1, SQLITE_PREPARE_PERSISTENT, &instruction, nullptr);
    for (auto _ : etat) {
        // LIMIT takes a real number that converts to an integer without loss, so 100.0 gives 100
        // rows.
        sqlite3_bind_double(instruction, 1, static_cast<double>(etat.range(0)));
        std::int64_t somme = 0;
        while (sqlite3_step(instruction) == SQLITE_ROW) {
            somme += sqlite3_column_int64(instruction, 0);
            benchmark::DoNotOptimize(sqlite3_column_text(instruction, 1));
            benchmark::DoNotOptimize(sqlite3_column_double(instruction, 2));
        }
        // A stepped statement must be reset before the next iteration can bind to it again.
        sqlite3_reset(instruction);
        benchmark::DoNotOptimize(somme);
    }
    sqlite3_finalize(instruction);
    sqlite3_close(base);
    etat.SetItemsProcessed(etat.iterations() * etat.range(0));
}

// The rows go to u, which keeps growing over the iterations, so t and the selections' row counts
// stay unchanged.
void insertionsParLeCanal(benchmark::State& etat) {
    for (auto _ : etat) {
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(
                banc().appeler("execute", banc().requete("INSERT INTO u (a, b) VALUES (?, ?)", Json::array({i, "x"}))));
    }
    etat.SetItemsProcessed(etat.iterations() * 1000);
}

}  // namespace

BENCHMARK(selectionParLeCanal)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(selectionSqliteDirecte)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(insertionsParLeCanal)->Unit(benchmark::kMillisecond);

}  // namespace velmor

BENCHMARK_MAIN();
