// The reference for the start measurements: a bare WebKitGTK window with one
// line of text, open until killed.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

int main(int argc, char** argv) {
    if (!gtk_init_check(&argc, &argv)) return 101;
    GtkWidget* vue = webkit_web_view_new();
    GtkWidget* fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(fenetre), 1320, 860);
    gtk_container_add(GTK_CONTAINER(fenetre), vue);
    g_signal_connect(fenetre, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(vue),
                              "<!doctype html><html><head><meta charset=\"utf-8\"><title>Page</title></head>"
                              "<body><p>Page</p></body></html>",
                              "about:blank");
    gtk_widget_show_all(fenetre);
    gtk_main();
    return 0;
}
