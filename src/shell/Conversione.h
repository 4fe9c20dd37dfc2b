#pragma once
#include <QString>

// The lire/euro conversion of the converter window, apart from its controls.
namespace shell {

// Lire for one euro, fixed.
inline constexpr double kLirePerEuro = 1936.27;

enum class Direzione { LireInEuro, EuroInLire };

// What the converter shows after converting a typed amount.
struct Conversione {
    bool Numero = false;  // false: the amount is empty or not a number, there is no result
    QString Importo;      // the amount shown again in its format
    QString Risultato;    // the converted amount, formatted
};

// Reads the amount in the Italian way ("1.936,27"), converts it and formats
// both: lire are whole ("#,##0") unless they carry decimals, euro always have
// two. The result is rounded to cents, halves to even, before it is formatted.
Conversione Converti(const QString& importo, Direzione direzione);

}  // namespace shell
