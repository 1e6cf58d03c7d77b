#pragma once

#include <expected>
#include <memory>
#include <string>

#include "canal/canal.hpp"
#include "contexte.hpp"
#include "executeur_gtk.hpp"
#include "reprise_page.hpp"
#include "retour_memoire.hpp"
#include "services/fenetre/fenetre_hote.hpp"
#include "services/fs/verrous_du_lancement.hpp"
#include "veille_page.hpp"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitWebContext WebKitWebContext;

namespace velmor::gtk {

enum class Automatisation { oui, non };

// The window "main" with its web view: serves the embedded files on the
// application's scheme, carries the page's calls to the channel and the
// window's close request to the page. Its page is watched (`VeillePage`),
// taken up again after its process ends (`ReprisePage`) and told when to give
// memory back (`RetourMemoire`). Thread: UI only.
class FenetrePrincipale final : public FenetreHote {
public:
    // Fails with the description of what could not be created. The page is
    // given the token of `verrous`, whose locks the window gives back once
    // the page can no longer do it.
    static std::expected<std::unique_ptr<FenetrePrincipale>, std::string> creer(
        const AppContext& contexte, const std::string& cle, Canal& canal, Registre& registre, ExecuteurGtk& executeur,
        fichiers::VerrousDuLancement& verrous, Automatisation automatisation);
    ~FenetrePrincipale() override;

    // Runs the main loop until the window is destroyed; gives the exit status.
    int executer();

    // Destroys the window without a close request.
    void detruire();
    void detruireBientot() override;
    bool ouverte() const override { return !m_detruite; }
    Ecouteurs& ecouteurs() override { return m_ecouteurs; }

    // The GTK window, for the dialogs that belong to it; null once destroyed.
    GtkWindow* fenetreGtk() const;
    // Calls the page's handler `rappel` with the event object `evenement`.
    void emettre(std::int64_t rappel, const Json& evenement);

    FenetrePrincipale(const FenetrePrincipale&) = delete;
    FenetrePrincipale& operator=(const FenetrePrincipale&) = delete;

private:
    FenetrePrincipale(const AppContext& contexte, Canal& canal, Registre& registre, ExecuteurGtk& executeur,
                      fichiers::VerrousDuLancement& verrous);
    struct Rappels;
    friend struct Rappels;

    // The watchdog, the crash handling and the memory release let the page
    // go, once the window goes.
    void lacherLaPage();

    const AppContext& m_contexte;
    Canal& m_canal;
    Registre& m_registre;
    ExecuteurGtk& m_executeur;
    fichiers::VerrousDuLancement& m_verrous;
    Ecouteurs m_ecouteurs;
    WebKitWebContext* m_contexteWeb = nullptr;
    WebKitWebView* m_vue = nullptr;
    GtkWidget* m_fenetre = nullptr;
    bool m_detruite = false;
    ReprisePage m_reprise;
    VeillePage m_veille{[this](std::int64_t depuis) { m_reprise.terminerMuette(depuis); }};
    RetourMemoire m_retour;
};

}  // namespace velmor::gtk
