// The layout of a summary: per printed staircase a title block, three header
// rows and a table of one row per unit with the staircase and general totals.
#include "reports/sheets/frmHydRptRiepilogo.h"

#include "data/ui/MainForm.h"
#include "platform/forms/NumberFormat.h"
#include "platform/printer/Preview.h"
#include "reports/PageHeader.h"
#include "reports/print/Testi.h"

namespace reports::sheets {

namespace {

// Kept as text because it goes straight into the column formats; the same constant is converted to
// a number for the width sums, so both stay in step.
const QString kLarghezzaLettura = QStringLiteral("2.1");
const QString kImporto = QStringLiteral("#,##0.00");

QString Importo(double importo) { return forms::FormatNumber(importo, kImporto); }

// An invalid date reaches FormatText as an empty text, because QDate gives an empty string for it.
QString Didascalia(const QDate& data) {
    return forms::FormatText(data.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("dd mmm yyyy"));
}

QString Misura(double centimetri) { return print::TestoMisura(centimetri) + QStringLiteral(" cm"); }

}  // namespace

// Adds one column per reading and a last one for the totals. Three readings give four columns of
// 2.1 cm, so W is 8.4, Spanning is 8.4 cm wide and Scala 14.4 cm. With no readings only the totals
// column remains and W is 2.1.
frmHydRptRiepilogo::FormatoColonne frmHydRptRiepilogo::Riepilogo_FormatoColonne(
    const std::vector<RiepLettura>& letture) {
    FormatoColonne formato;
    QStringList colonne;
    QStringList didascalie;
    const double larghezza = kLarghezzaLettura.toDouble();
    for (const RiepLettura& lettura : letture) {
        formato.W += larghezza;
        colonne << QStringLiteral(">~") + kLarghezzaLettura + QStringLiteral(" cm");
        didascalie << Didascalia(lettura.Data);
    }
    formato.W += larghezza;
    colonne << QStringLiteral(">~") + kLarghezzaLettura + QStringLiteral(" cm");
    didascalie << QStringLiteral("Totali");
    formato.Colonne = colonne.join(QLatin1Char('|'));
    formato.Didascalie = didascalie.join(QLatin1Char('|'));
    formato.Spanning = QStringLiteral("^+") + Misura(formato.W);
    // The 6 cm are the unit columns to the left of the amounts, 2.3 plus 3.7 in
    // Riepilogo_StampaIntestazioneTabella; change them together.
    formato.Scala = QStringLiteral("^+") + Misura(formato.W + 6);
    return formato;
}

// Keeps the order of the amounts, which must match the order of the readings the columns were
// built from.
QStringList frmHydRptRiepilogo::Riepilogo_RigaImporti(const std::vector<double>& importi) {
    QStringList celle;
    for (double importo : importi) celle << Importo(importo);
    return celle;
}

// Prints the staircases of the stored summary in order, passing over those not marked for printing
// or excluded. A true Yield leaves the remaining ones unprinted.
void frmHydRptRiepilogo::Riepilogo_Stampa() {
    for (const RiepScala& scala : Riepilogo.Scale) {
        if (Yield()) return;
        if (scala.DaStampare && !scala.Esclusa) Riepilogo_StampaScala(scala);
    }
}

void frmHydRptRiepilogo::Riepilogo_StampaScala(const RiepScala& scala) {
    // Set before the table begins, because the heading callback prints this text and takes no
    // arguments.
    ScalaCorrente = print::DescrizioneScala(scala.Palazzina, scala.Scala, scala.CodicePalazzina, scala.CodiceScala);
    Riepilogo_StampaTitolo(PrimaIntestazione);
    // Only Riepilogo_Misuratori sets it back to true, so every later staircase of the run starts
    // on a new page, including the first one of the next meter.
    PrimaIntestazione = false;
    tabella_.Inizia();
    // Announces the units before they are stepped through, one Passo for each, on top of the steps
    // counted for the tree roots.
    avanzamento_.Aggiungi(int(scala.UnitaImmobiliari.size()));
    for (const RiepUnita& unita : scala.UnitaImmobiliari) {
        avanzamento_.Passo();
        Riepilogo_StampaRiga(QStringList{unita.Interno, unita.Proprietario} + Riepilogo_RigaImporti(unita.Importi) +
                                 QStringList{Importo(unita.Totale), QStringLiteral(" ")},
                             false);
    }
    // The empty first cell keeps the caption under the owner column and the amounts under their
    // readings.
    Riepilogo_StampaRiga(QStringList{QString(), QStringLiteral("TOTALI PARZIALI")} +
                             Riepilogo_RigaImporti(scala.Importi) +
                             QStringList{Importo(scala.Totale), QStringLiteral(" ")},
                         true);
    // These totals belong to the whole summary, not to the staircase, so the same figures close
    // the table of each staircase printed from it.
    Riepilogo_StampaRiga(QStringList{QString(), QStringLiteral("TOTALI GENERALI")} +
                             Riepilogo_RigaImporti(Riepilogo.Totali) +
                             QStringList{Importo(Riepilogo.Totale), QStringLiteral(" ")},
                         true);
    tabella_.Chiudi();
}

// A body row; a unit's total is bold, a totals row bold throughout.
void frmHydRptRiepilogo::Riepilogo_StampaRiga(const QStringList& celle, bool tuttaInGrassetto) {
    printer::Document& doc = vspRpt()->document();
    // Uses the format last left by Riepilogo_StampaIntestazioneTabella, so the heading must have
    // been printed before any body row.
    doc.AddRow(FormatoTabella, celle);
    const int riga = doc.TableRows();
    const int ultima = doc.TableCols();
    // Works on the row just added. In a table of six columns a unit row gets bold in column 6
    // only, a totals row in columns 1 to 6.
    doc.TableCell(printer::TableAttr::FontBold, riga, tuttaInGrassetto ? 1 : ultima, riga, ultima, true);
}

// Writes the report title and the meter's line, then the year in yearly mode only. Every font and
// spacing value it depends on is set here, since the table printed before leaves its own behind.
void frmHydRptRiepilogo::Riepilogo_StampaTitolo(bool primaPagina) {
    printer::Document& doc = vspRpt()->document();
    if (!primaPagina) doc.NewPage();
    doc.setFontBold(true);
    doc.setFontItalic(false);
    doc.setFontUnderline(false);
    doc.setFontSize(float(AumentaPercentuale(14, FontSizePerc)));
    doc.setTextAlign(7);
    doc.setSpaceBefore(0.0);
    doc.Paragraph(RaggruppaPerAnno ? QStringLiteral("Riepilogo annuale delle ripartizioni dei consumi dell'acqua")
                                   : QStringLiteral("Riepilogo delle ripartizioni dei consumi dell'acqua"));
    doc.setFontBold(false);
    doc.setFontSize(float(AumentaPercentuale(12, FontSizePerc)));
    doc.setSpaceBefore("0.2 cm");
    doc.Paragraph(
        print::TestoGestore(Riepilogo.Fornitore, Riepilogo.NumeroUtente, Riepilogo.Matricola, Riepilogo.Ambiente));
    // A selection of readings has no year line, so the title block ends with the meter.
    if (!RaggruppaPerAnno) return;
    doc.setFontBold(true);
    doc.setSpaceBefore("0 cm");
    doc.setSpaceAfter("0.2 cm");
    doc.Paragraph(QStringLiteral("Anno: ") + Riepilogo.Anno);
}

// Rebuilds the formats from the stored summary on each call, so it needs Riepilogo and
// ScalaCorrente to be those of the table being printed. The staircase caption is set larger and
// with some space around it; the two rows below it go back to size 8 and no space.
void frmHydRptRiepilogo::Riepilogo_StampaIntestazioneTabella() {
    printer::Document& doc = vspRpt()->document();
    const FormatoColonne formato = Riepilogo_FormatoColonne(Riepilogo.Letture);
    doc.setFontBold(true);
    doc.setFontItalic(false);
    doc.setFontUnderline(false);
    doc.setFontSize(float(AumentaPercentuale(10, FontSizePerc)));
    doc.setSpaceBefore("0.1 cm");
    doc.setSpaceAfter("0.1 cm");
    doc.setTextAlign(1);
    FormatoTabella = formato.Scala;
    doc.AddRow(FormatoTabella, {ScalaCorrente});
    doc.setFontBold(true);
    doc.setFontSize(float(AumentaPercentuale(8, FontSizePerc)));
    doc.setSpaceBefore(0.0);
    doc.setSpaceAfter(0.0);
    // One cell over the two unit columns and one over all the amounts, totals included.
    FormatoTabella = QStringLiteral("^+6 cm|") + formato.Spanning;
    doc.AddTable(FormatoTabella, QString(), QStringLiteral("Unità immobiliari|R i p a r t i z i o n i;"));
    // The last assignment is the one body rows reuse. Its first two widths add up to the 6 cm of
    // the cell above, and the others to the width of the spanning cell, which keeps the rows
    // aligned.
    FormatoTabella = QStringLiteral("<2.3 cm|<3.7 cm|") + formato.Colonne;
    doc.AddTable(FormatoTabella, QString(),
                 QStringLiteral("Interno|Proprietario|") + formato.Didascalie + QLatin1Char(';'));
}

// Undoes the bold of the heading rows before the body; Riepilogo_StampaRiga then puts bold back
// cell by cell.
void frmHydRptRiepilogo::Riepilogo_StampaImpostaCorpo() {
    printer::Document& doc = vspRpt()->document();
    doc.setFontBold(false);
    doc.setFontItalic(false);
    doc.setFontUnderline(false);
    doc.setFontSize(float(AumentaPercentuale(8, FontSizePerc)));
    // Read from the menu item at each call, so the border follows its current check mark.
    doc.setTableBorder(data::frmMain().Menu_GetChecked(data::CheckedMenu::mnAnteprimaBordoTabellaItem));
}

}  // namespace reports::sheets
