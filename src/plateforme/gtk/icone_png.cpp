// Build step: writes the application icon as a 256 × 256 PNG for the desktop
// entry. Usage: velmor_icone_png <output.png>

#include <cstdio>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "icone.hpp"

// Exits with 2 for wrong usage, 1 when the image cannot be written and 0 on success, so a build
// can stop on failure.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmor_icone_png <output.png>\n");
        return 2;
    }
    auto pixels = velmor::dessinerIcone();
    // The pixbuf only borrows `pixels`, which must stay alive until the save is done.
    GdkPixbuf* image = gdk_pixbuf_new_from_data(pixels.data(), GDK_COLORSPACE_RGB, TRUE, 8, velmor::coteIcone,
                                                velmor::coteIcone, velmor::coteIcone * 4, nullptr, nullptr);
    GError* erreur = nullptr;
    const bool ok = gdk_pixbuf_save(image, argv[1], "png", &erreur, nullptr);
    g_object_unref(image);
    // `erreur` is set only when the save fails.
    if (!ok) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], erreur->message);
        g_error_free(erreur);
        return 1;
    }
    return 0;
}
