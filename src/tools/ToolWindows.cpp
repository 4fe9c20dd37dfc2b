/*
 * Creates the list tools' windows on request: the sort window once, the others anew each time,
 * owned by the caller.
 */
#include "tools/ToolWindows.h"

#include "tools/frmExcel.h"
#include "tools/frmFoglioDati.h"
#include "tools/frmOrdinamento.h"
#include "tools/frmTrova.h"

namespace tools {

ToolWindows::ToolWindows() { excel_.Folder = DefaultExportFolder(); }

// Defined here because destroying sort_ needs the full frmOrdinamento type, which the header
// merely declares.
ToolWindows::~ToolWindows() = default;

data::SortForm& ToolWindows::frmOrdinamento() {
    if (!sort_) sort_ = std::make_unique<tools::frmOrdinamento>();
    return *sort_;
}

std::unique_ptr<data::PickListForm> ToolWindows::NewFoglioDati() { return std::make_unique<frmFoglioDati>(); }

std::unique_ptr<data::FindForm> ToolWindows::NewTrova() { return std::make_unique<frmTrova>(); }

std::unique_ptr<data::ExportForm> ToolWindows::NewExcel() { return std::make_unique<frmExcel>(excel_); }

}  // namespace tools
