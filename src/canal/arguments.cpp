/*
 * Readers that pull one argument out of a call's JSON and turn a bad one into a failure text. The
 * required readers share one path: `present` finds the value or fails with the missing-key text,
 * then the reader checks the JSON type and copies the value out. The optional reader does its own
 * lookup, because absence is a success there.
 */
#include "canal/arguments.hpp"

namespace velmor::arguments {

std::string manquant(std::string_view commande, std::string_view cle) {
    return "command " + std::string(commande) + " missing required key " + std::string(cle);
}

std::string invalide(std::string_view commande, std::string_view cle, std::string_view raison) {
    return "invalid args `" + std::string(cle) + "` for command `" + std::string(commande) +
           "`: " + std::string(raison);
}

// Scalars are quoted with their value, while arrays and objects are only named, so a large
// container never ends up inside an error text.
std::string raisonType(const Json& valeur, std::string_view attendu) {
    std::string vu;
    switch (valeur.type()) {
        case Json::value_t::null:
            vu = "null";
            break;
        case Json::value_t::boolean:
            vu = std::string("boolean `") + (valeur.get<bool>() ? "true" : "false") + "`";
            break;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            vu = "integer `" + valeur.dump() + "`";
            break;
        case Json::value_t::number_float:
            vu = "floating point `" + valeur.dump() + "`";
            break;
        case Json::value_t::string:
            // `dump` adds the quotes and escapes itself. The `replace` handler matters because the
            // default one throws on invalid UTF-8, and building an error text must not fail in
            // turn.
            vu = "string " + valeur.dump(-1, ' ', false, Json::error_handler_t::replace);
            break;
        case Json::value_t::array:
            vu = "sequence";
            break;
        case Json::value_t::object:
            vu = "map";
            break;
        default:
            vu = "value";
            break;
    }
    return "invalid type: " + vu + ", expected " + std::string(attendu);
}

namespace {

// The pointer given back points into `appel.arguments`, so it holds only while the call is alive
// and unchanged. An explicit null counts as missing, as does any key when the arguments are not an
// object.
std::expected<const Json*, std::string> present(const Appel& appel, std::string_view cle) {
    if (!appel.arguments.is_object()) return std::unexpected(manquant(appel.commande, cle));
    auto it = appel.arguments.find(cle);
    if (it == appel.arguments.end() || it->is_null()) return std::unexpected(manquant(appel.commande, cle));
    return &*it;
}

}  // namespace

std::expected<std::string, std::string> texte(const Appel& appel, std::string_view cle) {
    auto v = present(appel, cle);
    if (!v) return std::unexpected(v.error());
    if (!(*v)->is_string()) return std::unexpected(invalide(appel.commande, cle, raisonType(**v, "a string")));
    return (*v)->get<std::string>();
}

std::expected<double, std::string> nombre(const Appel& appel, std::string_view cle) {
    auto v = present(appel, cle);
    if (!v) return std::unexpected(v.error());
    if (!(*v)->is_number()) return std::unexpected(invalide(appel.commande, cle, raisonType(**v, "a number")));
    // Integers pass the check too and are converted: 3 gives 3.0, and beyond 2^53 an integer may
    // be rounded.
    return (*v)->get<double>();
}

std::expected<Json, std::string> tableau(const Appel& appel, std::string_view cle) {
    auto v = present(appel, cle);
    if (!v) return std::unexpected(v.error());
    if (!(*v)->is_array()) return std::unexpected(invalide(appel.commande, cle, raisonType(**v, "a sequence")));
    // A copy, so the result stays usable after the call has been moved or destroyed.
    return **v;
}

std::expected<Json, std::string> objet(const Appel& appel, std::string_view cle) {
    auto v = present(appel, cle);
    if (!v) return std::unexpected(v.error());
    if (!(*v)->is_object()) return std::unexpected(invalide(appel.commande, cle, raisonType(**v, "a map")));
    return **v;
}

std::expected<std::optional<Json>, std::string> objetOptionnel(const Appel& appel, std::string_view cle) {
    // Arguments that are not an object count as absent here, where the required readers would
    // report a missing key.
    if (!appel.arguments.is_object()) return std::optional<Json>{};
    auto it = appel.arguments.find(cle);
    if (it == appel.arguments.end() || it->is_null()) return std::optional<Json>{};
    if (!it->is_object()) return std::unexpected(invalide(appel.commande, cle, raisonType(*it, "a map")));
    return std::optional<Json>{*it};
}

}  // namespace velmor::arguments
