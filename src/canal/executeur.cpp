/*
 * A worker pool around one locked queue: `lancer` adds a task and wakes one worker, and each
 * worker loops in `boucle` until the stop flag is set.
 */
#include "canal/executeur.hpp"

namespace velmor {

PoolTaches::PoolTaches(unsigned nombre) {
    for (unsigned i = 0; i < nombre; ++i) m_ouvriers.emplace_back([this] { boucle(); });
}

PoolTaches::~PoolTaches() { arreter(); }

void PoolTaches::lancer(Tache tache) {
    {
        std::lock_guard garde(m_verrou);
        if (m_arret) return;
        m_file.push_back(std::move(tache));
    }
    m_signal.notify_one();
}

void PoolTaches::arreter() {
    {
        std::lock_guard garde(m_verrou);
        // Makes a second stop harmless, as when the destructor follows an explicit `arreter`.
        if (m_arret && m_ouvriers.empty()) return;
        m_arret = true;
        m_file.clear();
    }
    m_signal.notify_all();
    for (auto& t : m_ouvriers)
        if (t.joinable()) t.join();
    m_ouvriers.clear();
}

void PoolTaches::boucle() {
    for (;;) {
        Tache tache;
        {
            std::unique_lock garde(m_verrou);
            m_signal.wait(garde, [this] { return m_arret || !m_file.empty(); });
            // Tested before the queue, so stopping wins over waiting tasks.
            if (m_arret) return;
            tache = std::move(m_file.front());
            m_file.pop_front();
        }
        // Run with the lock released, so a task may itself call `lancer`.
        tache();
    }
}

}  // namespace velmor
