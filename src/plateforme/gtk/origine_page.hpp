#pragma once

#include <cstring>

namespace velmor::gtk {

// The page's own origin; calls from anything else are not local.
inline constexpr const char* originePage = "velmor://localhost/";

inline bool estOriginePage(const char* uri) {
    return uri && std::strncmp(uri, originePage, std::strlen(originePage)) == 0;
}

}  // namespace velmor::gtk
