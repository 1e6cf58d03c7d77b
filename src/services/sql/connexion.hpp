#pragma once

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
    // handle on another file than the pool's is refused. `garde` outlives
    // the connection. Thread: any
    explicit Connexion(GardeFichier& garde);
    // Lets the running work end, then closes the handle and joins the worker.
    // No work may be waiting. Thread: any but the worker's
    ~Connexion();
    Connexion(const Connexion&) = delete;
    Connexion& operator=(const Connexion&) = delete;

    // Runs `travail` on the worker, after the work given before. Thread: any
    void soumettre(Travail travail);

    // --- On the worker only ---
    // Null when the opening failed; `echecOuverture` then says why.
    sqlite3* base() { return m_base.get(); }
    const std::string& echecOuverture() const { return m_echecOuverture; }
    GardeFichier& garde() { return m_garde; }
    // The prepared statement of `requete` from the connection's cache of
    // 100, or a new one; nullptr for a text without any statement. A second
    // statement after the first is refused.
    std::expected<sqlite3_stmt*, std::string> preparer(const std::string& requete);

    // Kept by the pool, under its lock.
    Horloge::Instant creee{}, rendue{};

private:
    void boucle();
    void ouvrir();
    void fermerBase();

    GardeFichier& m_garde;
    BaseSqlite m_base;
    std::string m_echecOuverture;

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
inline constexpr const char* texteUneSeuleInstruction = "only one statement may be run at a time";

}  // namespace velmor::sql
