#pragma once

#include <expected>
#include <memory>
#include <string>

#include "canal/canal.hpp"
#include "contexte.hpp"
#include "executeur_gtk.hpp"
#include "moments_de_retour.hpp"
#include "services/fenetre/fenetre_hote.hpp"
#include "services/fs/verrous_du_lancement.hpp"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitWebContext WebKitWebContext;

namespace velmor::gtk {

enum class Automatisation { oui, non };

// The window "main" with its web view: serves the embedded files on the
// application's scheme, carries the page's calls to the channel and the
// window's close request to the page. Thread: UI only.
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

    // After the page's process ended other than on our own request, or was
    // ended because it stopped answering (`silence`): the page again, or the
    // crash page.
    enum class Silence { oui, non };
    void reprendreApresPlantage(Silence silence);
    // The watchdog and the memory timer, once the window goes.
    void arreterMinuteries();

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
    // Monotonic time of the last reload after a crash or a silence, 0
    // before any.
    std::int64_t m_dernierPlantage = 0;
    // The timer that watches whether the page answers, 0 once stopped.
    unsigned m_veille = 0;
    // A script of ours sent to the page at `m_envoiSonde` (monotonic) is
    // unanswered; the page is silent since `m_muetteDepuis` (0: it answers).
    bool m_sondeEnVol = false;
    std::int64_t m_envoiSonde = 0;
    std::int64_t m_muetteDepuis = 0;
    // The process is being ended because it stopped answering, silent
    // since `m_silenceDepuis`.
    bool m_arretPourSilence = false;
    std::int64_t m_silenceDepuis = 0;
    // Memory given back after a burst of commands (see `rendreMemoire`).
    MomentsDeRetour m_retour;
    unsigned m_minuterieRetour = 0;
    void noterActivite();
    void armerRetour(std::int64_t maintenant);
    void rendreMemoire();
    // Late replies reach the window through weak copies of this.
    std::shared_ptr<FenetrePrincipale*> m_vivante = std::make_shared<FenetrePrincipale*>(this);
};

// The page's own origin; calls from anything else are not local.
inline constexpr const char* originePage = "velmor://localhost/";

}  // namespace velmor::gtk
