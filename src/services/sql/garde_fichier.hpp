#pragma once

#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace velmor::sql {

// Why the data file at the path is no longer the one the pool opened.
enum class CauseDeplacement { remplace, supprime, injoignable };

// "replaced", "deleted" or "unreachable".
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

    // Compares the path with the recorded identity without a connection;
    // enters the moved state when they differ. Thread: any
    void verifierChemin();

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
    std::atomic<bool> m_deplace = false;
    std::atomic<bool> m_vidangeDue = false;
};

}  // namespace velmor::sql
