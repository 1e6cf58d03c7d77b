#pragma once

#include <string_view>

namespace velmor {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// Thread: any
bool estUtf8Valide(std::string_view texte);

}  // namespace velmor
