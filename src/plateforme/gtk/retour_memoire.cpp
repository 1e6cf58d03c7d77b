#include "retour_memoire.hpp"

#include <malloc.h>

#include <initializer_list>

#include <webkit2/webkit2.h>

#include "extension_page/message_memoire.hpp"

namespace velmor::gtk {

namespace {

// A second without a command ends a burst of work; the heap is walked at
// most every ten seconds.
constexpr gint64 calmeAvantRetour = 1 * G_USEC_PER_SEC;
constexpr gint64 ecartEntreRetours = 10 * G_USEC_PER_SEC;

}  // namespace

struct RetourMemoire::Rappels {
    static gboolean moment(gpointer donnees) {
        auto* soi = static_cast<RetourMemoire*>(donnees);
        soi->m_minuterie = 0;
        const gint64 maintenant = g_get_monotonic_time();
        if (soi->m_moments.estLeMoment(maintenant))
            soi->rendre();
        else
            soi->armer(maintenant);
        return G_SOURCE_REMOVE;
    }
};

RetourMemoire::RetourMemoire() : m_moments(calmeAvantRetour, ecartEntreRetours) {}

void RetourMemoire::activite() {
    const gint64 maintenant = g_get_monotonic_time();
    m_moments.activite(maintenant);
    if (m_minuterie == 0) armer(maintenant);
}

void RetourMemoire::arreter() {
    if (m_minuterie != 0) g_source_remove(m_minuterie);
    m_minuterie = 0;
    m_arrete = true;
    m_vue = nullptr;
}

void RetourMemoire::armer(std::int64_t maintenant) {
    const std::int64_t attente = m_moments.attente(maintenant);
    if (attente == 0 || m_arrete) return;
    m_minuterie = g_timeout_add(static_cast<guint>((attente + 999) / 1000), Rappels::moment, this);
}

// A screen's data and a document's rows pass through the host as large
// strings, freed at once but kept by the allocator: measured over a heavy
// year, about 13 MB of freed pages the process would keep all day go back
// to the system. The page's process does the same with its own heap.
void RetourMemoire::rendre() {
    malloc_trim(0);
    if (m_vue)
        webkit_web_view_send_message_to_page(m_vue, webkit_user_message_new(messageRendreMemoire, nullptr), nullptr,
                                             nullptr, nullptr);
}

// Measured on a heavy year, by WebKit's own count: an idle page holds about
// 40 MB, a day of screens 80 to 120, and the PDF worker, once it has drawn a
// document, 100 to 150 more. Past 44 MB a process empties its caches at each
// poll, which keeps a day's memory flat; past 320 it also runs its collector
// and drops its compiled code, on the page's thread: any lower, that comes at
// every poll of a working day, the page runs its code uncompiled again and
// again, and the collector holds a lecture hall's export up to 200 ms. A
// process is never ended for it.
WebKitMemoryPressureSettings* reglagesPressionMemoire() {
    WebKitMemoryPressureSettings* r = webkit_memory_pressure_settings_new();
    webkit_memory_pressure_settings_set_memory_limit(r, 400);
    webkit_memory_pressure_settings_set_conservative_threshold(r, 0.11);
    webkit_memory_pressure_settings_set_strict_threshold(r, 0.8);
    webkit_memory_pressure_settings_set_poll_interval(r, 5);
    return r;
}

// The page's process loads our module from the first of these folders that
// holds it; without it the page runs as before, its heap kept by its allocator.
void chargerExtensionPage(WebKitWebContext* contexte) {
    gchar* programme = g_file_read_link("/proc/self/exe", nullptr);
    if (!programme) return;
    gchar* dossierProgramme = g_path_get_dirname(programme);
    g_free(programme);
    for (const char* relatif : {dossierExtensionConstruit, dossierExtensionInstalle}) {
        gchar* dossier = g_build_filename(dossierProgramme, relatif, nullptr);
        gchar* module = g_build_filename(dossier, moduleExtensionPage, nullptr);
        const bool trouve = g_file_test(module, G_FILE_TEST_IS_REGULAR);
        if (trouve) webkit_web_context_set_web_extensions_directory(contexte, dossier);
        g_free(module);
        g_free(dossier);
        if (trouve) break;
    }
    g_free(dossierProgramme);
}

}  // namespace velmor::gtk
