#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <expected>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "services/sql/base_sqlite.hpp"
#include "services/sql/garde_fichier.hpp"
#include "services/sql/horloge.hpp"

struct sqlite3_stmt;

namespace velmor::sql {

// One SQLite connection and the worker thread that owns it: the handle is
// opened, used and closed on that thread only.
class Connexion {
public:
    using Travail = std::move_only_function<void(Connexion&)>;

    // Starts the worker, which opens the existing file of `garde` with foreign
    // keys on, a 5 s busy time-out and the defenses of `ouvrirSqlite`; a
    // handle on another file than the pool's is refused. A statement still
    // running `dureeMax` after `chronometrer` ends as interrupted. `garde`
    // outlives the connection. Thread: any
    Connexion(GardeFichier& garde, std::chrono::milliseconds dureeMax);
    // Lets the running work end, then closes the handle and joins the worker.
    // No work may be waiting. Thread: any but the worker's
    ~Connexion();
    Connexion(const Connexion&) = delete;
    Connexion& operator=(const Connexion&) = delete;

    // Runs `travail` on the worker, after the work given before. Thread: any
    void soumettre(Travail travail);
    // The statement running now, and every one after it, ends as
    // interrupted; for a connection that will only close. Thread: any
    void interrompre();

    // --- On the worker only ---
    // Null when the opening failed; `echecOuverture` then says why.
    sqlite3* base() { return m_base.get(); }
    const std::string& echecOuverture() const { return m_echecOuverture; }
    GardeFichier& garde() { return m_garde; }
    // The prepared statement of `requete` from the connection's cache of
    // 100, or a new one; nullptr for a text without any statement. A second
    // statement after the first is refused.
    std::expected<sqlite3_stmt*, std::string> preparer(const std::string& requete);
    // Starts the time of the statement about to be prepared and run, and
    // stops it once it is done: between two statements nothing runs out.
    void chronometrer();
    void arreterChronometre();

    // Kept by the pool, under its lock.
    Horloge::Instant creee{}, rendue{};

private:
    void boucle();
    void ouvrir();
    void fermerBase();
    static int surProgression(void* connexion);

    GardeFichier& m_garde;
    const std::chrono::milliseconds m_dureeMax;
    // Written on the worker under `m_verrouBase`, which `interrompre` holds
    // too: sqlite3_interrupt never meets a closed handle.
    BaseSqlite m_base;
    std::mutex m_verrouBase;
    std::string m_echecOuverture;
    std::chrono::steady_clock::time_point m_echeance = std::chrono::steady_clock::time_point::max();
    std::atomic<bool> m_interrompue = false;
    bool m_fermeture = false;  // under `m_verrouBase`

    using Entree = std::pair<std::string, sqlite3_stmt*>;
    std::list<Entree> m_cache;  // most recently used first
    std::unordered_map<std::string_view, std::list<Entree>::iterator> m_index;

    std::mutex m_verrou;
    std::condition_variable m_signal;
    std::deque<Travail> m_travaux;
    bool m_arret = false;
    std::thread m_fil;
};

inline constexpr std::size_t tailleCacheRequetes = 100;
inline constexpr int delaiOccupationMs = 5000;
// Virtual machine steps between two looks at the time.
inline constexpr int pasProgression = 1000;
inline constexpr const char* texteUneSeuleInstruction = "only one statement may be run at a time";

}  // namespace velmor::sql
