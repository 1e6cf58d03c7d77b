#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace velmor {

// The failure side of every reply: the exact text the page's promise is
// rejected with.
inline std::unexpected<std::string> erreur(std::string texte) { return std::unexpected(std::move(texte)); }

// The answer to a command a service does not have.
inline std::unexpected<std::string> commandeInconnue(std::string_view commande) {
    return erreur("command " + std::string(commande) + " not found");
}

}  // namespace velmor
