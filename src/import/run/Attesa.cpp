/*
 * Blocks the calling thread for a given time, through a sleeper that can be replaced.
 */
#include "import/run/Attesa.h"

#include "platform/Installable.h"

#include <thread>

namespace imports {

void Attesa::Attendi(std::chrono::milliseconds durata) {
    // The deadline is fixed once, so an early wake-up only sleeps the remainder; a duration of
    // zero returns at once.
    const auto fine = std::chrono::steady_clock::now() + durata;
    while (std::chrono::steady_clock::now() < fine) std::this_thread::sleep_until(fine);
}

void Attendi(std::chrono::milliseconds durata) { platform::Installable<Attesa>::Get().Attendi(durata); }

Attesa* SetAttesa(Attesa* attesa) { return platform::Installable<Attesa>::Set(attesa); }

}  // namespace imports
