/*
 * Reads the machine's steady clock and sleeps on the caller's condition variable, through a single
 * shared instance.
 */
#include "services/sql/horloge.hpp"

namespace velmor::sql {

namespace {

class HorlogeSysteme final : public Horloge {
public:
    Instant maintenant() const override { return std::chrono::steady_clock::now(); }
    bool attendre(std::condition_variable& signal, std::unique_lock<std::mutex>& verrou,
                  std::optional<Instant> echeance, const std::function<bool()>& pret) override {
        if (!echeance) {
            signal.wait(verrou, pret);
            return true;
        }
        // False only if the deadline passes with `pret()` still false; a deadline already past
        // still tests it.
        return signal.wait_until(verrou, *echeance, pret);
    }
};

}  // namespace

Horloge& horlogeSysteme() {
    static HorlogeSysteme horloge;
    return horloge;
}

}  // namespace velmor::sql
