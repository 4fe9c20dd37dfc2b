/*
 * Drives one spreadsheet export behind a small modal window. ShowModal arms a one-shot timer; its
 * handler runs the export as a chain of steps that share the cloned record set, its count and the
 * new sheet, and then hands over the written file. The stop button and the row loop meet in work_:
 * the click asks, the loop sees the request at its next Yield and sets flagInterrotto, and the
 * last step then writes no file. SourceForm must be set before the window is shown, since the
 * export dereferences it without a test.
 */
#include "tools/frmExcel.h"

#include "data/Steps.h"
#include "data/ui/Frmt.h"
#include "data/ui/HandOver.h"
#include "data/ui/LongWork.h"
#include "data/ui/ModalRun.h"
#include "data/ui/RecordCommands.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "platform/settings/Options.h"
#include "platform/sheet/XlsxWriter.h"
#include "tools/RecordCells.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tools {

namespace {

const QString kContext = QStringLiteral("Invia a Excel");

}  // namespace

frmExcel::frmExcel(KeptWorkbook& kept, QWidget* parent) : QWidget(parent), kept_(kept) {
    setObjectName(QStringLiteral("frmExcel"));
    setWindowTitle(settings::kProgramTitle);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(data::TwipsToPixels(4965), data::TwipsToPixels(1380));

    LblStatus = new QLabel(QStringLiteral("Invio dei dati in corso..."), this);
    LblStatus->setObjectName(QStringLiteral("LblStatus"));
    LblStatus->setAlignment(Qt::AlignCenter);
    LblStatus->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    QFont bold(QStringLiteral("MS Sans Serif"), 8);
    bold.setBold(true);
    LblStatus->setFont(bold);

    cmdInterrompi = new QPushButton(QStringLiteral("Interrompi elaborazione"), this);
    cmdInterrompi->setObjectName(QStringLiteral("cmdInterrompi"));
    cmdInterrompi->setDefault(true);
    // The designed width, or more when this font needs it for the caption.
    cmdInterrompi->setFixedSize(std::max(data::TwipsToPixels(1995), cmdInterrompi->sizeHint().width()),
                                data::TwipsToPixels(345));
    connect(cmdInterrompi, &QPushButton::clicked, this, [this] { cmdInterrompi_Click(); });

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedHeight(data::TwipsToPixels(255));
    data::ProgressReset(*ProgressBar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, data::TwipsToPixels(60), 0, 0);
    layout->addWidget(LblStatus);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdInterrompi);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    layout->addWidget(ProgressBar);

    TimerExecute.setInterval(500);
    TimerExecute.setSingleShot(true);
    connect(&TimerExecute, &QTimer::timeout, this, [this] { TimerExecute_Timer(); });
}

frmExcel::~frmExcel() = default;

void frmExcel::ShowModal() {
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    data::DrawGradient(*this, settings::OptionValues::StoredText(settings::Options().DrawBackColor));
    data::RunModal(*this, [this] { TimerExecute.start(); });
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
}

void frmExcel::TimerExecute_Timer() {
    TimerExecute.stop();
    const bool written = Export_Records();
    // Gone before the file is handed over: a box saying no program opens it
    // is then the window the user sees and answers.
    hide();
    if (written) data::OpenWrittenFile(file_);
}

// The two early returns come before the kept workbook is touched, so sheets from earlier exports
// survive them. Once the steps have begun, a failure or an interruption drops the whole workbook,
// those sheets included.
bool frmExcel::Export_Records() {
    // Whoever opened the export, a window with no data gives nothing to copy.
    if (data::DataUnreadable(*SourceForm)) return false;
    data::LongWork work(*this);
    if (!work.Started()) return false;
    // Points at a local object, so it is set just around the steps and cleared after them; a later
    // click then finds null.
    work_ = &work;
    dao::RecordsetPtr copy;
    int count = 0;
    sheet::Sheet* target = nullptr;
    // The book is written whole or not at all: Riprova runs the failing step
    // again (the file's write too, once the disk has room), Termina and Ignora
    // end the export with no file.
    const data::StepsEnd end = data::RunStepsWhole(
                   {kContext},
                   {[&] {
                        if (!kept_.ObjExcelSheet) kept_.ObjExcelSheet = std::make_unique<sheet::Workbook>();
                        sheet::Workbook& book = *kept_.ObjExcelSheet;
                        // The number follows the sheets already there: in a book with two sheets
                        // the new one is "Foglio3".
                        target = &book.AddSheet(QStringLiteral("Foglio%1").arg(book.SheetCount() + 1));
                    },
                    [&] {
                        // The clone has its own position, so walking it leaves the form on its
                        // current record. It is populated before the count is read, because DAO's
                        // RecordCount covers only the records visited so far.
                        copy = SourceForm->Data()->Recordset()->Clone();
                        data::PopulateRecordset(*copy);
                        count = copy->RecordCount();
                    },
                    [&] {
                        data::ProgressReset(*ProgressBar);
                        flagInterrotto = false;
                    },
                    [&] { WriteHeader(*copy, *target); },
                    [&] { Export_Rows(*copy, count, *target); },
                    [&] {
                        // An interrupted row loop still ends its step normally, so the write has
                        // to be skipped here and the flag tested again after the steps.
                        if (flagInterrotto) return;
                        const QString path = NewExportFile(kept_.Folder);
                        sheet::WriteXlsx(*kept_.ObjExcelSheet, path);
                        // Set after the write has returned: a write that throws leaves no path
                        // behind.
                        file_ = path;
                    }});
    work_ = nullptr;
    if (end == data::StepsEnd::Completed && !flagInterrotto && !file_.isEmpty()) return true;
    kept_.ObjExcelSheet.reset();
    file_.clear();
    return false;
}

// Yield is asked before each record, so a stop leaves the current one unwritten. With no records
// the loop is skipped and the sheet holds just its header.
void frmExcel::Export_Rows(dao::Recordset& copy, int count, sheet::Sheet& target) {
    int counter = 0;
    while (!copy.Eof()) {
        if (work_->Yield()) {
            flagInterrotto = true;
            return;
        }
        data::ProgressStep(*ProgressBar, counter, count);
        WriteRecord(copy, target);
        copy.MoveNext();
    }
}

// Passes the request on without ending anything itself; outside the steps work_ is null and the
// click does nothing.
void frmExcel::cmdInterrompi_Click() {
    if (work_) work_->AskToStop();
}

}  // namespace tools
