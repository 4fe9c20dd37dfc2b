// The reading sheet: per staircase a heading and the table of its ticked
// meters, with the previous value and blank cells for the meter reader.
#include "platform/printer/Preview.h"
#include "reports/sheets/frmHydRptLetturista.h"

namespace reports::sheets {

namespace {

constexpr int kCentrato = 1;
constexpr int kCentratoInBasso = 7;

}  // namespace

// Every staircase that prints starts a page, the run's first excepted.
void frmHydRptLetturista::Tabulato_Intestazione(const RigaScala& scala, bool first) {
    printer::Document& doc = vspRpt()->document();
    if (!first) doc.NewPage();
    Font(true, false, 14);
    doc.setTextAlign(kCentratoInBasso);
    doc.setSpaceBefore("0.5cm");
    doc.Paragraph(QStringLiteral("Tabulato per la lettura dell'acqua"));
    Font(false, false, 12);
    doc.setSpaceBefore("0.3 cm");
    doc.Paragraph(TestoGestore(scala));
    Font(true, false, 12);
    doc.setSpaceBefore("0.2 cm");
    doc.setSpaceAfter("0.2 cm");
    doc.Paragraph(TestoLettura(scala));
    doc.setSpaceBefore("0.3cm");
    doc.Paragraph(DescrizioneScala(scala).trimmed());
}

void frmHydRptLetturista::Tabulato_IniziaTabella() {
    printer::Document& doc = vspRpt()->document();
    FormatoTabella = QStringLiteral("<+2cm|<+4cm|<+3cm|<+2cm|>+2cm|>+2cm|>+2cm");
    IntestazioneTabella = QStringLiteral("Interno|Proprietario|Ubicazione|Matricola|Lettura precedente|Lettura attuale|Consumo;");
    Font(false, false, 9);
    doc.setSpaceBefore(0);
    doc.setSpaceAfter(0);
    doc.setTextAlign(kCentrato);
    doc.StartTable();
    tabellaAperta_ = true;
    doc.AddTable(FormatoTabella, IntestazioneTabella, QString());
    doc.TableCell(printer::TableAttr::FontBold, 0, 1, 0, doc.TableCols(), true);
}

// The body rows are as high as the reader needs to write; the header keeps its own height.
void frmHydRptLetturista::Tabulato_ChiudiTabella() {
    printer::Document& doc = vspRpt()->document();
    doc.TableCell(printer::TableAttr::RowHeight, 1, 1, doc.TableRows(), doc.TableCols(), QStringLiteral("0.8cm"));
    tabellaAperta_ = false;
    doc.EndTable();
}

}  // namespace reports::sheets
