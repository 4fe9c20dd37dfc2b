/*
 * Edits the invoices of one condominium's meters, one record at a time. The meter chosen decides
 * which readings the second list offers and how many characters the register boxes take. The link
 * to a reading is held twice, in the hidden txtIdLettura and in the visible dbcmbLettura: showing
 * a record copies it from the first to the second, saving copies a changed choice back. Because
 * the link can also be written elsewhere while the window is open, the stored one is read again
 * before a save, after it and on activation, and a linked invoice is kept on its stored meter.
 */
#include "water/readings/frmHydFattura.h"

#include "data/Conversions.h"
#include "data/Criteria.h"
#include "data/PrimaryKey.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/KeyFilters.h"
#include "data/ui/RecordCommands.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/Label.h"
#include "platform/forms/NumberFormat.h"
#include "platform/forms/TextBox.h"
#include "registry/FieldBehaviour.h"
#include "registry/FieldRows.h"
#include "registry/state/CurrentIds.h"
#include "water/readings/MisuratoriGenerali.h"
#include "water/readings/core/Hyd.h"
#include "water/setup/LookupRow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace water::readings {

namespace {

// Serves as window title and also as the description proposed for a new invoice.
const QString kTitolo = QStringLiteral("Fattura");
const QString kDescrizione = QStringLiteral("Descrizione");
const QString kMetriCubi = QStringLiteral("Metri cubi");

// Asked again at each call, so a query built later uses the condominium current at that time.
QString IdCondominio() { return registry::frmAnaCondominio().IdCondominio; }
// Gives the operator together with the key, to be put straight after a field name.
QString Long(const QString& key) { return data::GetCriteriaFilter(dao::Variant(key), dao::dbLong); }

}  // namespace

frmHydFattura::frmHydFattura(QWidget* parent)
    : RegistryForm(QStringLiteral("Hyd_Fattura"), kTitolo, {7920, 3930}, QStringLiteral("txtSysUtente"), parent),
      dataMisuratoreGenerale(NewList(this, QStringLiteral("dataMisuratoreGenerale"), QStringLiteral("Misuratore generale"))),
      dataLettura(NewList(this, QStringLiteral("dataLettura"), QStringLiteral("Lettura di riferimento"))) {
    Testata()->setToolTip(kTitolo);
    Data()->setCaption(kTitolo);
    // The invoices are kept to the condominium's meters through a join; a save writes the invoice alone.
    Data()->setUpdateTable(QStringLiteral("Hyd_Fattura"));
    // These two only feed the lookup lists; the window writes through its own data control.
    for (forms::DataControl* list : {dataMisuratoreGenerale, dataLettura}) {
        list->setReadOnly(true);
        RegisterDataControl(list);
    }

    registry::FieldRows rows(*Body(), *Data());
    // Neither hidden id is for the user: the first finds the stored invoice again in the queries
    // below, the second carries the link that a save writes.
    txtIdFattura = rows.HiddenId(QStringLiteral("txtIdFattura"), QStringLiteral("Id Fattura"));
    txtIdLettura = rows.HiddenId(QStringLiteral("txtIdLettura"), QStringLiteral("Id Lettura"));
    const setup::LookupRow meter = MisuratoreGeneraleRow(*Body(), *dataMisuratoreGenerale, *Data());
    dbcmbMisuratoreGenerale = meter.combo;
    cmdApriMisuratoreGenerale = meter.button;
    rows.Add(QStringLiteral("Misuratore:"), meter.row, true);
    BuildPeriodo(rows);
    txtFattura = rows.Text(QStringLiteral("txtFattura"), QStringLiteral("Descrizione:"), QStringLiteral("Fattura"));
    txtNumeroFattura =
        rows.Text(QStringLiteral("txtNumeroFattura"), QStringLiteral("Num fattura:"), QStringLiteral("Numero fattura"));
    txtImporto = rows.Text(QStringLiteral("txtImporto"), QStringLiteral("Importo:"), QStringLiteral("Importo"), {}, true);
    txtDataEmissione =
        rows.Text(QStringLiteral("txtDataEmissione"), QStringLiteral("Emissione:"), QStringLiteral("Data emissione"));
    txtDataScadenza =
        rows.Text(QStringLiteral("txtDataScadenza"), QStringLiteral("Scadenza:"), QStringLiteral("Data scadenza"));
    txtNota = rows.Text(QStringLiteral("txtNota"), QStringLiteral("Nota:"), QStringLiteral("Nota"));
    BuildLettura(rows);

    // BuildPeriodo and BuildLettura have to run before this point, since the filters and
    // connections from here on use the controls they create.
    for (forms::TextBox* box : {txtFattura, txtDataEmissione, txtLetturaDalData, txtLetturaAlData})
        registry::SetKeyFilter(*box, registry::KeyFilter::RestoreOnly);
    registry::SetKeyFilter(*txtNumeroFattura, registry::KeyFilter::UpperCase);
    for (forms::TextBox* box : {txtLetturaDalMc, txtLetturaAlMc}) registry::SetKeyFilter(*box, registry::KeyFilter::Digits);
    // KeyAscii comes by reference, so the decimal filter can change the key before the box takes
    // it.
    connect(txtImporto, &forms::TextBox::KeyPress, this, [](int& KeyAscii) {
        data::FieldErrorRestore();
        data::KeyPressDecimal(KeyAscii);
    });
    // Qt sends activated for a choice by the user, not for a change made by code. The methods that
    // set the meter themselves therefore call Lettura_Refresh on their own.
    connect(dbcmbMisuratoreGenerale, &QComboBox::activated, this,
            [this] { SelectMisuratoreGenerale(dbcmbMisuratoreGenerale->Text()); });
    connect(dbcmbMisuratoreGenerale, &forms::DbCombo::Change, this, [this] { SetMaxLengthMc(); });
    connect(dbcmbLettura, &QComboBox::activated, this, [] { data::FieldErrorRestore(); });
    connect(cmdApriMisuratoreGenerale, &QPushButton::clicked, this, [this] { cmdApriMisuratoreGenerale_Click(); });
    connect(cmdApriLettura, &QPushButton::clicked, this, [this] { cmdApriLettura_Click(); });
}

void frmHydFattura::BuildPeriodo(registry::FieldRows& rows) {
    txtLetturaDalData =
        rows.Text(QStringLiteral("txtLetturaDalData"), QStringLiteral("Periodo dal:"), QStringLiteral("Lettura dal (Data)"));
    txtLetturaAlData = rows.Text(QStringLiteral("txtLetturaAlData"), QStringLiteral("al:"), QStringLiteral("Lettura al (Data)"));
    txtLetturaDalMc =
        rows.Text(QStringLiteral("txtLetturaDalMc"), QStringLiteral("MC da:"), QStringLiteral("Lettura dal (Mc)"), kMetriCubi);
    txtLetturaAlMc =
        rows.Text(QStringLiteral("txtLetturaAlMc"), QStringLiteral("a:"), QStringLiteral("Lettura al (Mc)"), kMetriCubi);
    // A plain label without a field behind it: DataShownRefresh computes its text from the two
    // register boxes.
    lblConsumo = new QLabel(Body());
    lblConsumo->setObjectName(QStringLiteral("lblConsumo"));
    lblConsumo->setToolTip(QStringLiteral("Consumo"));
    lblConsumo->setFrameShape(QFrame::Box);
    lblConsumo->setAlignment(Qt::AlignCenter);
    rows.Add(QStringLiteral("Consumo:"), lblConsumo);
}

// Unlike the meter's row, this lookup is not given the window's data control. Its choice reaches
// the record through txtIdLettura, in DataUpdateBefore. The names passed here, Descrizione and Id
// Lettura, must match the columns selected in Lettura_Refresh.
void frmHydFattura::BuildLettura(registry::FieldRows& rows) {
    frameLettura = new QGroupBox(QStringLiteral("Lettura di riferimento/Consumi"), Body());
    frameLettura->setObjectName(QStringLiteral("frameLettura"));
    const setup::LookupRow reading = setup::MakeLookupRow(
        *frameLettura, *dataLettura,
        {QStringLiteral("dbcmbLettura"), kDescrizione, QStringLiteral("Id Lettura"), QStringLiteral("Lettura di riferimento"),
         QStringLiteral("cmdApriLettura"), QStringLiteral("Apri:  LETTURA")});
    dbcmbLettura = reading.combo;
    cmdApriLettura = reading.button;
    auto* line = new QHBoxLayout(frameLettura);
    line->addWidget(new QLabel(QStringLiteral("Lettura:"), frameLettura));
    line->addWidget(reading.row, 1);
    rows.AddWide(frameLettura);
}

// The inner join leaves out an invoice whose meter is missing as well as those of other
// condominiums. Only the invoice's own fields are selected; the meter's table serves the filter
// alone.
QString frmHydFattura::DataRecordSource() const {
    return QStringLiteral("SELECT Hyd_Fattura.* FROM [Hyd_Misuratore generale] INNER JOIN Hyd_Fattura"
                          " ON [Hyd_Misuratore generale].[Id Misuratore generale] = Hyd_Fattura.[Id Misuratore generale]"
                          " WHERE [Hyd_Misuratore generale].[Id Condominio] ") +
           Filter(IdCondominio()) + QStringLiteral(" ORDER BY Hyd_Fattura.[Data emissione];");
}

// The meter list is filled before the base class sets up the records, so that the meter of the
// invoice shown can be found in it. The records are sorted by issue date, so the move to the last
// one opens the window on the latest issue.
void frmHydFattura::DataSourceInitialize() {
    const QString database = data::DatabaseForm().NameDb();
    MisuratoriGenerali_Initialize(*dataMisuratoreGenerale, *dbcmbMisuratoreGenerale, database, Filter(IdCondominio()));
    RegistryForm::DataSourceInitialize();
    data::DataMoveLast(*this);
}

// The readings of the chosen meter, newest first; none without a meter.
void frmHydFattura::Lettura_Refresh() {
    dataLettura->setDatabaseName(data::DatabaseForm().NameDb());
    dataLettura->setTag(QStringLiteral("Hyd_Lettura"));
    // In Jet the & operator takes Null as empty text, so a reading without a description or a date
    // still gets an entry.
    data::SetDataDbComboSql(*dataLettura, *dbcmbLettura,
                            QStringLiteral("SELECT [Id Lettura], [Lettura] & ' in data ' & [Data] AS Descrizione"
                                           " FROM [Hyd_Lettura] WHERE [Id Misuratore generale] ") +
                                Long(dbcmbMisuratoreGenerale->BoundText()) + QStringLiteral(" ORDER BY [Data] DESC;"));
}

// The register values have as many characters as the meter's digits; a
// meter without a usable count leaves the lengths as they are.
void frmHydFattura::SetMaxLengthMc() {
    const QString meter = dbcmbMisuratoreGenerale->BoundText();
    // Text that matches no meter, as while one is being typed, causes no query.
    if (dbcmbMisuratoreGenerale->Text().trimmed().isEmpty() || meter.isEmpty() ||
        !dbcmbMisuratoreGenerale->MatchedWithList())
        return;
    // A missing or non-numeric count becomes 0 here and is caught by the next test.
    const int digits = data::GetValueField(QStringLiteral("Hyd_Misuratore generale"),
                                           QStringLiteral("Numero di cifre intere"),
                                           QStringLiteral("[Id Misuratore generale] ") + Long(meter), QString())
                           .toInt();
    if (digits <= 0) return;
    // The length is more than a typing limit: DataShownRefresh passes that of the first box to
    // GetConsumo as the number of digits at which the register rolls over.
    txtLetturaDalMc->setMaxLength(digits);
    txtLetturaAlMc->setMaxLength(digits);
}

// Works on the texts as shown, saved or not. With a maximum length of 4, a register going from
// 9990 to 15 has rolled over and gives 10000 + 15 - 9990 = 25.
void frmHydFattura::DataShownRefresh() {
    const double consumo =
        GetConsumo(data::CnvNullInDbl(dao::Variant(txtLetturaDalMc->Text())),
                   data::CnvNullInDbl(dao::Variant(txtLetturaAlMc->Text())), txtLetturaDalMc->MaxLength());
    lblConsumo->setText(QString::number(consumo, 'g', 15));
}

bool frmHydFattura::DataAddNewBefore() {
    // Taken while the current invoice is still shown, so that DataAddNewAfter can propose the same
    // meter for the new one.
    misuratoreNuovo_ = dbcmbMisuratoreGenerale->CurrentChoice();
    return true;
}

void frmHydFattura::DataAddNewAfter() {
    // Without a remembered meter the first of the list is proposed; with an empty list the field
    // stays as it is.
    if (!misuratoreNuovo_.text.isEmpty()) dbcmbMisuratoreGenerale->setChoice(misuratoreNuovo_);
    else if (dbcmbMisuratoreGenerale->count() > 0) dbcmbMisuratoreGenerale->setText(dbcmbMisuratoreGenerale->itemText(0));
    txtFattura->setText(kTitolo);
    // Has to follow the choice of the meter, whose key filters the readings. The reading is then
    // emptied, so a new invoice starts without a link.
    Lettura_Refresh();
    dbcmbLettura->setBoundText(QString());
    dbcmbLettura->setText(QString());
    // With no reading linked yet the meter is free to choose, even if the invoice shown before had
    // it locked.
    dbcmbMisuratoreGenerale->setEnabled(true);
    cmdApriMisuratoreGenerale->setEnabled(false);
    cmdApriLettura->setEnabled(false);
    txtImporto->setFocus();
}

void frmHydFattura::DataRepositionAfter() {
    Testata_Refresh({txtFattura->Text(), forms::FormatText(txtDataEmissione->Text(), QStringLiteral("d mmm yyyy")),
                     txtNumeroFattura->Text()});
    // The list is loaded for this invoice's meter before the key is set, so that the key can be
    // found in it.
    Lettura_Refresh();
    dbcmbLettura->setText(QString());
    dbcmbLettura->setBoundText(txtIdLettura->Text());
    // Showing the stored link is not an edit. Left marked as changed, the list would be copied
    // into txtIdLettura at the next save.
    dbcmbLettura->setDataChanged(false);
    cmdApriMisuratoreGenerale->setEnabled(true);
    cmdApriLettura->setEnabled(true);
    // A linked invoice bills the meter of its reading.
    dbcmbMisuratoreGenerale->setEnabled(txtIdLettura->Text().trimmed().isEmpty());
    for (forms::TextBox* date : {txtLetturaDalData, txtLetturaAlData, txtDataEmissione, txtDataScadenza})
        data::FormatBoundControl(*date, QStringLiteral("dd/mm/yyyy"));
    data::FormatBoundControl(*txtImporto, QStringLiteral("#,##0.00"));
}

// The checks in their order; the first failure wins.
bool frmHydFattura::DataCheckError() {
    // The checks report through this shared flag, so the result of an earlier run must be cleared
    // first.
    data::flagFieldError = false;
    data::FieldRequired(dbcmbMisuratoreGenerale, this);
    data::FieldMatchedWithList(dbcmbMisuratoreGenerale, this);
    data::FieldNumeric(txtLetturaDalMc, this);
    data::FieldDate(txtLetturaDalData, this);
    data::FieldNumeric(txtLetturaAlMc, this);
    data::FieldDate(txtLetturaAlData, this);
    // Comes after the checks of both dates, since an order can be judged only between two valid
    // dates.
    data::FieldDateOrder(txtLetturaDalData, txtLetturaAlData, this,
                         QStringLiteral("La data di fine lettura non può essere antecedente alla data di inizio lettura"));
    data::FieldDate(txtDataEmissione, this);
    data::FieldDate(txtDataScadenza, this);
    data::FieldDateOrder(txtDataEmissione, txtDataScadenza, this,
                         QStringLiteral("La data di scadenza non può essere antecedente alla data di emissione"));
    data::FieldRequired(txtImporto, this);
    data::FieldNumeric(txtImporto, this);
    data::FieldMatchedWithList(dbcmbLettura, this);
    // Placed last because it queries the database, which it skips when an earlier check has
    // failed.
    DataCheckError_Misuratore();
    return data::flagFieldError;
}

// Asks the database and not the controls, so a link written by another window is seen. A record
// being added has no stored link and gives empty text.
QString frmHydFattura::LetturaCollegata() const {
    const QString invoice = txtIdFattura->Text().trimmed();
    if (invoice.isEmpty() || Data()->EditMode() == dao::dbEditAdd) return {};
    return data::GetValueField(QStringLiteral("Hyd_Fattura"), QStringLiteral("Id Lettura"),
                               QStringLiteral("[Id Fattura] ") + Long(invoice), QString());
}

void frmHydFattura::DataCheckError_Misuratore() {
    if (data::flagFieldError) return;
    // An invoice without a stored link may change to another meter, so there is nothing to
    // compare.
    const QString reading = LetturaCollegata();
    if (reading.isEmpty()) return;
    const QString meter =
        data::GetValueField(QStringLiteral("Hyd_Lettura"), QStringLiteral("Id Misuratore generale"),
                            QStringLiteral("[Id Lettura] ") + Long(reading), QString());
    // Locking the meter list is not enough: the link may have been written after the invoice was
    // shown, with another meter already chosen here.
    if (meter != dbcmbMisuratoreGenerale->BoundText())
        data::FieldCheckFailed(dbcmbMisuratoreGenerale, this, kFatturaCollegata, {});
}

// Brings the window in line with the stored link without losing work: a link control with an
// unsaved change keeps its value. The meter is put right before the reading, because the reading's
// list depends on it.
void frmHydFattura::LetturaCollegata_Refresh() {
    if (Data()->EditMode() == dao::dbEditAdd) return;
    const QString stored = LetturaCollegata();
    // A link written meanwhile elsewhere shows with the time of that write.
    if (stored != txtIdLettura->Text().trimmed()) UltimaScrittura_Refresh();
    // Linked meanwhile elsewhere, the invoice keeps its meter: a meter chosen
    // and not saved is given up rather than shown, since it could not be saved.
    if (!stored.isEmpty()) MisuratoreSalvato_Restore();
    // Setting the text from code may not count as an edit, so the mark is taken off again.
    if (!txtIdLettura->DataChanged()) {
        txtIdLettura->setText(stored);
        txtIdLettura->setDataChanged(false);
    }
    // Tested after the meter was put right, since that step may have dropped a pick and cleared
    // this mark; the stored reading is then shown instead.
    if (!dbcmbLettura->DataChanged()) {
        dbcmbLettura->setText(QString());
        dbcmbLettura->setBoundText(stored);
        dbcmbLettura->setDataChanged(false);
    }
    // Follows the stored link, so the meter becomes free again once the invoice was unlinked
    // elsewhere.
    dbcmbMisuratoreGenerale->setEnabled(stored.isEmpty());
}

// Reloads just the time of the last write, leaving the other fields and their unsaved changes
// alone.
void frmHydFattura::UltimaScrittura_Refresh() {
    txtSysDataOra()->LoadValue(dao::Variant(
        data::GetValueField(QStringLiteral("Hyd_Fattura"), QStringLiteral("SysDataOra"),
                            QStringLiteral("[Id Fattura] ") + Long(txtIdFattura->Text().trimmed()), QString())));
}

void frmHydFattura::MisuratoreSalvato_Restore() {
    const QString meter = data::GetValueField(QStringLiteral("Hyd_Fattura"), QStringLiteral("Id Misuratore generale"),
                                              QStringLiteral("[Id Fattura] ") + Long(txtIdFattura->Text().trimmed()),
                                              QString());
    // When the stored meter is already the one shown, the readings and an unsaved pick among them
    // are left as they are.
    if (meter.isEmpty() || meter == dbcmbMisuratoreGenerale->BoundText()) return;
    dbcmbMisuratoreGenerale->setText(QString());
    dbcmbMisuratoreGenerale->setBoundText(meter);
    dbcmbMisuratoreGenerale->setDataChanged(false);
    // Keeps the remembered choice in step, so that SelectMisuratoreGenerale compares the next one
    // with the meter now shown.
    misuratoreCliccato_ = meter;
    // A reading picked for the meter given up goes with it.
    Lettura_Refresh();
    dbcmbLettura->setDataChanged(false);
}

// The reading chosen in its list is the invoice's link; a cleared list unlinks it.
void frmHydFattura::DataUpdateBefore(int& Action, bool& Save) {
    RegistryForm::DataUpdateBefore(Action, Save);
    // An untouched list copies nothing, so saving other fields does not replace the link held in
    // txtIdLettura.
    if (dbcmbLettura->DataChanged()) txtIdLettura->setText(dbcmbLettura->BoundText());
}

// The reading picked is stored now: the window shows the link as stored.
void frmHydFattura::DataUpdateAfter() {
    if (const dao::RecordsetPtr& rs = Data()->Recordset()) data::PrimaryKey_Refresh(*rs);
    // Cleared before the refresh, which would otherwise take the list for one with an unsaved pick
    // and leave it alone.
    dbcmbLettura->setDataChanged(false);
    LetturaCollegata_Refresh();
}

void frmHydFattura::Form_Activate() {
    RegistryForm::Form_Activate();
    data::SetDataDbComboRefresh(*dataMisuratoreGenerale, *dbcmbMisuratoreGenerale, false);
    // The mark is carried across the reload: refilling the list neither makes an edit nor loses
    // one. LetturaCollegata_Refresh then relies on it to decide whether the reading may be
    // replaced.
    const bool changed = dbcmbLettura->DataChanged();
    data::SetDataDbComboRefresh(*dataLettura, *dbcmbLettura, false);
    dbcmbLettura->setDataChanged(changed);
    LetturaCollegata_Refresh();
}

void frmHydFattura::SelectMisuratoreGenerale(const QString& descrizione) {
    data::FieldErrorRestore();
    // The text is set first, so that the key read next belongs to the entry chosen.
    dbcmbMisuratoreGenerale->setText(descrizione);
    const QString chosen = dbcmbMisuratoreGenerale->BoundText();
    // Choosing the same meter again reloads nothing, so a reading already picked for it stays.
    if (chosen != misuratoreCliccato_ && dbcmbMisuratoreGenerale->DataChanged() &&
        dbcmbMisuratoreGenerale->MatchedWithList())
        Lettura_Refresh();
    // Remembered even when nothing was reloaded, as the next choice is compared with this one.
    misuratoreCliccato_ = chosen;
}

void frmHydFattura::cmdApriMisuratoreGenerale_Click() {
    data::Presets presets;
    const QString meter = dbcmbMisuratoreGenerale->BoundText();
    // Without a chosen meter the window opens with no record to look for; an empty key would leave
    // the condition unfinished.
    if (!meter.isEmpty())
        presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Misuratore generale]=") + meter});
    data::Windows().Open(QStringLiteral("frmHydMisuratoreGenerale"), data::OpenKind::ShowDirect, presets);
}

void frmHydFattura::cmdApriLettura_Click() {
    data::Presets presets;
    // The key comes from the list and not from the stored link, so a reading picked but not yet
    // saved can be opened too.
    const QString reading = dbcmbLettura->BoundText();
    if (!reading.isEmpty()) presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Lettura]=") + reading});
    data::Windows().Open(QStringLiteral("frmHydLettura"), data::OpenKind::ShowDirect, presets);
}

}  // namespace water::readings
