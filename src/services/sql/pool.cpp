#include "services/sql/pool.hpp"

#include <algorithm>
#include <optional>

namespace velmor::sql {

Pool::Pool(std::string chemin, ReglagesPool reglages, Horloge& horloge)
    : m_garde(std::move(chemin)), m_reglages(reglages), m_horloge(horloge) {
    m_gardien = std::thread([this] { garder(); });
}

Pool::~Pool() {
    fermer();
    {
        std::lock_guard garde(m_verrou);
        m_arretGardien = true;
    }
    m_signal.notify_all();
    m_gardien.join();
}

void Pool::executer(Travail travail, Echec echec) { mettreEnFile(std::move(travail), std::move(echec), false); }

void Pool::executerEnPremier(Travail travail, Echec echec) { mettreEnFile(std::move(travail), std::move(echec), true); }

void Pool::mettreEnFile(Travail travail, Echec echec, bool enPremier) {
    std::unique_lock garde(m_verrou);
    if (m_ferme) {
        garde.unlock();
        return echec(textePoolFerme);
    }
    if (!m_libres.empty()) {
        // The most recently used one: a page calling one after another stays
        // on one connection, and the others can age out.
        Connexion* c = m_libres.back();
        m_libres.pop_back();
        garde.unlock();
        return confier(c, std::move(travail), std::move(echec));
    }
    // A new connection after a move would be on the other file: the work
    // waits for one of those still on the old one.
    if (m_garde.deplace() && m_connexions.empty()) {
        garde.unlock();
        return echec(texteBaseDeplacee);
    }
    if (!m_garde.deplace() && m_connexions.size() < m_reglages.connexionsMax) {
        Connexion* c = ouvrirSousVerrou();
        garde.unlock();
        return confier(c, std::move(travail), std::move(echec));
    }
    Attente attente{std::move(travail), std::move(echec), m_horloge.maintenant() + m_reglages.attenteMax};
    if (enPremier)
        m_attentes.push_front(std::move(attente));
    else
        m_attentes.push_back(std::move(attente));
    m_reveil = true;
    garde.unlock();
    m_signal.notify_all();
}

// Counted at once, so that two callers never open past the limit; the
// opening itself happens on the new connection's worker.
Connexion* Pool::ouvrirSousVerrou() {
    m_connexions.push_back(std::make_unique<Connexion>(m_garde, m_reglages.dureeMaxInstruction));
    m_connexions.back()->creee = m_horloge.maintenant();
    return m_connexions.back().get();
}

// The check before hand-out runs on the connection's worker, just before the
// work: a connection that did not open, or lost its handle, is dropped.
void Pool::confier(Connexion* connexion, Travail travail, Echec echec) {
    connexion->soumettre([this, travail = std::move(travail), echec = std::move(echec)](Connexion& c) mutable {
        if (!c.base()) {
            std::string raison = c.echecOuverture();
            ecarter(&c);
            return echec(std::move(raison));
        }
        m_garde.vidangerSiDue(c.base());
        Suite suite = travail(c);
        m_garde.vidangerSiDue(c.base());
        rendre(&c);
        if (suite) suite();
    });
}

std::unique_ptr<Connexion> Pool::retirer(Connexion* connexion) {
    auto it = std::find_if(m_connexions.begin(), m_connexions.end(),
                           [connexion](const auto& c) { return c.get() == connexion; });
    auto sortie = std::move(*it);
    m_connexions.erase(it);
    return sortie;
}

// A connection that failed its check, or is too old, goes; a waiting work
// then gets a new one, unless the pool is moved.
void Pool::ecarter(Connexion* connexion) { ecarterSousVerrou(std::unique_lock(m_verrou), connexion); }

// Decided and done under one hold of the lock, so that two connections given
// back together never both count the other as the one left open.
void Pool::ecarterSousVerrou(std::unique_lock<std::mutex> garde, Connexion* connexion) {
    m_aFermer.push_back(retirer(connexion));
    std::optional<Attente> suivante;
    Connexion* nouvelle = nullptr;
    std::deque<Attente> sansConnexion;
    if (!m_attentes.empty() && !m_ferme) {
        if (!m_garde.deplace()) {
            suivante = std::move(m_attentes.front());
            m_attentes.pop_front();
            nouvelle = ouvrirSousVerrou();
        } else if (m_connexions.empty()) {
            sansConnexion.swap(m_attentes);
        }
    }
    // An opening refused after a move leaves the old file's log to empty: a
    // free connection still on that file does it now.
    Connexion* libre = nullptr;
    if (m_garde.deplace() && !m_ferme && !m_libres.empty()) {
        libre = m_libres.back();
        m_libres.pop_back();
    }
    m_reveil = true;
    garde.unlock();
    m_signal.notify_all();
    if (suivante) confier(nouvelle, std::move(suivante->travail), std::move(suivante->echec));
    for (auto& a : sansConnexion) a.echec(texteBaseDeplacee);
    if (libre)
        confier(
            libre, [](Connexion&) -> Suite { return {}; }, [](std::string) {});
}

// The last open connection stays, whatever its age: after a move it is what
// still reaches the teacher's data. After a move none closes before the pool.
bool Pool::fermableSousVerrou() const { return !m_garde.deplace() && m_connexions.size() > 1; }

void Pool::rendre(Connexion* connexion) {
    std::unique_lock garde(m_verrou);
    const auto maintenant = m_horloge.maintenant();
    if (m_ferme || (maintenant - connexion->creee >= m_reglages.dureeVieMax && fermableSousVerrou()))
        return ecarterSousVerrou(std::move(garde), connexion);
    if (!m_attentes.empty()) {
        Attente suivante = std::move(m_attentes.front());
        m_attentes.pop_front();
        garde.unlock();
        return confier(connexion, std::move(suivante.travail), std::move(suivante.echec));
    }
    connexion->rendue = maintenant;
    m_libres.push_back(connexion);
    m_reveil = true;
    garde.unlock();
    m_signal.notify_all();
}

void Pool::fermerSansAttendre(Interrompre interrompre) {
    std::deque<Attente> refusees;
    {
        std::lock_guard garde(m_verrou);
        m_ferme = true;
        refusees.swap(m_attentes);
        for (Connexion* c : m_libres) m_aFermer.push_back(retirer(c));
        m_libres.clear();
        // Those left are busy: closed, the pool hands them nothing new.
        if (interrompre == Interrompre::oui)
            for (auto& c : m_connexions) c->interrompre();
        m_reveil = true;
    }
    m_signal.notify_all();
    for (auto& a : refusees) a.echec(textePoolFerme);
}

// A write in flight is let finish; only one still running after the grace
// is interrupted, so that no endless statement holds the close.
void Pool::fermer(Interrompre interrompre) {
    fermerSansAttendre(Interrompre::non);
    std::unique_lock garde(m_verrou);
    const auto ferme = [this] { return m_connexions.empty() && m_aFermer.empty() && m_enFermeture == 0; };
    if (interrompre == Interrompre::oui && !m_fermeture.wait_for(garde, m_reglages.graceFermeture, ferme))
        for (auto& c : m_connexions) c->interrompre();
    m_fermeture.wait(garde, ferme);
}

bool Pool::vide() {
    std::lock_guard garde(m_verrou);
    return m_ferme && m_connexions.empty() && m_aFermer.empty() && m_enFermeture == 0;
}

bool Pool::ferme() {
    std::lock_guard garde(m_verrou);
    return m_ferme;
}

std::size_t Pool::connexionsOuvertes() {
    std::lock_guard garde(m_verrou);
    return m_connexions.size() + m_aFermer.size() + m_enFermeture;
}

std::size_t Pool::connexionsLibres() {
    std::lock_guard garde(m_verrou);
    return m_libres.size();
}

// The keeper closes the connections let go (never on their own worker),
// idle ones past their time, and fails the works that waited too long.
void Pool::garder() {
    std::unique_lock garde(m_verrou);
    for (;;) {
        std::optional<Horloge::Instant> echeance;
        for (const auto& a : m_attentes) echeance = std::min(echeance.value_or(a.echeance), a.echeance);
        if (fermableSousVerrou())
            for (Connexion* c : m_libres) {
                const auto fin = c->rendue + m_reglages.inactiviteMax;
                echeance = std::min(echeance.value_or(fin), fin);
            }
        m_horloge.attendre(m_signal, garde, echeance,
                           [this] { return m_arretGardien || m_reveil || !m_aFermer.empty(); });
        m_reveil = false;

        const auto maintenant = m_horloge.maintenant();
        std::vector<Echec> enRetard;
        // Not in deadline order once a work went ahead of the others.
        for (auto it = m_attentes.begin(); it != m_attentes.end();) {
            if (it->echeance <= maintenant) {
                enRetard.push_back(std::move(it->echec));
                it = m_attentes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = m_libres.begin(); it != m_libres.end();) {
            if (maintenant - (*it)->rendue >= m_reglages.inactiviteMax && fermableSousVerrou()) {
                m_aFermer.push_back(retirer(*it));
                it = m_libres.erase(it);
            } else {
                ++it;
            }
        }
        auto aFermer = std::move(m_aFermer);
        m_aFermer.clear();
        m_enFermeture += aFermer.size();
        const bool arret = m_arretGardien;
        garde.unlock();
        for (auto& e : enRetard) e(textePoolDelai);
        const auto fermees = aFermer.size();
        aFermer.clear();
        garde.lock();
        // `fermer` waits until the handles are really closed.
        m_enFermeture -= fermees;
        m_fermeture.notify_all();
        if (arret && m_aFermer.empty() && m_connexions.empty()) return;
    }
}

}  // namespace velmor::sql
