/*
 * Stands in for the main window and sets up the globals the registry windows depend on, so that
 * each test starts from the same state. The fixture installs its own window registry and main
 * window, creates an administrator with a condominium and makes that the current one. On the way
 * out it deletes the open windows first, then puts the previous registry back and clears the
 * shared ids. Menu commands and activations go through the one active child.
 */
#include "RegistryFixture.h"

#include "data/PrimaryKey.h"
#include "data/ui/DataEvents.h"
#include "data/ui/DataForm.h"
#include "data/ui/FieldError.h"
#include "data/ui/RecordCommands.h"
#include "registry/Install.h"
#include "registry/state/CurrentIds.h"
#include "registry/state/RegistryPresets.h"

// SetFrmMain hands back the main window it replaces; the destructor reinstates it.
RecordMenuMain::RecordMenuMain() : previous_(data::SetFrmMain(this)) {
    using Command = void (*)(data::DataForm&);
    const std::pair<const char*, Command> commands[] = {
        {"&Nuovo", data::RecAddNew}, {"&Salva", data::RecUpdate}, {"&Elimina", data::RecDelete}};
    for (const auto& [caption, command] : commands) {
        // The actions have no parent, so the destructor has to delete them.
        auto* item = new QAction(QString::fromUtf8(caption));
        // Chosen as a click chooses it: the command runs on the active window.
        QObject::connect(item, &QAction::triggered, [this, command = command] {
            // With no active child, or one that is no data form, the cast gives null and the item
            // does nothing.
            if (auto* form = dynamic_cast<data::DataForm*>(active.data())) command(*form);
        });
        items_ << item;
    }
    // These are positions in the commands list above and must follow its order.
    iRecAddNew = 0;
    iRecUpdate = 1;
    iRecDelete = 2;
}

RecordMenuMain::~RecordMenuMain() {
    data::SetFrmMain(previous_);
    qDeleteAll(items_);
}

void RecordMenuMain::Menu_Activate() {
    for (QAction* item : items_) item->setVisible(true);
    if (active) active->Menu_Activate();
}

QString RecordMenuMain::IdCondominio() const { return registry::frmAnaCondominio().IdCondominio; }

void RecordMenuMain::ShowChild(data::ChildForm& form) {
    MainForm::ShowChild(form);
    // Showing the child that is already active does not activate it a second time.
    if (active == &form) return;
    if (active) active->Form_Deactivate();
    active = &form;
    form.Form_Activate();
}

RegistryTest::RegistryTest() : previousWindows(data::SetWindows(&windows)) {
    data::flagFieldError = false;
    data::FieldErrorControl = nullptr;
    data::PrimaryKey.clear();
    registry::Install();
    rossi = database.addAdministrator(1, QStringLiteral("Rossi"));
    condominio = database.addCondominio(rossi, QStringLiteral("C01"));
    registry::frmAnaCondominio().IdCondominio = condominio;
}

RegistryTest::~RegistryTest() {
    // The windows must go while the registry, the database and the main window still exist.
    // Deleting the null of a window not open does nothing.
    for (const char* name : {"frmAnaAmministratore", "frmAnaCondominio", "frmAnaPalazzina", "frmAnaScala",
                             "frmAnaAnagrafica", "frmAnaUnitaImmobiliareFull", "frmAnaUnitaImmobiliare"})
        delete windows.Loaded(QString::fromUtf8(name));
    data::SetWindows(previousWindows);
    registry::frmAnaCondominio().IdCondominio.clear();
    registry::frmAnaAmministratore().IdAmministratore.clear();
    registry::frmAnaPalazzina() = {};
    registry::frmAnaScala() = {};
    registry::frmAnaAnagrafica() = {};
    registry::frmAnaUnitaImmobiliareFull() = {};
    registry::frmAnaUnitaImmobiliare() = {};
    data::QueryUnload_Cancel = false;
}

void RegistryTest::expectMessage(const QString& message) {
    if (!message.isEmpty()) dialogs.answer(dialogs::Answer::Ok);
}

QString RegistryTest::firstMessage() const {
    const QStringList messages = dialogs.messages();
    return messages.isEmpty() ? QString() : messages.front();
}
