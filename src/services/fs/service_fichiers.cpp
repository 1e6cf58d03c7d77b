/*
 * Carries out file commands with direct system calls and answers each with a value or a failure
 * text naming the path and the system's error. Handlers that take a "path" argument get it through
 * chemin(), which checks it first; a write takes its path from a header and a copy takes two.
 * Writing and copying go through a Remplacement that is begun, filled and finished, in that order.
 * The write and remove commands then tell the launch locks, when there are any, but only after
 * they succeeded.
 */
#include "services/fs/service_fichiers.hpp"

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "canal/arguments.hpp"
#include "canal/erreurs.hpp"
#include "services/fs/chemin_sur.hpp"
#include "services/systeme.hpp"
#include "services/utf8.hpp"

namespace velmor::fichiers {

namespace {

// The error number comes in by value, so errno is read before the string building here can change
// it.
std::string echec(const char* debut, const std::string& chemin, int erreur) {
    return std::string(debut) + chemin + " with error: " + descriptionSysteme(erreur);
}

// Closes on every way out.
struct Descripteur {
    // Negative when the opening failed; the destructor then has nothing to close.
    int fd;
    ~Descripteur() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads `fd` to its end in pieces given to `morceau`; gives errno, 0 at the end.
template <class F>
int lireJusquAuBout(int fd, F&& morceau) {
    std::uint8_t tampon[65536];
    for (;;) {
        const ssize_t n = ::read(fd, tampon, sizeof tampon);
        if (n == 0) return 0;
        if (n < 0) {
            // A signal interrupted the call before any byte was read, so trying again loses
            // nothing.
            if (errno == EINTR) continue;
            return errno;
        }
        // A non-zero result from the callback stops the reading and becomes the result here. The
        // span points into the buffer that the next read overwrites, so the callback must use or
        // copy the bytes before it returns.
        if (const int e = morceau(std::span<const std::uint8_t>(tampon, static_cast<std::size_t>(n)))) return e;
    }
}

Resultat existe(const std::string& chemin) {
    struct stat etat;
    // Links are followed, so a dangling link gives false. So does any other failure, such as a
    // parent folder that may not be searched: this command reports no error of its own.
    return Json(::stat(chemin.c_str(), &etat) == 0);
}

Resultat creerDossier(const Appel& appel, const std::string& chemin) {
    auto options = arguments::objetOptionnel(appel, "options");
    if (!options) return std::unexpected(options.error());
    const bool recursif = *options && (*options)->value("recursive", false);
    // Plain mkdir makes the last component only: a missing parent gives ENOENT, an existing path
    // EEXIST. The umask narrows the mode, so 022 leaves 0755.
    const int e = recursif ? creerDossiers(chemin) : (::mkdir(chemin.c_str(), 0777) == 0 ? 0 : errno);
    if (e) return std::unexpected(echec("failed to create directory at path: ", chemin, e));
    return Json(nullptr);
}

Resultat lireDossier(const std::string& chemin) {
    DIR* dossier = ::opendir(chemin.c_str());
    if (!dossier) return std::unexpected(echec("failed to read directory at path: ", chemin, errno));
    Json entrees = Json::array();
    for (;;) {
        // readdir gives null both at the end and on failure, and only errno tells them apart. It
        // is cleared before each call because the fstatat calls below may have left it set.
        errno = 0;
        const dirent* e = ::readdir(dossier);
        if (!e) break;
        const std::string_view nom = e->d_name;
        // A name that is not UTF-8 cannot reach the page as text.
        if (nom == "." || nom == ".." || !estUtf8Valide(nom)) continue;
        // The type in the entry saves a system call; DT_UNKNOWN means the file system did not give
        // it, and the entry itself is then looked up without following it.
        bool lien = e->d_type == DT_LNK;
        struct stat etat;
        if (e->d_type == DT_UNKNOWN && ::fstatat(dirfd(dossier), e->d_name, &etat, AT_SYMLINK_NOFOLLOW) == 0)
            lien = S_ISLNK(etat.st_mode);
        // This lookup follows links: a link to a folder has isDirectory and isSymlink both true,
        // while a dangling link is still listed, with isDirectory and isFile both false.
        const bool suivi = ::fstatat(dirfd(dossier), e->d_name, &etat, 0) == 0;
        entrees.push_back({{"name", std::string(nom)},
                           {"isDirectory", suivi && S_ISDIR(etat.st_mode)},
                           {"isFile", suivi && S_ISREG(etat.st_mode)},
                           {"isSymlink", lien}});
    }
    // Saved before closedir, which may change errno.
    const int e = errno;
    ::closedir(dossier);
    if (e) return std::unexpected(echec("failed to read directory at path: ", chemin, e));
    return entrees;
}

Resultat lireFichier(const std::string& chemin) {
    // Opening a folder for reading succeeds on Linux; it is the first read that fails, with
    // EISDIR, so a folder gets the second failure text below.
    Descripteur f{::open(chemin.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) return std::unexpected(echec("failed to open file at path: ", chemin, errno));
    Octets octets;
    struct stat etat;
    // The size is only a hint that avoids regrowing the buffer. Files under /proc report 0 and a
    // file can grow meanwhile, so the reading goes on until read gives 0.
    if (::fstat(f.fd, &etat) == 0 && etat.st_size > 0) octets.reserve(static_cast<std::size_t>(etat.st_size));
    const int e = lireJusquAuBout(f.fd, [&](std::span<const std::uint8_t> m) {
        octets.insert(octets.end(), m.begin(), m.end());
        return 0;
    });
    if (e) return std::unexpected(echec("failed to read file as text at path: ", chemin, e));
    return octets;
}

Resultat supprimer(const std::string& chemin) {
    // lstat describes a link itself, so a link to a folder is unlinked and its target stays. A
    // real folder goes to rmdir, which refuses one that is not empty.
    struct stat etat;
    if (::lstat(chemin.c_str(), &etat) != 0)
        return std::unexpected(echec("failed to get metadata of path: ", chemin, errno));
    const int rc = S_ISDIR(etat.st_mode) ? ::rmdir(chemin.c_str()) : ::unlink(chemin.c_str());
    if (rc != 0) return std::unexpected(echec("failed to remove path: ", chemin, errno));
    return Json(nullptr);
}

Json millisecondes(const statx_timestamp& t) {
    // The part below a millisecond is cut: 5 s and 1999999 ns give 5001. Before 1970 the
    // nanoseconds still count forward, so -1 s and 500000000 ns give -500.
    return Json(static_cast<std::int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000);
}

Resultat statut(const std::string& chemin) {
    struct statx etat;
    // With no flags statx follows links and describes the target, which is why isSymlink below is
    // fixed to false.
    if (::statx(AT_FDCWD, chemin.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &etat) != 0)
        return std::unexpected(echec("failed to get metadata of path: ", chemin, errno));
    Json j = Json::object();
    j["isFile"] = S_ISREG(etat.stx_mode);
    j["isDirectory"] = S_ISDIR(etat.stx_mode);
    j["isSymlink"] = false;
    j["size"] = static_cast<std::uint64_t>(etat.stx_size);
    // The mask tells which fields were really filled in. Some file systems keep no birth time, for
    // instance, and null then goes out instead of a meaningless date.
    j["mtime"] = etat.stx_mask & STATX_MTIME ? millisecondes(etat.stx_mtime) : Json(nullptr);
    j["atime"] = etat.stx_mask & STATX_ATIME ? millisecondes(etat.stx_atime) : Json(nullptr);
    j["birthtime"] = etat.stx_mask & STATX_BTIME ? millisecondes(etat.stx_btime) : Json(nullptr);
    // True only when owner, group and others all lack the write bit: 0444 gives true, 0644 false.
    // It does not tell whether this process may write.
    j["readonly"] = (etat.stx_mode & 0222) == 0;
    // The Linux attribute bits (immutable, append-only, compressed…).
    j["fileAttributes"] = static_cast<std::uint64_t>(etat.stx_attributes & etat.stx_attributes_mask);
    // The POSIX identity of the file: the interface compares device and inode
    // to tell whether two paths name the same file (links included).
    j["dev"] = static_cast<std::uint64_t>(makedev(etat.stx_dev_major, etat.stx_dev_minor));
    j["ino"] = static_cast<std::uint64_t>(etat.stx_ino);
    // Holds the file type bits too: a regular file with permissions 0644 gives octal 0100644,
    // which is 33188.
    j["mode"] = static_cast<std::uint64_t>(etat.stx_mode);
    j["nlink"] = static_cast<std::uint64_t>(etat.stx_nlink);
    j["uid"] = static_cast<std::uint64_t>(etat.stx_uid);
    j["gid"] = static_cast<std::uint64_t>(etat.stx_gid);
    j["rdev"] = static_cast<std::uint64_t>(makedev(etat.stx_rdev_major, etat.stx_rdev_minor));
    j["blksize"] = static_cast<std::uint64_t>(etat.stx_blksize);
    // Counted in units of 512 bytes, whatever blksize says.
    j["blocks"] = static_cast<std::uint64_t>(etat.stx_blocks);
    return j;
}

// The body of a write: raw bytes, or a JSON list of numbers 0–255.
std::optional<Octets> corpsEcriture(const Appel& appel) {
    // A raw body wins when there is one; the arguments are then not looked at.
    if (appel.corps) return *appel.corps;
    if (!appel.arguments.is_array()) return std::nullopt;
    Octets octets;
    for (const auto& v : appel.arguments) {
        // One bad element refuses the whole list: [0, 255] passes, while [256], [-1] and [1.5] do
        // not. An empty list passes and writes an empty file.
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 255) return std::nullopt;
        octets.push_back(static_cast<std::uint8_t>(v.get<std::int64_t>()));
    }
    return octets;
}

}  // namespace

// The scope is asked about the path that lireChemin gives, and that same string is returned.
// Handlers must use it rather than read the argument again, or they would act on a text that was
// not checked.
std::expected<std::string, std::string> ServiceFichiers::chemin(const Appel& appel, std::string_view cle) const {
    auto texte = arguments::texte(appel, cle);
    if (!texte) return std::unexpected(texte.error());
    auto sur = lireChemin(*texte);
    if (!sur) return std::unexpected(arguments::invalide(appel.commande, cle, sur.error()));
    if (!m_portee->autorise(*sur)) return std::unexpected("forbidden path: " + *sur);
    return *sur;
}

// The handlers capture this, so the service must stay at its address while they can be called.
// `operations` is kept as a reference and must outlive it, and `portee` must not be null, as the
// path checks use it directly.
ServiceFichiers::ServiceFichiers(std::shared_ptr<const Portee> portee, OperationsDisque& operations,
                                 std::shared_ptr<VerrousDuLancement> verrous)
    : m_portee(std::move(portee)), m_operations(operations), m_verrous(std::move(verrous)) {
    // The commands on one path argument.
    auto surChemin = [this](Resultat (*operation)(const Appel&, const std::string&)) {
        return [this, operation](Appel& a, Repondre& r) {
            auto p = chemin(a, "path");
            r(p ? operation(a, *p) : erreur(p.error()));
        };
    };
    auto ecriture = [this](Appel& a, Repondre& r) { r(ecrire(a)); };
    // Both read commands share this handler and give raw bytes; even the text one does not check
    // the encoding.
    const auto lecture = surChemin([](const Appel&, const std::string& p) { return lireFichier(p); });
    declarer({
        {"exists", Execution::immediate, surChemin([](const Appel&, const std::string& p) { return existe(p); })},
        {"mkdir", Execution::immediate, surChemin(creerDossier)},
        {"remove", Execution::immediate,
         [this](Appel& a, Repondre& r) {
             // Not built with surChemin because a removal has to be noted, and only once it
             // succeeded: a lock forgotten while its file is still there would be skipped by
             // libererTout.
             auto p = chemin(a, "path");
             if (!p) return r(erreur(p.error()));
             auto fait = supprimer(*p);
             if (fait && m_verrous) m_verrous->noterSuppression(*p);
             r(std::move(fait));
         }},
        {"stat", Execution::immediate, surChemin([](const Appel&, const std::string& p) { return statut(p); })},
        {"read_dir", Execution::tache, surChemin([](const Appel&, const std::string& p) { return lireDossier(p); })},
        {"read_file", Execution::tache, lecture},
        {"read_text_file", Execution::tache, lecture},
        {"write_file", Execution::tache, ecriture},
        {"write_text_file", Execution::tache, ecriture},
        {"copy_file", Execution::tache, [this](Appel& a, Repondre& r) { r(copier(a)); }},
    });
}

Resultat ServiceFichiers::ecrire(const Appel& appel) const {
    auto octets = corpsEcriture(appel);
    if (!octets) return erreur("unexpected invoke body");
    auto entete = appel.entetes.find("path");
    if (entete == appel.entetes.end()) return erreur("missing file path");
    // The header holds the path percent-encoded, so its encoding can only be judged after
    // decoding: "%FF" is plain ASCII before and not UTF-8 after.
    const std::string decode = decoderPourcents(entete->second);
    if (!estUtf8Valide(decode)) return erreur("path is not a valid UTF-8");
    // chemin() reads arguments, not headers, so its two checks are repeated here in the same
    // order.
    auto p = lireChemin(decode);
    if (!p) return std::unexpected(p.error());
    if (!m_portee->autorise(*p)) return std::unexpected("forbidden path: " + *p);
    // The interface passes no options: the file is created or replaced whole.
    const char* etape = "failed to open file at path: ";
    std::expected<void, int> r;
    {
        // The inner block ends this object's life before the fallback below runs, which needs the
        // room the temporary file took.
        auto remplacement = Remplacement::commencer(*p, m_operations);
        if (!remplacement) {
            r = std::unexpected(remplacement.error());
        } else {
            etape = "failed to write bytes to file at path: ";
            r = remplacement->ecrire(*octets);
            if (r) r = remplacement->terminer();
        }
    }
    // The temporary file is gone by now; a full disk may still take the
    // bytes where the file already is.
    if (!r && !(manqueDePlace(r.error()) && reecrireSurPlace(*p, *octets, m_operations)))
        return std::unexpected(echec(etape, *p, r.error()));
    // Reached only when one of the two ways of writing succeeded, so a failed write leaves the
    // noted locks as they were.
    if (m_verrous) m_verrous->noterEcriture(*p, *octets);
    return Json(nullptr);
}

Resultat ServiceFichiers::copier(const Appel& appel) const {
    auto source = chemin(appel, "fromPath");
    if (!source) return std::unexpected(source.error());
    auto destination = chemin(appel, "toPath");
    if (!destination) return std::unexpected(destination.error());
    auto rate = [&](int e) -> Resultat {
        return std::unexpected("failed to copy file from path: " + *source + ", to path: " + *destination +
                               " with error: " + descriptionSysteme(e));
    };
    Descripteur f{::open(source->c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) return rate(errno);
    struct stat etat;
    // Asked of the open descriptor, not of the path, so the type and mode belong to the very file
    // being read even if the path is replaced meanwhile.
    if (::fstat(f.fd, &etat) != 0) return rate(errno);
    if (!S_ISREG(etat.st_mode)) return rate(EINVAL);
    // The mask drops the file type and keeps the permissions with the setuid, setgid and sticky
    // bits: 0100755 becomes 0755.
    auto remplacement = Remplacement::commencer(*destination, m_operations, etat.st_mode & 07777);
    if (!remplacement) return rate(remplacement.error());
    // At most 65536 bytes are held at a time, whatever the file's size. A write error is handed
    // back as an errno, which stops the reading.
    const int e = lireJusquAuBout(f.fd, [&](std::span<const std::uint8_t> m) {
        auto r = remplacement->ecrire(m);
        return r ? 0 : r.error();
    });
    // Unlike ecrire, a copy has no second try on a full disk: read and write errors alike end it
    // here.
    if (e) return rate(e);
    if (auto r = remplacement->terminer(); !r) return rate(r.error());
    return Json(nullptr);
}

}  // namespace velmor::fichiers
