#include "data/ui/ListTools.h"

#include "platform/Installable.h"

namespace data {

namespace {

// The list tools of a program that installed none: every window closes at
// once without a choice, a sort or an export.
class NoSort : public SortForm {
public:
    void ShowModal() override { SortOk = false; }
};

class NoPickList : public PickListForm {
public:
    void ShowModal() override { flagSelezionato = false; }
};

class NoFind : public FindForm {
public:
    void ShowModal() override {}
};

class NoExport : public ExportForm {
public:
    void ShowModal() override {}
};

class NoListTools : public ListTools {
public:
    SortForm& frmOrdinamento() override { return sort_; }
    std::unique_ptr<PickListForm> NewFoglioDati() override { return std::make_unique<NoPickList>(); }
    std::unique_ptr<FindForm> NewTrova() override { return std::make_unique<NoFind>(); }
    std::unique_ptr<ExportForm> NewExcel() override { return std::make_unique<NoExport>(); }

private:
    NoSort sort_;
};

using ProgramTools = platform::Installable<ListTools, NoListTools>;

}  // namespace

ListTools& Tools() { return ProgramTools::Get(); }

ListTools* SetTools(ListTools* tools) { return ProgramTools::Set(tools); }

}  // namespace data
