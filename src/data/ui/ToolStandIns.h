#pragma once
#include "data/ui/ListTools.h"

#include <QStringList>

class QListWidget;

// Plain versions of the list tools' windows, in use until the list tools
// install their own.
namespace data {

// The record source with the chosen fields as its order: a bare table name
// becomes "SELECT * FROM " + name + ";"; the text is cut before its ORDER BY
// and its first ";", then " ORDER BY " + fields joined by ", " when any, and ";".
QString SortedSource(const QString& recordSource, const QStringList& fields);

// The bracketed fields of the current ORDER BY, in order, without directions.
QStringList OrderFields(const QString& recordSource);

class SortStandIn : public SortForm {
public:
    void ShowModal() override;
};

class PickListStandIn : public PickListForm {
public:
    explicit PickListStandIn(QWidget* parent = nullptr);
    void ShowModal() override;
    // "&Seleziona": the current row's key becomes the choice.
    void Seleziona();

    bool Form_QueryUnload() override { return false; }
    void Form_Unload() override {}

protected:
    void OnValidate(int& Action, bool& Save) override;
    void OnReposition() override;
};

// Asks for a text and finds the next record whose field holds it.
class FindStandIn : public FindForm {
public:
    void ShowModal() override;
};

// The spreadsheet export is not there yet: nothing is exported.
class ExportStandIn : public ExportForm {
public:
    void ShowModal() override {}
};

class StandInTools : public ListTools {
public:
    SortForm& frmOrdinamento() override { return sort_; }
    std::unique_ptr<PickListForm> NewFoglioDati() override { return std::make_unique<PickListStandIn>(); }
    std::unique_ptr<FindForm> NewTrova() override { return std::make_unique<FindStandIn>(); }
    std::unique_ptr<ExportForm> NewExcel() override { return std::make_unique<ExportStandIn>(); }

private:
    SortStandIn sort_;
};

}  // namespace data
