#pragma once

#include <cstdint>
#include <functional>
#include <memory>

typedef struct _WebKitWebView WebKitWebView;

namespace velmor::gtk {

// Tells a stuck page (a busy loop, a dead lock in the media pipeline) from a
// busy one: every second the page is sent a tiny script, and a page that has
// answered neither it nor, by WebKit's flag, an input event for the limit is
// stuck. WebKit alone only checks while it waits for the page (input events,
// loads), so the host asks the page itself. Thread: UI only.
class VeillePage {
public:
    // `muette` is told the monotonic time (microseconds) since which the page
    // has been silent, once that reaches the limit; ending the page's process
    // is its business.
    explicit VeillePage(std::function<void(std::int64_t depuis)> muette) : m_muette(std::move(muette)) {}
    ~VeillePage() { arreter(); }

    // Watches the page of `vue` from now on.
    void demarrer(WebKitWebView* vue);
    // The page's process ended: its successor starts with nothing unanswered.
    void oublier();
    // Stops watching, once the window goes.
    void arreter();

    VeillePage(const VeillePage&) = delete;
    VeillePage& operator=(const VeillePage&) = delete;

private:
    struct Rappels;
    friend struct Rappels;
    void verifier();

    std::function<void(std::int64_t)> m_muette;
    WebKitWebView* m_vue = nullptr;
    // The timer, 0 once stopped.
    unsigned m_minuterie = 0;
    // A script sent at `m_envoiSonde` is unanswered; the page is silent by
    // WebKit's flag since `m_muetteDepuis` (0: it answers).
    bool m_sondeEnVol = false;
    std::int64_t m_envoiSonde = 0;
    std::int64_t m_muetteDepuis = 0;
    // Late answers reach the watchdog through weak copies of this.
    std::shared_ptr<VeillePage*> m_vivante = std::make_shared<VeillePage*>(this);
};

}  // namespace velmor::gtk
