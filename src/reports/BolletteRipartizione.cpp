/*
 * Prints the water bills of a reading: for each staircase to be printed it walks the meter rows
 * and hands the page object one callback per bill, which writes heading, readings, consumption by
 * band and totals in that order. Font, spacing and border are settings of the shared document that
 * last until changed, so a block also leans on what the one before it left. Apart from the band
 * table, whose width is computed, the columns of each table add up to 15 cm.
 */
#include "reports/BolletteRipartizione.h"

#include "platform/printer/Document.h"
#include "reports/RipartizioneFormati.h"
#include "reports/print/Testi.h"

namespace reports {

namespace {
constexpr int kBordoInferiore = 1;
constexpr int kNessunBordo = 0;
const QString kLargo = QStringLiteral("^+15 cm");
const QString kFormatoLetture = QStringLiteral("<+5cm|<+3.1cm|>+2.3cm|>+2.3cm|>+2.3cm");
}  // namespace

BolletteRipartizione::BolletteRipartizione(ContestoStampa& contesto, Testi testi)
    : c_(contesto), testi_(std::move(testi)), pagina_(contesto.doc) {}

void BolletteRipartizione::Carattere(bool bold, double size) {
    c_.doc.setFontBold(bold);
    c_.doc.setFontItalic(false);
    c_.doc.setFontUnderline(false);
    c_.doc.setFontSize(c_.Punti(size));
}

void BolletteRipartizione::Ripartizione_StampaBollette(const engine::Risultato& lettura) {
    // Kept for the consumption and totals blocks, which read the bands and Tipo from it. It points
    // to the caller's object, which must last while the bills are printed.
    lettura_ = &lettura;
    for (const engine::RipScala& scala : lettura.calcolo.Scale) {
        pagina_.NuovaSerie();
        // Asked once per staircase, so a stop takes effect only between staircases.
        if (c_.Interrompi()) return;
        if (!scala.DaStampare) continue;
        ScalaCorrente = scala.Descrizione;
        c_.avanzamento.Aggiungi(int(scala.Misuratori.size()));
        for (std::size_t k = 0; k < scala.Misuratori.size(); ++k) {
            // Comes before the row is tested, so rows without a bill count too and the steps match
            // the number added above.
            c_.avanzamento.Passo();
            const engine::RipMisuratore& riga = scala.Misuratori[k];
            // A row marked AltroMisuratore opens no bill; the readings block lists it under its
            // unit's first row. With two rows of one unit, the second marked, the single bill
            // shows two readings.
            if (!riga.Selezionato || riga.AltroMisuratore) continue;
            pagina_.Stampa(PrimaIntestazione, [&] {
                Ripartizione_StampaBollettaIntestazione(lettura.riga, riga.Interno, riga.Proprietario);
                Ripartizione_StampaBollettaLetture(scala, k);
                Ripartizione_StampaBollettaConsumi(riga);
                Ripartizione_StampaBollettaTotali(riga);
            });
            PrimaIntestazione = false;
        }
    }
}

void BolletteRipartizione::Ripartizione_StampaBollettaIntestazione(const engine::RigaLettura& riga,
                                                                   const QString& interno,
                                                                   const QString& proprietario) {
    printer::Document& doc = c_.doc;
    Carattere(true, 10);
    doc.setSpaceBefore(0.0);
    doc.setSpaceAfter(0.0);
    doc.setTextAlign(1);
    doc.setTableBorder(kBordoInferiore);
    doc.AddRow(QStringLiteral("<+7.5 cm|>+7.5 cm"), {testi_.IndirizzoCondominio, testi_.IndirizzoAmministratore});
    doc.setFontSize(c_.Punti(14));
    doc.AddTable(kLargo, QString(), QStringLiteral("Bolletta dei consumi dell'acqua"));
    Carattere(false, 10);
    doc.setSpaceBefore("0 cm");
    doc.Paragraph(LineaGestore(riga));
    doc.setSpaceBefore("0.1 cm");
    doc.setSpaceAfter("0.1 cm");
    doc.Paragraph(LineaLettura(riga));
    Carattere(true, 12);
    doc.setSpaceBefore(0.0);
    doc.setSpaceAfter(0.0);
    // This border also holds for the sections that follow, until the footer note or the next
    // heading changes it.
    doc.setTableBorder(c_.BordoTabella);
    doc.AddRow(kLargo, {ScalaCorrente + QStringLiteral("\r\nInterno: ") + interno.trimmed() + QStringLiteral(" - ") +
                        proprietario.trimmed()});
}

// A blank line, then the section's spaced-out title in a table of its own.
void BolletteRipartizione::Sezione(const QString& titolo, const QString& formato) {
    printer::Document& doc = c_.doc;
    // Size 10 in plain type and the 0.2 cm spacing stay set on return; callers put the spacing
    // back to 0 for their tables.
    Carattere(false, 10);
    doc.setSpaceBefore("0.2 cm");
    doc.setSpaceAfter("0.2 cm");
    doc.Paragraph(QStringLiteral(" "));
    doc.AddTable(formato, QString(), titolo);
}

void BolletteRipartizione::Ripartizione_StampaBollettaLetture(const engine::RipScala& scala, std::size_t k) {
    printer::Document& doc = c_.doc;
    Sezione(QStringLiteral("L e t t u r a   d e i   m i s u r a t o r i"), kLargo);
    doc.setFontBold(true);
    doc.setSpaceBefore(0.0);
    doc.setSpaceAfter(0.0);
    // 8.1 cm spans the first two columns below (5 + 3.1) and 6.9 cm the three figures (3 x 2.3),
    // so the title sits over the figures.
    doc.AddTable(QStringLiteral("^+8.1 cm|^+6.9 cm"), QString(), QStringLiteral(" |Lettura;"));
    doc.setFontBold(false);
    doc.StartTable();
    doc.AddTable(kFormatoLetture, QStringLiteral("Ubicazione|Matricola|Precedente|Attuale|Consumo;"), QString());
    doc.TableCell(printer::TableAttr::FontBold, 0, 1, 0, doc.TableCols(), true);
    const engine::RipMisuratore& prima = scala.Misuratori[k];
    for (std::size_t i = k; i < scala.Misuratori.size(); ++i) {
        const engine::RipMisuratore& riga = scala.Misuratori[i];
        // Stops at the first row of another unit, so a unit's rows must be adjacent in Misuratori.
        if (riga.IdUnitaImmobiliare.compare(prima.IdUnitaImmobiliare, Qt::CaseInsensitive) != 0) break;
        const bool primo = i == k;
        // Ambiente and Matricola appear on the first row alone. A row not Letto shows "-" as its
        // current reading, but its previous reading and consumption are still printed.
        doc.AddRow(kFormatoLetture, {primo ? riga.Ambiente : QString(), primo ? riga.Matricola : QString(),
                                     CifraLettura(riga.LetturaPrecedente),
                                     riga.Letto ? CifraLettura(riga.LetturaAttuale) : QStringLiteral("-"),
                                     CifraLettura(riga.Consumo)});
    }
    doc.EndTable();
}

void BolletteRipartizione::Ripartizione_StampaBollettaConsumi(const engine::RipMisuratore& riga) {
    printer::Document& doc = c_.doc;
    // Worked out before the section title, which takes its width from it.
    const ColonneFasce fasce = Anteprima_Tariffe_StartTable(lettura_->calcolo.Fasce, true);
    Sezione(QStringLiteral("C o n s u m i   p e r   f a s c i a"),
            QStringLiteral("^+") + print::TestoMisura(fasce.Larghezza) + QStringLiteral(" cm"));
    doc.setFontBold(true);
    doc.setSpaceBefore(0.0);
    doc.setSpaceAfter(0.0);
    doc.AddRow(fasce.FormatoGruppi, fasce.TitoliGruppi);
    doc.setFontBold(false);
    doc.StartTable();
    doc.AddTable(fasce.FormatoColonne, fasce.TitoliColonne.join(u'|') + u';', QString());
    doc.TableCell(printer::TableAttr::FontBold, 0, 1, 0, doc.TableCols(), true);
    // The figures are those of the row that opened the bill; the unit's other rows are not added
    // here.
    doc.AddRow(fasce.FormatoColonne, Ripartizione_RigaFasce(riga.Fasce, false));
    doc.EndTable();
}

void BolletteRipartizione::Ripartizione_StampaBollettaTotali(const engine::RipMisuratore& riga) {
    printer::Document& doc = c_.doc;
    const bool differenza = lettura_->calcolo.Tipo != engine::TipoRipartizione::NonAddebitata;
    Sezione(QStringLiteral("T o t a l i   d e l l a   R i p a r t i z i o n e"), kLargo);
    doc.setSpaceBefore(0.0);
    doc.setSpaceAfter(0.0);
    // Widths, headers and amounts follow the same flag and must stay in step: four columns of 3.75
    // cm or three of 5 cm, 15 cm either way.
    const QString formato = differenza ? QStringLiteral(">+3.75 cm|>+3.75 cm|>+3.75 cm|>+3.75 cm")
                                       : QStringLiteral(">+5 cm|>+5 cm|>+5 cm");
    QString intestazione = QStringLiteral("Canoni|");
    if (differenza) intestazione += QStringLiteral("Differenza|");
    intestazione += QStringLiteral("Servizi|Importo da pagare;");
    QStringList importi{CifraImporto(riga.ImportoCanoni)};
    if (differenza) importi << CifraImporto(riga.Differenza);
    importi << CifraImporto(riga.Servizi) << CifraImporto(riga.DaPagare) << QStringLiteral(" ");

    doc.setFontBold(false);
    doc.StartTable();
    doc.AddTable(formato, intestazione, QString());
    doc.TableCell(printer::TableAttr::FontBold, 0, 1, 0, doc.TableCols(), true);
    doc.AddRow(formato, importi);
    // Row 0 is the header and row 1 the amounts; the last column, 4 or 3, is the amount to pay, so
    // TableCols fits both layouts.
    doc.TableCell(printer::TableAttr::FontBold, 1, doc.TableCols(), 1, doc.TableCols(), true);
    doc.EndTable();

    if (testi_.NotaPiePagina.isEmpty()) return;
    Carattere(false, 8);
    doc.setSpaceBefore(0.0);
    doc.setSpaceAfter(0.0);
    doc.setTextAlign(1);
    doc.setTableBorder(kNessunBordo);
    doc.AddRow(kLargo, {testi_.NotaPiePagina});
}

}  // namespace reports
