/*
 * Provides simple sort, pick-list and find tools, and the access point through which a set of
 * tools is fetched or replaced. Sorting rewrites the ORDER BY of a window's record source, the
 * pick list hands back a key criterion in DataFindFirstCriteria, and find moves the active window
 * to a matching record. After ShowModal the caller reads SortOk or flagSelezionato, which are
 * cleared at the start so that a cancelled showing leaves them false.
 */
#include "data/ui/ToolStandIns.h"

#include "data/Criteria.h"
#include "data/PrimaryKey.h"
#include "data/ui/DataEvents.h"
#include "data/ui/FormControls.h"
#include "data/ui/MainForm.h"
#include "data/ui/ModalRun.h"
#include "data/ui/RecordCommands.h"
#include "platform/Installable.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/dialogs/DialogService.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace data {

namespace {

const QString kOrderBy = QStringLiteral("ORDER BY");

// The fields of the record set that may be sorted on, bracketed.
QStringList SortableFields(dao::Recordset& rs) {
    QStringList fields;
    for (int i = 0; i < rs.Fields().Count(); ++i) {
        const QString name = rs.Fields(i).Name();
        // The two stamp fields that RecUpdate writes are not offered for sorting.
        if (name.compare(QStringLiteral("SysUtente"), Qt::CaseInsensitive) == 0 ||
            name.compare(QStringLiteral("SysDataOra"), Qt::CaseInsensitive) == 0)
            continue;
        // Brackets allow names with spaces, and ShowModal compares this form with the pieces
        // OrderFields returns.
        fields << QStringLiteral("[") + name + QStringLiteral("]");
    }
    return fields;
}

}  // namespace

// Replaces the ordering of a source, which may be a bare table name. "Clienti" with [Nome] and
// [Cap] first becomes "SELECT * FROM Clienti;", loses its semicolon, and ends as "SELECT * FROM
// Clienti ORDER BY [Nome], [Cap];". With no fields the result has no ordering.
QString SortedSource(const QString& recordSource, const QStringList& fields) {
    QString text = recordSource.contains(QStringLiteral("SELECT "), Qt::CaseInsensitive)
                       ? recordSource
                       : QStringLiteral("SELECT * FROM ") + recordSource + QStringLiteral(";");
    const int order = text.indexOf(kOrderBy, 0, Qt::CaseInsensitive);
    // Everything from the old ORDER BY on goes, its semicolon included; the next cut serves
    // sources that had no ordering.
    if (order >= 0) text = text.left(order);
    const int semicolon = text.indexOf(QLatin1Char(';'));
    if (semicolon >= 0) text = text.left(semicolon);
    if (!fields.isEmpty()) text += QStringLiteral(" ORDER BY ") + fields.join(QStringLiteral(", "));
    return text + QStringLiteral(";");
}

// Lists the fields a source is ordered by, without their direction: "ORDER BY [Nome] DESC, [Cap];"
// gives [Nome] and [Cap]. A source with no ORDER BY gives an empty list.
QStringList OrderFields(const QString& recordSource) {
    const int at = recordSource.indexOf(kOrderBy, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    const QString list = recordSource.mid(at + kOrderBy.size()).section(QLatin1Char(';'), 0, 0);
    QStringList fields;
    for (QString piece : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Trimmed first, because the suffix test below looks at the very end of the piece.
        piece = piece.trimmed();
        for (const QString& suffix : {QStringLiteral(" ASC"), QStringLiteral(" DESC")})
            if (piece.endsWith(suffix, Qt::CaseInsensitive)) piece.chop(suffix.size());
        if (!piece.trimmed().isEmpty()) fields << piece.trimmed();
    }
    return fields;
}

void SortStandIn::ShowModal() {
    SortOk = false;
    forms::DataControl& data = *SourceForm->Data();
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Imposta Ordinamento - ") + SourceForm->Caption());
    auto* list = new QListWidget(&dialog);
    const QStringList current = OrderFields(data.RecordSource());
    if (dao::Recordset* rs = data.Recordset()) {
        for (const QString& field : SortableFields(*rs)) {
            auto* item = new QListWidgetItem(field, list);
            // Setting a check state is what gives the item its check box; fields already in the
            // ordering start ticked.
            item->setCheckState(current.contains(field, Qt::CaseInsensitive) ? Qt::Checked : Qt::Unchecked);
        }
    }
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("CmdOk"));
    buttons->addButton(QStringLiteral("&Annulla"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CmdAnnulla"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return;
    // Ticked fields are taken from top to bottom, so the sort priority follows the field order of
    // the record set.
    QStringList chosen;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) chosen << list->item(i)->text();
    data.setRecordSource(SortedSource(data.RecordSource(), chosen));
    SortOk = true;
}

PickListStandIn::PickListStandIn(QWidget* parent) : PickListForm(parent) {
    setCaption(QStringLiteral("Elenco:"));
    Data()->setReadOnly(true);
    auto* grid = new forms::DbGrid(this);
    setDbgData(grid);
    // The grid serves for choosing only, so adding, editing and deleting are all turned off, in
    // line with the read-only data control.
    grid->setAllowAddNew(false);
    grid->setAllowUpdate(false);
    grid->setAllowDelete(false);
    grid->setDataSource(Data());
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* choose = buttons->addButton(QStringLiteral("&Seleziona"), QDialogButtonBox::AcceptRole);
    QPushButton* close = buttons->addButton(QStringLiteral("&Chiudi"), QDialogButtonBox::RejectRole);
    connect(choose, &QPushButton::clicked, this, &PickListStandIn::Seleziona);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid);
    layout->addWidget(Data());
    layout->addWidget(buttons);
}

void PickListStandIn::ShowModal() {
    // Only Seleziona sets this again, so closing the window in any other way counts as no choice.
    flagSelezionato = false;
    // The activation, once the window and its grid are up.
    RunModal(*this, [this] {
        // The order matters: the key table is set up for this table, the caller's pending
        // criterion moves to its record, and only then is the key read, so that Seleziona returns
        // that row even if the user never moves.
        PrimaryKey_Initialize(DataTableName);
        DataFindFirst(*this);
        if (dao::Recordset* rs = Data()->Recordset()) PrimaryKey_Refresh(*rs);
    });
}

void PickListStandIn::Seleziona() {
    // The key is taken before the window closes. The field that brought in the starting criterion
    // now carries the chosen row out.
    DataFindFirstCriteria = PrimaryKey_GetCriteria(QStringLiteral("="));
    flagSelezionato = true;
    close();
}

// Nothing is edited here, so leaving a row never asks for a save.
void PickListStandIn::OnValidate(int&, bool& Save) { Save = false; }

void PickListStandIn::OnReposition() {
    dao::Recordset* rs = Data()->Recordset();
    // With no rows there is no key to read, and the key table is left as it was.
    if (!rs || rs->RecordCount() == 0) return;
    PrimaryKey_Refresh(*rs);
    DataPosition_Refresh(*this, false);
}

// Searches the field of the bound control that has the focus in the active data window; without
// such a window or control it returns silently.
void FindStandIn::ShowModal() {
    auto* form = dynamic_cast<DataForm*>(frmMain().ActiveForm());
    auto* control = form ? dynamic_cast<forms::BoundControl*>(form->ActiveControl()) : nullptr;
    if (!control) return;
    const QString field = control->DataField().trimmed();
    const QString text = dialogs::Dialogs().input({QStringLiteral("Trova in ") + field, QStringLiteral("Trova"), {}});
    // An empty text would give the pattern "**", which restricts nothing.
    if (text.isEmpty()) return;
    // The asterisks find the text anywhere in the field: "ros" typed on Nome searches [Nome] for
    // *ros*.
    form->Data()->FindNext(QStringLiteral("[") + field + QStringLiteral("] Like ") +
                           SqlText(QStringLiteral("*") + text + QStringLiteral("*")));
}

using ProgramTools = platform::Installable<ListTools, StandInTools>;

// Reads the holder that SetTools writes, so a reference kept across a SetTools call may name the
// former set.
ListTools& Tools() { return ProgramTools::Get(); }

ListTools* SetTools(ListTools* tools) { return ProgramTools::Set(tools); }

}  // namespace data
