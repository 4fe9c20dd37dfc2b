#pragma once
#include <QString>

namespace tools {

enum class SwapResult {
    Written,   // both records carry each other's sequence value
    Failed,    // an error was reported and everything rolled back
    Vanished,  // a record was no longer found: nothing written, nothing reported
};

// Exchanges the values of the sequence field of two records of the table,
// found by their key criteria ("[Id Unità immobiliare] = 7"), as one
// transaction: an error is reported once as "Sposta_ScambiaProgressivo";
// "Riprova" runs the failing step again, "Termina" and "Ignora" roll the
// exchange back whole.
SwapResult Sposta_ScambiaProgressivo(const QString& table, const QString& progField, const QString& keyP,
                                     const QString& keyQ);

}  // namespace tools
