/*
 * Checks UTF-8 by decoding each sequence into its code point and testing that value's range,
 * stopping at the first fault.
 */
#include "services/utf8.hpp"

namespace velmor {

bool estUtf8Valide(std::string_view texte) {
    const auto* p = reinterpret_cast<const unsigned char*>(texte.data());
    const auto* fin = p + texte.size();
    while (p < fin) {
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int suite;
        unsigned min, cp;
        if ((c & 0xE0) == 0xC0) {
            suite = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            suite = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            suite = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        // `fin - p` counts the lead byte too, so this keeps the reads of `p[i]` inside the text.
        if (fin - p <= suite) return false;
        for (int i = 1; i <= suite; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // C0 80 decodes to 0, below 0x80, so it is overlong; ED A0 80 gives 0xD800, a surrogate.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        p += suite + 1;
    }
    return true;
}

}  // namespace velmor
