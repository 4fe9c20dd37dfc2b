// Seeds the home the program runs in (HOME as set for this tool) with the
// wizard's condominium, two staircases of two units each with their meters, a
// supplier and a general meter, in the data folder given, made the one used
// last, for trying the windows by hand. The shipped database it starts from is
// looked for in HYDROVA_SHARE_DIR (the build's bin folder):
//   HOME=<home> HYDROVA_SHARE_DIR=<build>/bin hydrova_seeded_home <data folder>
#include "data/frmDatabase.h"
#include "platform/dao/Database.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"
#include "support/ProgramDatabase.h"
#include "support/WizardInput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: HYDROVA_SHARE_DIR=<build>/bin hydrova_seeded_home <data folder>\n"
                     "(HOME as the program will run with; the shipped database is read from HYDROVA_SHARE_DIR)\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QString condominio;
    {
        ProgramDatabase db;
        water::CreatedIds ids;
        if (!water::Wizard_AddNew(WizardInput({{"A", "A", 2, true}, {"A", "B", 2, true}}), ids)) return 1;
        condominio = ids.IdCondominio;
        data::DatabaseForm().Wrk.reset();
        db.db().Close();
        QDir().mkpath(folder);
        QFile::remove(QDir(folder).filePath(QStringLiteral("Hydrova.MDB")));
        if (!QFile::copy(db.path(), QDir(folder).filePath(QStringLiteral("Hydrova.MDB")))) return 1;
    }
    settings::SaveSetting(settings::keys::UltimoCondominio, condominio, settings::App::Product);
    settings::SaveSetting(data::DatabaseForm().keyDBPath, folder);
    return 0;
}
