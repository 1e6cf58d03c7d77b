#pragma once

#include <expected>
#include <string>

#include <nlohmann/json.hpp>

#include "canal/service.hpp"

namespace velmor::sql {

class Connexion;

// Runs one statement with its bound `valeurs` on `connexion`.
// "execute": [rowsAffected, lastInsertId], rowsAffected being 0 for a
// statement that changed no row (a CREATE, a PRAGMA). "select": the rows.
// Thread: the connection's worker
std::expected<nlohmann::ordered_json, std::string> executer(Connexion& connexion, const std::string& requete,
                                                            const nlohmann::ordered_json& valeurs);
std::expected<JsonEcrit, std::string> selectionner(Connexion& connexion, const std::string& requete,
                                                   const nlohmann::ordered_json& valeurs);

}  // namespace velmor::sql
