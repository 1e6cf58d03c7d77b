// The reference for the start measurements: a bare WebKitGTK window with one
// line of text, open until killed. With VELMOR_PAGE_NUE_ETAPES set, it prints
// once its page has loaded and painted "etapes <time origin> <first paint>"
// (milliseconds; the page's own clock) for the benchmark's breakdown.

#include <cstdio>
#include <cstdlib>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace {

constexpr const char* scriptEtapes =
    "const p = performance.getEntriesByName('first-contentful-paint')[0] ?? "
    "performance.getEntriesByName('first-paint')[0];"
    "`etapes ${performance.timeOrigin} ${p ? p.startTime : -1}`";

void etapesLues(GObject* vue, GAsyncResult* resultat, gpointer) {
    if (JSCValue* valeur = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(vue), resultat, nullptr)) {
        char* texte = jsc_value_to_string(valeur);
        std::printf("%s\n", texte);
        std::fflush(stdout);
        g_free(texte);
        g_object_unref(valeur);
    }
}

// Read a moment after the load: the paint entries come with the first frame.
gboolean lireEtapes(gpointer vue) {
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(vue), scriptEtapes, -1, nullptr, nullptr, nullptr, etapesLues,
                                        nullptr);
    return G_SOURCE_REMOVE;
}

void chargement(WebKitWebView* vue, WebKitLoadEvent evenement, gpointer) {
    if (evenement == WEBKIT_LOAD_FINISHED) g_timeout_add(1000, lireEtapes, vue);
}

}  // namespace

int main(int argc, char** argv) {
    if (!gtk_init_check(&argc, &argv)) return 101;
    GtkWidget* vue = webkit_web_view_new();
    GtkWidget* fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(fenetre), 1320, 860);
    gtk_container_add(GTK_CONTAINER(fenetre), vue);
    g_signal_connect(fenetre, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    if (std::getenv("VELMOR_PAGE_NUE_ETAPES")) g_signal_connect(vue, "load-changed", G_CALLBACK(chargement), nullptr);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(vue),
                              "<!doctype html><html><head><meta charset=\"utf-8\"><title>Page</title></head>"
                              "<body><p>Page</p></body></html>",
                              "about:blank");
    gtk_widget_show_all(fenetre);
    gtk_main();
    return 0;
}
