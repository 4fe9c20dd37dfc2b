/*
 * These functions look at data already loaded or computed and build the text of a question, or
 * return nothing when there is nothing to ask. They change nothing and show nothing: the caller
 * passes the text to the window and acts on the answer. The list questions share NomeUnita for the
 * name of a unit and Elenco for the cut at the maximum length. The comparison of amounts needs the
 * computation to be complete.
 */
#include "reports/engine/Domande.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace reports::engine {

namespace {

// A box taller than the screen hides its buttons: the lists stop here and say how many more.
constexpr int kRigheMassime = 20;

const QString kContinuare = QStringLiteral("Continuare la ripartizione?");

// "<staircase> - Interno: <interno> - <owner>", as the bills name a unit.
QString NomeUnita(const QString& scala, const QString& interno, const QString& proprietario) {
    // The owner part, dash included, is dropped when the name is blank, as for a unit without an
    // owner today.
    QString nome = scala.trimmed() + QStringLiteral(" - Interno: ") + interno.trimmed();
    if (!proprietario.trimmed().isEmpty()) nome += QStringLiteral(" - ") + proprietario.trimmed();
    return nome;
}

// The lines of a list, four blanks in, CR LF after each.
QString Elenco(const QStringList& righe) {
    QString testo;
    // With 23 lines the first 20 are written and the closing line counts the other 3; with 20 or
    // fewer no closing line appears.
    for (const QString& riga : righe.mid(0, kRigheMassime)) testo += QStringLiteral("    ") + riga + QStringLiteral("\r\n");
    if (righe.size() > kRigheMassime)
        testo += QStringLiteral("    ... e altre %1\r\n").arg(righe.size() - kRigheMassime);
    return testo;
}

QString Importo(double importo) { return QLocale(QLocale::Italian, QLocale::Italy).toString(importo, 'f', 2); }

// Amounts are compared as whole cents, because two doubles that print alike can differ in their
// last bits. 12.304 and 12.30 both give 1230, while 12.306 gives 1231.
qint64 Centesimi(double importo) { return std::llround(importo * 100); }

}  // namespace

std::optional<QString> Domanda_Fasce(const QString& fornitore, const std::vector<FasciaCongelata>& fasce) {
    if (fasce.empty()) return std::nullopt;
    const auto libera = [](const FasciaCongelata& f) { return !f.RichiestaDiImpegno; };
    // A band without a commitment is open-ended when its coefficient is 0 or less, and otherwise
    // multiplies the total commitment. The tests are independent, and both reasons can hold: a
    // single band without commitment and with coefficient 1.5 is not open-ended and has no
    // commitment to multiply.
    const bool aperta =
        std::any_of(fasce.begin(), fasce.end(), [&](const FasciaCongelata& f) { return libera(f) && f.Coefficiente <= 0; });
    const bool moltiplica =
        std::any_of(fasce.begin(), fasce.end(), [&](const FasciaCongelata& f) { return libera(f) && f.Coefficiente > 0; });
    const bool impegno = std::any_of(fasce.begin(), fasce.end(), [](const FasciaCongelata& f) { return f.RichiestaDiImpegno; });
    QStringList motivi;
    if (!aperta) motivi << QStringLiteral("nessuna fascia senza coefficiente");
    if (moltiplica && !impegno) motivi << QStringLiteral("nessuna fascia con impegno minimo");
    if (motivi.isEmpty()) return std::nullopt;
    return QStringLiteral("Le fasce del fornitore ") + fornitore.trimmed() +
           QStringLiteral(" non addebitano tutto il consumo: ") + motivi.join(QStringLiteral(" e ")) +
           QStringLiteral(". ") + kContinuare;
}

std::optional<QString> Domanda_UnitaNonLette(const Calcolo& calcolo, const std::vector<UnitaServita>& unita) {
    // The units of each staircase, in their order, found at once.
    QHash<QString, std::vector<const UnitaServita*>> perScala;
    // The map holds pointers into unita, which outlives it, so no unit is copied.
    for (const UnitaServita& u : unita) perScala[u.IdScala].push_back(&u);
    QStringList nomi;
    for (const RipScala& scala : calcolo.Scale) {
        const auto servite = perScala.constFind(scala.IdScala);
        if (servite == perScala.constEnd()) continue;
        // An excluded staircase is not skipped here: it has no rows, so this set stays empty and
        // all its units are named. Ids are compared in lower case, so a difference of case alone
        // does not report a unit as missing.
        QSet<QString> elencate;
        for (const RipMisuratore& riga : scala.Misuratori) elencate.insert(riga.IdUnitaImmobiliare.toLower());
        for (const UnitaServita* u : *servite)
            if (!elencate.contains(u->IdUnitaImmobiliare.toLower()))
                nomi << NomeUnita(scala.Descrizione, u->Interno, u->Proprietario);
    }
    if (nomi.isEmpty()) return std::nullopt;
    return QStringLiteral("Le seguenti unità non hanno letture e non parteciperanno alla ripartizione: \r\n") +
           Elenco(nomi) + kContinuare;
}

std::optional<QString> Domanda_ImportiCambiati(const Calcolo& calcolo, const QHash<QString, double>& memorizzati) {
    QStringList righe;
    for (const RipScala& scala : calcolo.Scale) {
        if (scala.Esclusa) continue;
        for (const RipMisuratore& riga : scala.Misuratori) {
            // The money of a unit sits on its first row, so its further meters would compare an
            // amount they do not carry.
            if (riga.AltroMisuratore) continue;
            const auto prima = memorizzati.constFind(riga.IdUnitaImmobiliare);
            // A unit is passed over only if it was stored and the cents agree. Stored 12.30 and
            // computed 12.306 give the line "da 12,30 a 12,31".
            if (prima != memorizzati.constEnd() && Centesimi(*prima) == Centesimi(riga.DaPagare)) continue;
            righe << NomeUnita(scala.Descrizione, riga.Interno, riga.Proprietario) + QStringLiteral(": da ") +
                         (prima == memorizzati.constEnd() ? QStringLiteral("-") : Importo(*prima)) +
                         QStringLiteral(" a ") + Importo(riga.DaPagare);
        }
    }
    if (righe.isEmpty()) return std::nullopt;
    return QStringLiteral("Gli importi ricalcolati sono diversi da quelli memorizzati: \r\n") + Elenco(righe) +
           QStringLiteral("Memorizzare i nuovi importi e continuare la stampa?");
}

}  // namespace reports::engine
