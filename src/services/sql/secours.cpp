/*
 * Copies an open SQLite database into the first folder of a list that can take it. `secourir`
 * walks the list: `preparerDossier` sorts a folder into skipped, ready or refused, and `copier`
 * fills a ready one. The copy is made under a temporary name, closed, flushed and only then
 * renamed, so the final name never shows a half-finished copy. A failure moves on to the next
 * folder, except a mixed copy, which ends the search.
 */
#include "services/sql/secours.hpp"

#include <cerrno>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include "services/path/joindre.hpp"
#include "services/sql/base_sqlite.hpp"
#include "services/systeme.hpp"

namespace velmor::sql {

bool nomSecoursValide(const std::string& nom) {
    return !nom.empty() && nom != "." && nom != ".." && nom.find('/') == std::string::npos &&
           nom.find('\0') == std::string::npos;
}

namespace {

std::string texteSysteme(int erreur) { return "error communicating with database: " + descriptionSysteme(erreur); }

// With `memeDevice` set and no known data file there is nothing to compare with, so the folder is
// turned down.
bool surDevice(const struct stat& etat, bool memeDevice, const std::optional<IdentiteFichier>& fichier) {
    return !memeDevice || (fichier && etat.st_dev == fichier->dev);
}

// What a destination folder is once asked for: skipped (it cannot be used),
// ready, or refused with the text of the failure to make it.
struct DossierSecours {
    enum class Etat { ecarte, pret, refuse } etat;
    std::string echec;
};

// The folder, made if it is missing and its parent allows it.
DossierSecours preparerDossier(const DestinationSecours& d, const std::optional<IdentiteFichier>& fichier) {
    const DossierSecours ecarte{DossierSecours::Etat::ecarte, {}};
    struct stat etat;
    if (d.dossier.empty()) return ecarte;
    if (::stat(d.dossier.c_str(), &etat) != 0) {
        if (errno != ENOENT) return ecarte;
        const auto parent = chemins::parent(d.dossier);
        struct stat etatParent;
        // The parent is tested before `mkdir`, so that nothing is created on another device. Just
        // one level is made, and an empty parent stands for the current directory.
        if (!parent || ::stat(parent->empty() ? "." : parent->c_str(), &etatParent) != 0 ||
            !S_ISDIR(etatParent.st_mode) || !surDevice(etatParent, d.memeDevice, fichier))
            return ecarte;
        if (::mkdir(d.dossier.c_str(), 0777) != 0 && errno != EEXIST)
            return {DossierSecours::Etat::refuse, texteSysteme(errno)};
        // EEXIST passes above, for a folder made in the meantime, so the path is read again: a
        // dangling symbolic link gives ENOENT, then EEXIST, then fails here and is skipped.
        if (::stat(d.dossier.c_str(), &etat) != 0) return ecarte;
    }
    if (!S_ISDIR(etat.st_mode) || ::access(d.dossier.c_str(), W_OK) != 0 || !surDevice(etat, d.memeDevice, fichier))
        return ecarte;
    return {DossierSecours::Etat::pret, {}};
}

int synchroniser(const std::string& chemin, int drapeaux) {
    const int fd = ::open(chemin.c_str(), drapeaux | O_CLOEXEC);
    if (fd < 0) return errno;
    // The errno is taken before `close` can change it.
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

// The temporary file and whatever its copy left beside it.
struct Temporaire {
    std::string chemin;
    // Set once the rename is done; until then, each return of `copier` removes the files.
    bool garde = false;
    ~Temporaire() {
        if (garde) return;
        for (const char* suffixe : {"", "-journal", "-wal", "-shm"}) ::unlink((chemin + suffixe).c_str());
    }
};

bool pagesSaines(sqlite3* base) {
    sqlite3_stmt* instruction = nullptr;
    // SQLite answers with the single row "ok" when it finds nothing and with descriptions of
    // problems otherwise, so the first row decides.
    bool saine = sqlite3_prepare_v2(base, "PRAGMA quick_check", -1, &instruction, nullptr) == SQLITE_OK &&
                 sqlite3_step(instruction) == SQLITE_ROW &&
                 std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(instruction, 0))) == "ok";
    sqlite3_finalize(instruction);
    return saine;
}

std::expected<void, std::string> copier(sqlite3* source, const std::string& dossier, const std::string& nom,
                                        const std::string& cible, ControleCopie controle) {
    // Made here, empty and under a name no one else holds; SQLite takes an
    // empty file as a new database.
    std::string modele = dossier + "/" + nom + ".XXXXXX.tmp";
    // The 4 is the length of ".tmp", which must directly follow the six X; the call writes the
    // chosen name back into `modele`.
    const int fd = ::mkostemps(modele.data(), 4, O_CLOEXEC);
    if (fd < 0) return std::unexpected(texteSysteme(errno));
    ::close(fd);
    Temporaire temporaire{modele};
    {
        auto copie = ouvrirSqlite(modele, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
        if (!copie) return std::unexpected(copie.error());
        sqlite3_backup* sauvegarde = sqlite3_backup_init(copie->get(), "main", source, "main");
        if (!sauvegarde) return std::unexpected(texteErreurBase(copie->get()));
        // -1 asks for all pages in one step, so any result but SQLITE_DONE, a busy source
        // included, counts as a failure.
        const int rc = sqlite3_backup_step(sauvegarde, -1);
        sqlite3_backup_finish(sauvegarde);
        if (rc != SQLITE_DONE) return std::unexpected(texteErreurBase(copie->get()));
        // The copy carries the source's header, write-ahead mode included: one
        // self-contained file travels better.
        if (sqlite3_exec(copie->get(), "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return std::unexpected(texteErreurBase(copie->get()));
        if (controle == ControleCopie::pages && !pagesSaines(copie->get())) return std::unexpected(texteCopieMelee);
    }
    // The content must reach the disk before the final name does; the other way round, a crash
    // could leave `cible` with incomplete data.
    if (const int e = synchroniser(modele, O_RDONLY)) return std::unexpected(texteSysteme(e));
    if (::rename(modele.c_str(), cible.c_str()) != 0) return std::unexpected(texteSysteme(errno));
    temporaire.garde = true;
    synchroniser(dossier, O_RDONLY | O_DIRECTORY);
    return {};
}

}  // namespace

std::expected<std::string, std::string> secourir(sqlite3* source, const std::vector<DestinationSecours>& destinations,
                                                 const std::string& nom, std::optional<IdentiteFichier> fichier,
                                                 ControleCopie controle) {
    std::optional<std::string> dernierEchec;
    // Taken by value because trailing slashes are cut: "/a//" becomes "/a", while "/" stays.
    for (auto d : destinations) {
        while (d.dossier.size() > 1 && d.dossier.back() == '/') d.dossier.pop_back();
        auto dossier = preparerDossier(d, fichier);
        if (dossier.etat == DossierSecours::Etat::ecarte) continue;
        if (dossier.etat == DossierSecours::Etat::refuse) {
            dernierEchec = std::move(dossier.echec);
            continue;
        }
        const std::string cible = (d.dossier == "/" ? "" : d.dossier) + "/" + nom;
        // Files are compared by identity, not by path text, so a folder reached through a symbolic
        // link is caught too; otherwise the rename would replace the data file.
        if (const auto la = lireChemin(cible); fichier && la.erreur == 0 && la.identite == *fichier) {
            dernierEchec = texteSurLaBase;
            continue;
        }
        auto copie = copier(source, d.dossier == "/" ? "" : d.dossier, nom, cible, controle);
        // Another folder would give the same mixture.
        if (!copie && copie.error() == texteCopieMelee) return std::unexpected(copie.error());
        if (copie) return cible;
        dernierEchec = copie.error();
    }
    return std::unexpected(dernierEchec.value_or(texteAucuneDestination));
}

}  // namespace velmor::sql
