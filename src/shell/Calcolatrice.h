#pragma once
#include <QString>
#include <QStringList>

namespace shell {

// The desktop calculators the program looks for, in order of preference.
inline const QStringList kCalcolatrici = {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
                                         QStringLiteral("galculator"), QStringLiteral("xcalc")};

// The first calculator found on the PATH, "" when there is none.
QString FindCalcolatrice();

// Starts that calculator on its own; without one, or when it fails to start,
// the user is told.
void StartCalcolatrice();

inline const QString kNessunaCalcolatrice = QStringLiteral("Nessuna calcolatrice trovata nel sistema.");
inline const QString kCalcolatriceNonAvviata = QStringLiteral("La calcolatrice \"%1\" non si è avviata.");

}  // namespace shell
