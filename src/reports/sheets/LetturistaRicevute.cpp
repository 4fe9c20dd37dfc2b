// The reading receipts: one per unit with ticked meters, two to a page, each
// with the addresses, the supplier, the reading, the unit and its owner, the
// meters with blank cells for the value and a note, and the captions under
// which the meter reader and the occupant sign.
#include "data/Conversions.h"
#include "data/ui/MainForm.h"
#include "platform/printer/Preview.h"
#include "reports/sheets/frmHydRptLetturista.h"

namespace reports::sheets {

namespace {

constexpr int kCentrato = 1;
constexpr int kNessunBordo = 0;
constexpr int kBordoInferiore = 1;
// The meter table of a receipt always has room for this many meters.
constexpr int kRigheMinime = 8;

}  // namespace

// Prints the unit gathered in ricevuta_, which must hold at least one meter: the heading takes the
// unit number and the owner from the first one, so all entries have to belong to the same unit.
void frmHydRptLetturista::Ricevuta_Stampa() {
    // The whole receipt, captions and footnote included, is printed inside the callback, because
    // the page count and print position are checked when it returns to see whether a second
    // receipt fits below.
    pagina_.Stampa(PrimaIntestazione, [this] {
        Ricevuta_Intestazione(scalaRicevuta_, ricevuta_.front());
        Ricevuta_IniziaTabella();
        for (const MisuratoreStampato& misuratore : ricevuta_) {
            const RigaMisuratore& riga = misuratore.riga;
            vspRpt()->document().AddRow(FormatoTabella, {data::CnvNullInStr(riga.Ambiente), data::CnvNullInStr(riga.Matricola),
                                                         misuratore.LetturaPrecedente, QStringLiteral(" "),
                                                         QStringLiteral(" ")});
        }
        Ricevuta_Chiudi();
    });
    // Cleared only after the call, which needs it to keep the run's first receipt on the page
    // already open.
    PrimaIntestazione = false;
    // Emptied last, as the callback reads it; otherwise the next receipt would repeat these
    // meters.
    ricevuta_.clear();
}

// Sets font, spacing, alignment and border from scratch, since the end of the previous receipt
// leaves its own in the document.
void frmHydRptLetturista::Ricevuta_Intestazione(const RigaScala& scala, const MisuratoreStampato& misuratore) {
    printer::Document& doc = vspRpt()->document();
    Font(true, false, 10);
    doc.setSpaceBefore(0);
    doc.setSpaceAfter(0);
    doc.setTextAlign(kCentrato);
    doc.setTableBorder(kBordoInferiore);
    doc.AddRow(QStringLiteral("<+8 cm|>+8 cm"), {IndirizzoCondominio, IndirizzoAmministratore});
    Font(true, false, 14);
    doc.AddTable(QStringLiteral("^+16 cm"), QString(), QStringLiteral("Ricevuta della lettura dell'acqua"));
    Font(false, false, 10);
    doc.setSpaceBefore("0 cm");
    doc.Paragraph(TestoGestore(scala));
    Font(true, false, 10);
    doc.setSpaceBefore("0.2 cm");
    doc.setSpaceAfter("0.2 cm");
    doc.Paragraph(TestoLettura(scala));
    doc.setSpaceBefore(0);
    doc.setSpaceAfter(0);
    doc.setTableBorder(data::frmMain().Menu_GetChecked(data::CheckedMenu::mnAnteprimaBordoTabellaItem));
    const RigaMisuratore& riga = misuratore.riga;
    // Database texts are passed cell by cell through AddRow, while fixed captions use the "|" form
    // of AddTable. The line break puts the unit and its owner under the staircase in one cell.
    doc.AddRow(QStringLiteral("^+16 cm"), {DescrizioneScala(scala) + QStringLiteral("\r\nInterno: ") +
                                               data::CnvNullInStr(riga.Interno).trimmed() + QStringLiteral(" - ") +
                                               misuratore.Proprietario.trimmed()});
    Font(false, false, 10);
    doc.setSpaceBefore("0.2 cm");
    doc.setSpaceAfter("0.2 cm");
    doc.AddTable(QStringLiteral("^+16 cm"), QString(),
                 QStringLiteral("M i s u r a t o r i   p e r   u n i t à   i m m o b i l i a r e"));
}

// The table border stays the menu's choice set for the unit cell.
void frmHydRptLetturista::Ricevuta_IniziaTabella() {
    printer::Document& doc = vspRpt()->document();
    // The widths add up to 16 cm (4 + 2 + 3 + 3 + 4), like the other tables of the receipt, so the
    // edges line up; the five columns must match the captions below and the cells added per meter.
    FormatoTabella = QStringLiteral("<+4cm|<+2cm|>+3cm|>+3cm|<+4cm");
    IntestazioneTabella = QStringLiteral("Ubicazione|Matricola|Lettura preced.|Lettura attuale|Nota;");
    Font(false, false, 10);
    doc.setSpaceBefore(0);
    doc.setSpaceAfter(0);
    doc.StartTable();
    tabellaAperta_ = true;
    doc.AddTable(FormatoTabella, IntestazioneTabella, QString());
    // Row 0 is the header just added, so only the captions turn bold.
    doc.TableCell(printer::TableAttr::FontBold, 0, 1, 0, doc.TableCols(), true);
}

// Blank rows are added first, until there are eight: a unit with three meters gets five, one with
// ten gets none. They have to be in place before the height is set, or they would miss it.
void frmHydRptLetturista::Ricevuta_Chiudi() {
    printer::Document& doc = vspRpt()->document();
    while (doc.TableRows() < kRigheMinime) doc.AddTable(FormatoTabella, QString(), QStringLiteral("|"));
    // Starts at row 1, leaving the header its own height; eight rows of 0.8 cm take 6.4 cm of the
    // half sheet.
    doc.TableCell(printer::TableAttr::RowHeight, 1, 1, doc.TableRows(), doc.TableCols(), QStringLiteral("0.8cm"));
    // Cleared before the layout, so a failure in EndTable does not leave the table marked as open.
    tabellaAperta_ = false;
    doc.EndTable();
    Font(false, true, 10);
    doc.setSpaceBefore("0.2 cm");
    doc.setSpaceAfter(0);
    // Replaces the menu's border, which would otherwise frame the signature captions too.
    doc.setTableBorder(kNessunBordo);
    doc.AddTable(QStringLiteral("^+8 cm|^+8 cm"), QString(), QStringLiteral("il letturista|l'utente"));
    // Without a footnote the receipt ends at the captions, and no empty row adds to its height.
    if (NotaPiePagina.isEmpty()) return;
    Font(false, false, 8);
    doc.setSpaceBefore(0);
    doc.setSpaceAfter(0);
    doc.setTextAlign(kCentrato);
    doc.setTableBorder(kNessunBordo);
    doc.AddRow(QStringLiteral("^+16 cm"), {NotaPiePagina});
}

}  // namespace reports::sheets
