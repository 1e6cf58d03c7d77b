#pragma once

#include <atomic>

#include "services/sql/horloge.hpp"

namespace velmor::test {

// A clock that moves only when the test says so.
class HorlogeManuelle final : public sql::Horloge {
public:
    Instant maintenant() const override { return Instant(std::chrono::nanoseconds(m_ns.load())); }
    void avancer(std::chrono::seconds duree) { m_ns += std::chrono::nanoseconds(duree).count(); }

    // Looks again every millisecond of real time, so that a move of the
    // clock is seen without anyone being told.
    bool attendre(std::condition_variable& signal, std::unique_lock<std::mutex>& verrou,
                  std::optional<Instant> echeance, const std::function<bool()>& pret) override {
        while (!pret()) {
            if (echeance && maintenant() >= *echeance) return false;
            signal.wait_for(verrou, std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    std::atomic<std::int64_t> m_ns{std::chrono::nanoseconds(std::chrono::hours(1)).count()};
};

}  // namespace velmor::test
