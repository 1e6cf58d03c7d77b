/*
 * Queues tasks for the GLib main loop, boxed with a pointer to the stop flag, so the executor must
 * outlive them.
 */
#include "executeur_gtk.hpp"

#include <glib.h>

namespace velmor::gtk {

namespace {

struct Poste {
    Tache tache;
    const std::atomic<bool>* arrete;
};

gboolean executerPoste(gpointer donnees) {
    auto* poste = static_cast<Poste*>(donnees);
    // Read again here so a task queued before arreter() is dropped too; the source's notifier
    // still frees it.
    if (!poste->arrete->load()) poste->tache();
    return G_SOURCE_REMOVE;
}

}  // namespace

void ExecuteurGtk::posterSurUi(Tache tache) {
    if (m_arrete.load()) return;
    g_idle_add_full(G_PRIORITY_DEFAULT, executerPoste, new Poste{std::move(tache), &m_arrete},
                    [](gpointer p) { delete static_cast<Poste*>(p); });
}

void ExecuteurGtk::arreter() {
    m_arrete.store(true);
    m_taches.arreter();
}

}  // namespace velmor::gtk
