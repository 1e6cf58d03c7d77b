#include "reprise_page.hpp"

#include <cstdio>
#include <utility>

#include <webkit2/webkit2.h>

#include "origine_page.hpp"

namespace velmor::gtk {

namespace {

// A failure this soon after the previous reload is not reloaded again; a
// page that stopped answering counts from the moment it fell silent.
constexpr gint64 delaiEntrePlantages = 60 * G_USEC_PER_SEC;

// After a reload for silence the page finds this in its address and says
// why it was reloaded.
constexpr const char* marqueSilence = "#sans-reponse";

// Shown when the page's process keeps dying: no script, nothing to call.
constexpr const char* pagePlantage = R"(<!doctype html>
<html lang="fr"><head><meta charset="utf-8"><title>Velmor</title></head>
<body style="font-family: sans-serif; margin: 0; background: #f7f4ec; color: #2b2a26">
<div style="max-width: 560px; margin: 10vh auto 0; padding: 0 24px">
<h1>L'affichage de Velmor s'est arrêté</h1>
<p>L'affichage s'est arrêté deux fois en moins d'une minute. Vos données sont dans le fichier : fermez la fenêtre, puis relancez Velmor.</p>
</div></body></html>)";

}  // namespace

void ReprisePage::terminerMuette(std::int64_t depuis) {
    if (!m_vue) return;
    m_arretPourSilence = true;
    m_silenceDepuis = depuis;
    std::fprintf(stderr, "velmor: the page has not answered for %lld s: its process is ended, the page reloaded\n",
                 static_cast<long long>((g_get_monotonic_time() - depuis) / G_USEC_PER_SEC));
    webkit_web_view_terminate_web_process(m_vue);
}

bool ReprisePage::apresFin(FinProcessus fin) {
    const bool silence = std::exchange(m_arretPourSilence, false);
    if ((fin == FinProcessus::demandee && !silence) || !m_vue) return false;
    if (!silence) std::fprintf(stderr, "velmor: the page's process ended unexpectedly: the page is reloaded\n");
    reprendre(silence ? Silence::oui : Silence::non);
    return true;
}

// The page finds its own lock again through the instance token.
void ReprisePage::reprendre(Silence silence) {
    const gint64 maintenant = g_get_monotonic_time();
    const gint64 debut = silence == Silence::oui ? m_silenceDepuis : maintenant;
    const bool recent = m_dernierPlantage != 0 && debut - m_dernierPlantage < delaiEntrePlantages;
    m_dernierPlantage = maintenant;
    if (recent) {
        m_verrous.libererTout();
        webkit_web_view_load_html(m_vue, pagePlantage, originePage);
    } else {
        const std::string adresse = m_accueil + (silence == Silence::oui ? marqueSilence : "");
        webkit_web_view_load_uri(m_vue, adresse.c_str());
    }
}

}  // namespace velmor::gtk
