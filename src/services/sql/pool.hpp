#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/sql/connexion.hpp"
#include "services/sql/horloge.hpp"

namespace velmor::sql {

struct ReglagesPool {
    std::size_t connexionsMax = 10;
    // A statement running longer is interrupted: long enough for a copy of a
    // big file onto a slow USB stick.
    std::chrono::milliseconds dureeMaxInstruction{30000};
    // A close lets the statements in flight finish this long, then interrupts.
    std::chrono::milliseconds graceFermeture{1000};
    std::chrono::seconds attenteMax{30};      // to get a free connection
    std::chrono::seconds inactiviteMax{600};  // an idle connection closes after
    std::chrono::seconds dureeVieMax{1800};   // an older one closes when given back
};

enum class Interrompre { oui, non };

// Up to `connexionsMax` connections to one file, opened on demand. Work is
// handed to a free connection's worker; nothing blocks the caller. Once the
// path leads to another file (the moved state), no connection is opened or
// closed until the pool closes, and no statement writes.
class Pool {
public:
    // What runs once the connection is back in the pool (the reply, so that
    // the next call finds it free); may be empty.
    using Suite = std::move_only_function<void()>;
    // Work on a handed-out connection; it is given back when the work returns.
    using Travail = std::move_only_function<Suite(Connexion&)>;
    // Called instead of the work when no connection could be had.
    using Echec = std::move_only_function<void(std::string)>;

    Pool(std::string chemin, ReglagesPool reglages, Horloge& horloge);
    // Closes and waits as `fermer`.
    ~Pool();
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Runs `travail` on a connection that has passed its check, once one is
    // free; or `echec` with "attempted to acquire a connection on a closed
    // pool", "pool timed out while waiting for an open connection", or why a
    // new connection could not be opened (on another file: the moved text).
    // Thread: any
    void executer(Travail travail, Echec echec);
    // The same, ahead of every work waiting: the rescue of a moved pool whose
    // connections are all busy takes the first one given back. Thread: any
    void executerEnPremier(Travail travail, Echec echec);

    // No more hand-outs; idle connections close now, busy ones when their
    // work ends; with `interrompre`, their statements end at once as
    // interrupted. Thread: any
    void fermerSansAttendre(Interrompre interrompre = Interrompre::non);
    // The same, then waits until every connection is closed. Thread: any
    // but a connection's worker
    void fermer(Interrompre interrompre = Interrompre::non);
    // Closed and every connection gone. Thread: any
    bool vide();
    // No more hand-outs: `fermer` or `fermerSansAttendre` was called.
    // Thread: any
    bool ferme();
    // Connections open or opening, busy or idle. Thread: any
    std::size_t connexionsOuvertes();
    // Open connections waiting for work. Thread: any
    std::size_t connexionsLibres();
    // The file's identity and the moved state. Thread: any
    GardeFichier& garde() { return m_garde; }

private:
    struct Attente {
        Travail travail;
        Echec echec;
        Horloge::Instant echeance;
    };
    struct Ouverte;
    void mettreEnFile(Travail travail, Echec echec, bool enPremier);

    void confier(Connexion* connexion, Travail travail, Echec echec);
    void rendre(Connexion* connexion);
    void ecarter(Connexion* connexion);
    void ecarterSousVerrou(std::unique_lock<std::mutex> garde, Connexion* connexion);
    Connexion* ouvrirSousVerrou();
    bool fermableSousVerrou() const;
    void garder();
    std::unique_ptr<Connexion> retirer(Connexion* connexion);

    GardeFichier m_garde;
    const ReglagesPool m_reglages;
    Horloge& m_horloge;

    std::mutex m_verrou;
    std::condition_variable m_signal;                      // the keeper's
    std::condition_variable m_fermeture;                   // `fermer`'s
    std::vector<std::unique_ptr<Connexion>> m_connexions;  // every open one
    std::deque<Connexion*> m_libres;                       // the last given back is handed out first
    std::deque<Attente> m_attentes;
    std::vector<std::unique_ptr<Connexion>> m_aFermer;
    std::size_t m_enFermeture = 0;  // taken by the keeper, closing
    bool m_ferme = false;
    bool m_reveil = false;
    bool m_arretGardien = false;
    std::thread m_gardien;
};

inline constexpr const char* textePoolFerme = "attempted to acquire a connection on a closed pool";
inline constexpr const char* textePoolDelai = "pool timed out while waiting for an open connection";

}  // namespace velmor::sql
