// Loaded by WebKit into the page's process. When the window says a burst of
// work is over, the pages that process's system allocator holds free (what
// its libraries left of the screens just drawn) go back to the system: about
// 4 MB each time over a heavy year, for a millisecond or two.

#include <malloc.h>

#include <webkit2/webkit-web-extension.h>

#include "message_memoire.hpp"

namespace {

gboolean messageRecu(WebKitWebPage*, WebKitUserMessage* message, gpointer) {
    if (g_strcmp0(webkit_user_message_get_name(message), velmor::gtk::messageRendreMemoire) != 0) return FALSE;
    malloc_trim(0);
    return TRUE;
}

void pageCreee(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
    g_signal_connect(page, "user-message-received", G_CALLBACK(messageRecu), nullptr);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* extension) {
    g_signal_connect(extension, "page-created", G_CALLBACK(pageCreee), nullptr);
}
