#pragma once
#include "data/ui/ListTools.h"
#include "tools/KeptWorkbook.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace data {
class LongWork;
}

namespace dao {
class Recordset;
}

namespace tools {

// The spreadsheet export: copies every record of SourceForm's record set, in
// its order, into a new sheet of the kept workbook (row 1 the field names in
// bold, the record at position p on row p + 2, the field at position i in
// column i + 1, key and audit fields left empty), writes the book to a new
// file and opens it with the desktop's program. Numbers and money go in as
// numbers, dates as dates, yes/no as booleans, texts as texts.
//
// The work starts from a timer so that the window is painted first, lets the
// event loop run once per record and stops when the user confirms
// "Interrompi elaborazione"; then, or on a failure, the kept workbook is
// dropped and nothing opens.
class frmExcel : public QWidget, public data::ExportForm {
public:
    explicit frmExcel(KeptWorkbook& kept, QWidget* parent = nullptr);
    ~frmExcel() override;

    void ShowModal() override;
    // The file this export wrote; "" when it wrote none.
    QString ExportedFile() const { return file_; }

    QLabel* LblStatus;
    QPushButton* cmdInterrompi;
    QProgressBar* ProgressBar;
    QTimer TimerExecute;

private:
    void TimerExecute_Timer();
    // One export into the kept workbook; false when it was interrupted or failed.
    bool Export_Records();
    void Export_Rows(dao::Recordset& copy, int count, sheet::Sheet& target);
    void cmdInterrompi_Click();

    KeptWorkbook& kept_;
    data::LongWork* work_ = nullptr;
    bool flagInterrotto = false;
    QString file_;
};

}  // namespace tools
