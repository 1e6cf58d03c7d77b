#pragma once

#include <sys/types.h>

#include <array>
#include <atomic>
#include <ctime>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace velmor::sql {

// Why the data file at the path is no longer the one the pool opened.
// `ecrase`: the same file, written over in place by another program (a copy
// put over it, a sync client's rewrite).
enum class CauseDeplacement { remplace, ecrase, supprime, injoignable };

// "replaced" (also for a file written over), "deleted" or "unreachable".
const char* nomCause(CauseDeplacement cause);

struct IdentiteFichier {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const IdentiteFichier&) const = default;
};

// What a stat of a path gives: its identity, or the errno; for a missing
// path, the device of its folder when that one exists.
struct EtatChemin {
    int erreur = 0;
    IdentiteFichier identite;
    std::optional<dev_t> deviceDossier;
};
EtatChemin lireChemin(const std::string& chemin);

// Why `etat`, the path's state now, no longer leads to `identite`, the file
// that was opened (`ouvertAilleurs`: SQLite says its handle is on another
// file); nothing when it still does. A missing path whose folder is on
// another device than the file is a device gone from under its mount point
// (a lazy unmount leaves the bare folder on the computer's own disk).
std::optional<CauseDeplacement> causeDeplacement(const EtatChemin& etat, const std::optional<IdentiteFichier>& identite,
                                                 bool ouvertAilleurs);

// What only a write to the file changes: its size, its modification time and
// its database header (SQLite's change counter and page count among it).
struct EmpreinteFichier {
    off_t taille = 0;
    std::timespec modification{};
    std::array<unsigned char, 100> entete{};
    bool operator==(const EmpreinteFichier& autre) const;
};
// The file's behind `fd`, or nothing when it cannot be read.
std::optional<EmpreinteFichier> lireEmpreinte(int fd);

// This process's writes to one data file, shared by every pool open on it
// (one pool's last close checkpoints into the file another one reads), and a
// descriptor of that file kept open as long as one of them: closing any
// descriptor of a file drops every POSIX lock the process holds on it,
// SQLite's own included, so the file is never opened and closed around them.
class EcrituresDuFichier {
public:
    explicit EcrituresDuFichier(int fd) : fd(fd) {}
    ~EcrituresDuFichier();
    EcrituresDuFichier(const EcrituresDuFichier&) = delete;
    EcrituresDuFichier& operator=(const EcrituresDuFichier&) = delete;

    const int fd;  // -1 when it could not be opened: nothing is compared
    std::mutex verrou;
    int enVol = 0;
    std::optional<EmpreinteFichier> empreinte;
};
// The one of the file `identite` names, opened from `chemin` the first time.
std::shared_ptr<EcrituresDuFichier> ecrituresDuFichier(const std::string& chemin, const IdentiteFichier& identite);

class GardeFichier;

// One statement or close that may change the file, for its whole run.
class EcritureEnVol {
public:
    EcritureEnVol(GardeFichier& garde, bool ecrit);
    ~EcritureEnVol();
    EcritureEnVol(const EcritureEnVol&) = delete;
    EcritureEnVol& operator=(const EcritureEnVol&) = delete;

private:
    GardeFichier* m_garde;
    std::shared_ptr<EcrituresDuFichier> m_ecritures;
};

// SQLite's SQLITE_READONLY_DBMOVED, which the page reads in the text.
inline constexpr int codeBaseDeplacee = 1032;
extern const std::string texteBaseDeplacee;

// The identity of one pool's data file, recorded by its first connection, and
// the pool's moved state: once the path leads elsewhere the pool never writes
// again. Shared by the pool and its connections. Thread: any, unless said
class GardeFichier {
public:
    explicit GardeFichier(std::string chemin) : m_chemin(std::move(chemin)) {}

    const std::string& chemin() const { return m_chemin; }
    std::optional<IdentiteFichier> identite() const;
    bool deplace() const { return m_deplace.load(std::memory_order_acquire); }
    std::optional<CauseDeplacement> cause() const;

    // After a connection's opening: `avant` is the path as it was just before
    // it. The first one records the identity; a later one on another file
    // is refused and puts the pool into the moved state. Thread: that
    // connection's worker
    bool accepterOuverture(sqlite3* base, const EtatChemin& avant);

    // Before a statement that may write, on a connection that passed
    // `accepterOuverture`: nothing when the path still leads to the open file;
    // else the moved state (entered now, or already) and its text. Thread:
    // that connection's worker
    std::optional<std::string> avantEcriture(sqlite3* base);

    // Around a statement of this pool's that may change the file (a write,
    // a checkpoint, the end of a transaction, a last close): the file's
    // fingerprint is taken again once no such statement is running, and it
    // is compared only then. `finEcriture` takes what `debutEcriture` gave.
    // Thread: any
    std::shared_ptr<EcrituresDuFichier> debutEcriture();
    void finEcriture(const std::shared_ptr<EcrituresDuFichier>& ecritures);

    // Compares the path with the recorded identity without a connection;
    // enters the moved state when they differ. Thread: any
    void verifierChemin();

    // The rescue copy made of what this pool holds, once there is one.
    // Thread: any
    void noterSecours(std::string copie);
    std::optional<std::string> secours() const;
    // The rescue copy of the pool this one replaced on the same path, and why
    // that pool's file had changed; given once. Thread: any
    struct SecoursPrecedent {
        std::string copie;
        CauseDeplacement cause;
    };
    void noterSecoursPrecedent(SecoursPrecedent secours);
    std::optional<SecoursPrecedent> prendreSecoursPrecedent();

    // Written over in place: the file at the path is the one open, with
    // another content, which neither a checkpoint nor a replayed log may touch.
    bool ecrase() const;

    // Empties the old file's write-ahead log once the pool is moved, through
    // `base`, a connection on the old file. Thread: that connection's worker
    void vidangerSiDue(sqlite3* base);
    // The same check as a write's, then the emptying if due: a connection on
    // the old file about to close. Thread: that connection's worker
    void avantFermeture(sqlite3* base);

private:
    std::optional<CauseDeplacement> constater(sqlite3* base);
    void entrer(CauseDeplacement cause);

    const std::string m_chemin;
    mutable std::mutex m_verrou;
    std::optional<IdentiteFichier> m_identite;
    std::optional<CauseDeplacement> m_cause;
    // The file is compared with what this process's writes left.
    bool ecraseSousVerrou();
    std::shared_ptr<EcrituresDuFichier> ecritures() const;
    // Set with the identity.
    std::shared_ptr<EcrituresDuFichier> m_ecritures;
    std::optional<std::string> m_secours;
    std::optional<SecoursPrecedent> m_secoursPrecedent;
    std::atomic<bool> m_deplace = false;
    std::atomic<bool> m_vidangeDue = false;
};

}  // namespace velmor::sql
