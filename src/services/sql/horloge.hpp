#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace velmor::sql {

// The pool's sense of time, injected so that its time-outs can be tested
// without waiting.
class Horloge {
public:
    using Instant = std::chrono::steady_clock::time_point;
    virtual ~Horloge() = default;

    // Thread: any
    virtual Instant maintenant() const = 0;
    // Waits on `signal` (with `verrou` held) until `pret()` holds or, by
    // this clock, `echeance` has come; no `echeance` waits for `pret()` only.
    // Gives `pret()`. Thread: any
    virtual bool attendre(std::condition_variable& signal, std::unique_lock<std::mutex>& verrou,
                          std::optional<Instant> echeance, const std::function<bool()>& pret) = 0;
};

// The steady clock of the machine.
Horloge& horlogeSysteme();

}  // namespace velmor::sql
