#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "canal/executeur.hpp"

namespace velmor::pilote {

// The driver's own main loop: the thread that calls `tourner` is the UI
// thread; tasks run on a worker pool.
class Boucle final : public Executeur {
public:
    explicit Boucle(unsigned ouvriers) : m_taches(ouvriers) {}

    void posterSurUi(Tache tache) override;
    void lancerTache(Tache tache) override { m_taches.lancer(std::move(tache)); }

    // Runs posted work until `quitter` has been called. Thread: UI
    void tourner();
    // Thread: any
    void quitter();
    // Joins the workers; later posts are dropped. Thread: UI
    void arreter();

private:
    PoolTaches m_taches;
    std::mutex m_verrou;
    std::condition_variable m_signal;
    std::deque<Tache> m_file;
    bool m_quitter = false;
    bool m_arretee = false;
};

}  // namespace velmor::pilote
