#pragma once
#include <chrono>

// The pause every condominium's import makes after its earlier copy was looked
// for and deleted: elapsed time on a monotonic clock, so that midnight or a
// change of the system's clock neither shortens nor stretches it; it blocks
// without letting the event loop run. Tests install a sleeper that only counts.
namespace imports {

inline constexpr std::chrono::seconds kPausaReimportazione{5};

class Attesa {
public:
    virtual ~Attesa() = default;
    virtual void Attendi(std::chrono::milliseconds durata);
};

// Waits through the installed sleeper.
void Attendi(std::chrono::milliseconds durata);

// Installs a sleeper (nullptr goes back to the clock's) and returns the previous one.
Attesa* SetAttesa(Attesa* attesa);

}  // namespace imports
