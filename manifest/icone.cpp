#include "icone.hpp"

namespace velmor {

namespace {

struct Couleur {
    std::uint8_t r, g, b;
};
constexpr Couleur fond{0xFB, 0xFB, 0xF8};
constexpr Couleur bande{0xF4, 0xE0, 0x4D};
constexpr Couleur encre{0x13, 0x16, 0x0F};

// The band runs from rows 117–183 at the left edge to rows 147–214 at the
// right edge.
bool dansBande(int x, int y) {
    const int haut = 117 + (30 * x + 127) / 255;
    const int bas = 183 + (31 * x + 127) / 255;
    return y >= haut && y <= bas;
}

// The "V" fills columns 37–189 and rows 27–209: two outer edges meeting a flat
// foot, minus the notch between the arms. The stroke widths were chosen so
// that the three colours cover their intended share of the square.
bool dansGlyphe(int x, int y) {
    constexpr double gauche = 37, droite = 189, sommet = 27, pied = 209;
    constexpr double centre = 113, largeurPied = 76, largeurBras = 25, fondEncoche = 180;
    if (y < sommet || y > pied) return false;
    const double t = (y - sommet) / (pied - sommet);
    const double bordGauche = gauche + t * ((centre - largeurPied / 2) - gauche);
    const double bordDroit = droite - t * (droite - (centre + largeurPied / 2));
    if (x < bordGauche - 0.5 || x > bordDroit + 0.5) return false;
    if (y < fondEncoche) {
        const double u = (y - sommet) / (fondEncoche - sommet);
        const double encocheGauche = (gauche + largeurBras) + u * (centre - (gauche + largeurBras));
        const double encocheDroite = (droite - largeurBras) - u * ((droite - largeurBras) - centre);
        if (x > encocheGauche && x < encocheDroite) return false;
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> dessinerIcone() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(coteIcone) * coteIcone * 4);
    std::size_t i = 0;
    for (int y = 0; y < coteIcone; ++y) {
        for (int x = 0; x < coteIcone; ++x) {
            const Couleur c = dansGlyphe(x, y) ? encre : dansBande(x, y) ? bande : fond;
            pixels[i++] = c.r;
            pixels[i++] = c.g;
            pixels[i++] = c.b;
            pixels[i++] = 0xFF;
        }
    }
    return pixels;
}

}  // namespace velmor
