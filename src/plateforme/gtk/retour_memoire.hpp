#pragma once

#include "moments_de_retour.hpp"

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitMemoryPressureSettings WebKitMemoryPressureSettings;

namespace velmor::gtk {

// Gives back what a burst of the page's commands left behind, in this
// process and in the page's (through the module WebKit loads there), once
// the burst is over (see `MomentsDeRetour`). Thread: UI only.
class RetourMemoire {
public:
    RetourMemoire();
    ~RetourMemoire() { arreter(); }

    // The page of `vue` is told to give back its own heap too.
    void suivre(WebKitWebView* vue) { m_vue = vue; }
    // The page sent a command.
    void activite();
    // Nothing more is given back, once the window goes.
    void arreter();

    RetourMemoire(const RetourMemoire&) = delete;
    RetourMemoire& operator=(const RetourMemoire&) = delete;

private:
    struct Rappels;
    friend struct Rappels;
    void armer(std::int64_t maintenant);
    void rendre();

    MomentsDeRetour m_moments;
    WebKitWebView* m_vue = nullptr;
    bool m_arrete = false;
    // The pending timer, 0 when none.
    unsigned m_minuterie = 0;
};

// The limits past which the web and network processes give back what they
// hold; the caller frees it.
WebKitMemoryPressureSettings* reglagesPressionMemoire();

// Has the page's process of `contexte` load our module, when it is found
// beside the program.
void chargerExtensionPage(WebKitWebContext* contexte);

}  // namespace velmor::gtk
