#pragma once

namespace velmor::gtk {

// The page bridge's source, with the placeholder "__VELMOR_CLE__" where the
// run's invoke key goes.
extern const char* const sourcePont;

}  // namespace velmor::gtk
