#include "demarrage_gtk.hpp"

#include <clocale>
#include <cstdlib>

#include <gtk/gtk.h>

namespace velmor::gtk {

std::string nouveauJetonInstance() {
    gchar* jeton = g_uuid_string_random();
    std::string texte(jeton);
    g_free(jeton);
    return texte;
}

void reglerMoteurWeb() {
    // JavaScriptCore's top tier (FTL) crashes the web process within a few
    // heavy PDF exports (WebKitGTK 2.50.6: its compiler thread, JITWorker,
    // reads through a null pointer, always at the same instruction), with or
    // without our module that gives the page's freed heap back: the fault is
    // the engine's own. Without it the heaviest documents take up to a third
    // longer, off the page's thread. A value the user set wins.
    g_setenv("JSC_useFTLJIT", "false", FALSE);
}

std::expected<void, std::string> initialiserGtk(const AppContext& contexte, char* programme) {
    g_set_prgname(contexte.applicationIdentifier.c_str());
    g_set_application_name(contexte.applicationName.c_str());
    int argcGtk = 1;
    char* argvGtk[] = {programme, nullptr};
    char** pArgv = argvGtk;
    if (!gtk_init_check(&argcGtk, &pArgv)) {
        const char* affichage = std::getenv("DISPLAY");
        return std::unexpected(std::string("cannot open display: ") + (affichage ? affichage : ""));
    }
    // GTK follows the user's locale; numbers in our texts must keep the point.
    std::setlocale(LC_NUMERIC, "C");
    return {};
}

}  // namespace velmor::gtk
