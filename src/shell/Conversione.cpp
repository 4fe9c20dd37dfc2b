/*
 * Converts a typed amount between lire and euro and formats both sides. Converti trims and parses
 * the text, then treats the lire side through FormatLire and rounds the euro side to two decimals.
 */
#include "shell/Conversione.h"

#include "platform/dao/JetText.h"
#include "platform/dao/Rounding.h"
#include "platform/dao/Variant.h"
#include "platform/forms/NumberFormat.h"

namespace shell {

namespace {

const QString kCents = QStringLiteral("#,##0.00");
const QString kWhole = QStringLiteral("#,##0");
const QChar kComma = u',';

// Lire keep decimals only when they have some: whether their plain text, to
// 15 significant digits, holds a decimal comma.
QString FormatLire(double lire, bool decimals) {
    return decimals ? forms::FormatNumber(dao::RoundHalfEven(lire, 2), kCents) : forms::FormatNumber(lire, kWhole);
}

}  // namespace

Conversione Converti(const QString& importo, Direzione direzione) {
    Conversione shown;
    const QString text = importo.trimmed();
    double amount = 0;
    // Text that does not parse goes back trimmed, with Numero false and no result.
    if (text.isEmpty() || !dao::ParseNumber(text, amount)) {
        shown.Importo = text;
        return shown;
    }
    shown.Numero = true;
    if (direzione == Direzione::LireInEuro) {
        // The typed comma decides, not the value: "1000,00" keeps its decimals, "1000" does not.
        shown.Importo = FormatLire(amount, text.contains(kComma));
        shown.Risultato = forms::FormatNumber(dao::RoundHalfEven(amount / kLirePerEuro, 2), kCents);
    } else {
        shown.Importo = forms::FormatNumber(dao::RoundHalfEven(amount, 2), kCents);
        const double lire = amount * kLirePerEuro;
        // 1 euro gives 1936.27 and shows decimals; 100 euro give 193627 and show none.
        shown.Risultato = FormatLire(lire, dao::jet::NumberText(lire).contains(kComma));
    }
    return shown;
}

}  // namespace shell
