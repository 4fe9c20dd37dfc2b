/*
 * Prints one reading at a time: the staircase tables by Ripartizione_Stampa and, where the
 * difference is not charged, the summary by Ripartizione_StampaRiepilogo. The staircase tables go
 * through tabella_, which is given two callbacks, one for the header tables and one for the body
 * style. These take no arguments and rely on lettura_ and ScalaCorrente, so both must be set
 * before tabella_.Inizia. The header callback in turn leaves the body's column format in
 * FormatoTabella for the rows that follow.
 */
#include "reports/TabulatoRipartizione.h"

#include "platform/printer/Document.h"
#include "reports/RipartizioneFormati.h"

namespace reports {

namespace {
constexpr int kBordoEsterno = 4;
constexpr double kRigaRisultato = 8;  // the rule above a result row of the summary
// 4.5 + 3 + 0.5 = 8 cm, the width of the caption table printed above the summary.
const QString kFormatoRiepilogo = QStringLiteral("<4.5 cm|>3 cm|>0.5 cm");
}  // namespace

// The callbacks hold this, so the object must stay where it was built for as long as tabella_ may
// call them.
TabulatoRipartizione::TabulatoRipartizione(ContestoStampa& contesto, bool& flagFineTabella)
    : c_(contesto),
      tabella_(contesto.doc, flagFineTabella, [this] { Ripartizione_StampaIntestazioneTabella(); },
               [this] { Ripartizione_StampaImpostaCorpo(); }) {}

// Needs lettura_, which both print methods set before they ask.
bool TabulatoRipartizione::Differenza() const {
    return lettura_->calcolo.Tipo != engine::TipoRipartizione::NonAddebitata;
}

// Works on the row added last, so it has to be called right after that row's AddRow.
void TabulatoRipartizione::Grassetto(int col1, int col2) {
    const int riga = c_.doc.TableRows();
    c_.doc.TableCell(printer::TableAttr::FontBold, riga, col1, riga, col2, true);
}

void TabulatoRipartizione::Ripartizione_StampaTitolo(const engine::RigaLettura& riga, bool first) {
    printer::Document& doc = c_.doc;
    if (!first) doc.NewPage();
    doc.setFontBold(true);
    doc.setFontItalic(false);
    doc.setFontUnderline(false);
    doc.setFontSize(c_.Punti(14));
    doc.setTextAlign(7);
    doc.setSpaceBefore(0.0);
    doc.Paragraph(QStringLiteral("Ripartizione delle spese dei consumi dell'acqua"));
    doc.setFontBold(false);
    doc.setFontSize(c_.Punti(12));
    doc.setSpaceBefore("0.2 cm");
    doc.Paragraph(LineaGestore(riga));
    doc.setFontBold(true);
    doc.setSpaceBefore("0 cm");
    doc.setSpaceAfter("0.2 cm");
    doc.Paragraph(LineaLettura(riga));
}

void TabulatoRipartizione::Ripartizione_StampaIntestazioneTabella() {
    printer::Document& doc = c_.doc;
    // The formats are rebuilt at each call from the bands of the current reading; false picks the
    // narrower bands of the table.
    const IntestazioneTabella t = Ripartizione_IntestazioneTabella(
        Anteprima_Tariffe_StartTable(lettura_->calcolo.Fasce, false), Differenza());
    doc.setFontBold(true);
    doc.setFontItalic(false);
    doc.setFontUnderline(false);
    doc.setFontSize(c_.Punti(10));
    doc.setSpaceBefore("0.1 cm");
    doc.setSpaceAfter("0.1 cm");
    doc.setTextAlign(1);
    doc.AddRow(t.FormatoScala, {ScalaCorrente});
    doc.setFontSize(c_.Punti(8));
    doc.setSpaceBefore(0.0);
    doc.setSpaceAfter(0.0);
    doc.AddRow(t.FormatoGruppi, t.Gruppi);
    FormatoTabella = t.FormatoTabella;
    doc.AddRow(FormatoTabella, t.Colonne);
}

void TabulatoRipartizione::Ripartizione_StampaImpostaCorpo() {
    printer::Document& doc = c_.doc;
    // Undoes the bold of the header captions, which would otherwise carry over to the body rows.
    doc.setFontBold(false);
    doc.setFontItalic(false);
    doc.setFontUnderline(false);
    doc.setFontSize(c_.Punti(8));
    doc.setTableBorder(c_.BordoTabella);
}

void TabulatoRipartizione::Ripartizione_Stampa(const engine::Risultato& lettura) {
    lettura_ = &lettura;
    printer::Document& doc = c_.doc;
    const bool differenza = Differenza();
    for (const engine::RipScala& scala : lettura.calcolo.Scale) {
        // Asked between staircases, where no table is open, so a stop leaves none half written.
        if (c_.Interrompi()) return;
        if (!scala.DaStampare) continue;
        ScalaCorrente = scala.Descrizione;
        Ripartizione_StampaTitolo(lettura.riga, PrimaIntestazione);
        PrimaIntestazione = false;
        tabella_.Inizia();
        c_.avanzamento.Aggiungi(int(scala.Misuratori.size()));
        for (const engine::RipMisuratore& riga : scala.Misuratori) {
            // Steps before the selection test, since the count added above includes unselected
            // meters: 10 meters with 3 selected make 10 steps and 3 rows.
            c_.avanzamento.Passo();
            if (!riga.Selezionato) continue;
            doc.AddRow(FormatoTabella, Ripartizione_RigaMisuratore(riga, differenza));
            Grassetto(doc.TableCols(), doc.TableCols());
        }
        doc.AddRow(FormatoTabella, Ripartizione_RigaTotali(QStringLiteral("TOTALI PARZIALI"), scala.Consumo, scala, differenza));
        Grassetto(1, doc.TableCols());
        // The grand totals take in unselected units too, so they can exceed the partial totals
        // even in a reading with one staircase.
        const engine::RipLettura& totali = lettura.calcolo.LetturaCorrente;
        doc.AddRow(FormatoTabella, Ripartizione_RigaTotali(QStringLiteral("TOTALI GENERALI"), totali.Consumo, totali, differenza));
        Grassetto(1, doc.TableCols());
        tabella_.Chiudi();
    }
}

void TabulatoRipartizione::Ripartizione_StampaRiepilogo(const engine::Risultato& lettura) {
    lettura_ = &lettura;
    if (c_.Interrompi() || Differenza()) return;
    printer::Document& doc = c_.doc;
    Ripartizione_StampaTitolo(lettura.riga, PrimaIntestazione);
    PrimaIntestazione = false;
    doc.Paragraph(QStringLiteral(" "));
    doc.setFontBold(true);
    doc.setFontItalic(false);
    doc.setFontUnderline(false);
    doc.setFontSize(c_.Punti(12));
    doc.setSpaceBefore("0.1 cm");
    doc.setSpaceAfter("0.1 cm");
    doc.setTextAlign(1);
    doc.setTableBorder(kBordoEsterno);
    doc.AddTable(QStringLiteral("^+8 cm"), QString(), QStringLiteral("R i e p i l o g o"));
    doc.setFontBold(false);
    doc.setFontItalic(false);
    doc.StartTable();
    for (const RigaRiepilogo& riga : Ripartizione_Riepilogo(lettura.calcolo.LetturaCorrente)) {
        doc.AddRow(kFormatoRiepilogo, {riga.Etichetta, riga.Importo, riga.Segno});
        const int r = doc.TableRows();
        // The sign in column 3 stays out of the bold but under the rule, which spans the full
        // width.
        if (riga.Risultato) {
            doc.TableCell(printer::TableAttr::FontBold, r, 1, r, 2, true);
            doc.TableCell(printer::TableAttr::RowRule, r, 1, r, 3, kRigaRisultato);
        } else {
            doc.TableCell(printer::TableAttr::FontItalic, r, 1, r, 1, true);
        }
    }
    doc.EndTable();
}

}  // namespace reports
