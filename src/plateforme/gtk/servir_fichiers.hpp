#pragma once

#include "contexte.hpp"

typedef struct _WebKitURISchemeRequest WebKitURISchemeRequest;

namespace velmor::gtk {

// Answers a request on the application's scheme with the embedded file it
// names, or G_IO_ERROR_NOT_FOUND. The page itself carries the policy.
// Thread: UI only.
void servirFichier(WebKitURISchemeRequest* requete, const AppContext& contexte);

}  // namespace velmor::gtk
