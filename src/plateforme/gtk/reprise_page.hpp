#pragma once

#include <cstdint>
#include <string>

#include "services/fs/verrous_du_lancement.hpp"

typedef struct _WebKitWebView WebKitWebView;

namespace velmor::gtk {

// How the page's process ended: on the window's own request, or otherwise
// (a crash, the system ending it).
enum class FinProcessus { demandee, autre };

// What follows when the page's process ends other than on the window's own
// request, or is ended because the page stopped answering: the page loaded
// again once; a second failure within a minute shows the crash page, and the
// locks of this run, which the page will not beat again, are given back.
// Thread: UI only.
class ReprisePage {
public:
    // `accueil` is the address of the application's first page.
    ReprisePage(fichiers::VerrousDuLancement& verrous, std::string accueil)
        : m_verrous(verrous), m_accueil(std::move(accueil)) {}

    // Takes care of the page of `vue` from now on.
    void suivre(WebKitWebView* vue) { m_vue = vue; }
    // Lets it go, once the window goes.
    void arreter() { m_vue = nullptr; }

    // Ends the page's process: the page has not answered since `depuis`
    // (monotonic microseconds).
    void terminerMuette(std::int64_t depuis);
    // The page's process ended as `fin` says. True when the page was loaded
    // again or the crash page shown; false when the end was wanted.
    bool apresFin(FinProcessus fin);

private:
    enum class Silence { oui, non };
    void reprendre(Silence silence);

    fichiers::VerrousDuLancement& m_verrous;
    const std::string m_accueil;
    WebKitWebView* m_vue = nullptr;
    // Monotonic time of the last reload after a crash or a silence, 0
    // before any.
    std::int64_t m_dernierPlantage = 0;
    // The process is being ended because it stopped answering, silent
    // since `m_silenceDepuis`.
    bool m_arretPourSilence = false;
    std::int64_t m_silenceDepuis = 0;
};

}  // namespace velmor::gtk
