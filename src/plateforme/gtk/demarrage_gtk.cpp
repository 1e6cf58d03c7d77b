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
    // JavaScriptCore's top tier (FTL) crashes the web process now and then
    // while a heavy PDF is drawn in the page's worker as the engine releases
    // memory (WebKitGTK 2.50: a null read on a compiler thread). Without it
    // the heaviest documents of a year take up to a third longer, off the
    // page's thread. A value the user set wins.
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
