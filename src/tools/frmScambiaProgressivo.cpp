/*
 * Lists the rows of the caller's record source and moves the selected one by exchanging its
 * sequence value with its neighbour's. Form_Load settles the state shared with the caller and
 * prepares the key table before FillList runs, because each row stores the criterion text that
 * later finds its record. Menu and toolbar commands both reach Command as caption text, then pass
 * through Sposta, which checks the range, to Scambia, which does the exchange. Scambia changes the
 * rows on screen after the table write has succeeded; when a record has vanished it reads the
 * whole list again instead.
 */
#include "tools/frmScambiaProgressivo.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/PrimaryKey.h"
#include "data/TableCaption.h"
#include "data/ValueQueries.h"
#include "data/ui/Frmt.h"
#include "data/ui/ModalRun.h"
#include "data/ui/RowVanished.h"
#include "data/ui/ScambiaProgressivo.h"
#include "finditem/ctlTrovalist.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "tools/RowSwap.h"
#include "tools/ToolIcons.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <tuple>

namespace tools {

namespace {

const QString kCaption = QStringLiteral("Cambia l'ordine sequenziale dei dati");
const QString kMsgTitle = QStringLiteral("Cambia ordine di sequenza");
const QString kRefusal = QStringLiteral("Non si può eseguire lo scambio delle righe");
const QString kChiudi = QStringLiteral("Chiudi");
const QString kSpostaGiu = QStringLiteral("Sposta in giù");
const QString kSpostaSu = QStringLiteral("Sposta in su");

// Both roles are stored on column 0 of a row: the criterion that finds its record, and the text of
// its root field, which decides whether two rows may be exchanged.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

// Fields never shown as a column: keys, the sequence itself, the audit and import fields.
bool Hidden(const QString& field, const QString& progField) {
    static const QStringList audit = {QStringLiteral("SysH5Key"), QStringLiteral("SysD5Key"),
                                      QStringLiteral("SysMemo"), QStringLiteral("SysDataOra"),
                                      QStringLiteral("SysUtente")};
    // The prefix includes the space, so "Id Conto" is hidden while "Idraulico" is shown. The
    // sequence field's name comes from the caller, so it cannot be part of the fixed list.
    return field.left(3).compare(QStringLiteral("Id "), Qt::CaseInsensitive) == 0 ||
           field.compare(progField, Qt::CaseInsensitive) == 0 || audit.contains(field, Qt::CaseInsensitive);
}

// A null Yes/No value skips the Si/No wording and goes through CnvNullInStr like any other type.
// FillList also builds the root tag with this function, so the tags of two rows are compared in
// the same text form.
QString ShownValue(dao::Recordset& rs, const QString& field) {
    const dao::Field column = rs.Fields(field);
    const dao::Variant value = column.Value();
    if (column.Type() == dao::dbBoolean && !value.isNull())
        return value.toBool() ? QStringLiteral("Si") : QStringLiteral("No");
    return data::CnvNullInStr(value);
}

// Takes its text by value because remove works in place; the menu's "Sposta in &giù" becomes
// "Sposta in giù", the form Command compares with.
QString WithoutAccessKey(QString text) { return text.remove(QLatin1Char('&')); }

}  // namespace

frmScambiaProgressivo::frmScambiaProgressivo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmScambiaProgressivo"));
    setWindowTitle(kCaption);
    resize(data::TwipsToPixels(7635), data::TwipsToPixels(4455));

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    QMenu* sposta = menus->addMenu(QStringLiteral("&Sposta"));
    QMenu* opzioni = menus->addMenu(QStringLiteral("&Opzioni"));
    // The caption doubles as the command, so rewording a menu entry without changing the matching
    // constant leaves the entry without effect. The inner lambda holds its own copy of the
    // caption, as it outlives this call.
    const auto route = [this](QMenu* menu, const QString& caption) {
        QAction* item = menu->addAction(caption);
        connect(item, &QAction::triggered, this, [this, caption] { Command(WithoutAccessKey(caption)); });
    };
    route(file, QStringLiteral("&Chiudi"));
    route(sposta, QStringLiteral("Sposta in &giù"));
    route(sposta, QStringLiteral("Sposta in &su"));
    // Not routed through Command: the item just holds a state, which Scambia reads when a move is
    // asked for.
    mnOpzioniConferma = opzioni->addAction(QStringLiteral("Chiedi &conferma dello spostamento della riga"));
    mnOpzioniConferma->setCheckable(true);

    Toolbar = new QToolBar(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    // At least the design's height; more when the captions under the pictures need it.
    Toolbar->setMinimumHeight(data::TwipsToPixels(600));
    Toolbar->setIconSize(QSize(16, 16));
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const auto button = [this](const QString& key, const QString& caption, const QString& tip) {
        QAction* action = Toolbar->addAction(ToolIcon(key), caption);
        action->setObjectName(key);
        action->setToolTip(tip);
        return action;
    };
    // A tuple with an empty key stands for a separator. For the others the key names the icon and
    // the action object, while the caption is what gets sent to Command, so "SpostaGiu" never has
    // to match a command.
    for (const auto& [key, caption, tip] :
         {std::tuple{kChiudi, kChiudi, QStringLiteral("Chiudi la finestra")}, std::tuple{QString(), QString(), QString()},
          std::tuple{QStringLiteral("SpostaGiu"), kSpostaGiu, QStringLiteral("Sposta la riga in giù")},
          std::tuple{QStringLiteral("SpostaSu"), kSpostaSu, QStringLiteral("Sposta la riga in su")}}) {
        if (key.isEmpty()) {
            Toolbar->addSeparator();
            continue;
        }
        QAction* action = button(key, caption, tip);
        // The caption is copied into the lambda because the tuple it belongs to is gone once the
        // loop ends.
        connect(action, &QAction::triggered, this, [this, command = caption] { Command(command); });
    }
    Toolbar->addSeparator();
    tbConferma = button(QStringLiteral("Conferma"), QStringLiteral("Chiedi conferma"),
                        QStringLiteral("Chiedi la conferma dello spostamento della riga"));
    tbConferma->setCheckable(true);
    // One option shown twice: each control's own change sets the other.
    connect(mnOpzioniConferma, &QAction::triggered, tbConferma, &QAction::setChecked);
    // setChecked does not emit triggered, so the two connections cannot set each other off in a
    // loop. For the same reason code that sets the option must set both controls, as Form_Load
    // does.
    connect(tbConferma, &QAction::triggered, mnOpzioniConferma, &QAction::setChecked);

    lblTitolo = new QLabel(this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setFrameShape(QFrame::Box);
    lblTitolo->setAlignment(Qt::AlignCenter);
    lblTitolo->setFixedHeight(data::TwipsToPixels(315));
    lblTitolo->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080;"));

    ListView = new QTreeWidget(this);
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->setRootIsDecorated(false);
    ListView->setUniformRowHeights(true);
    ListView->setAllColumnsShowFocus(true);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    // Zero columns is the sign FillList looks for to know that the titles have not been built yet;
    // a new QTreeWidget would otherwise start with one.
    ListView->setColumnCount(0);

    Trovalist = new ctlTrovalist(this);
    Trovalist->setObjectName(QStringLiteral("ctlTrovalist"));
    Trovalist->setFixedHeight(data::TwipsToPixels(315));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menus);
    layout->addWidget(Toolbar);
    layout->addWidget(lblTitolo);
    layout->addWidget(ListView, 1);
    layout->addWidget(Trovalist);
}

frmScambiaProgressivo::~frmScambiaProgressivo() = default;

// The list is filled before exec, so the window appears complete. exec returns when the window
// closes, which is when the caller can read OrderChanged.
void frmScambiaProgressivo::ShowModal() {
    Form_Load();
    data::CenterOnOwner(*this);
    exec();
}

void frmScambiaProgressivo::Form_Load() {
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    // A reference to the shared state, not a copy: the defaults and texts set below are what
    // Scambia and the caller see.
    data::ScambiaProgressivoState& vars = data::frmScambiaProgressivo();
    mnOpzioniConferma->setChecked(true);
    tbConferma->setChecked(true);
    lblTitolo->setText(data::GetTableCaption(vars.DataTableName, QString(), QString()));
    // With no reason given the message is the refusal and a full stop; with one, the refusal, a
    // colon, a blank line and the reason. The result replaces the caller's text, so the reason
    // must be supplied afresh before each showing or the refusal would be put in front twice.
    vars.MsgIncompatibilita = vars.MsgIncompatibilita.isEmpty()
                                  ? kRefusal + QStringLiteral(".")
                                  : kRefusal + QStringLiteral(":\n\n") + vars.MsgIncompatibilita;
    // Must be settled before FillList, which hides this field from the columns, and before any
    // exchange, which writes to it.
    if (vars.ProgFieldName.isEmpty()) vars.ProgFieldName = QStringLiteral("Progressivo");
    vars.OrderChanged = false;
    // Has to come before FillList, which asks the key table for a criterion for each record it
    // reads.
    data::PrimaryKey_Initialize(vars.DataTableName);
    FillList();
    Trovalist->setLvw(ListView);
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
}

// Errors end the filling without a message; the rows added so far stay.
void frmScambiaProgressivo::FillList() {
    const data::ScambiaProgressivoState& vars = data::frmScambiaProgressivo();
    // Removes the rows but keeps the header, so a refill after a vanished record reuses the
    // columns already there.
    ListView->clear();
    // Declared outside the try block so that the recordset is also closed after a reading error.
    dao::RecordsetPtr rs;
    try {
        rs = data::MainDatabase().OpenRecordset(vars.DataRecordSource, dao::dbOpenSnapshot);
        if (ListView->columnCount() == 0) {
            QStringList titles;
            for (int index = 0; index < rs->Fields().Count(); ++index) {
                const QString name = rs->Fields(index).Name();
                if (!Hidden(name, vars.ProgFieldName)) titles << name;
            }
            ListView->setColumnCount(static_cast<int>(titles.size()));
            ListView->setHeaderLabels(titles);
        }
        const int columns = ListView->columnCount();
        for (; !rs->Eof(); rs->MoveNext()) {
            // The key values are taken from the current record first; the criterion built on the
            // next lines describes whichever record was refreshed last.
            data::PrimaryKey_Refresh(*rs);
            auto* row = new QTreeWidgetItem(ListView);
            row->setData(0, kKeyRole, data::PrimaryKey_GetCriteria(QStringLiteral("=")));
            // For a root field "Id Conto" holding 12 the tag is "[Id Conto]=12". Without a root
            // field the tags stay empty, compare equal, and any two neighbours may be exchanged.
            if (!vars.RootFieldName.isEmpty())
                row->setData(0, kTagRole,
                             QStringLiteral("[%1]=%2").arg(vars.RootFieldName, ShownValue(*rs, vars.RootFieldName)));
            for (int column = 0; column < columns; ++column) {
                // The column titles are the field names themselves, so the header serves as the
                // map from column to field; translating a title would break this lookup.
                const QString field = ListView->headerItem()->text(column);
                // The first column takes the plain conversion, so the Si/No wording applies from
                // the second column on.
                row->setText(column, column == 0 ? data::CnvNullInStr(rs->Value(field)) : ShownValue(*rs, field));
            }
        }
    } catch (const std::exception&) {
        // A list that cannot be read further keeps the rows read so far.
    }
    data::CloseRecordset(rs);
    ListView->header()->resizeSections(QHeaderView::ResizeToContents);
    // As the list control does, the first row starts selected.
    ListView->setCurrentItem(ListView->topLevelItem(0));
}

// Text that matches none of the three commands is ignored.
void frmScambiaProgressivo::Command(const QString& text) {
    if (text.compare(kChiudi, Qt::CaseInsensitive) == 0) close();
    else if (text.compare(kSpostaGiu, Qt::CaseInsensitive) == 0) Sposta(+1);
    else if (text.compare(kSpostaSu, Qt::CaseInsensitive) == 0) Sposta(-1);
}

// A move past either end does nothing: with five rows, moving the last one down gives p = 4 and q
// = 5, which is outside 0 to 4.
void frmScambiaProgressivo::Sposta(int offset) {
    const QList<QTreeWidgetItem*> selected = ListView->selectedItems();
    if (ListView->topLevelItemCount() == 0 || selected.isEmpty()) return;
    const int p = ListView->indexOfTopLevelItem(selected.first());
    const int q = p + offset;
    if (q < 0 || q >= ListView->topLevelItemCount()) return;
    Scambia(p, q);
}

// Expects two valid row positions, p being the selected row. Each early return leaves the table
// and OrderChanged as they were.
void frmScambiaProgressivo::Scambia(int p, int q) {
    data::ScambiaProgressivoState& vars = data::frmScambiaProgressivo();
    QTreeWidgetItem* rowP = ListView->topLevelItem(p);
    QTreeWidgetItem* rowQ = ListView->topLevelItem(q);
    // Rows under different roots belong to separate sequences, so the exchange is refused before
    // the user is asked to confirm it.
    if (rowP->data(0, kTagRole).toString().compare(rowQ->data(0, kTagRole).toString(), Qt::CaseInsensitive) != 0) {
        dialogs::MsgBox(vars.MsgIncompatibilita, dialogs::Buttons::Ok, dialogs::Icon::Information, kMsgTitle);
        return;
    }
    // Reading the menu item is enough, since the toolbar button is kept equal to it.
    if (mnOpzioniConferma->isChecked() &&
        dialogs::MsgBox(QStringLiteral("Vuoi spostare la riga selezionata?"), dialogs::Buttons::YesNo,
                        dialogs::Icon::Question, kMsgTitle) != dialogs::Answer::Yes)
        return;
    // The records are found by their stored criteria, not by their position in the list.
    switch (Sposta_ScambiaProgressivo(vars.DataTableName, vars.ProgFieldName, rowP->data(0, kKeyRole).toString(),
                                      rowQ->data(0, kKeyRole).toString())) {
    // Nothing was exchanged on screen yet, so the list needs no repair, and no message is shown
    // here.
    case SwapResult::Failed: return;
    // A missing record means the list is out of date, so it is read again; the selection then
    // returns to the first row.
    case SwapResult::Vanished:
        dialogs::MsgBox(data::kRigaNonPiuPresente, dialogs::Buttons::Ok, dialogs::Icon::Information, kMsgTitle);
        FillList();
        return;
    case SwapResult::Written: break;
    }
    // Stays true until the next Form_Load, even if a later move puts the rows back in their first
    // order.
    vars.OrderChanged = true;
    // The two items keep their places and trade contents. The criterion must travel with the
    // texts, or the next move would address the wrong record. The root tags need no exchange,
    // having just been found equal.
    const QVariant keyP = rowP->data(0, kKeyRole);
    rowP->setData(0, kKeyRole, rowQ->data(0, kKeyRole));
    rowQ->setData(0, kKeyRole, keyP);
    for (int column = 0; column < ListView->columnCount(); ++column) {
        const QString text = rowP->text(column);
        rowP->setText(column, rowQ->text(column));
        rowQ->setText(column, text);
    }
    // The moved record is now shown by rowQ, so selecting it lets a repeated command carry the
    // same record further.
    ListView->setCurrentItem(rowQ);
    ListView->scrollToItem(rowQ);
}

}  // namespace tools
