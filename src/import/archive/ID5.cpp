/*
 * Cuts imported address lines and names into their parts. The address path squeezes blanks, splits
 * the text into a word list, then empties the slots of the postcode and the province so that the
 * words left over form the town. Names take a single pass that sorts each word by its letters. The
 * searches answer positions counted from 1, with 0 for nothing found, so a result is tested
 * against 0 and lowered by 1 before it indexes the list.
 */
#include "import/archive/ID5.h"

#include "data/ErrInfo.h"
#include "data/TextSets.h"

#include <limits>
#include <utility>

namespace archive {
namespace {

const QChar kBlank = QLatin1Char(' ');

// Raises overflow instead of letting the cast wrap to a negative position: 32767 passes, 32768
// raises.
std::int16_t Small(qsizetype n) {
    if (n > std::numeric_limits<std::int16_t>::max()) data::Raise(data::errs::Overflow);
    return std::int16_t(n);
}

QString TrimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == kBlank) ++first;
    while (last > first && text.at(last - 1) == kBlank) --last;
    return text.sliced(first, last - first);
}

// The text trimmed with its runs of blanks collapsed: words one blank apart.
QString Words(const QString& text) { return TogliDoppi(TrimBlanks(text), QString(kBlank)); }

}  // namespace

std::int16_t ContaStringa(const QString& Testo, const QString& Cerca) {
    // An empty text is found at every position and would advance the search by 0, so the loop
    // below would never end.
    if (Cerca.isEmpty()) return 0;
    qsizetype count = 0;
    for (qsizetype at = Testo.indexOf(Cerca, 0, Qt::CaseSensitive); at >= 0;
         at = Testo.indexOf(Cerca, at + Cerca.size(), Qt::CaseSensitive))
        ++count;
    return Small(count);
}

QString TogliDoppi(const QString& Testo, const QString& Separatore) {
    // With an empty separator the doubled one is empty too and is contained in any text, so the
    // loop would not stop.
    if (Separatore.isEmpty()) data::Raise(data::errs::InvalidProcedureCall);
    const QString doppio = Separatore + Separatore;
    // One replacement pass is not enough, because it does not look again at what it has just
    // written: four blanks become two, and only the next pass makes them one.
    QString text = Testo;
    while (text.contains(doppio, Qt::CaseSensitive)) text.replace(doppio, Separatore, Qt::CaseSensitive);
    return text;
}

std::int16_t InStrInSet(const QString& Testo, const QString& Insieme) {
    for (qsizetype k = 0; k < Testo.size(); ++k)
        if (Insieme.contains(Testo.at(k), Qt::CaseSensitive)) return Small(k + 1);
    return 0;
}

std::int16_t CercaParolaInInsieme(const QStringList& parole, std::int16_t Lunghezza, const QString& Insieme) {
    for (qsizetype k = 0; k < parole.size(); ++k)
        if (parole[k].size() == Lunghezza && data::InStrNotInSet(parole[k], Insieme) == 0) return Small(k + 1);
    return 0;
}

std::int16_t CercaProvincia(const QStringList& parole, std::int16_t Lunghezza, const QString& Elenco) {
    for (qsizetype k = 0; k < parole.size(); ++k) {
        const QString& parola = parole[k];
        if (parola.size() != Lunghezza) continue;
        // Capitals in the list stand only where a code starts, so this spelling cannot match
        // across two codes: "GA" becomes "Ga" and is not found, although "AgAl" holds "gA".
        const QString scritta = parola.left(1).toUpper() + parola.mid(1).toLower();
        if (Elenco.contains(scritta, Qt::CaseSensitive)) return Small(k + 1);
    }
    return 0;
}

const QString& ElencoProvince() {
    static const QString elenco = QStringLiteral(
        "AgAlAnAoApAqArAtAvBaBgBiBlBnBoBrBsBzCaCbCeChClCnCoCrCsCtCzEnFeFgFiFoFrGeGoGrImIsKrLcLeLiLoLtLu"
        "McMeMiMnMoMsMtNaNoNuOrPaPcPdPePgPiPnPoPrPsPtPvPzRaRcReRgRiRmRnRoSaSiSoSpSrSsSvTaTeTnToTpTrTsTv"
        "UdVaVbVcVeViVrVtVv");
    return elenco;
}

CapComuneProvincia SplitCapComuneProvincia(const QString& Testo) {
    // The blank added at the end makes the blanks as many as the words: "20100 Milano MI " has
    // three. The split then yields a fourth, empty piece, which the resize drops.
    const QString s = Words(Testo) + kBlank;
    QStringList parole = s.split(kBlank);
    parole.resize(ContaStringa(s, QString(kBlank)));

    CapComuneProvincia split;
    const std::int16_t k = CercaParolaInInsieme(parole, 5, QStringLiteral("0123456789"));
    // The slot is emptied, not removed. The list joins to " Milano " in the example, and Words
    // drops the blanks left behind.
    if (k != 0) split.CAP = std::exchange(parole[k - 1], QString());
    const std::int16_t j = CercaProvincia(parole, 2, ElencoProvince());
    if (j != 0) split.Provincia = std::exchange(parole[j - 1], QString());
    split.Comune = Words(parole.join(kBlank));
    // The parts found are filled in even when this is false, and the town then keeps whatever was
    // not recognised.
    split.Ok = k != 0 && j != 0;
    return split;
}

NomeCognome SplitNomeCognome(const QString& Testo) {
    // One pass over the words (runs of anything but blanks), as an import
    // splits every owner's and tenant's name.
    NomeCognome split;
    const qsizetype size = Testo.size();
    for (qsizetype k = 0; k < size;) {
        while (k < size && Testo.at(k) == kBlank) ++k;
        const qsizetype start = k;
        bool lower = false;
        for (; k < size && Testo.at(k) != kBlank; ++k) lower = lower || (Testo.at(k) >= u'a' && Testo.at(k) <= u'z');
        // Only trailing blanks lead here; without the break they would add an empty word, and a
        // blank, to the surname.
        if (k == start) break;
        QString& parte = lower ? split.Nome : split.Cognome;
        if (!parte.isEmpty()) parte += kBlank;
        parte += QStringView(Testo).sliced(start, k - start);
    }
    if (split.Nome.isEmpty() && split.Cognome.isEmpty()) data::Raise(data::errs::InvalidProcedureCall);
    return split;
}

}  // namespace archive
