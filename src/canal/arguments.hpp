#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "canal/service.hpp"

namespace velmor::arguments {

// Readers of a command's JSON arguments. Failures carry the channel's exact
// texts: "command <cmd> missing required key <cle>" and
// "invalid args `<cle>` for command `<cmd>`: <raison>".

std::string manquant(std::string_view commande, std::string_view cle);
std::string invalide(std::string_view commande, std::string_view cle, std::string_view raison);

// The reason given when a value has the wrong JSON type, as
// "invalid type: integer `3`, expected a string".
std::string raisonType(const Json& valeur, std::string_view attendu);

std::expected<std::string, std::string> texte(const Appel& appel, std::string_view cle);
std::expected<double, std::string> nombre(const Appel& appel, std::string_view cle);
std::expected<Json, std::string> tableau(const Appel& appel, std::string_view cle);
std::expected<Json, std::string> objet(const Appel& appel, std::string_view cle);

// An optional argument: absent or null gives nullopt; another type fails.
std::expected<std::optional<Json>, std::string> objetOptionnel(const Appel& appel, std::string_view cle);

}  // namespace velmor::arguments
