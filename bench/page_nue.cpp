// The reference for the start measurements: a bare WebKitGTK window whose
// page reports the time of its first script, then of its first paint, and
// stays open until killed. Prints each time (milliseconds since 1970) on a
// line of its own, in that order.

#include <cstdio>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace {

const char* page =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Page</title>"
    "<script>"
    "const t = (v) => window.webkit.messageHandlers.t.postMessage(String(performance.timeOrigin + v));"
    "t(performance.now());"
    "new PerformanceObserver((l, o) => {"
    " const e = l.getEntriesByName('first-contentful-paint')[0]; if (e) { o.disconnect(); t(e.startTime); } })"
    ".observe({ type: 'paint', buffered: true });"
    "</script></head><body><p>Page</p></body></html>";

void premierScript(WebKitUserContentManager*, WebKitJavascriptResult* resultat, gpointer) {
    char* texte = jsc_value_to_string(webkit_javascript_result_get_js_value(resultat));
    std::printf("%s\n", texte);
    std::fflush(stdout);
    g_free(texte);
}

}  // namespace

int main(int argc, char** argv) {
    if (!gtk_init_check(&argc, &argv)) return 101;
    WebKitUserContentManager* contenu = webkit_user_content_manager_new();
    g_signal_connect(contenu, "script-message-received::t", G_CALLBACK(premierScript), nullptr);
    webkit_user_content_manager_register_script_message_handler(contenu, "t");
    GtkWidget* vue = webkit_web_view_new_with_user_content_manager(contenu);
    GtkWidget* fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(fenetre), 1320, 860);
    gtk_container_add(GTK_CONTAINER(fenetre), vue);
    g_signal_connect(fenetre, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(vue), page, "about:blank");
    gtk_widget_show_all(fenetre);
    gtk_main();
    return 0;
}
