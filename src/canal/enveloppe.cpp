/*
 * Translates between the wire text and the channel's types: a call is parsed into a `Requete`, a
 * `Resultat` is written as a reply. Reading checks only the form; the key and the permissions are
 * checked later by the channel.
 */
#include "canal/enveloppe.hpp"

#include "canal/base64.hpp"
#include "canal/erreurs.hpp"

namespace velmor {

std::expected<Requete, std::string> lireEnveloppe(std::string_view texte) {
    // With exceptions turned off, bad JSON comes back as a discarded value, tested on the next
    // line.
    const Json j = Json::parse(texte, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return erreur("malformed request");
    // A missing or non-string field reads as empty, and only an empty command is refused here.
    auto chaine = [&](const char* cle) -> std::string {
        auto it = j.find(cle);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    Requete r;
    r.cle = chaine("cle");
    r.commande = chaine("commande");
    r.appel.document = chaine("doc");
    if (r.commande.empty()) return erreur("malformed request");
    // A raw body wins over "args" when both are present. An empty string is a valid, empty body; a
    // non-string fails.
    if (auto corps = j.find("corps"); corps != j.end()) {
        auto octets = corps->is_string() ? decoderBase64(corps->get<std::string>()) : std::nullopt;
        if (!octets) return erreur("malformed request body");
        r.appel.corps = std::move(*octets);
        if (auto entetes = j.find("entetes"); entetes != j.end() && entetes->is_object())
            for (const auto& [nom, valeur] : entetes->items())
                if (valeur.is_string()) r.appel.entetes[nom] = valeur.get<std::string>();
        r.appel.arguments = Json::object();
    } else if (auto args = j.find("args"); args != j.end() && !args->is_null()) {
        r.appel.arguments = *args;
    }
    return r;
}

std::string ecrireReponse(const Resultat& resultat) {
    // The text is pasted in unparsed, so the service must have written valid JSON.
    if (resultat)
        if (const auto* ecrit = std::get_if<JsonEcrit>(&*resultat)) return "{\"ok\":" + ecrit->texte + "}";
    Json j = Json::object();
    if (!resultat) {
        j["err"] = resultat.error();
    } else if (const auto* octets = std::get_if<Octets>(&*resultat)) {
        j["octets"] = encoderBase64(*octets);
    } else {
        j["ok"] = std::get<Json>(*resultat);
    }
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace velmor
