#pragma once

#include <atomic>

#include "canal/executeur.hpp"

namespace velmor::gtk {

// UI posting through the GLib main loop, tasks on a small worker pool.
class ExecuteurGtk final : public Executeur {
public:
    explicit ExecuteurGtk(unsigned ouvriers = 4) : m_taches(ouvriers) {}

    void posterSurUi(Tache tache) override;
    void lancerTache(Tache tache) override { m_taches.lancer(std::move(tache)); }

    // Drops whatever is posted from now on, joins the workers. Thread: UI
    void arreter();

private:
    PoolTaches m_taches;
    std::atomic<bool> m_arrete = false;
};

}  // namespace velmor::gtk
