/*
 * Lets the user pick the fields a form's data is sorted by and rewrites that form's record source
 * on OK. Form_Load reads the fields and the current order from SourceForm, which must be set
 * before ShowModal. From then on fields_ holds each name with a mark saying whether it is chosen,
 * and the available list is rebuilt from it after each button, while the chosen list itself holds
 * the sort order. The source form is changed only in CmdOk_Click, so leaving by Annulla keeps its
 * order.
 */
#include "tools/frmOrdinamento.h"

#include "data/ui/DataForm.h"
#include "data/ui/Frmt.h"
#include "data/ui/ModalRun.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "tools/Look.h"
#include "tools/SortSource.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tools {

namespace {

const QString kCaption = QStringLiteral("Imposta Ordinamento");

// Rows come out in ascending order, whatever order they were selected in; Remove depends on that.
QList<int> SelectedRows(const QListWidget& list) {
    QList<int> rows;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected()) rows << i;
    return rows;
}

QList<int> AllRows(const QListWidget& list) {
    QList<int> rows;
    for (int i = 0; i < list.count(); ++i) rows << i;
    return rows;
}

}  // namespace

frmOrdinamento::frmOrdinamento(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOrdinamento"));
    setWindowTitle(kCaption);
    resize(data::TwipsToPixels(7455), data::TwipsToPixels(3915));
    setAutoFillBackground(true);
    QPalette shadow = palette();
    shadow.setColor(QPalette::Window, palette().color(QPalette::Dark));
    setPalette(shadow);

    LblSort[0] = new QLabel(QStringLiteral("In base a quali campi si desidera eseguire l'ordinamento?"), this);
    LblSort[0]->setAlignment(Qt::AlignCenter);
    LblSort[0]->setWordWrap(true);
    LblSort[0]->setAutoFillBackground(true);
    LblSort[0]->setStyleSheet(QStringLiteral("background: white; color: black; font-weight: bold;"));
    LblSort[1] = new QLabel(QStringLiteral("Campi disponibili:"), this);
    LblSort[2] = new QLabel(QStringLiteral("Ordinamento per...:"), this);
    for (int i : {1, 2}) SetForeColor(LblSort[i], Qt::white);

    LstCampiDisponibili = new QListWidget(this);
    LstCampiDisponibili->setObjectName(QStringLiteral("LstCampiDisponibili"));
    LstCampiSelezionati = new QListWidget(this);
    LstCampiSelezionati->setObjectName(QStringLiteral("LstCampiSelezionati"));
    SetForeColor(LstCampiSelezionati, Qt::blue);
    for (QListWidget* list : {LstCampiDisponibili, LstCampiSelezionati})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* center = new QVBoxLayout;
    const QString marks[4] = {QStringLiteral(">"), QStringLiteral(">>"), QStringLiteral("<"), QStringLiteral("<<")};
    for (int i = 0; i < 4; ++i) {
        CmdSelField[i] = new QPushButton(marks[i], this);
        CmdSelField[i]->setObjectName(QStringLiteral("CmdSelField%1").arg(i));
        // In a dialog an auto-default button takes over Enter when it has the focus; switching
        // this off leaves Enter to OK.
        CmdSelField[i]->setAutoDefault(false);
        QFont bold = CmdSelField[i]->font();
        bold.setBold(true);
        CmdSelField[i]->setFont(bold);
        connect(CmdSelField[i], &QPushButton::clicked, this, [this, i] { CmdSelField_Click(i); });
        center->addWidget(CmdSelField[i]);
    }
    center->addStretch();

    CmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    CmdAnnulla->setObjectName(QStringLiteral("CmdAnnulla"));
    CmdAnnulla->setAutoDefault(false);
    connect(CmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    CmdOk = new QPushButton(QStringLiteral("&OK"), this);
    CmdOk->setObjectName(QStringLiteral("CmdOk"));
    CmdOk->setDefault(true);
    connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });

    auto* grid = new QGridLayout;
    grid->addWidget(LblSort[1], 0, 0);
    grid->addWidget(LblSort[2], 0, 2);
    grid->addWidget(LstCampiDisponibili, 1, 0);
    grid->addLayout(center, 1, 1);
    grid->addWidget(LstCampiSelezionati, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(CmdAnnulla);
    bottom->addWidget(CmdOk);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LblSort[0]);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(data::TwipsToPixels(120), data::TwipsToPixels(120), data::TwipsToPixels(120),
                             data::TwipsToPixels(120));
    body->addLayout(grid, 1);
    body->addLayout(bottom);
    layout->addLayout(body, 1);
}

void frmOrdinamento::ShowModal() {
    // Reloaded at each showing, so choices left over from a cancelled one are dropped.
    Form_Load();
    data::CenterOnOwner(*this);
    exec();
}

void frmOrdinamento::Form_Load() {
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    // Cleared here and set only by OK, so a cancelled dialog reads as false.
    SortOk = false;
    setWindowTitle(kCaption + QStringLiteral(" - ") + SourceForm->Caption());
    forms::DataControl& data = *SourceForm->Data();
    fields_.clear();
    // Without a record set the available list stays empty, but the terms of the current order are
    // still listed below.
    if (const dao::RecordsetPtr& rs = data.Recordset())
        for (int i = 0; i < rs->Fields().Count(); ++i) fields_.append({NormalisedField(rs->Fields(i).Name()), false});
    LstCampiSelezionati->clear();
    for (const QString& term : OrderFields(data.RecordSource())) {
        LstCampiSelezionati->addItem(term);
        // A term that matches no field stays in the chosen list and marks nothing.
        SwitchMark(term);
    }
    FillAvailable();
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
}

// Rebuilding from fields_ puts a removed field back in its record set place instead of at the end.
// Entries with an empty name are left out.
void frmOrdinamento::FillAvailable() {
    LstCampiDisponibili->clear();
    for (const Entry& entry : fields_)
        if (!entry.name.isEmpty() && !entry.marked) LstCampiDisponibili->addItem(entry.name);
}

// One toggle serves both directions: choosing turns the mark on, removing turns it off. It ignores
// case, stops at the first match and does nothing for an unknown name, so each call must go with
// one real move between the lists.
void frmOrdinamento::SwitchMark(const QString& name) {
    for (Entry& entry : fields_)
        if (!entry.name.isEmpty() && entry.name.compare(name, Qt::CaseInsensitive) == 0) {
            entry.marked = !entry.marked;
            return;
        }
}

// The available list is left untouched during the loop, so the row numbers stay valid until
// FillAvailable runs afterwards. New names go to the end, in the order of their rows.
void frmOrdinamento::Choose(const QList<int>& rows) {
    for (int row : rows) {
        const QString name = LstCampiDisponibili->item(row)->text();
        LstCampiSelezionati->addItem(name);
        SwitchMark(name);
    }
}

void frmOrdinamento::Remove(const QList<int>& rows) {
    // Goes from the last row up, because taking a row shifts those below it: with rows 1 and 3,
    // taking 1 first would make 3 point at the former row 4.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        // takeItem gives up ownership of the item, so the pointer deletes it once its text has
        // been used.
        std::unique_ptr<QListWidgetItem> item(LstCampiSelezionati->takeItem(*it));
        SwitchMark(item->text());
    }
}

void frmOrdinamento::CmdSelField_Click(int index) {
    switch (index) {
    case 0: Choose(SelectedRows(*LstCampiDisponibili)); break;
    case 1: Choose(AllRows(*LstCampiDisponibili)); break;
    case 2: Remove(SelectedRows(*LstCampiSelezionati)); break;
    default: Remove(AllRows(*LstCampiSelezionati)); break;
    }
    // Done once, after the whole move, when the marks are final.
    FillAvailable();
}

void frmOrdinamento::CmdOk_Click() {
    QStringList chosen;
    // The order of the list is the order in which the fields are passed on for sorting.
    for (int i = 0; i < LstCampiSelezionati->count(); ++i) chosen << LstCampiSelezionati->item(i)->text();
    forms::DataControl& data = *SourceForm->Data();
    data.setRecordSource(SortedSource(data.RecordSource(), chosen));
    SortOk = true;
    accept();
}

}  // namespace tools
