#pragma once
#include "data/ui/DataForm.h"

#include <memory>

// The windows of the list tools that the record commands and the quick sort
// open: the sort window, the pick list, the find window and the export window.
// The list tools install theirs at start; until then windows that open nothing
// and choose nothing answer.
namespace data {

// The sort window, shown modally; one instance kept by the program. Loading it
// reads SourceForm and sets SortOk false; on confirmation it writes the new
// record source into SourceForm's data control (without refreshing it) and
// sets SortOk.
class SortForm {
public:
    virtual ~SortForm() = default;
    DataForm* SourceForm = nullptr;
    bool SortOk = false;
    virtual void ShowModal() = 0;
};

// The pick list ("Elenco"), shown modally. The caller sets its
// DataFindFirstCriteria, DataTableName, caption and its data control's
// Caption, DatabaseName and RecordSource before showing it; on activation it
// positions itself on that record. Closing with a choice sets flagSelezionato
// and DataFindFirstCriteria to the chosen record's key ("=" form).
class PickListForm : public DataForm {
public:
    explicit PickListForm(QWidget* parent = nullptr) : DataForm(parent) {}
    bool flagSelezionato = false;
    virtual void ShowModal() = 0;
};

// The find-in-field window, shown modally; it reads the active child window
// and its active control itself.
class FindForm {
public:
    virtual ~FindForm() = default;
    virtual void ShowModal() = 0;
};

// The spreadsheet export window, shown modally after SourceForm is set.
class ExportForm {
public:
    virtual ~ExportForm() = default;
    DataForm* SourceForm = nullptr;
    virtual void ShowModal() = 0;
};

class ListTools {
public:
    virtual ~ListTools() = default;
    virtual SortForm& frmOrdinamento() = 0;
    virtual std::unique_ptr<PickListForm> NewFoglioDati() = 0;
    virtual std::unique_ptr<FindForm> NewTrova() = 0;
    virtual std::unique_ptr<ExportForm> NewExcel() = 0;
};

// The list tools in use: the installed ones, else windows that do nothing.
ListTools& Tools();
// Installs list tools (nullptr puts the do-nothing ones back); returns the previous.
ListTools* SetTools(ListTools* tools);

}  // namespace data
