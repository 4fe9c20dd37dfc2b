/*
 * Builds two small windows and registers each under its name. A click on the first window's button
 * asks the registry to open the second with presets. The registered handler puts the filter into a
 * state shared through a function-local static, and the second window's constructor copies it from
 * there, so the handler has to run before the constructor for the filter to arrive.
 */
#include "SampleWindows.h"

#include "data/ui/MainForm.h"
#include "platform/forms/DataControl.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace sample {

frmSamplePalazzinaState& SamplePalazzina() {
    static frmSamplePalazzinaState state;
    return state;
}

frmSampleScala::frmSampleScala() : cmdPalazzina(new QPushButton(QStringLiteral("..."), this)) {
    setCaption(QStringLiteral("Scale"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Data());
    layout->addWidget(cmdPalazzina);
    DataTableName = QStringLiteral("Ana_Amministratore");
    connect(cmdPalazzina, &QPushButton::clicked, this, [] {
        data::Windows().Open(kSamplePalazzina, data::OpenKind::ShowDirect,
                             {{QStringLiteral("IdPalazzina"), QStringLiteral("*")},
                              {data::kDataFindFirstCriteria, QStringLiteral("[Id Amministratore]=1")}});
    });
}

void frmSampleScala::Menu_Activate() {
    data::MainForm& main = data::frmMain();
    main.SetRecordItemVisible(main.iRecAddNew, false);
}

void frmSampleScala::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) data::frmMain().PopupRecordMenu(event->globalPosition().toPoint());
}

// The filter is copied once, so a later change to the shared state does not reach a window already
// built.
frmSamplePalazzina::frmSamplePalazzina() : IdPalazzina(SamplePalazzina().IdPalazzina) {
    setCaption(QStringLiteral("Palazzine"));
    DataTableName = QStringLiteral("Ana_Amministratore");
}

void Install() {
    data::Windows().Register(kSampleScala,
                             {[](data::Instance) { return new frmSampleScala; }, {}});
    data::Windows().Register(
        kSamplePalazzina,
        {[](data::Instance) { return new frmSamplePalazzina; },
         [](data::Instance, const data::Preset& preset) {
             // Any name but IdPalazzina is declined with false and leaves the shared state
             // untouched.
             if (preset.Name != QLatin1String("IdPalazzina")) return false;
             SamplePalazzina().IdPalazzina = preset.Value.toString();
             return true;
         }});
}

}  // namespace sample
