#include "services/sql/connexion.hpp"

#include <sqlite3.h>

#include "canal/erreurs.hpp"

namespace velmor::sql {

Connexion::Connexion(GardeFichier& garde, std::chrono::milliseconds dureeMax) : m_garde(garde), m_dureeMax(dureeMax) {
    m_fil = std::thread([this] { boucle(); });
}

Connexion::~Connexion() {
    {
        std::lock_guard garde(m_verrou);
        m_arret = true;
    }
    m_signal.notify_one();
    if (m_fil.joinable()) m_fil.join();
}

void Connexion::soumettre(Travail travail) {
    {
        std::lock_guard garde(m_verrou);
        m_travaux.push_back(std::move(travail));
    }
    m_signal.notify_one();
}

void Connexion::interrompre() {
    m_interrompue = true;
    // The flag alone would wait for the next look at the time; this also
    // stops a sort or a step between two looks.
    std::lock_guard garde(m_verrouBase);
    if (m_base && !m_fermeture) sqlite3_interrupt(m_base.get());
}

void Connexion::chronometrer() { m_echeance = std::chrono::steady_clock::now() + m_dureeMax; }

void Connexion::arreterChronometre() { m_echeance = std::chrono::steady_clock::time_point::max(); }

// A non-zero answer makes the statement fail with SQLITE_INTERRUPT, as
// sqlite3_interrupt would.
int Connexion::surProgression(void* connexion) {
    auto& c = *static_cast<Connexion*>(connexion);
    return c.m_interrompue || std::chrono::steady_clock::now() >= c.m_echeance;
}

void Connexion::boucle() {
    ouvrir();
    for (;;) {
        Travail travail;
        {
            std::unique_lock garde(m_verrou);
            m_signal.wait(garde, [this] { return m_arret || !m_travaux.empty(); });
            if (m_travaux.empty()) break;
            travail = std::move(m_travaux.front());
            m_travaux.pop_front();
        }
        travail(*this);
    }
    fermerBase();
}

void Connexion::ouvrir() {
    const EtatChemin avant = lireChemin(m_garde.chemin());
    // The path is always absolute here, so a name starting with "file:" is
    // never read as a URI.
    auto base = ouvrirSqlite(m_garde.chemin(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    if (!base) {
        m_echecOuverture = std::move(base.error());
        return;
    }
    // Before anything reads: a handle on another file would take the old
    // file's "-wal" and "-shm" as its own.
    if (!m_garde.accepterOuverture(base->get(), avant)) {
        m_echecOuverture = texteBaseDeplacee;
        return;
    }
    sqlite3_busy_timeout(base->get(), delaiOccupationMs);
    sqlite3_progress_handler(base->get(), pasProgression, &Connexion::surProgression, this);
    if (sqlite3_exec(base->get(), "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr) != SQLITE_OK) {
        m_echecOuverture = texteErreurBase(base->get());
        return;
    }
    std::lock_guard garde(m_verrouBase);
    m_base = std::move(*base);
}

void Connexion::fermerBase() {
    {
        std::lock_guard garde(m_verrouBase);
        m_fermeture = true;
    }
    for (auto& [texte, requete] : m_cache) sqlite3_finalize(requete);
    m_index.clear();
    m_cache.clear();
    // SQLite keeps an interruption until the next statement starts, and it
    // would stop the checkpoints of the closing: the last handle would leave
    // its "-wal" behind. Any statement clears it.
    if (m_base && m_interrompue) sqlite3_exec(m_base.get(), "SELECT 1", nullptr, nullptr, nullptr);
    if (m_base) m_garde.avantFermeture(m_base.get());
    // The last handle's close checkpoints into the file: never into a
    // content written over ours.
    if (m_base && m_garde.ecrase()) sqlite3_db_config(m_base.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    EcritureEnVol fermeture(m_garde, true);
    std::lock_guard garde(m_verrouBase);
    m_base.reset();
}

namespace {

// Only blanks, semicolons and comments after the first statement.
bool resteVide(std::string_view reste) {
    std::size_t i = 0;
    while (i < reste.size()) {
        const char c = reste[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == ';') {
            ++i;
        } else if (reste.substr(i, 2) == "--") {
            const auto fin = reste.find('\n', i);
            i = fin == std::string_view::npos ? reste.size() : fin + 1;
        } else if (reste.substr(i, 2) == "/*") {
            const auto fin = reste.find("*/", i + 2);
            i = fin == std::string_view::npos ? reste.size() : fin + 2;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

std::expected<sqlite3_stmt*, std::string> Connexion::preparer(const std::string& requete) {
    if (auto it = m_index.find(requete); it != m_index.end()) {
        m_cache.splice(m_cache.begin(), m_cache, it->second);
        return it->second->second;
    }
    sqlite3_stmt* instruction = nullptr;
    const char* reste = nullptr;
    if (sqlite3_prepare_v3(m_base.get(), requete.data(), static_cast<int>(requete.size()), SQLITE_PREPARE_PERSISTENT,
                           &instruction, &reste) != SQLITE_OK)
        return std::unexpected(texteErreurBase(m_base.get()));
    const std::string_view apres(reste, static_cast<std::size_t>(requete.data() + requete.size() - reste));
    if (!resteVide(apres)) {
        sqlite3_finalize(instruction);
        return erreur(texteUneSeuleInstruction);
    }
    if (!instruction) return nullptr;
    if (m_cache.size() >= tailleCacheRequetes) {
        sqlite3_finalize(m_cache.back().second);
        m_index.erase(m_cache.back().first);
        m_cache.pop_back();
    }
    m_cache.emplace_front(requete, instruction);
    m_index.emplace(m_cache.front().first, m_cache.begin());
    return instruction;
}

}  // namespace velmor::sql
