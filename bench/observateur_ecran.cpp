// Watches a region of the screen of $DISPLAY (x y width height) and prints
// "ready" once watching, then, each time the picture there changes, the time
// (milliseconds since 1970), how many of its pixels changed, and how many
// differ from its top left pixel (0 for a plain window). The start
// measurements use it to see when a program's window shows its final
// picture, the same way for every program.

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace {

long long maintenantMs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s x y width height\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const auto largeur = static_cast<unsigned>(std::atoi(argv[3]));
    const auto hauteur = static_cast<unsigned>(std::atoi(argv[4]));
    Display* affichage = XOpenDisplay(nullptr);
    if (!affichage) {
        std::fprintf(stderr, "cannot open display %s\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 3;
    }
    if (!XShmQueryExtension(affichage)) {
        std::fprintf(stderr, "the display has no shared memory images\n");
        return 3;
    }
    const int ecran = DefaultScreen(affichage);
    XShmSegmentInfo segment{};
    XImage* image = XShmCreateImage(affichage, DefaultVisual(affichage, ecran), DefaultDepth(affichage, ecran), ZPixmap,
                                    nullptr, &segment, largeur, hauteur);
    if (!image || image->bits_per_pixel != 32) {
        std::fprintf(stderr, "the display's pixels are not 32 bits\n");
        return 4;
    }
    segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    segment.readOnly = False;
    XShmAttach(affichage, &segment);
    XSync(affichage, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);

    std::vector<std::uint32_t> precedente;
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;) {
        XShmGetImage(affichage, RootWindow(affichage, ecran), image, x, y, AllPlanes);
        std::size_t changes = 0;
        std::size_t contenu = 0;
        const std::uint32_t fond = *reinterpret_cast<const std::uint32_t*>(image->data) & 0xffffffu;
        const bool premiere = precedente.empty();
        if (premiere) precedente.resize(static_cast<std::size_t>(largeur) * hauteur);
        for (unsigned ligne = 0; ligne < hauteur; ++ligne) {
            const auto* pixels = reinterpret_cast<const std::uint32_t*>(image->data + ligne * image->bytes_per_line);
            std::uint32_t* avant = precedente.data() + static_cast<std::size_t>(ligne) * largeur;
            for (unsigned colonne = 0; colonne < largeur; ++colonne) {
                const std::uint32_t v = pixels[colonne] & 0xffffffu;
                if (v != fond) ++contenu;
                if (v != avant[colonne]) {
                    avant[colonne] = v;
                    ++changes;
                }
            }
        }
        if (!premiere && changes > 0) {
            std::printf("%lld %zu %zu\n", maintenantMs(), changes, contenu);
            std::fflush(stdout);
        }
        timespec pause{0, 2'000'000};
        nanosleep(&pause, nullptr);
    }
}
