#include "veille_page.hpp"

#include <webkit2/webkit2.h>

namespace velmor::gtk {

namespace {

// A page whose script has been unanswered this long (microseconds) is stuck,
// not busy: the longest task the page ran on its main thread over a heavy
// year took 365 ms on an idle machine and 7.3 s on one loaded eight times
// over (the grades tab of a heavy course, bench/veille.mesure.ts), so a
// computer four times slower, and busy, stays well under it.
// WebKit's own flag (raised after about three seconds without an answer to
// an input event) starts the count too.
constexpr gint64 delaiSilence = 40 * G_USEC_PER_SEC;

}  // namespace

struct VeillePage::Rappels {
    static gboolean seconde(gpointer donnees) {
        static_cast<VeillePage*>(donnees)->verifier();
        return G_SOURCE_CONTINUE;
    }

    // May come after the watchdog is gone: it is reached through a weak token.
    static void reponseSonde(GObject* vue, GAsyncResult* resultat, gpointer donnees) {
        std::unique_ptr<std::weak_ptr<VeillePage*>> faible(static_cast<std::weak_ptr<VeillePage*>*>(donnees));
        GError* erreur = nullptr;
        if (JSCValue* valeur = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(vue), resultat, &erreur))
            g_object_unref(valeur);
        if (erreur) g_error_free(erreur);
        if (auto soi = faible->lock()) (*soi)->m_sondeEnVol = false;
    }
};

void VeillePage::demarrer(WebKitWebView* vue) {
    m_vue = vue;
    if (m_minuterie == 0) m_minuterie = g_timeout_add_seconds(1, Rappels::seconde, this);
}

void VeillePage::oublier() {
    m_sondeEnVol = false;
    m_muetteDepuis = 0;
}

void VeillePage::arreter() {
    if (m_minuterie != 0) g_source_remove(m_minuterie);
    m_minuterie = 0;
    m_vue = nullptr;
}

void VeillePage::verifier() {
    if (!m_vue) return;
    const gint64 maintenant = g_get_monotonic_time();
    // Silent since the oldest unanswered sign: WebKit's flag or the probe in
    // flight.
    if (webkit_web_view_get_is_web_process_responsive(m_vue))
        m_muetteDepuis = 0;
    else if (m_muetteDepuis == 0)
        m_muetteDepuis = maintenant;
    gint64 depuis = m_muetteDepuis;
    if (m_sondeEnVol && (depuis == 0 || m_envoiSonde < depuis)) depuis = m_envoiSonde;
    if (depuis != 0 && maintenant - depuis >= delaiSilence) {
        m_muetteDepuis = 0;
        m_muette(depuis);
        return;
    }
    if (!m_sondeEnVol) {
        m_sondeEnVol = true;
        m_envoiSonde = maintenant;
        webkit_web_view_evaluate_javascript(m_vue, "0", -1, nullptr, nullptr, nullptr, Rappels::reponseSonde,
                                            new std::weak_ptr<VeillePage*>(m_vivante));
    }
}

}  // namespace velmor::gtk
