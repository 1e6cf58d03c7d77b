/*
 * Models closing a window without a real one: a request destroys it at once unless
 * `notifierFermeture` returns true, and destruction also clears the listeners.
 */
#include "pilote/fenetre_pilote.hpp"

namespace velmor::pilote {

bool FenetrePilote::demanderFermeture() {
    if (m_detruite) return true;
    if (!m_ecouteurs.notifierFermeture("main", m_emettre)) detruire();
    return m_detruite;
}

void FenetrePilote::detruire() {
    m_detruite = true;
    m_ecouteurs.vider();
}

}  // namespace velmor::pilote
