/*
 * Shows a caller's records in a modal grid, searches them for a text and hands back the chosen one
 * as a key criterion. The key helpers are initialised for the table when the list is activated and
 * refreshed on each move to a valid record, so the choice needs just the last refreshed key. A
 * search walks a clone and moves the list only on a hit, while flagRicercaInCorso and the disabled
 * search buttons keep Escape and a second search out of its way. The default button shifts with
 * typing, results and focus, and decides what Enter does in the text box.
 */
#include "tools/frmFoglioDati.h"

#include "data/PrimaryKey.h"
#include "data/SettingWrite.h"
#include "data/Steps.h"
#include "data/ui/DataEvents.h"
#include "data/ui/Frmt.h"
#include "data/ui/LongWork.h"
#include "data/ui/ProgressDisplay.h"
#include "data/ui/MainForm.h"
#include "data/ui/ModalRun.h"
#include "data/ui/RecordCommands.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/WindowTitle.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"
#include "tools/FieldSets.h"
#include "tools/Look.h"
#include "tools/RecordCells.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tools {

namespace {

// Returns the strip and, through the reference, its layout, which the caller fills from left to
// right. At 15 twips to the pixel the height is 375 / 15 + 6 = 31 pixels.
QWidget* Bar(QWidget* parent, QBoxLayout*& layout) {
    auto* bar = new QWidget(parent);
    bar->setFixedHeight(data::TwipsToPixels(375) + 6);
    layout = new QHBoxLayout(bar);
    layout->setContentsMargins(data::TwipsToPixels(60), 0, data::TwipsToPixels(60), 0);
    return bar;
}

}  // namespace

frmFoglioDati::frmFoglioDati(QWidget* parent) : PickListForm(parent) {
    setObjectName(QStringLiteral("frmFoglioDati"));
    setCaption(QStringLiteral("Elenco:"));
    // The caption names the window's data and the position: the list opens as wide as it needs.
    connect(this, &QWidget::windowTitleChanged, this, [this] { forms::FitToTitle(*this); });
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);
    resize(data::TwipsToPixels(7665), data::TwipsToPixels(5130));
    Data()->setReadOnly(true);

    QBoxLayout* top = nullptr;
    QWidget* picToolbarTop = Bar(this, top);
    lblMaschera = new QLabel(QStringLiteral("Trova:"), picToolbarTop);
    SetForeColor(lblMaschera, Qt::red);
    txtTrova = new QLineEdit(picToolbarTop);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    SetForeColor(txtTrova, QColor(0, 0, 0x80));
    // The filter sees Return, Escape and typed keys before the text box does.
    txtTrova->installEventFilter(this);
    top->addWidget(lblMaschera);
    top->addWidget(txtTrova, 1);
    const QString search[2] = {QStringLiteral("&Trova"), QStringLiteral("S&uccessivo")};
    // The index is also the search mode: 0 starts at the first record, 1 after the current one.
    for (int i = 0; i < 2; ++i) {
        cmdTrova[i] = new QPushButton(search[i], picToolbarTop);
        cmdTrova[i]->setObjectName(QStringLiteral("cmdTrova%1").arg(i));
        connect(cmdTrova[i], &QPushButton::clicked, this, [this, i] { cmdTrova_Click(i); });
        top->addWidget(cmdTrova[i]);
    }
    cmdTrova[1]->setToolTip(QStringLiteral("Trova successivo"));

    fgData = new forms::DbGrid(this);
    fgData->setObjectName(QStringLiteral("fgData"));
    setDbgData(fgData);
    fgData->setAllowAddNew(false);
    fgData->setAllowUpdate(false);
    fgData->setAllowDelete(false);
    // The grid takes its columns, the hidden ones hidden, as soon as the
    // caller's record set is there, before the grid reads a row: with
    // thousands of records, every column shown or hidden after the rows
    // would have the grid go over all of them again to fit its widths.
    connect(Data(), &forms::DataControl::RecordsetChanged, this, [this] { DeclareColumns(); });
    fgData->setDataSource(Data());
    fgData->installEventFilter(this);
    connect(fgData, &QAbstractItemView::doubleClicked, this, [this] { Seleziona(); });

    QBoxLayout* bottom = nullptr;
    QWidget* picToolbarBottom = Bar(this, bottom);
    // Adding the data control to this layout makes the bottom bar its parent, which is the widget
    // FitToList measures.
    bottom->addWidget(Data(), 1);
    const QString choice[2] = {QStringLiteral("&Seleziona"), QStringLiteral("&Chiudi")};
    for (int i = 0; i < 2; ++i) {
        cmdChiudi[i] = new QPushButton(choice[i], picToolbarBottom);
        cmdChiudi[i]->setObjectName(QStringLiteral("cmdChiudi%1").arg(i));
        bottom->addWidget(cmdChiudi[i]);
    }
    cmdChiudi[0]->setToolTip(QStringLiteral("Seleziona e chiudi"));
    connect(cmdChiudi[0], &QPushButton::clicked, this, [this] { Seleziona(); });
    // Closes without touching flagSelezionato, so the caller reads false and keeps its record.
    connect(cmdChiudi[1], &QPushButton::clicked, this, &QWidget::close);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setTextVisible(false);
    ProgressBar->setFixedHeight(data::TwipsToPixels(195));
    data::ProgressReset(*ProgressBar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(picToolbarTop);
    layout->addWidget(fgData, 1);
    layout->addWidget(picToolbarBottom);
    layout->addWidget(ProgressBar);
    SetDefault(cmdTrova[0]);
}

frmFoglioDati::~frmFoglioDati() = default;

// The flag is cleared first, so a choice made in an earlier showing cannot be taken for a new one.
void frmFoglioDati::ShowModal() {
    flagSelezionato = false;
    if (QWidget* child = data::frmMain().ActiveForm()) {
        // A child of 1000 x 800 gives a list of 700 x 560, placed 150 pixels in and 120 down. The
        // position is worked out after FitToTitle because that call may have changed the width.
        resize(int(child->width() * 0.7), int(child->height() * 0.7));
        forms::FitToTitle(*this);
        move(child->mapToGlobal(QPoint((child->width() - width()) / 2, (child->height() - height()) / 2)));
    }
    txtTrova->setText(settings::GetSetting(settings::keys::TrovaTesto));
    // The stored text comes up selected, so typing replaces it and Enter searches for it again.
    txtTrova->selectAll();
    data::RunModal(*this, [this] {
        // Runs before the fitting because it can move the list to another record, and the caption
        // being measured shows the position.
        Form_Activate_List();
        FitToList();
    });
}

// Wider, up to the screen, when the caption under the list (the window's data
// and the position) or the list's columns need it; centred where it opened, on the screen.
void frmFoglioDati::FitToList() {
    // The second width is what the grid wants plus what the window has around it: a 500 pixel
    // window with a 490 pixel grid that wants 640 asks for 640 + 10 = 650.
    forms::WidenCentred(*this, std::max(Data()->parentWidget()->sizeHint().width(),
                                        fgData->sizeHint().width() + (width() - fgData->width())));
}

// The order matters: the key is set up for the table, then the caller's record is looked for, then
// the key is read from the record the list stands on. Seleziona thus has a key even if the user
// never moves.
void frmFoglioDati::Form_Activate_List() {
    data::PrimaryKey_Initialize(DataTableName);
    data::DataFindFirst(*this);
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
    txtTrova->setFocus();
}

// Answers each change of record set, but declares the columns just once: without a record set, or
// with columns already there, it leaves the grid alone. Hidden fields still get a column, so
// column i stays bound to field i.
void frmFoglioDati::DeclareColumns() {
    const dao::RecordsetPtr& rs = Data()->Recordset();
    if (!rs || fgData->ColumnCount() > 0) return;
    QStringList fields;
    for (int i = 0; i < rs->Fields().Count(); ++i) fields << rs->Fields(i).Name();
    fgData->AddColumns(fields);
    for (int i = 0; i < fields.size(); ++i) {
        forms::GridColumn* column = fgData->Columns(i);
        column->setDataField(fields[i]);
        column->setVisible(!IsHiddenInList(fields[i]));
    }
}

// An empty box leaves the setting as it is, so the last text that was not empty is offered next
// time.
void frmFoglioDati::Form_Unload() {
    if (!txtTrova->text().isEmpty())
        data::WriteSetting(QStringLiteral("Form_Unload"), settings::keys::TrovaTesto, txtTrova->text());
}

// Refuses the save and leaves the action alone, so a move goes ahead without writing the record.
void frmFoglioDati::OnValidate(int&, bool& Save) { Save = false; }

// With no current record there is no key to read, so the previous one stays. Otherwise the key
// follows the list, which lets Seleziona work without looking at the grid.
void frmFoglioDati::OnReposition() {
    const dao::RecordsetPtr& rs = Data()->Recordset();
    if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return;
    data::PrimaryKey_Refresh(*rs);
    data::DataPosition_Refresh(*this, false);
}

// The criterion is taken from the last refreshed key and stored before the window closes, ready
// for the caller when ShowModal returns.
void frmFoglioDati::Seleziona() {
    DataFindFirstCriteria = data::PrimaryKey_GetCriteria(QStringLiteral("="));
    flagSelezionato = true;
    close();
}

// Keeps one default among the four buttons; eventFilter reads the mark back to choose which search
// Enter starts.
void frmFoglioDati::SetDefault(QPushButton* button) {
    for (QPushButton* each : {cmdTrova[0], cmdTrova[1], cmdChiudi[0], cmdChiudi[1]}) each->setDefault(each == button);
}

bool frmFoglioDati::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTrova && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The default button as the key arrives: the search it starts makes the other one the default.
            QPushButton* button = cmdTrova[1]->isDefault() ? cmdTrova[1] : cmdTrova[0];
            // Both search buttons are disabled while a search runs, so Enter is then swallowed
            // without starting another.
            if (button->isEnabled()) button->click();
            return true;
        }
        // Any other key may have changed the text, so the next Enter searches from the first
        // record again.
        if (key->key() != Qt::Key_Escape) SetDefault(cmdTrova[0]);
    } else if (watched == fgData && event->type() == QEvent::FocusIn) {
        SetDefault(cmdChiudi[1]);
    }
    return PickListForm::eventFilter(watched, event);
}

void frmFoglioDati::keyPressEvent(QKeyEvent* event) {
    // During a search Escape goes to the base class instead, so it does not close the window
    // FindText is still working on.
    if (event->key() == Qt::Key_Escape && !flagRicercaInCorso) close();
    else PickListForm::keyPressEvent(event);
}

// After a hit the focus goes to "Successivo", so pressing it again steps through the matches. A
// first search that fails returns to the text, selected for retyping.
void frmFoglioDati::cmdTrova_Click(int index) {
    const bool found = FindText(index == 1);
    if (found || index == 1) {
        cmdTrova[1]->setFocus();
        SetDefault(cmdTrova[1]);
    } else {
        txtTrova->setFocus();
        txtTrova->selectAll();
    }
}

bool frmFoglioDati::FindText(bool fromNext) {
    bool found = false;
    QString miss;
    {
        data::LongWork work(*this);
        // Leaves before the pointer, buttons and flags are changed, so there is nothing to
        // restore.
        if (!work.Started()) return false;
        dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
        // The event loop runs during the search, so a click could otherwise start a second one
        // inside the first.
        for (QPushButton* button : cmdTrova) button->setEnabled(false);
        flagInterrotto = false;
        flagRicercaInCorso = true;
        data::ProgressReset(*ProgressBar);
        dao::RecordsetPtr copy;
        int count = 0;
        const data::StepsEnd end = data::RunSteps(
            {QStringLiteral("Trova testo")},
            {[&] {
                 copy = Data()->Recordset()->Clone();
                 data::PopulateRecordset(*copy);
                 count = copy->RecordCount();
             },
             [&] {
                 // A fresh clone does not share the list's position, so it is placed there by
                 // bookmark, which is valid across clones. A list standing on no record has no
                 // bookmark to give.
                 if (count > 0 && !Data()->Recordset()->Eof() && !Data()->Recordset()->Bof())
                     copy->setBookmark(Data()->Recordset()->Bookmark());
             },
             [&] {
                 // Moving one on keeps "Successivo" from finding the same record again: from
                 // position 4 it starts at 5. From the last record the clone reaches Eof, the loop
                 // reads nothing and the message is "Fine ricerca".
                 if (count == 0) return;
                 if (!fromNext) copy->MoveFirst();
                 else if (!copy->Eof()) copy->MoveNext();
             }});
        if (end == data::StepsEnd::Completed) {
            // A record that cannot be read ends the search without a word.
            try {
                // The test on count also protects the division by it in SearchRecords.
                found = count > 0 && SearchRecords(*copy, count, work);
            } catch (const platform::RunTimeError&) {
                found = false;
            }
            flagInterrotto = work.Interrupted();
            // Interruption is tested first, because a stopped search returns false just like one
            // that found nothing.
            if (!found)
                miss = flagInterrotto ? QStringLiteral("Ricerca interrotta")
                       : fromNext     ? QStringLiteral("Fine ricerca")
                                      : QStringLiteral("Impossibile trovare il testo cercato");
        }
    }
    // The work has ended, so its bar shows how far the search went while the message is read.
    if (!miss.isEmpty()) dialogs::MsgBox(miss, dialogs::Buttons::Ok, dialogs::Icon::Information, Caption());
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
    // Enabled again before returning, since cmdTrova_Click then gives "Successivo" the focus,
    // which a disabled button cannot take.
    for (QPushButton* button : cmdTrova) button->setEnabled(true);
    data::ProgressReset(*ProgressBar);
    flagRicercaInCorso = false;
    return found;
}

bool frmFoglioDati::SearchRecords(dao::Recordset& copy, int count, data::LongWork& work) {
    // Text and fields are read once, so typing during the search does not change what it looks
    // for.
    const QString text = txtTrova->text();
    const std::vector<int> fields = SearchedFields(copy);
    while (!copy.Eof()) {
        if (work.Yield()) return false;
        // Progress is the share of the whole set, even when the search starts midway: with a
        // maximum of 100, position 50 of 200 records shows 25.
        data::ProgressShow(*ProgressBar, ProgressBar->maximum() * copy.AbsolutePosition() / count);
        if (RecordHolds(copy, fields, text)) {
            // The bookmark found on the clone moves the list itself; until here the list has kept
            // its own record.
            Data()->setBookmark(copy.Bookmark());
            return true;
        }
        copy.MoveNext();
    }
    // Every record was read.
    data::ProgressShow(*ProgressBar, ProgressBar->maximum());
    return false;
}

}  // namespace tools
