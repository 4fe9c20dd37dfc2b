/*
 * Builds the texts of a printed apportionment as format strings, captions and cell lists, and
 * leaves the drawing to the caller. Anteprima_Tariffe_StartTable turns the frozen bands into band
 * columns, and Ripartizione_IntestazioneTabella sets these between the fixed ones. The row
 * builders give their cells in that same order, so a column moved in the format has to move in the
 * captions and in the rows too. Ripartizione_Riepilogo stands apart and works in whole cents.
 */
#include "reports/RipartizioneFormati.h"

#include "platform/forms/NumberFormat.h"
#include "reports/print/Testi.h"

#include <cmath>

namespace reports {

namespace {

QString Cm(double centimetri) { return print::TestoMisura(centimetri) + QStringLiteral(" cm"); }

// Joins format pieces with "|", leaving out the empty ones (no bands: no
// band columns and no separator around them).
QString Unisci(const QStringList& pezzi) {
    QStringList pieni;
    for (const QString& p : pezzi)
        if (!p.isEmpty()) pieni << p;
    return pieni.join(u'|');
}

// Money in cents, so that sums and differences of printed amounts are exact.
qint64 Centesimi(double importo) { return std::llround(importo * 100); }
QString CifraCentesimi(qint64 centesimi) { return CifraImporto(double(centesimi) / 100); }

}  // namespace

QString CifraLettura(double value) { return forms::FormatNumber(value, QStringLiteral("#,##0")); }
QString CifraImporto(double value) { return forms::FormatNumber(value, QStringLiteral("#,##0.00")); }
QString CifraNumero(double value) { return forms::FormatNumber(value, QString()); }

ColonneFasce Anteprima_Tariffe_StartTable(const std::vector<engine::FasciaCongelata>& fasce, bool bollette) {
    // The two column widths of a band add up to its group width, 0.9 + 1.3 = 2.2 or 1.3 + 1.7 =
    // 3.0, which keeps the caption over its pair. Two table bands give a Larghezza of 4.4; no
    // bands give empty formats and a width of 0.
    const double banda = bollette ? 3.0 : 2.2;
    const double quantita = bollette ? 1.3 : 0.9;
    const double importo = bollette ? 1.7 : 1.3;
    ColonneFasce colonne;
    QStringList gruppi, formati;
    for (const engine::FasciaCongelata& fascia : fasce) {
        colonne.Larghezza += banda;
        gruppi << QStringLiteral("^+") + Cm(banda);
        colonne.TitoliGruppi << fascia.Fascia + QStringLiteral(" (") + CifraNumero(fascia.CostoFascia) + u')';
        formati << QStringLiteral(">~") + Cm(quantita) << QStringLiteral(">~") + Cm(importo);
        colonne.TitoliColonne << QStringLiteral("Mc.") << QStringLiteral("Costo");
    }
    colonne.FormatoGruppi = gruppi.join(u'|');
    colonne.FormatoColonne = formati.join(u'|');
    return colonne;
}

// A blank row still gets two empty cells per band, so the amounts after them stay in their own
// columns.
QStringList Ripartizione_RigaFasce(const std::vector<engine::RipFascia>& fasce, bool blank) {
    QStringList celle;
    for (const engine::RipFascia& fascia : fasce) {
        celle << (blank ? QString() : CifraNumero(fascia.Quantita));
        celle << (blank ? QString() : CifraImporto(fascia.ImportoFascia));
    }
    return celle;
}

IntestazioneTabella Ripartizione_IntestazioneTabella(const ColonneFasce& fasce, bool differenza) {
    IntestazioneTabella t;
    // The width is the sum of the groups below: 4.3 + 3.6 + 5 = 12.9, or 14.4 with the 6.5 cm
    // group that makes room for the difference. Two bands of 2.2 cm bring 12.9 to 17.3.
    t.FormatoScala = QStringLiteral("^+") + Cm((differenza ? 14.4 : 12.9) + fasce.Larghezza);
    // 4.3 cm spans Interno and Proprietario (1.3 + 3), 3.6 cm the three reading columns of 1.2,
    // and the last group the amounts, 1.5 + 1.5 + 2 = 5.
    t.FormatoGruppi = Unisci({QStringLiteral("^+4.3 cm|^+3.6 cm"), fasce.FormatoGruppi,
                              differenza ? QStringLiteral("^+6.5 cm") : QStringLiteral("^+5 cm")});
    t.Gruppi = QStringList{QStringLiteral("Unità immobiliari"), QStringLiteral("Letture")} + fasce.TitoliGruppi +
               QStringList{QStringLiteral("I M P O R T I")};
    t.FormatoTabella = Unisci({QStringLiteral("<1.3 cm|<3 cm|>~1.2 cm|>~1.2 cm|>~1.2 cm"), fasce.FormatoColonne,
                               QStringLiteral(">~1.5 cm"), differenza ? QStringLiteral(">~1.5 cm") : QString(),
                               QStringLiteral(">~1.5 cm|>~2 cm")});
    t.Colonne = QStringList{QStringLiteral("Interno"), QStringLiteral("Proprietario"), QStringLiteral("Prec"),
                            QStringLiteral("Att."), QStringLiteral("Cons")} +
                fasce.TitoliColonne + QStringList{QStringLiteral("Canoni")};
    // Differ. stands between Canoni and Servizi, the place where Importi puts its cell.
    if (differenza) t.Colonne << QStringLiteral("Differ.");
    t.Colonne << QStringLiteral("Servizi") << QStringLiteral("Da Pagare");
    return t;
}

namespace {

// The amount cells of a row, the blank cell beyond the format included.
QStringList Importi(const engine::RipImporti& importi, bool differenza, bool vuoti) {
    const auto cifra = [vuoti](double v) { return vuoti ? QString() : CifraImporto(v); };
    QStringList celle{cifra(importi.ImportoCanoni)};
    if (differenza) celle << cifra(importi.Differenza);
    celle << cifra(importi.Servizi) << cifra(importi.DaPagare) << QStringLiteral(" ");
    return celle;
}

}  // namespace

QStringList Ripartizione_RigaMisuratore(const engine::RipMisuratore& riga, bool differenza) {
    // A unit's further meter shows its own readings and consumption, while name, bands and amounts
    // stay empty: the calculation books those on the unit's row without AltroMisuratore.
    const bool altro = riga.AltroMisuratore;
    // A meter without a value at the reading shows a dash, not 0 beside its previous value.
    const QString attuale = riga.Letto ? CifraLettura(riga.LetturaAttuale) : QStringLiteral("-");
    return QStringList{altro ? QString() : riga.Interno, altro ? QString() : riga.Proprietario,
                       CifraLettura(riga.LetturaPrecedente), attuale, CifraLettura(riga.Consumo)} +
           Ripartizione_RigaFasce(riga.Fasce, altro) + Importi(riga, differenza, altro);
}

QStringList Ripartizione_RigaTotali(const QString& titolo, double consumo, const engine::RipImporti& totali,
                                    bool differenza) {
    // The title goes in the Proprietario column and both reading cells stay empty, which keeps the
    // five leading cells of a meter row.
    return QStringList{QString(), titolo, QString(), QString(), CifraLettura(consumo)} +
           Ripartizione_RigaFasce(totali.Fasce, false) + Importi(totali, differenza, false);
}

std::vector<RigaRiepilogo> Ripartizione_Riepilogo(const engine::RipLettura& lettura) {
    const qint64 fattura = Centesimi(lettura.ImportoFattura);
    const qint64 servizi = Centesimi(lettura.Servizi);
    const qint64 ripartito = Centesimi(lettura.DaPagare);
    // The sign of a row tells how it is joined to the next: invoice + services = total, total -
    // apportioned = difference. With 1000.00, 50.00 and 1049.98 the cents are 100000 + 5000 -
    // 104998 = 2.
    return {{QStringLiteral("Totale fattura"), CifraCentesimi(fattura), QStringLiteral("+"), false},
            {QStringLiteral("Totale servizi"), CifraCentesimi(servizi), QStringLiteral("="), false},
            {QStringLiteral("Totale"), CifraCentesimi(fattura + servizi), QStringLiteral("-"), true},
            {QStringLiteral("Totale ripartizione"), CifraCentesimi(ripartito), QStringLiteral("="), false},
            {QStringLiteral("Differenza"), CifraCentesimi(fattura + servizi - ripartito), QString(), true}};
}

}  // namespace reports
