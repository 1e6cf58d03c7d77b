/*
 * An event loop on a locked queue: any thread posts, and the thread inside `tourner` runs the
 * tasks in order.
 */
#include "pilote/boucle.hpp"

namespace velmor::pilote {

void Boucle::posterSurUi(Tache tache) {
    {
        std::lock_guard garde(m_verrou);
        if (m_arretee) return;
        m_file.push_back(std::move(tache));
    }
    m_signal.notify_one();
}

void Boucle::quitter() {
    {
        std::lock_guard garde(m_verrou);
        m_quitter = true;
    }
    m_signal.notify_one();
}

void Boucle::tourner() {
    for (;;) {
        Tache tache;
        {
            std::unique_lock garde(m_verrou);
            m_signal.wait(garde, [this] { return m_quitter || !m_file.empty(); });
            // Quitting still drains the queue: the loop ends only once it is empty.
            if (m_file.empty()) return;
            tache = std::move(m_file.front());
            m_file.pop_front();
        }
        tache();
    }
}

void Boucle::arreter() {
    // Joined before taking the lock, because a task still running may post and needs that lock to
    // finish.
    m_taches.arreter();
    std::lock_guard garde(m_verrou);
    m_arretee = true;
    m_file.clear();
}

}  // namespace velmor::pilote
