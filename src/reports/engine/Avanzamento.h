#pragma once
#include <functional>

namespace reports::engine {

// The progress of a run: steps done against a total that grows as each loop
// discovers its items. The run sets both for its readings; every loop of the
// computation adds its count before it starts and steps once per item.
struct Avanzamento {
    int ProgressValue = 0;
    int ProgressMax = 0;
    // Shows the progress after each step (the window's progress bar).
    std::function<void(int value, int max)> Mostra;

    void Aggiungi(int items) { ProgressMax += items; }
    void Passo() {
        ++ProgressValue;
        if (Mostra) Mostra(ProgressValue, ProgressMax);
    }
};

}  // namespace reports::engine
