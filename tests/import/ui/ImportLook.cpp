// Shows the two import windows as a user meets them, for a look under a real
// display: a copy of the shipped database with one administrator, the demo
// archives in the home (write them first with hydrova_demo_archive "$HOME"),
// the real dialogs, and stand-in steps that write a condominium, a building,
// a staircase and slowly its units, so that the report and the bars can be seen moving.
//   HOME=<folder> hydrova_import_look
#include "data/ui/WindowRegistry.h"
#include "import/ui/Registrazione.h"
#include "platform/forms/Install.h"
#include "registry/state/CurrentIds.h"
#include "support/ImportSteps.h"
#include "support/ProgramDatabase.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <thread>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    forms::Install();
    ProgramDatabase db;
    registry::frmAnaAmministratore().IdAmministratore = db.addAdministrator(1, QStringLiteral("Mario Rossi"));
    ImportStepsDouble passi;
    passi.unita = 40;
    passi.primaDellUnita = [](int) { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };
    imports::RegistraImportazione(imports::Tipo::Dorva5, passi.Passi());
    imports::RegistraImportazione(imports::Tipo::Hydrova5, passi.Passi());

    QWidget launcher;
    launcher.setWindowTitle(QStringLiteral("Hydrova - importazioni"));
    auto* layout = new QVBoxLayout(&launcher);
    for (const char* name : {"frmHydImportaDorva5", "frmHydImportaHydrova5"}) {
        auto* button = new QPushButton(QString::fromLatin1(name), &launcher);
        QObject::connect(button, &QPushButton::clicked,
                         [name] { data::Windows().Open(QString::fromLatin1(name), data::OpenKind::Modal); });
        layout->addWidget(button);
    }
    launcher.resize(400, 120);
    launcher.show();
    return app.exec();
}
