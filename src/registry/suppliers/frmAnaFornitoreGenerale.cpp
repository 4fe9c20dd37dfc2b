/*
 * Lets the user pick suppliers from the general list and link them to the current condominium.
 * Form_Load fills two lists from the database and takes the linked suppliers out of the general
 * one; ticked rows then go to the new list and back, and nothing is written until Ok. A row is
 * known in each list by the same text, "[Id Fornitore]=" plus the id, so FindByTag can match rows
 * across lists. Rows count from 1 and columns from 0, and FindByTag gives 0 when no row matches.
 */
#include "registry/suppliers/frmAnaFornitoreGenerale.h"

#include "data/Conversions.h"
#include "data/Criteria.h"
#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/UnitOfWork.h"
#include "data/frmDatabase.h"
#include "data/ui/Frmt.h"
#include "data/ui/ModalRun.h"
#include "finditem/ctlTrovalist.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/Colors.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ListView.h"
#include "platform/forms/WindowTitle.h"
#include "registry/state/CurrentIds.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace registry::suppliers {

namespace {

constexpr int kTwipsPerPixel = 15;
// Both queries of Form_Load start with this, so their lists get the same columns. The id is
// qualified because both tables of the join have that field. Ragione sociale must stay the first
// shown field: FitToNames measures column 0 as the name.
const QString kFields = QStringLiteral(
    "SELECT [Ana_Fornitore].[Id Fornitore], Ana_Fornitore.[Ragione sociale], Ana_Fornitore.Indirizzo, Ana_Fornitore.CAP,"
    " Ana_Fornitore.Comune, Ana_Fornitore.Provincia, Ana_Fornitore.[Codice fiscale], Ana_Fornitore.[Partita IVA]");
// SetElenco puts this before the id and IdOf cuts the same length off: "[Id Fornitore]=12" gives
// back "12".
const QString kKeyPrefix = QStringLiteral("[Id Fornitore]=");

QString Condominio() { return registry::frmAnaCondominio().IdCondominio; }

// A hidden field can still be read from the recordset, as SetElenco does with the id. The space in
// "Id " matters: without it, any field whose name starts with those two letters would be hidden.
bool IsShown(const QString& field) {
    return !field.startsWith(QStringLiteral("Id "), Qt::CaseInsensitive) &&
           field.compare(QStringLiteral("SysDataOra"), Qt::CaseInsensitive) != 0 &&
           field.compare(QStringLiteral("SysUtente"), Qt::CaseInsensitive) != 0;
}

forms::ListView* NewList(QWidget* parent, const QString& name, const QString& tip, bool checkboxes) {
    auto* list = new forms::ListView(parent);
    list->setObjectName(name);
    list->setToolTip(tip);
    list->SetCheckboxes(checkboxes);
    return list;
}

QLabel* Header(QWidget* parent, const QString& text, const QString& tip = {}) {
    auto* label = new QLabel(text, parent);
    label->setToolTip(tip);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The arrow of a move button. The style reads its arrows from image files:
// read once, not at every opening of the window.
const QIcon& Arrow(QStyle::StandardPixmap arrow) {
    static QHash<int, QIcon> arrows;
    auto found = arrows.constFind(arrow);
    if (found == arrows.cend()) found = arrows.insert(arrow, QApplication::style()->standardIcon(arrow));
    return *found;
}

// The supplier's id in a row's key.
QString IdOf(const QString& key) { return key.mid(kKeyPrefix.size()); }

}  // namespace

frmAnaFornitoreGenerale::frmAnaFornitoreGenerale(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAnaFornitoreGenerale"));
    setWindowTitle(QStringLiteral("Aggiungi nuovi fornitori da elenco generale"));
    // The size is given in twips: 8910 / 15 is 594 pixels wide, 5310 / 15 is 354 high.
    resize(8910 / kTwipsPerPixel, 5310 / kTwipsPerPixel);

    lvwGenerale = NewList(this, QStringLiteral("lvwGenerale"), QStringLiteral("Fornitori presenti negli altri condomìni"), true);
    // A hit of the find box must show in the list even while the box keeps the focus.
    lvwGenerale->setProperty("HideSelection", true);
    lvwAttuali = NewList(this, QStringLiteral("lvwAttuali"), QStringLiteral("Fornitori presenti nel condominio"), false);
    lvwNuovi = NewList(this, QStringLiteral("lvwNuovi"), QStringLiteral("Nuovi fornitori"), true);
    Trovalist = new ctlTrovalist(this);
    Trovalist->setObjectName(QStringLiteral("Trovalist"));
    cmdAggiungi = forms::CommandButton(QString(), QStringLiteral("cmdAggiungi"), this, [this] { cmdAggiungi_Click(); });
    cmdAggiungi->setIcon(Arrow(QStyle::SP_ArrowRight));
    cmdAggiungi->setToolTip(QStringLiteral("Inserisci il fornitore dall'elenco generale all'elenco dei nuovi fornitori"));
    cmdTogli = forms::CommandButton(QString(), QStringLiteral("cmdTogli"), this, [this] { cmdTogli_Click(); });
    cmdTogli->setIcon(Arrow(QStyle::SP_ArrowLeft));
    cmdTogli->setToolTip(QStringLiteral("Togli il fornitore dall'elenco dei nuovi fornitori"));
    cmdAnnulla = forms::CommandButton(QStringLiteral("Annulla"), QStringLiteral("cmdAnnulla"), this, [this] { cmdAnnulla_Click(); });
    cmdOk = forms::CommandButton(QStringLiteral("Ok"), QStringLiteral("cmdOk"), this, [this] { cmdOk_Click(); });
    // Ticking a row makes the matching move button the default, so Enter moves the ticked rows.
    connect(lvwGenerale, &forms::ListView::ItemCheck, this, [this] { MakeDefault(cmdAggiungi); });
    connect(lvwNuovi, &forms::ListView::ItemCheck, this, [this] { MakeDefault(cmdTogli); });

    auto* general = new QVBoxLayout;
    general->addWidget(Header(this, QStringLiteral("Elenco generale"),
                              QStringLiteral("Elenco dei fornitori utilizzati dagli altri condomìni (elenco generale)")));
    general->addWidget(Trovalist);
    general->addWidget(lvwGenerale, 1);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(cmdAggiungi);
    moves->addWidget(cmdTogli);
    moves->addStretch(1);
    auto* condominium = new QVBoxLayout;
    condominium->addWidget(Header(this, QStringLiteral("Fornitori presenti nel condominio")));
    condominium->addWidget(lvwAttuali, 1);
    condominium->addWidget(Header(this, QStringLiteral("Nuovi fornitori")));
    condominium->addWidget(lvwNuovi, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(general, 1);
    lists->addLayout(moves);
    lists->addLayout(condominium, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdAnnulla);
    buttons->addWidget(cmdOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    Form_Load();
}

void frmAnaFornitoreGenerale::Form_Load() {
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    data::ElasticInitialize(*this);
    SetElenco(*lvwAttuali, kFields +
                               QStringLiteral(" FROM Ana_Fornitore INNER JOIN [Ana_Fornitore/Condominio] ON"
                                              " Ana_Fornitore.[Id Fornitore] = [Ana_Fornitore/Condominio].[Id Fornitore]"
                                              " WHERE [Ana_Fornitore/Condominio].[Id Condominio] ") +
                               data::GetCriteriaEqual(dao::Variant(Condominio()), dao::dbLong) +
                               QStringLiteral(" ORDER BY Ana_Fornitore.[Ragione sociale];"));
    SetElenco(*lvwGenerale, kFields + QStringLiteral(" FROM Ana_Fornitore ORDER BY Ana_Fornitore.[Ragione sociale];"));
    Trovalist->setLvw(lvwGenerale);
    // The general query takes every supplier, so the linked ones are removed here. The position is
    // looked up anew each time, since an earlier removal shifts the rows.
    for (int i = 1; i <= lvwAttuali->Count(); ++i) lvwGenerale->Remove(lvwGenerale->FindByTag(lvwAttuali->Key(i)));
    // SetElenco does not fill the new list, so its headers are made here, in the same order;
    // cmdAggiungi_Click relies on that when it copies texts by column index.
    for (int column = 0; column < lvwGenerale->ColumnHeaderCount(); ++column)
        lvwNuovi->AddColumnHeader(lvwGenerale->ColumnHeaderText(column));
    DataChanged = false;
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
}

// The steps share rs by reference, and it is declared outside them so that it can be closed
// afterwards. Their order counts: headers come before the rows that are read by them, and widths
// are fitted last.
void frmAnaFornitoreGenerale::SetElenco(forms::ListView& list, const QString& sql) {
    dao::RecordsetPtr rs;
    data::RunSteps({QStringLiteral("SetElenco")},
                   {[&] { rs = data::MainDatabase().OpenRecordset(sql, dao::dbOpenSnapshot); },
                    [&] { list.ClearItems(); },
                    [&] {
                        if (list.ColumnHeaderCount() > 0) return;
                        for (int i = 0; i < rs->Fields().Count(); ++i)
                            if (const QString name = rs->Fields(i).Name(); IsShown(name)) list.AddColumnHeader(name);
                    },
                    [&] {
                        // Each column's field is looked up once, and the list takes its rows whole, at once.
                        const dao::Field id = rs->Fields(QStringLiteral("Id Fornitore"));
                        // The header texts serve as field names, so a list that already has
                        // headers needs a query with those fields.
                        QList<dao::Field> shown;
                        for (int column = 0; column < list.ColumnHeaderCount(); ++column)
                            shown.append(rs->Fields(list.ColumnHeaderText(column)));
                        QList<forms::ListView::Row> rows;
                        // Only a size hint: the loop ends at Eof, whatever the count says.
                        rows.reserve(rs->RecordCount());
                        for (; !rs->Eof(); rs->MoveNext()) {
                            const QString key = kKeyPrefix + id.Value().toString();
                            QStringList texts;
                            texts.reserve(shown.size());
                            for (const dao::Field& field : shown) texts.append(data::CnvNullInStr(field.Value()));
                            rows.append({key, key, std::move(texts)});
                        }
                        list.AddRows(std::move(rows));
                    },
                    [&] { list.FitColumns(); }});
    data::CloseRecordset(rs);
}

void frmAnaFornitoreGenerale::MakeDefault(QPushButton* button) {
    for (QPushButton* each : {cmdAggiungi, cmdTogli, cmdOk}) each->setDefault(each == button);
}

// Copies the ticked rows and leaves them in the general list, red and unticked, to mark them as
// picked.
void frmAnaFornitoreGenerale::cmdAggiungi_Click() {
    if (lvwGenerale->Count() == 0) return;
    for (int i = 1; i <= lvwGenerale->Count(); ++i) {
        if (!lvwGenerale->Checked(i)) continue;
        const QString key = lvwGenerale->Key(i);
        // A supplier picked before is not added twice, but its tick is still cleared.
        if (!lvwNuovi->FindByTag(key)) {
            const int copy = lvwNuovi->Add(key, lvwGenerale->Text(i));
            lvwNuovi->SetTag(copy, key);
            for (int column = 1; column < lvwGenerale->ColumnHeaderCount(); ++column)
                lvwNuovi->SetText(copy, column, lvwGenerale->Text(i, column));
        }
        lvwGenerale->SetChecked(i, false);
        lvwGenerale->SetForeColor(i, forms::ColorFromBgr(forms::kColorRed));
    }
    // The new list shows its suppliers whole, as the general list does.
    lvwNuovi->FitColumns();
    // Set after the loop so that Ok ends up the default even if unticking a row raises ItemCheck,
    // whose handler chooses cmdAggiungi.
    MakeDefault(cmdOk);
}

void frmAnaFornitoreGenerale::cmdTogli_Click() {
    // Runs backwards because Remove moves the later rows up: going forwards with rows 2 and 3
    // ticked, removing 2 would put the old 3 in its place and the loop would pass over it.
    for (int i = lvwNuovi->Count(); i >= 1; --i) {
        if (!lvwNuovi->Checked(i)) continue;
        // Done before the removal, while the row's tag can still be read.
        if (const int general = lvwGenerale->FindByTag(lvwNuovi->Tag(i))) lvwGenerale->SetForeColor(general, Qt::black);
        lvwNuovi->Remove(i);
    }
}

// One transaction: a failure keeps none of the links, so Ok can be pressed again.
bool frmAnaFornitoreGenerale::InserisciNuoviFornitori() {
    // Nothing picked counts as success, so Ok still closes the window and sets DataChanged.
    if (lvwNuovi->Count() == 0) return true;
    setCursor(Qt::WaitCursor);
    dao::Database* db = nullptr;
    bool trapped = false;
    // The trap notes an error in trapped, and failed treats that like steps that ended with Left,
    // so either one makes the result false.
    const data::Trap trap{QStringLiteral("InserisciNuoviFornitori"), data::kDisplayDialog,
                          [&](const data::ErrInfo&) { trapped = true; }};
    const auto failed = [&](data::StepsEnd end) { return end == data::StepsEnd::Left || trapped; };
    const QString condominio = data::GetCriteriaEqual(dao::Variant(Condominio()), dao::dbLong);
    const auto has = [&](const QString& sql) { return !db->OpenRecordset(sql, dao::dbOpenSnapshot)->Eof(); };
    // The database is fetched under the trap first; when that fails, && keeps the unit from
    // starting and db from being used while null.
    const bool ok =
        !failed(data::RunSteps(trap, {[&] { db = &data::MainDatabase(); }})) &&
        data::RunUnit({trap.Contesto, [&] {
            // The flag is shared with the trap, so the body clears it and answers only for its own
            // errors.
            trapped = false;
            return !failed(data::RunSteps(trap, {[&] {
                for (int i = 1; i <= lvwNuovi->Count(); ++i) {
                    const QString id = IdOf(lvwNuovi->Key(i));
                    const QString supplier =
                        QStringLiteral("[Id Fornitore] ") + data::GetCriteriaEqual(dao::Variant(id), dao::dbLong);
                    // The lists date from when the window opened: a supplier deleted since then is
                    // passed over.
                    if (!has(QStringLiteral("SELECT [Id Fornitore] FROM [Ana_Fornitore] WHERE ") + supplier)) continue;
                    // A link made in the meantime is left as it is, which also avoids a duplicate.
                    if (has(QStringLiteral("SELECT [Id Fornitore] FROM [Ana_Fornitore/Condominio] WHERE [Id Condominio] ") +
                            condominio + QStringLiteral(" AND ") + supplier))
                        continue;
                    // The values must follow the order of the question marks. dbFailOnError turns
                    // a failed insert into an error the trap can see.
                    db->Execute(QStringLiteral("INSERT INTO [Ana_Fornitore/Condominio]"
                                               " ([Id Condominio], [Id Fornitore], [SysDataOra], [SysUtente])"
                                               " VALUES (?, ?, ?, ?);"),
                                {dao::Variant(Condominio()), dao::Variant(id), dao::Variant(QDateTime::currentDateTime()),
                                 dao::Variant(data::DatabaseForm().Utente)},
                                dao::dbFailOnError);
                }
            }}));
        }}).Written();
    unsetCursor();
    return ok;
}

void frmAnaFornitoreGenerale::cmdOk_Click() {
    // On failure the window stays open with the picked rows still in place.
    if (!InserisciNuoviFornitori()) return;
    DataChanged = true;
    close();
}

void frmAnaFornitoreGenerale::cmdAnnulla_Click() { close(); }

void frmAnaFornitoreGenerale::ShowModal() {
    // The fitting is left to this callback, not the constructor, because the viewport widths mean
    // something only once the layout has sized the lists.
    data::RunModal(*this, [this] {
        FitToNames();
        activateWindow();
    });
}

// Wider, up to the screen, when a list's names (its first column) go past its
// right edge; the two sides of the window share what is added, and it stays
// centred where it opened, on the screen.
void frmAnaFornitoreGenerale::FitToNames() {
    // Starting from 0 means the window is never narrowed.
    int missing = 0;
    for (const forms::ListView* list : {lvwGenerale, lvwAttuali, lvwNuovi})
        missing = std::max(missing, list->columnWidth(0) - list->viewport()->width());
    // The two sides have equal stretch, so each gets half of what is added: a 260 pixel column in
    // a 200 pixel viewport lacks 60, and the window grows by 120.
    if (missing > 0) forms::WidenCentred(*this, width() + 2 * missing);
}

}  // namespace registry::suppliers
