/*
 * Turns the text given to a file command into a path and refuses any ".." component. An address is
 * decoded before that check, so "%2e%2e" is refused just like "..".
 */
#include "services/fs/chemin_sur.hpp"

#include "canal/erreurs.hpp"
#include "services/path/joindre.hpp"

namespace velmor::fichiers {

namespace {

int chiffreHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool remonte(std::string_view chemin) {
    // Whole components are compared, so a name such as "a..b" passes.
    for (auto c : chemins::composants(chemin))
        if (c == "..") return true;
    return false;
}

}  // namespace

std::string decoderPourcents(std::string_view texte) {
    std::string sortie;
    sortie.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        // Both digits must lie inside the text: in "a%4" the "%" is copied as it is. "%41" gives 4
        // * 16 + 1 = 65, which is "A".
        if (texte[i] == '%' && i + 2 < texte.size()) {
            const int h = chiffreHex(texte[i + 1]), l = chiffreHex(texte[i + 2]);
            if (h >= 0 && l >= 0) {
                sortie += static_cast<char>(h * 16 + l);
                // The decoded character is not read again: "%2541" gives "%41".
                i += 2;
                continue;
            }
        }
        sortie += texte[i];
    }
    return sortie;
}

std::expected<std::string, std::string> lireChemin(std::string_view texte) {
    std::string chemin;
    if (texte.starts_with("file://")) {
        auto reste = texte.substr(7);
        // Drops nine of the ten characters matched, keeping the "/" that starts the path.
        if (reste.starts_with("localhost/")) reste.remove_prefix(9);
        if (!reste.starts_with('/')) return erreur("URL is not a valid path");
        // What follows "?" or "#" is not part of the path.
        reste = reste.substr(0, reste.find_first_of("?#"));
        // Decoded after the cut, so "%3F" puts a "?" in the name and does not end the path.
        chemin = decoderPourcents(reste);
    } else {
        chemin = texte;
    }
    if (remonte(chemin)) return erreur(texteCheminDangereux);
    return chemin;
}

}  // namespace velmor::fichiers
