#pragma once

#include <cstdint>

namespace velmor::gtk {

// When the program gives back what a piece of work left behind (the freed
// pages its allocator keeps): once the page has sent no command for `calme`
// after some, and never twice within `ecart`, so that a day of bursts costs
// a walk of the heap now and then, and an idle window none at all.
// Times are monotonic microseconds. No GTK: the window keeps the timer.
class MomentsDeRetour {
public:
    MomentsDeRetour(std::int64_t calme, std::int64_t ecart) : m_calme(calme), m_ecart(ecart) {}

    void activite(std::int64_t t) {
        m_travail = true;
        m_derniereActivite = t;
    }

    // How long to wait before asking again; 0 when nothing is left to give back.
    std::int64_t attente(std::int64_t t) const {
        if (!m_travail) return 0;
        std::int64_t jusqua = m_derniereActivite + m_calme;
        if (m_dejaRendu && m_dernierRetour + m_ecart > jusqua) jusqua = m_dernierRetour + m_ecart;
        return jusqua > t ? jusqua - t : 1;
    }

    // True once, when the moment has come; the work is then counted as given back.
    bool estLeMoment(std::int64_t t) {
        if (!m_travail || t - m_derniereActivite < m_calme || (m_dejaRendu && t - m_dernierRetour < m_ecart))
            return false;
        m_travail = false;
        m_dejaRendu = true;
        m_dernierRetour = t;
        return true;
    }

private:
    std::int64_t m_calme;
    std::int64_t m_ecart;
    bool m_travail = false;
    std::int64_t m_derniereActivite = 0;
    bool m_dejaRendu = false;
    std::int64_t m_dernierRetour = 0;
};

}  // namespace velmor::gtk
