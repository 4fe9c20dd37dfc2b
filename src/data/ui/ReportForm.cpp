#include "data/ui/ReportForm.h"

#include "data/ui/MainForm.h"
#include "platform/printer/Preview.h"

namespace data {

ReportForm::ReportForm(QWidget* parent) : ChildForm(parent), vspRpt_(new printer::Preview(this)) {
    vspRpt_->setObjectName(QStringLiteral("vspRpt"));
}

ReportForm::~ReportForm() = default;

void ReportForm::Form_Activate() {
    MainForm& main = frmMain();
    main.SetStatusMessage(StatusBar_Msg);
    main.Menu_Activate();
    Anteprima_LoadFonts();
    main.Anteprima_SyncMenu(*this);
}

void ReportForm::Form_Deactivate() { StatusBar_Msg = frmMain().StatusMessage(); }

}  // namespace data
