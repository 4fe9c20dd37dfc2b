#pragma once
#include "data/ui/ListTools.h"
#include "tools/KeptWorkbook.h"

#include <memory>

namespace tools {

class frmOrdinamento;

// The list tools' windows as the record engine opens them, with what they
// keep for the whole run: the sort window's one instance and the export's
// workbook.
class ToolWindows : public data::ListTools {
public:
    ToolWindows();
    ~ToolWindows() override;

    data::SortForm& frmOrdinamento() override;
    std::unique_ptr<data::PickListForm> NewFoglioDati() override;
    std::unique_ptr<data::FindForm> NewTrova() override;
    std::unique_ptr<data::ExportForm> NewExcel() override;

    KeptWorkbook& Excel() { return excel_; }

private:
    KeptWorkbook excel_;
    std::unique_ptr<tools::frmOrdinamento> sort_;  // made when first asked for
};

}  // namespace tools
