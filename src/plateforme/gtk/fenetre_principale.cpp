/*
 * Builds the GTK window around one WebKit view and joins the two to the host's services. Calls
 * from the page arrive as envelope strings, go to the channel, and are answered through a reply
 * object that may be used later; events go back the other way as small scripts. The GLib callbacks
 * receive the window as a bare pointer and run on the UI thread, so their shared state needs no
 * lock. Whatever starts it, destruction ends in one handler, which stops the page's helpers, the
 * services and the workers in that order before quitting the main loop.
 */
#include "fenetre_principale.hpp"

#include <csignal>
#include <utility>

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "canal/enveloppe.hpp"
#include "origine_page.hpp"
#include "pont_script.hpp"
#include "retour_memoire.hpp"
#include "servir_fichiers.hpp"

namespace velmor::gtk {

namespace {

// creer() spells this word out again in the script's page pattern, and the channel's name in a
// signal detail; each pair must change together.
constexpr const char* schema = "velmor";
constexpr const char* nomCanal = "velmor";

// Replaces the first occurrence only; a source without the mark is left as it is, with no error.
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

// The application's own first page.
std::string adresseAccueil(const AppContext& contexte) {
    return std::string(originePage) + contexte.fenetres.front().url;
}

// Date fields and the page's language follow these, not the system's locale.
const char* const languesPage[] = {"fr-FR", "fr", nullptr};

}  // namespace

// Nested in the class so that plain C callbacks can reach its private members. The `gpointer` they
// cast back is the window itself, which must therefore stay at one address.
struct FenetrePrincipale::Rappels {
    static void schemaDemande(WebKitURISchemeRequest* requete, gpointer soi) {
        servirFichier(requete, static_cast<FenetrePrincipale*>(soi)->m_contexte);
    }

    static gboolean message(WebKitUserContentManager*, JSCValue* valeur, WebKitScriptMessageReply* reponse,
                            gpointer donnees) {
        auto* soi = static_cast<FenetrePrincipale*>(donnees);
        if (soi->m_detruite) return FALSE;
        JSCContext* contexteJs = jsc_value_get_context(valeur);
        // The answer may come after this handler has returned, so the closure holds its own
        // references to the reply and the JavaScript context. It drops them by hand when it runs:
        // each request must call it once, since a second call would release them twice.
        auto repondre = [reponse = webkit_script_message_reply_ref(reponse),
                         contexteJs = JSC_CONTEXT(g_object_ref(contexteJs))](Resultat r) {
            const std::string texte = ecrireReponse(r);
            JSCValue* v = jsc_value_new_string(contexteJs, texte.c_str());
            webkit_script_message_reply_return_value(reponse, v);
            g_object_unref(v);
            webkit_script_message_reply_unref(reponse);
            g_object_unref(contexteJs);
        };
        // Malformed input is answered as an error and still returns TRUE, which tells WebKit that
        // the reply is taken care of here.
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
        // Only a request that could be read counts as activity for the memory release.
        soi->m_retour.activite();
        requete->fenetre = "main";
        // Origin and window label are set by the host from the view's current address, after
        // parsing, so nothing in the envelope decides them.
        requete->local = estOriginePage(webkit_web_view_get_uri(soi->m_vue));
        soi->m_canal.recevoir(std::move(*requete), std::move(repondre));
        return TRUE;
    }

    static gboolean demandeFermeture(GtkWidget*, GdkEvent*, gpointer donnees) {
        auto* soi = static_cast<FenetrePrincipale*>(donnees);
        // When a listener holds the request back, TRUE keeps the window open and the page decides
        // what follows. Otherwise FALSE lets GTK's default handler destroy the window, which leads
        // to `detruite`.
        const bool retenue = soi->m_ecouteurs.notifierFermeture(
            "main", [soi](std::int64_t rappel, const Json& evenement) { soi->emettre(rappel, evenement); });
        return retenue ? TRUE : FALSE;
    }

    // Reached from a granted close request, detruire() and the destructor alike. The pointers are
    // cleared because the widgets are going away: later calls to emettre() or detruire() then do
    // nothing.
    static void detruite(GtkWidget*, gpointer donnees) {
        auto* soi = static_cast<FenetrePrincipale*>(donnees);
        soi->lacherLaPage();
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
        // A committed load means a new document has replaced the old one, whose handler ids no
        // longer lead anywhere.
        if (evenement == WEBKIT_LOAD_COMMITTED) static_cast<FenetrePrincipale*>(donnees)->m_ecouteurs.vider();
    }

    // The window would keep its last frame and answer nothing.
    static gboolean processusTermine(WebKitWebView*, WebKitWebProcessTerminationReason raison, gpointer donnees) {
        auto* soi = static_cast<FenetrePrincipale*>(donnees);
        // Listeners of a dead page would hold back every close request without ever answering, and
        // the window could not be closed.
        soi->m_ecouteurs.vider();
        soi->m_veille.oublier();
        // Termination by API is one the host asked for; a crash or an exceeded memory limit counts
        // as `autre`.
        const auto fin = raison == WEBKIT_WEB_PROCESS_TERMINATED_BY_API ? FinProcessus::demandee : FinProcessus::autre;
        return soi->m_reprise.apresFin(fin) ? TRUE : FALSE;
    }

    // Only the application's own pages; no new windows, no dropped files.
    static gboolean politique(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
        // FALSE leaves the decision to WebKit's default handling; TRUE says that it was made here.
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
            // A request for camera and microphone together is refused whole, as is any other kind
            // of permission.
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
        // Destroys directly, so the page's close listeners are not consulted.
        static_cast<FenetrePrincipale*>(donnees)->detruire();
    }

    static WebKitWebView* vueAutomatisee(WebKitAutomationSession*, gpointer donnees) {
        // The automation session is handed the existing view, not a new one; creer() marked it as
        // controlled by automation for this.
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

    // GLib runs this from the main loop, not inside the signal handler, so GTK calls are allowed.
    // The source stays installed, and a second SIGTERM finds detruire() with nothing left to do.
    static gboolean signalTerminaison(gpointer donnees) {
        static_cast<FenetrePrincipale*>(donnees)->detruire();
        return G_SOURCE_CONTINUE;
    }
};

// Keeps references, so every argument must outlive the window. The home address is read from the
// first configured window, which is why creer() checks the list before it constructs.
FenetrePrincipale::FenetrePrincipale(const AppContext& contexte, Canal& canal, Registre& registre,
                                     ExecuteurGtk& executeur, fichiers::VerrousDuLancement& verrous)
    : m_contexte(contexte),
      m_canal(canal),
      m_registre(registre),
      m_executeur(executeur),
      m_verrous(verrous),
      m_reprise(verrous, adresseAccueil(contexte)) {}

// Runs at the window's destruction and again in the destructor, so the three helpers must accept
// being stopped twice.
void FenetrePrincipale::lacherLaPage() {
    m_veille.arreter();
    m_reprise.arreter();
    m_retour.arreter();
}

FenetrePrincipale::~FenetrePrincipale() {
    lacherLaPage();
    // Still set only if the window was not destroyed before; this call then runs `detruite`. The
    // web context is released after it, once the view no longer needs it.
    if (m_fenetre) gtk_widget_destroy(m_fenetre);
    if (m_contexteWeb) g_object_unref(m_contexteWeb);
}

std::expected<std::unique_ptr<FenetrePrincipale>, std::string> FenetrePrincipale::creer(
    const AppContext& contexte, const std::string& cle, Canal& canal, Registre& registre, ExecuteurGtk& executeur,
    fichiers::VerrousDuLancement& verrous, Automatisation automatisation) {
    // Tests the library loaded at run time, not the headers. For example 2.38 is refused (same
    // major, 38 < 40), while a major of 3 passes whatever its minor.
    if (webkit_get_major_version() < 2 || (webkit_get_major_version() == 2 && webkit_get_minor_version() < 40))
        return std::unexpected(std::string("WebKitGTK 2.40 or later is needed"));
    if (contexte.fenetres.empty()) return std::unexpected(std::string("no window configured"));
    const auto& config = contexte.fenetres.front();

    // The constructor is private, so `make_unique` cannot be used. The callbacks below keep
    // `soi.get()`, which stays valid when the unique_ptr is moved out to the caller; an early
    // return destroys what was built so far.
    std::unique_ptr<FenetrePrincipale> soi(new FenetrePrincipale(contexte, canal, registre, executeur, verrous));
    using R = Rappels;

    // Nothing of the web view's own is written to disk.
    WebKitWebsiteDataManager* donnees = webkit_website_data_manager_new_ephemeral();
    // The window stays open all day: the web and network processes give back
    // what they hold once past a small share of the limit, not near the
    // computer's whole memory (WebKit's default limit).
    WebKitMemoryPressureSettings* pression = reglagesPressionMemoire();
    // This setting reaches the network processes started from now on; the context's property below
    // covers the web processes. Both copy the settings, which are then freed.
    webkit_website_data_manager_set_memory_pressure_settings(pression);
    soi->m_contexteWeb = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", donnees,
                                                         "memory-pressure-settings", pression, nullptr));
    webkit_memory_pressure_settings_free(pression);
    g_object_unref(donnees);
    // One page served from memory: no resource cache, no page cache.
    webkit_web_context_set_cache_model(soi->m_contexteWeb, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    chargerExtensionPage(soi->m_contexteWeb);
    webkit_web_context_register_uri_scheme(soi->m_contexteWeb, schema, R::schemaDemande, soi.get(), nullptr);
    // Pages of the scheme then count as a secure context, which camera access from JavaScript
    // requires.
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
    // The bridge, with the invoke key in it, goes only into top-level documents matching `pages`,
    // and before their own scripts run, so these can use it at once.
    WebKitUserScript* script = webkit_user_script_new(pont.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, pages, nullptr);
    webkit_user_content_manager_add_script(contenu, script);
    webkit_user_script_unref(script);
    // Connected before the handler is registered, so that no message can arrive without a
    // receiver.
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

    // Context, content manager and automation can only be given at construction, hence
    // g_object_new. The view takes its own references, so the local ones are dropped just after.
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
    // The minimum is asked of the view, not of the window: GTK will not let the user shrink the
    // window below what its child requests.
    gtk_widget_set_size_request(vue, static_cast<int>(config.largeurMin), static_cast<int>(config.hauteurMin));
    gtk_window_set_position(GTK_WINDOW(fenetre), GTK_WIN_POS_NONE);
    gtk_window_set_resizable(GTK_WINDOW(fenetre), config.redimensionnable);
    // The pixbuf borrows the pixels without copying them, so the context's icon must outlive it.
    // It must hold 256 rows of 256 × 4 = 1024 bytes, 262144 in all.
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

    // The load only starts here and goes on in the main loop, so its signals reach the handlers
    // connected above.
    webkit_web_view_load_uri(soi->m_vue, adresseAccueil(contexte).c_str());
    gtk_widget_show_all(fenetre);
    soi->m_veille.demarrer(soi->m_vue);
    soi->m_reprise.suivre(soi->m_vue);
    soi->m_retour.suivre(soi->m_vue);
    return soi;
}

int FenetrePrincipale::executer() {
    gtk_main();
    return 0;
}

GtkWindow* FenetrePrincipale::fenetreGtk() const { return m_fenetre ? GTK_WINDOW(m_fenetre) : nullptr; }

void FenetrePrincipale::detruire() {
    // Both tests make a repeated call harmless. No `delete-event` is sent, so the page cannot hold
    // this back.
    if (m_fenetre && !m_detruite) gtk_widget_destroy(m_fenetre);
}

void FenetrePrincipale::detruireBientot() {
    // Put off to a later turn of the main loop, so that the caller, perhaps a command from the
    // page, returns before its view is destroyed. Once the executor is stopped, the request is
    // dropped.
    m_executeur.posterSurUi([this] { detruire(); });
}

void FenetrePrincipale::emettre(std::int64_t rappel, const Json& evenement) {
    if (!m_vue) return;
    // JSON is written straight in as a JavaScript expression: handler 7 with {"a":1} gives
    // `window.__velmorEvenement(7, {"a":1});`. The test in front makes it a no-op while the page
    // has no such function, and invalid UTF-8 is replaced instead of throwing.
    const std::string script = "window.__velmorEvenement && window.__velmorEvenement(" + std::to_string(rappel) + ", " +
                               evenement.dump(-1, ' ', false, Json::error_handler_t::replace) + ");";
    // Sent without a callback: the script's result and errors are ignored.
    webkit_web_view_evaluate_javascript(m_vue, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace velmor::gtk
