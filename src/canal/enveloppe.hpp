#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "canal/canal.hpp"

namespace velmor {

// The wire form between the page's bridge and the host, the same in the
// window and in the test driver:
//   call  {"cle":…, "doc":…, "commande":"plugin:…|…", "args":{…}}
//         or, for a raw body, "corps":"<base64>" and "entetes":{…} in place of "args"
//   reply {"ok":<json>} | {"octets":"<base64>"} | {"err":"<text>"}
// The window label and the page's origin are not part of it: the platform
// knows them.

// nullopt-like failure text when `texte` is not a well-formed call.
// Thread: any
std::expected<Requete, std::string> lireEnveloppe(std::string_view texte);

// Never throws: invalid UTF-8 in a reply is replaced, not fatal.
std::string ecrireReponse(const Resultat& resultat);

}  // namespace velmor
