#pragma once
#include "ReadingWindowFixture.h"

#include "data/ui/ListTools.h"

#include <QStringList>

namespace water::readings {
class frmHydFattura;
}

// A pick list that shows nothing: it notes its caption and the keys it
// offers, and closes with the invoice the test chose ("" closes without one).
class ScriptedPickList : public data::ListTools {
public:
    ScriptedPickList() : previous_(data::SetTools(this)) {}
    ~ScriptedPickList() override { data::SetTools(previous_); }
    data::SortForm& frmOrdinamento() override { return sort_; }
    std::unique_ptr<data::PickListForm> NewFoglioDati() override;
    std::unique_ptr<data::FindForm> NewTrova() override { return {}; }
    std::unique_ptr<data::ExportForm> NewExcel() override { return {}; }

    QString choice;
    QString caption;
    QStringList offered;
    int shown = 0;

private:
    struct NoSort : data::SortForm {
        void ShowModal() override {}
    } sort_;
    data::ListTools* previous_;
};

// The reading window's condominium with invoices: none stored at first;
// `invoice` adds one.
class InvoiceTest : public ReadingWindowTest {
protected:
    ~InvoiceTest() override;

    water::readings::frmHydFattura& invoiceWindow();
    // An invoice of the meter, linked to the reading ("" for none), issued on the day.
    QString invoice(const QString& generalMeter, const QString& reading, const QDate& issued, double amount = 100);
    // The stored field of the invoice, "null" for Null.
    QString field(const QString& invoice, const QString& name) const;

    ScriptedPickList pickList;
};
