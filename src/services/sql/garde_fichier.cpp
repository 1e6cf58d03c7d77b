#include "services/sql/garde_fichier.hpp"

#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include "services/path/joindre.hpp"

namespace velmor::sql {

static_assert(codeBaseDeplacee == SQLITE_READONLY_DBMOVED);

const std::string texteBaseDeplacee = "error returned from database: (code: " + std::to_string(codeBaseDeplacee) +
                                      ") database file moved, replaced or deleted since it was opened";

const char* nomCause(CauseDeplacement cause) {
    switch (cause) {
        case CauseDeplacement::remplace:
        case CauseDeplacement::ecrase:
            return "replaced";
        case CauseDeplacement::supprime:
            return "deleted";
        case CauseDeplacement::injoignable:
            return "unreachable";
    }
    return "";
}

EtatChemin lireChemin(const std::string& chemin) {
    struct stat etat;
    if (::stat(chemin.c_str(), &etat) == 0) return {0, {etat.st_dev, etat.st_ino}, std::nullopt};
    EtatChemin manque{errno, {}, std::nullopt};
    if (manque.erreur != ENOENT) return manque;
    const auto dossier = chemins::parent(chemin);
    struct stat etatDossier;
    if (dossier && ::stat(dossier->empty() ? "." : dossier->c_str(), &etatDossier) == 0 && S_ISDIR(etatDossier.st_mode))
        manque.deviceDossier = etatDossier.st_dev;
    return manque;
}

bool EmpreinteFichier::operator==(const EmpreinteFichier& autre) const {
    return taille == autre.taille && modification.tv_sec == autre.modification.tv_sec &&
           modification.tv_nsec == autre.modification.tv_nsec && entete == autre.entete;
}

std::optional<EmpreinteFichier> lireEmpreinte(int fd) {
    EmpreinteFichier e;
    struct stat etat;
    if (fd < 0 || ::fstat(fd, &etat) != 0) return std::nullopt;
    e.taille = etat.st_size;
    e.modification = etat.st_mtim;
    // A file shorter than a header keeps zeros for the rest.
    if (::pread(fd, e.entete.data(), e.entete.size(), 0) < 0) return std::nullopt;
    return e;
}

EcrituresDuFichier::~EcrituresDuFichier() {
    if (fd >= 0) ::close(fd);
}

std::shared_ptr<EcrituresDuFichier> ecrituresDuFichier(const std::string& chemin, const IdentiteFichier& identite) {
    static std::mutex verrou;
    static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<EcrituresDuFichier>> parFichier;
    std::lock_guard garde(verrou);
    std::erase_if(parFichier, [](const auto& e) { return e.second.expired(); });
    auto& entree = parFichier[{identite.dev, identite.ino}];
    auto ecritures = entree.lock();
    if (!ecritures) {
        int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat etat;
        // Not the file the pool opened after all: nothing to compare with.
        if (fd >= 0 && (::fstat(fd, &etat) != 0 || etat.st_dev != identite.dev || etat.st_ino != identite.ino)) {
            ::close(fd);
            fd = -1;
        }
        ecritures = std::make_shared<EcrituresDuFichier>(fd);
        entree = ecritures;
    }
    return ecritures;
}

std::optional<CauseDeplacement> causeDeplacement(const EtatChemin& etat, const std::optional<IdentiteFichier>& identite,
                                                 bool ouvertAilleurs) {
    if (etat.erreur == ENOENT) {
        if (identite && etat.deviceDossier && *etat.deviceDossier != identite->dev)
            return CauseDeplacement::injoignable;
        return CauseDeplacement::supprime;
    }
    // A device gone under its mount point answers ENOTCONN, EIO, ENXIO...
    if (etat.erreur != 0) return CauseDeplacement::injoignable;
    if (!identite || etat.identite != *identite || ouvertAilleurs) return CauseDeplacement::remplace;
    return std::nullopt;
}

namespace {

// SQLite's own view: does the path still lead to the file this handle has open?
bool ouvertAilleurs(sqlite3* base) {
    int deplace = 0;
    if (sqlite3_file_control(base, "main", SQLITE_FCNTL_HAS_MOVED, &deplace) != SQLITE_OK) return false;
    return deplace != 0;
}

}  // namespace

std::optional<IdentiteFichier> GardeFichier::identite() const {
    std::lock_guard garde(m_verrou);
    return m_identite;
}

std::optional<CauseDeplacement> GardeFichier::cause() const {
    std::lock_guard garde(m_verrou);
    return m_cause;
}

void GardeFichier::entrer(CauseDeplacement cause) {
    if (m_cause) return;
    m_cause = cause;
    m_vidangeDue.store(true, std::memory_order_release);
    m_deplace.store(true, std::memory_order_release);
}

bool GardeFichier::accepterOuverture(sqlite3* base, const EtatChemin& avant) {
    const bool ailleurs = ouvertAilleurs(base);
    const EtatChemin apres = lireChemin(m_chemin);
    // The same file before and after the opening, and SQLite agrees: the
    // handle is on the file the path names.
    const bool stable = avant.erreur == 0 && apres.erreur == 0 && avant.identite == apres.identite && !ailleurs;
    std::lock_guard garde(m_verrou);
    if (m_cause) return false;
    if (!m_identite) {
        if (stable) {
            m_identite = apres.identite;
            m_ecritures = ecrituresDuFichier(m_chemin, apres.identite);
            std::lock_guard ecritures(m_ecritures->verrou);
            // Else the write running now takes it when it ends.
            if (m_ecritures->enVol == 0) m_ecritures->empreinte = lireEmpreinte(m_ecritures->fd);
        }
        return stable;
    }
    if (stable && apres.identite == *m_identite) return true;
    entrer(causeDeplacement(apres, m_identite, true).value_or(CauseDeplacement::remplace));
    return false;
}

std::optional<CauseDeplacement> GardeFichier::constater(sqlite3* base) {
    const bool ailleurs = ouvertAilleurs(base);
    const EtatChemin etat = lireChemin(m_chemin);
    std::lock_guard garde(m_verrou);
    if (m_cause) return m_cause;
    auto cause = causeDeplacement(etat, m_identite, ailleurs);
    if (!cause && ecraseSousVerrou()) cause = CauseDeplacement::ecrase;
    if (cause) entrer(*cause);
    return cause;
}

// The same file, yet not as this process's own writes left it. While one of
// them runs the file may be halfway through it: it is looked at after.
bool GardeFichier::ecraseSousVerrou() {
    if (!m_ecritures) return false;
    std::lock_guard ecritures(m_ecritures->verrou);
    return m_ecritures->enVol == 0 && m_ecritures->empreinte &&
           lireEmpreinte(m_ecritures->fd) != m_ecritures->empreinte;
}

std::shared_ptr<EcrituresDuFichier> GardeFichier::ecritures() const {
    std::lock_guard garde(m_verrou);
    return m_ecritures;
}

std::shared_ptr<EcrituresDuFichier> GardeFichier::debutEcriture() {
    auto e = ecritures();
    if (!e) return e;
    std::lock_guard ecritures(e->verrou);
    ++e->enVol;
    return e;
}

void GardeFichier::finEcriture(const std::shared_ptr<EcrituresDuFichier>& e) {
    if (!e) return;
    std::lock_guard garde(m_verrou);
    std::lock_guard ecritures(e->verrou);
    // A pool on the old file writes into an inode no longer at the path.
    if (--e->enVol > 0 || m_cause) return;
    e->empreinte = lireEmpreinte(e->fd);
}

EcritureEnVol::EcritureEnVol(GardeFichier& garde, bool ecrit) : m_garde(ecrit ? &garde : nullptr) {
    if (m_garde) m_ecritures = m_garde->debutEcriture();
}

EcritureEnVol::~EcritureEnVol() {
    if (m_garde) m_garde->finEcriture(m_ecritures);
}

void GardeFichier::noterSecours(std::string copie) {
    std::lock_guard garde(m_verrou);
    m_secours = std::move(copie);
}

std::optional<std::string> GardeFichier::secours() const {
    std::lock_guard garde(m_verrou);
    return m_secours;
}

void GardeFichier::noterSecoursPrecedent(SecoursPrecedent secours) {
    std::lock_guard garde(m_verrou);
    m_secoursPrecedent = std::move(secours);
}

std::optional<GardeFichier::SecoursPrecedent> GardeFichier::prendreSecoursPrecedent() {
    std::lock_guard garde(m_verrou);
    return std::exchange(m_secoursPrecedent, std::nullopt);
}

bool GardeFichier::ecrase() const {
    std::lock_guard garde(m_verrou);
    return m_cause == CauseDeplacement::ecrase;
}

std::optional<std::string> GardeFichier::avantEcriture(sqlite3* base) {
    if (deplace()) return texteBaseDeplacee;
    if (!constater(base)) return std::nullopt;
    vidangerSiDue(base);
    return texteBaseDeplacee;
}

void GardeFichier::avantFermeture(sqlite3* base) {
    constater(base);
    vidangerSiDue(base);
}

void GardeFichier::verifierChemin() {
    const EtatChemin etat = lireChemin(m_chemin);
    std::lock_guard garde(m_verrou);
    if (m_cause || !m_identite) return;
    auto cause = causeDeplacement(etat, m_identite, false);
    if (!cause && ecraseSousVerrou()) cause = CauseDeplacement::ecrase;
    if (cause) entrer(*cause);
}

void GardeFichier::vidangerSiDue(sqlite3* base) {
    if (!m_vidangeDue.load(std::memory_order_acquire) || !m_vidangeDue.exchange(false)) return;
    // Written over in place, the inode is the other content: the log is
    // left to the close, which removes it unread.
    if (ecrase()) return;
    // The "-wal" beside the path is still the old file's log, and SQLite
    // neither checkpoints nor removes it when a moved file's last handle
    // closes: the next opening of the path would replay it into whatever file
    // sits there now. Writing the old file's committed frames into its own
    // inode empties it. A handle that never opened the log (-1) leaves it to
    // another; busy readers make it fail, and the next use tries again.
    int journal = -1, reportees = -1;
    const int rc = sqlite3_wal_checkpoint_v2(base, "main", SQLITE_CHECKPOINT_TRUNCATE, &journal, &reportees);
    if (rc != SQLITE_OK || journal < 0) m_vidangeDue.store(true, std::memory_order_release);
}

}  // namespace velmor::sql
