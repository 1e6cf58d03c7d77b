#include "fenetre_principale.hpp"

#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <utility>

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "canal/enveloppe.hpp"
#include "extension_page/message_memoire.hpp"
#include "pont_script.hpp"

namespace velmor::gtk {

namespace {

constexpr const char* schema = "velmor";
constexpr const char* nomCanal = "velmor";

bool estOriginePage(const char* uri) { return uri && std::strncmp(uri, originePage, std::strlen(originePage)) == 0; }

void remplacerMarque(std::string& source, const std::string& marque, const std::string& valeur) {
    const auto pos = source.find(marque);
    if (pos != std::string::npos) source.replace(pos, marque.size(), valeur);
}

std::string scriptPont(const std::string& cle, const std::string& jeton) {
    std::string source = sourcePont;
    remplacerMarque(source, "__VELMOR_CLE__", cle);
    remplacerMarque(source, "__VELMOR_JETON__", jeton);
    return source;
}

// Measured on a heavy year, by WebKit's own count: an idle page holds about
// 40 MB, a day of screens 80 to 100. Past a third of this limit a process
// empties its caches at each poll, past two thirds it also runs its
// collector and drops its compiled code; it is never ended for it. At 180 MB
// the web process kept about 20 MB more all day; at 90 the grades tab of a
// heavy course, compiled again and again, held the page a third longer.
WebKitMemoryPressureSettings* reglagesPressionMemoire() {
    WebKitMemoryPressureSettings* r = webkit_memory_pressure_settings_new();
    webkit_memory_pressure_settings_set_memory_limit(r, 130);
    webkit_memory_pressure_settings_set_conservative_threshold(r, 0.33);
    webkit_memory_pressure_settings_set_strict_threshold(r, 0.66);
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

// A failure this soon after the previous reload is not reloaded again; a
// page that stopped answering counts from the moment it fell silent.
constexpr gint64 delaiEntrePlantages = 60 * G_USEC_PER_SEC;
// A page whose script has been unanswered this long (microseconds) is stuck,
// not busy: the longest task the page ran on its main thread over a heavy
// year took 365 ms on an idle machine and 7.3 s on one loaded eight times
// over (the grades tab of a heavy course, bench/veille.mesure.ts), so a
// computer four times slower, and busy, stays well under it.
// WebKit's own flag (raised after about three seconds without an answer to
// an input event) starts the count too.
constexpr gint64 delaiSilence = 40 * G_USEC_PER_SEC;

// A second without a command ends a burst of work; the heap is walked at
// most every ten seconds.
constexpr gint64 calmeAvantRetour = 1 * G_USEC_PER_SEC;
constexpr gint64 ecartEntreRetours = 10 * G_USEC_PER_SEC;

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

// The application's own first page; `fragment` tells it why it is loaded
// again.
void chargerAccueil(WebKitWebView* vue, const AppContext& contexte, const char* fragment = "") {
    const std::string adresse = std::string(originePage) + contexte.fenetres.front().url + fragment;
    webkit_web_view_load_uri(vue, adresse.c_str());
}

// Date fields and the page's language follow these, not the system's locale.
const char* const languesPage[] = {"fr-FR", "fr", nullptr};

// A page file, or G_IO_ERROR_NOT_FOUND. The page itself carries the policy.
void servirFichier(WebKitURISchemeRequest* requete, const AppContext& contexte) {
    const char* chemin = webkit_uri_scheme_request_get_path(requete);
    const char* uri = webkit_uri_scheme_request_get_uri(requete);
    const FichierEmbarque* fichier = estOriginePage(uri) && chemin ? contexte.assets->trouver(chemin) : nullptr;
    if (!fichier) {
        GError* e = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found: %s", chemin ? chemin : "");
        webkit_uri_scheme_request_finish_error(requete, e);
        g_error_free(e);
        return;
    }
    auto octets = decompresser(*fichier);
    if (!octets) {
        GError* e = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, octets.error().c_str());
        webkit_uri_scheme_request_finish_error(requete, e);
        g_error_free(e);
        return;
    }
    const auto taille = static_cast<gint64>(octets->size());
    GBytes* donnees = g_bytes_new(octets->data(), octets->size());
    GInputStream* flux = g_memory_input_stream_new_from_bytes(donnees);
    WebKitURISchemeResponse* reponse = webkit_uri_scheme_response_new(flux, taille);
    const std::string type(fichier->typeContenu);
    webkit_uri_scheme_response_set_content_type(reponse, type.c_str());
    SoupMessageHeaders* entetes = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    if (type.starts_with("text/html")) {
        std::string politique = contexte.contentSecurityPolicy;
        // No host script needs a digest today; were one added, it would join
        // the script directive here.
        soup_message_headers_append(entetes, "Content-Security-Policy", politique.c_str());
    }
    soup_message_headers_append(entetes, "Cache-Control", "no-store");
    webkit_uri_scheme_response_set_http_headers(reponse, entetes);
    webkit_uri_scheme_request_finish_with_response(requete, reponse);
    g_object_unref(reponse);
    g_object_unref(flux);
    g_bytes_unref(donnees);
}

}  // namespace

struct FenetrePrincipale::Rappels {
    static void schemaDemande(WebKitURISchemeRequest* requete, gpointer soi) {
        servirFichier(requete, static_cast<FenetrePrincipale*>(soi)->m_contexte);
    }

    static gboolean message(WebKitUserContentManager*, JSCValue* valeur, WebKitScriptMessageReply* reponse,
                            gpointer donnees) {
        auto* soi = static_cast<FenetrePrincipale*>(donnees);
        if (soi->m_detruite) return FALSE;
        JSCContext* contexteJs = jsc_value_get_context(valeur);
        auto repondre = [reponse = webkit_script_message_reply_ref(reponse),
                         contexteJs = JSC_CONTEXT(g_object_ref(contexteJs))](Resultat r) {
            const std::string texte = ecrireReponse(r);
            JSCValue* v = jsc_value_new_string(contexteJs, texte.c_str());
            webkit_script_message_reply_return_value(reponse, v);
            g_object_unref(v);
            webkit_script_message_reply_unref(reponse);
            g_object_unref(contexteJs);
        };
        if (!jsc_value_is_string(valeur)) {
            repondre(std::unexpected(std::string("malformed request")));
            return TRUE;
        }
        char* texte = jsc_value_to_string(valeur);
        auto requete = lireEnveloppe(texte);
        g_free(texte);
        if (!requete) {
            repondre(std::unexpected(requete.error()));
            return TRUE;
        }
        soi->noterActivite();
        requete->fenetre = "main";
        requete->local = estOriginePage(webkit_web_view_get_uri(soi->m_vue));
        soi->m_canal.recevoir(std::move(*requete), std::move(repondre));
        return TRUE;
    }

    static gboolean demandeFermeture(GtkWidget*, GdkEvent*, gpointer donnees) {
        auto* soi = static_cast<FenetrePrincipale*>(donnees);
        const bool retenue = soi->m_ecouteurs.notifierFermeture(
            "main", [soi](std::int64_t rappel, const Json& evenement) { soi->emettre(rappel, evenement); });
        return retenue ? TRUE : FALSE;
    }

    static void detruite(GtkWidget*, gpointer donnees) {
        auto* soi = static_cast<FenetrePrincipale*>(donnees);
        soi->arreterMinuteries();
        soi->m_detruite = true;
        soi->m_fenetre = nullptr;
        soi->m_vue = nullptr;
        soi->m_ecouteurs.vider();
        // Services close first (the database waits for its pools), then the
        // workers are joined, then the loop ends.
        soi->m_registre.fermerTout();
        soi->m_executeur.arreter();
        // No write is left on its way now: a lock of this run still on disk
        // belongs to a page that ended without giving it back.
        soi->m_verrous.libererTout();
        gtk_main_quit();
    }

    static void chargement(WebKitWebView*, WebKitLoadEvent evenement, gpointer donnees) {
        if (evenement == WEBKIT_LOAD_COMMITTED) static_cast<FenetrePrincipale*>(donnees)->m_ecouteurs.vider();
    }

    // The window would keep its last frame and answer nothing.
    static gboolean processusTermine(WebKitWebView*, WebKitWebProcessTerminationReason raison, gpointer donnees) {
        auto* soi = static_cast<FenetrePrincipale*>(donnees);
        soi->m_ecouteurs.vider();
        soi->m_sondeEnVol = false;
        soi->m_muetteDepuis = 0;
        const bool silence = std::exchange(soi->m_arretPourSilence, false);
        if ((raison == WEBKIT_WEB_PROCESS_TERMINATED_BY_API && !silence) || soi->m_detruite) return FALSE;
        if (!silence) std::fprintf(stderr, "velmor: the page's process ended unexpectedly: the page is reloaded\n");
        soi->reprendreApresPlantage(silence ? Silence::oui : Silence::non);
        return TRUE;
    }

    // Every second: a page that has answered neither a tiny script of ours
    // nor, by WebKit's flag, an input event for `delaiSilence` is stuck (a
    // busy loop, a dead lock in the media pipeline), not busy, and is handled
    // as a crash. WebKit alone only checks while it waits for the page (input
    // events, loads), so the host asks the page itself.
    static gboolean veille(gpointer donnees) {
        auto* soi = static_cast<FenetrePrincipale*>(donnees);
        if (soi->m_detruite || !soi->m_vue) return G_SOURCE_CONTINUE;
        const gint64 maintenant = g_get_monotonic_time();
        // Silent since the oldest unanswered sign: WebKit's flag or the
        // probe in flight.
        if (webkit_web_view_get_is_web_process_responsive(soi->m_vue))
            soi->m_muetteDepuis = 0;
        else if (soi->m_muetteDepuis == 0)
            soi->m_muetteDepuis = maintenant;
        gint64 depuis = soi->m_muetteDepuis;
        if (soi->m_sondeEnVol && (depuis == 0 || soi->m_envoiSonde < depuis)) depuis = soi->m_envoiSonde;
        if (depuis != 0 && maintenant - depuis >= delaiSilence) {
            soi->m_muetteDepuis = 0;
            soi->m_arretPourSilence = true;
            soi->m_silenceDepuis = depuis;
            std::fprintf(stderr,
                         "velmor: the page has not answered for %lld s: its process is ended, the page reloaded\n",
                         static_cast<long long>((maintenant - depuis) / G_USEC_PER_SEC));
            webkit_web_view_terminate_web_process(soi->m_vue);
            return G_SOURCE_CONTINUE;
        }
        if (!soi->m_sondeEnVol) {
            soi->m_sondeEnVol = true;
            soi->m_envoiSonde = maintenant;
            webkit_web_view_evaluate_javascript(soi->m_vue, "0", -1, nullptr, nullptr, nullptr, reponseSonde,
                                                new std::weak_ptr<FenetrePrincipale*>(soi->m_vivante));
        }
        return G_SOURCE_CONTINUE;
    }

    // May come after the window is gone: the window is reached through a
    // weak token.
    static void reponseSonde(GObject* vue, GAsyncResult* resultat, gpointer donnees) {
        std::unique_ptr<std::weak_ptr<FenetrePrincipale*>> faible(
            static_cast<std::weak_ptr<FenetrePrincipale*>*>(donnees));
        GError* erreur = nullptr;
        if (JSCValue* valeur = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(vue), resultat, &erreur))
            g_object_unref(valeur);
        if (erreur) g_error_free(erreur);
        if (auto soi = faible->lock()) (*soi)->m_sondeEnVol = false;
    }

    // Only the application's own pages; no new windows, no dropped files.
    static gboolean politique(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        auto* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        if (estOriginePage(uri)) return FALSE;
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }

    static GtkWidget* creerVue(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

    static gboolean menuContextuel(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) {
        return TRUE;
    }

    // The camera for the QR scan: video without audio, for our page only.
    static gboolean permission(WebKitWebView* vue, WebKitPermissionRequest* demande, gpointer) {
        if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(demande)) {
            auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(demande);
            if (webkit_user_media_permission_is_for_video_device(media) &&
                !webkit_user_media_permission_is_for_audio_device(media) &&
                estOriginePage(webkit_web_view_get_uri(vue))) {
                webkit_permission_request_allow(demande);
                return TRUE;
            }
        }
        webkit_permission_request_deny(demande);
        return TRUE;
    }

    static void fermetureAutomatisee(WebKitWebView*, gpointer donnees) {
        static_cast<FenetrePrincipale*>(donnees)->detruire();
    }

    static WebKitWebView* vueAutomatisee(WebKitAutomationSession*, gpointer donnees) {
        return static_cast<FenetrePrincipale*>(donnees)->m_vue;
    }

    static void automatisationDemarree(WebKitWebContext*, WebKitAutomationSession* session, gpointer donnees) {
        auto* soi = static_cast<FenetrePrincipale*>(donnees);
        WebKitApplicationInfo* info = webkit_application_info_new();
        webkit_application_info_set_name(info, soi->m_contexte.applicationName.c_str());
        webkit_application_info_set_version(info, soi->m_contexte.version.majeur, soi->m_contexte.version.mineur,
                                            soi->m_contexte.version.correctif);
        webkit_automation_session_set_application_info(session, info);
        webkit_application_info_unref(info);
        g_signal_connect(session, "create-web-view", G_CALLBACK(vueAutomatisee), soi);
    }

    static gboolean retourMemoire(gpointer donnees) {
        auto* soi = static_cast<FenetrePrincipale*>(donnees);
        soi->m_minuterieRetour = 0;
        const gint64 maintenant = g_get_monotonic_time();
        if (soi->m_retour.estLeMoment(maintenant))
            soi->rendreMemoire();
        else
            soi->armerRetour(maintenant);
        return G_SOURCE_REMOVE;
    }

    static gboolean signalTerminaison(gpointer donnees) {
        static_cast<FenetrePrincipale*>(donnees)->detruire();
        return G_SOURCE_CONTINUE;
    }
};

FenetrePrincipale::FenetrePrincipale(const AppContext& contexte, Canal& canal, Registre& registre,
                                     ExecuteurGtk& executeur, fichiers::VerrousDuLancement& verrous)
    : m_contexte(contexte),
      m_canal(canal),
      m_registre(registre),
      m_executeur(executeur),
      m_verrous(verrous),
      m_retour(calmeAvantRetour, ecartEntreRetours) {}

void FenetrePrincipale::arreterMinuteries() {
    if (m_veille != 0) g_source_remove(m_veille);
    m_veille = 0;
    if (m_minuterieRetour != 0) g_source_remove(m_minuterieRetour);
    m_minuterieRetour = 0;
}

void FenetrePrincipale::noterActivite() {
    const gint64 maintenant = g_get_monotonic_time();
    m_retour.activite(maintenant);
    if (m_minuterieRetour == 0) armerRetour(maintenant);
}

void FenetrePrincipale::armerRetour(std::int64_t maintenant) {
    const std::int64_t attente = m_retour.attente(maintenant);
    if (attente == 0 || m_detruite) return;
    m_minuterieRetour = g_timeout_add(static_cast<guint>((attente + 999) / 1000), Rappels::retourMemoire, this);
}

// A screen's data and a document's rows pass through the host as large
// strings, freed at once but kept by the allocator: measured over a heavy
// year, about 13 MB of freed pages the process would keep all day go back
// to the system. The page's process does the same with its own heap.
void FenetrePrincipale::rendreMemoire() {
    malloc_trim(0);
    if (m_vue)
        webkit_web_view_send_message_to_page(m_vue, webkit_user_message_new(messageRendreMemoire, nullptr), nullptr,
                                             nullptr, nullptr);
}

// The page is loaded again once; it finds its own lock through the instance
// token. A second failure within a minute shows the crash page: the page will
// not beat its lock again in this run, so the host gives it back.
void FenetrePrincipale::reprendreApresPlantage(Silence silence) {
    const gint64 maintenant = g_get_monotonic_time();
    const gint64 debut = silence == Silence::oui ? m_silenceDepuis : maintenant;
    const bool recent = m_dernierPlantage != 0 && debut - m_dernierPlantage < delaiEntrePlantages;
    m_dernierPlantage = maintenant;
    if (recent) {
        m_verrous.libererTout();
        webkit_web_view_load_html(m_vue, pagePlantage, originePage);
    } else {
        chargerAccueil(m_vue, m_contexte, silence == Silence::oui ? marqueSilence : "");
    }
}

FenetrePrincipale::~FenetrePrincipale() {
    arreterMinuteries();
    if (m_fenetre) gtk_widget_destroy(m_fenetre);
    if (m_contexteWeb) g_object_unref(m_contexteWeb);
}

std::expected<std::unique_ptr<FenetrePrincipale>, std::string> FenetrePrincipale::creer(
    const AppContext& contexte, const std::string& cle, Canal& canal, Registre& registre, ExecuteurGtk& executeur,
    fichiers::VerrousDuLancement& verrous, Automatisation automatisation) {
    if (webkit_get_major_version() < 2 || (webkit_get_major_version() == 2 && webkit_get_minor_version() < 40))
        return std::unexpected(std::string("WebKitGTK 2.40 or later is needed"));
    if (contexte.fenetres.empty()) return std::unexpected(std::string("no window configured"));
    const auto& config = contexte.fenetres.front();

    std::unique_ptr<FenetrePrincipale> soi(new FenetrePrincipale(contexte, canal, registre, executeur, verrous));
    using R = Rappels;

    // Nothing of the web view's own is written to disk.
    WebKitWebsiteDataManager* donnees = webkit_website_data_manager_new_ephemeral();
    // The window stays open all day: the web and network processes give back
    // what they hold once past a small share of the limit, not near the
    // computer's whole memory (WebKit's default limit).
    WebKitMemoryPressureSettings* pression = reglagesPressionMemoire();
    webkit_website_data_manager_set_memory_pressure_settings(pression);
    soi->m_contexteWeb = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", donnees,
                                                         "memory-pressure-settings", pression, nullptr));
    webkit_memory_pressure_settings_free(pression);
    g_object_unref(donnees);
    // One page served from memory: no resource cache, no page cache.
    webkit_web_context_set_cache_model(soi->m_contexteWeb, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    chargerExtensionPage(soi->m_contexteWeb);
    webkit_web_context_register_uri_scheme(soi->m_contexteWeb, schema, R::schemaDemande, soi.get(), nullptr);
    webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(soi->m_contexteWeb),
                                                          schema);
    webkit_web_context_set_preferred_languages(soi->m_contexteWeb, languesPage);
    const bool automatisee = automatisation == Automatisation::oui;
    if (automatisee) {
        webkit_web_context_set_automation_allowed(soi->m_contexteWeb, TRUE);
        g_signal_connect(soi->m_contexteWeb, "automation-started", G_CALLBACK(R::automatisationDemarree), soi.get());
    }

    WebKitUserContentManager* contenu = webkit_user_content_manager_new();
    const char* pages[] = {"velmor://localhost/*", nullptr};
    // Kept for the whole run: a reload, even after a crash, finds the same.
    const std::string pont = scriptPont(cle, verrous.jeton());
    WebKitUserScript* script = webkit_user_script_new(pont.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, pages, nullptr);
    webkit_user_content_manager_add_script(contenu, script);
    webkit_user_script_unref(script);
    g_signal_connect(contenu, "script-message-with-reply-received::velmor", G_CALLBACK(R::message), soi.get());
    webkit_user_content_manager_register_script_message_handler_with_reply(contenu, nomCanal, nullptr);

    WebKitSettings* reglages = webkit_settings_new();
    webkit_settings_set_enable_developer_extras(reglages, FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(reglages, FALSE);
    // Forms and tables need no compositor. Without one the first frames are
    // painted straight into the window: where compositing is done in
    // software, the home screen shows more than half a second sooner, and
    // the page keeps no GL buffers.
    webkit_settings_set_hardware_acceleration_policy(reglages, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // Driven by the window tests, the camera is WebKit's own test picture.
    if (automatisee) webkit_settings_set_enable_mock_capture_devices(reglages, TRUE);

    GtkWidget* vue = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", soi->m_contexteWeb,
                                             "user-content-manager", contenu, "settings", reglages,
                                             "is-controlled-by-automation", automatisee ? TRUE : FALSE, nullptr));
    g_object_unref(contenu);
    g_object_unref(reglages);
    if (!vue) return std::unexpected(std::string("the web view could not be created"));
    soi->m_vue = WEBKIT_WEB_VIEW(vue);

    GtkWidget* fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    if (!fenetre) return std::unexpected(std::string("the window could not be created"));
    soi->m_fenetre = fenetre;
    gtk_window_set_title(GTK_WINDOW(fenetre), config.titre.c_str());
    gtk_window_set_default_size(GTK_WINDOW(fenetre), static_cast<int>(config.largeur),
                                static_cast<int>(config.hauteur));
    gtk_widget_set_size_request(vue, static_cast<int>(config.largeurMin), static_cast<int>(config.hauteurMin));
    gtk_window_set_position(GTK_WINDOW(fenetre), GTK_WIN_POS_NONE);
    gtk_window_set_resizable(GTK_WINDOW(fenetre), config.redimensionnable);
    GdkPixbuf* icone = gdk_pixbuf_new_from_data(contexte.defaultWindowIcon.data(), GDK_COLORSPACE_RGB, TRUE, 8, 256,
                                                256, 256 * 4, nullptr, nullptr);
    gtk_window_set_icon(GTK_WINDOW(fenetre), icone);
    g_object_unref(icone);
    gtk_container_add(GTK_CONTAINER(fenetre), vue);

    g_signal_connect(fenetre, "delete-event", G_CALLBACK(R::demandeFermeture), soi.get());
    g_signal_connect(fenetre, "destroy", G_CALLBACK(R::detruite), soi.get());
    g_signal_connect(vue, "load-changed", G_CALLBACK(R::chargement), soi.get());
    g_signal_connect(vue, "web-process-terminated", G_CALLBACK(R::processusTermine), soi.get());
    g_signal_connect(vue, "decide-policy", G_CALLBACK(R::politique), soi.get());
    g_signal_connect(vue, "create", G_CALLBACK(R::creerVue), soi.get());
    g_signal_connect(vue, "context-menu", G_CALLBACK(R::menuContextuel), soi.get());
    g_signal_connect(vue, "permission-request", G_CALLBACK(R::permission), soi.get());
    g_signal_connect(vue, "close", G_CALLBACK(R::fermetureAutomatisee), soi.get());
    g_unix_signal_add(SIGTERM, R::signalTerminaison, soi.get());

    chargerAccueil(soi->m_vue, contexte);
    gtk_widget_show_all(fenetre);
    soi->m_veille = g_timeout_add_seconds(1, R::veille, soi.get());
    return soi;
}

int FenetrePrincipale::executer() {
    gtk_main();
    return 0;
}

GtkWindow* FenetrePrincipale::fenetreGtk() const { return m_fenetre ? GTK_WINDOW(m_fenetre) : nullptr; }

void FenetrePrincipale::detruire() {
    if (m_fenetre && !m_detruite) gtk_widget_destroy(m_fenetre);
}

void FenetrePrincipale::detruireBientot() {
    m_executeur.posterSurUi([this] { detruire(); });
}

void FenetrePrincipale::emettre(std::int64_t rappel, const Json& evenement) {
    if (!m_vue) return;
    const std::string script = "window.__velmorEvenement && window.__velmorEvenement(" + std::to_string(rappel) + ", " +
                               evenement.dump(-1, ' ', false, Json::error_handler_t::replace) + ");";
    webkit_web_view_evaluate_javascript(m_vue, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace velmor::gtk
