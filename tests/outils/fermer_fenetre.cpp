// Asks the top-level window whose title is given to close, the way a window
// manager does: a WM_DELETE_WINDOW client message. Exits 0 once sent, 1 when
// no such window exists.
// Usage: velmor_fermer_fenetre <title>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string titre(Display* d, Window w) {
    Atom nomNet = XInternAtom(d, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long n, reste;
    unsigned char* donnees = nullptr;
    std::string t;
    if (XGetWindowProperty(d, w, nomNet, 0, 1024, False, utf8, &type, &format, &n, &reste, &donnees) == Success &&
        donnees) {
        t.assign(reinterpret_cast<char*>(donnees), n);
        XFree(donnees);
    }
    return t;
}

Window chercher(Display* d, Window racine, const std::string& voulu) {
    Window r, parent, *enfants = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, racine, &r, &parent, &enfants, &n)) return 0;
    Window trouve = 0;
    for (unsigned i = 0; i < n && !trouve; ++i) {
        XWindowAttributes attributs;
        // GTK's hidden group leader carries the same title: only a shown window counts.
        if (titre(d, enfants[i]) == voulu && XGetWindowAttributes(d, enfants[i], &attributs) &&
            attributs.map_state == IsViewable)
            trouve = enfants[i];
        else
            trouve = chercher(d, enfants[i], voulu);
    }
    if (enfants) XFree(enfants);
    return trouve;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmor_fermer_fenetre <title>\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    Window w = chercher(d, DefaultRootWindow(d), argv[1]);
    if (!w) {
        XCloseDisplay(d);
        return 1;
    }
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
    XCloseDisplay(d);
    return 0;
}
