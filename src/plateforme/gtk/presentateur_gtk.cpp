/*
 * Shows the open, save, replace and message dialogs, and gives each answer to a move-only callback
 * from GTK's "response" signal. File choosers go through montrerSelecteur and choixFait, message
 * dialogs through surReponse; both keep the callback on the heap, since the request returns before
 * the user answers. Each request first asks fileAutomatisee, whose queue takes the place of a
 * dialog under automation. Otherwise it needs the window given to attacher; without one the
 * callback runs at once, before the request returns.
 */
#include "presentateur_gtk.hpp"

#include <cstdlib>
#include <fstream>
#include <memory>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "fenetre_principale.hpp"

namespace velmor::gtk {

namespace {

using FinChoix = std::move_only_function<void(ChoixDialogue)>;

// Owns the callback while a file chooser is open; montrerSelecteur creates it and choixFait
// deletes it, so it serves one response.
struct Attente {
    FinChoix fin;
};

void choixFait(GtkNativeDialog* dialogue, gint reponse, gpointer donnees) {
    std::unique_ptr<Attente> attente(static_cast<Attente*>(donnees));
    // Stays empty for a response other than accept, and for an accept without a local file name:
    // both reach the callback as a cancel, not as a failure.
    std::optional<std::string> chemin;
    if (reponse == GTK_RESPONSE_ACCEPT) {
        if (gchar* nom = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialogue))) {
            chemin = nom;
            g_free(nom);
        }
    }
    // Drops the reference montrerSelecteur got from gtk_file_chooser_native_new. This comes after
    // the path is copied out and before the callback, which may itself ask for another dialog.
    g_object_unref(dialogue);
    attente->fin(std::move(chemin));
}

void montrerSelecteur(GtkWindow* parent, GtkFileChooserAction action, const DemandeDialogue& demande, FinChoix fin) {
    const bool enregistrer = action == GTK_FILE_CHOOSER_ACTION_SAVE;
    const char* titre = demande.titre ? demande.titre->c_str() : enregistrer ? "Enregistrer" : "Ouvrir";
    GtkFileChooserNative* natif =
        gtk_file_chooser_native_new(titre, parent, action, enregistrer ? "_Enregistrer" : "_Ouvrir", "_Annuler");
    auto* selecteur = GTK_FILE_CHOOSER(natif);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(natif), TRUE);
    gtk_file_chooser_set_local_only(selecteur, TRUE);
    gtk_file_chooser_set_select_multiple(selecteur, FALSE);
    for (const auto& f : demande.filtres) {
        GtkFileFilter* filtre = gtk_file_filter_new();
        gtk_file_filter_set_name(filtre, f.nom.c_str());
        for (const auto& motif : f.motifs) gtk_file_filter_add_pattern(filtre, motif.c_str());
        // The chooser takes over the new filter's floating reference, so nothing is released here.
        gtk_file_chooser_add_filter(selecteur, filtre);
    }
    if (demande.dossier) gtk_file_chooser_set_current_folder(selecteur, demande.dossier->c_str());
    if (enregistrer) {
        // This question covers the name as typed only. If avecExtension then turns "notes" into
        // "notes.pdf", that is another file, to be asked about through confirmerRemplacement.
        gtk_file_chooser_set_do_overwrite_confirmation(selecteur, TRUE);
        if (demande.nom) gtk_file_chooser_set_current_name(selecteur, demande.nom->c_str());
    }
    g_signal_connect(natif, "response", G_CALLBACK(choixFait), new Attente{std::move(fin)});
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(natif));
}

// A message dialog; its text is set as a property, never read as a format.
GtkWidget* dialogueMessage(GtkWindow* parent, GtkMessageType type, GtkButtonsType boutons, const std::string& texte) {
    GtkWidget* d = gtk_message_dialog_new(parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                          type, boutons, nullptr);
    g_object_set(d, "text", texte.c_str(), nullptr);
    return d;
}

// Shows `dialogue` and calls `fin` with the response, once, after the dialog is destroyed. The
// heap copy's address is also the signal's user data, which lets the handler disconnect itself by
// it; the closure's notify deletes the copy. If the parent window is destroyed first, the dialog
// goes with it and `fin` is freed without being called.
template <class F>
void surReponse(GtkWidget* dialogue, F fin) {
    auto* garde = new F(std::move(fin));
    g_signal_connect_data(
        dialogue, "response", G_CALLBACK(+[](GtkDialog* d, gint reponse, gpointer donnees) {
            auto* f = static_cast<F*>(donnees);
            // Moved to the stack first, because the heap copy is deleted once the disconnected
            // closure is released.
            auto suite = std::move(*f);
            // Disconnected before the destruction, so that no further response can reach the
            // moved-from callable.
            g_signal_handlers_disconnect_by_data(d, donnees);
            gtk_widget_destroy(GTK_WIDGET(d));
            suite(reponse);
        }),
        garde, +[](gpointer donnees, GClosure*) { delete static_cast<F*>(donnees); }, GConnectFlags(0));
    gtk_widget_show(dialogue);
}

}  // namespace

void PresentateurGtk::attacher(FenetrePrincipale* fenetre) {
    m_fenetre = fenetre;
    GtkWindow* w = fenetre ? fenetre->fenetreGtk() : nullptr;
    GtkWidget* vue = w ? gtk_bin_get_child(GTK_BIN(w)) : nullptr;
    // The automation flag is read here only, so the web view must already be the window's direct
    // child when this runs; a null window clears the flag.
    m_automatisee = vue && WEBKIT_IS_WEB_VIEW(vue) && webkit_web_view_is_controlled_by_automation(WEBKIT_WEB_VIEW(vue));
}

PresentateurFile* PresentateurGtk::fileAutomatisee() {
    if (!m_automatisee) return nullptr;
    if (const char* nom = std::getenv("VELMOR_REPONSES_DIALOGUES")) {
        std::ifstream fichier(nom);
        std::string ligne;
        while (std::getline(fichier, ligne)) {
            // With exceptions off, a blank or malformed line gives a discarded value and is
            // skipped, and the lines after it still count.
            const auto valeur = nlohmann::ordered_json::parse(ligne, nullptr, false);
            if (!valeur.is_discarded()) m_file.ajouterReponse(valeur);
        }
        fichier.close();
        // Emptying the file keeps the next dialog from queueing the same answers twice.
        std::ofstream(nom, std::ios::trunc);
    }
    return &m_file;
}

void PresentateurGtk::ouvrir(DemandeDialogue demande, std::move_only_function<void(ChoixDialogue)> fin) {
    if (auto* file = fileAutomatisee()) return file->ouvrir(std::move(demande), std::move(fin));
    GtkWindow* parent = m_fenetre ? m_fenetre->fenetreGtk() : nullptr;
    // A failure text, since an empty path would read as the user's cancel.
    if (!parent) return fin(std::unexpected(std::string("the window is not open")));
    montrerSelecteur(parent, GTK_FILE_CHOOSER_ACTION_OPEN, demande, std::move(fin));
}

void PresentateurGtk::enregistrer(DemandeDialogue demande, std::move_only_function<void(ChoixDialogue)> fin) {
    if (auto* file = fileAutomatisee()) return file->enregistrer(std::move(demande), std::move(fin));
    GtkWindow* parent = m_fenetre ? m_fenetre->fenetreGtk() : nullptr;
    if (!parent) return fin(std::unexpected(std::string("the window is not open")));
    montrerSelecteur(parent, GTK_FILE_CHOOSER_ACTION_SAVE, demande, std::move(fin));
}

void PresentateurGtk::confirmerRemplacement(std::string chemin, std::move_only_function<void(bool)> fin) {
    if (auto* file = fileAutomatisee()) return file->confirmerRemplacement(std::move(chemin), std::move(fin));
    GtkWindow* parent = m_fenetre ? m_fenetre->fenetreGtk() : nullptr;
    // Without a window nobody can agree, so the answer is no and the file is kept.
    if (!parent) return fin(false);
    gchar* nom = g_path_get_basename(chemin.c_str());
    // A path is raw bytes while GTK's text must be UTF-8; this gives a form fit to show, and
    // `chemin` itself stays as it was.
    gchar* affiche = g_filename_display_name(nom);
    GtkWidget* d = dialogueMessage(parent, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE,
                                   std::string("Un fichier nommé « ") + affiche + " » existe déjà. Le remplacer ?");
    g_free(affiche);
    g_free(nom);
    gtk_dialog_add_buttons(GTK_DIALOG(d), "_Annuler", GTK_RESPONSE_CANCEL, "_Remplacer", GTK_RESPONSE_ACCEPT, nullptr);
    // Enter cancels by default, and closing the dialog gives a response other than accept, so only
    // the replace button yields true.
    gtk_dialog_set_default_response(GTK_DIALOG(d), GTK_RESPONSE_CANCEL);
    surReponse(d, [fin = std::move(fin)](gint reponse) mutable { fin(reponse == GTK_RESPONSE_ACCEPT); });
}

void PresentateurGtk::message(std::string texte, std::move_only_function<void()> fin) {
    if (auto* file = fileAutomatisee()) return file->message(std::move(texte), std::move(fin));
    GtkWindow* parent = m_fenetre ? m_fenetre->fenetreGtk() : nullptr;
    // The callback still runs, so a caller waiting for the message to be dismissed goes on.
    if (!parent) return fin();
    surReponse(dialogueMessage(parent, GTK_MESSAGE_INFO, GTK_BUTTONS_OK, texte),
               [fin = std::move(fin)](gint) mutable { fin(); });
}

}  // namespace velmor::gtk
