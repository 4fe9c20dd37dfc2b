/*
 * Stands in for the invoice pick list and gives the tests their helpers for stored invoices. A
 * test sets `choice`; the list made by NewFoglioDati then answers ShowModal at once and writes
 * what it was offered back to the script, where the test reads it.
 */
#include "InvoiceFixture.h"

#include "data/PrimaryKey.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "water/readings/frmHydFattura.h"

namespace {

// Holds the script by reference, so the results outlive the list but the script has to outlive
// both.
class PickList : public data::PickListForm {
public:
    explicit PickList(ScriptedPickList& script) : script_(script) {}
    void ShowModal() override {
        // As the real list does: the shared key table becomes the listed table's.
        data::PrimaryKey_Initialize(DataTableName);
        ++script_.shown;
        script_.caption = Caption();
        script_.offered.clear();
        if (const dao::RecordsetPtr& rs = Data()->Recordset())
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                script_.offered << rs->Value(QStringLiteral("Id Fattura")).toString();
        // With choice "12" the criterion becomes "[Id Fattura]=12". An empty choice leaves the
        // criterion untouched and the flag false.
        flagSelezionato = !script_.choice.isEmpty();
        if (flagSelezionato) DataFindFirstCriteria = QStringLiteral("[Id Fattura]=") + script_.choice;
    }

private:
    ScriptedPickList& script_;
};

}  // namespace

std::unique_ptr<data::PickListForm> ScriptedPickList::NewFoglioDati() { return std::make_unique<PickList>(*this); }

// The window goes first, while `pickList` is still installed as the list tools.
InvoiceTest::~InvoiceTest() { delete windows.Loaded(QStringLiteral("frmHydFattura")); }

water::readings::frmHydFattura& InvoiceTest::invoiceWindow() {
    return open<water::readings::frmHydFattura>(QStringLiteral("frmHydFattura"));
}

// An empty reading is stored as Null, since toInt would turn it into 0.
QString InvoiceTest::invoice(const QString& generalMeter, const QString& reading, const QDate& issued, double amount) {
    return database.insert(
        QStringLiteral("Hyd_Fattura"),
        {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Lettura"), QStringLiteral("Fattura"),
         QStringLiteral("Data emissione"), QStringLiteral("Importo")},
        {dao::Variant(generalMeter.toInt()), reading.isEmpty() ? dao::Variant::Null() : dao::Variant(reading.toInt()),
         dao::Variant(QStringLiteral("Fattura")), dao::Variant(issued), dao::Variant(amount)});
}

QString InvoiceTest::field(const QString& invoice, const QString& name) const {
    const dao::Variant value =
        database.value(QStringLiteral("SELECT [%1] FROM Hyd_Fattura WHERE [Id Fattura]=%2;").arg(name, invoice));
    return value.isNull() ? QStringLiteral("null") : value.toString();
}
