/*
 * Answers a request on the application's scheme from the embedded files: the origin is checked,
 * the path looked up, the file decompressed whole in memory, then sent with its type and headers.
 * Each way out finishes the request once, with an error or a response.
 */
#include "servir_fichiers.hpp"

#include <string>

#include <webkit2/webkit2.h>

#include "origine_page.hpp"

namespace velmor::gtk {

void servirFichier(WebKitURISchemeRequest* requete, const AppContext& contexte) {
    const char* chemin = webkit_uri_scheme_request_get_path(requete);
    const char* uri = webkit_uri_scheme_request_get_uri(requete);
    // A foreign origin or a missing path skips the lookup and gets the same "not found" as an
    // unknown file.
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
    // g_bytes_new copies the data, so the stream can still be read after `octets` is gone.
    GBytes* donnees = g_bytes_new(octets->data(), octets->size());
    GInputStream* flux = g_memory_input_stream_new_from_bytes(donnees);
    WebKitURISchemeResponse* reponse = webkit_uri_scheme_response_new(flux, taille);
    const std::string type(fichier->typeContenu);
    webkit_uri_scheme_response_set_content_type(reponse, type.c_str());
    SoupMessageHeaders* entetes = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    // A prefix test, so "text/html; charset=utf-8" gets the policy as well.
    if (type.starts_with("text/html")) {
        std::string politique = contexte.contentSecurityPolicy;
        // No host script needs a digest today; were one added, it would join
        // the script directive here.
        soup_message_headers_append(entetes, "Content-Security-Policy", politique.c_str());
    }
    soup_message_headers_append(entetes, "Cache-Control", "no-store");
    // The response takes ownership of the headers, which is why they are not released below.
    webkit_uri_scheme_response_set_http_headers(reponse, entetes);
    webkit_uri_scheme_request_finish_with_response(requete, reponse);
    g_object_unref(reponse);
    g_object_unref(flux);
    g_bytes_unref(donnees);
}

}  // namespace velmor::gtk
