#include "ImportFixture.h"

#include "support/FailingDisk.h"

#include <QRegularExpression>

using dialogs::Answer;
using imports::Passo;
using imports::Tipo;

namespace {

// The disk first, so that the database of the run is opened through it.
struct DiskFirst {
    FailingDisk disk;
};

class ImportDiskTest : protected DiskFirst, public ImportTest {};

struct Caso {
    const char* nome;
    Answer risposta;
    QStringList importati;
};

}  // namespace

// The disk fills up while the second of three condominiums is written: its
// commit fails, which is shown once, and the condominium is rolled back
// whole. "Riprova", the disk having room again, imports it again whole;
// "Termina" stops the run there; "Ignora" goes on with the third. The window
// stays with its report, the program goes on.
TEST_F(ImportDiskTest, ACommitTheDiskRefusesUndoesThatCondominiumAndTheAnswerSaysWhetherTheRunGoesOn) {
    const QList<Caso> casi = {{"Termina", Answer::Abort, {"AAA01"}},
                              {"Riprova", Answer::Retry, {"AAA01", "BBB02", "CCC03"}},
                              {"Ignora", Answer::Ignore, {"AAA01", "CCC03"}}};
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        db.db().Execute("DELETE FROM [Ana_Condominio]");
        ScriviDorva5({"AAA01", "BBB02", "CCC03"});
        Apri(Tipo::Dorva5);
        bool filled = false;
        passi.dopo = [&](Passo passo, imports::Importazione& imp) {
            if (imp.Codice == "BBB02" && passo == Passo::Importa_MisuratoreGenerale_Scale && !filled) {
                disk.Fill();
                filled = true;
            }
            return true;
        };
        dialogs.onMessage([&](const dialogs::ScriptedDialogService::Shown&) { disk.Heal(); });
        dialogs.answer(caso.risposta);
        Importa({"AAA01", "BBB02", "CCC03"});

        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().front().startsWith("ERRORE '3026 Spazio su disco insufficiente.'"))
            << dialogs.messages().front().toStdString();
        EXPECT_TRUE(dialogs.messages().front().contains("Nel modulo 'Importa_Esegui'"));
        for (const QString codice : {"AAA01", "BBB02", "CCC03"})
            EXPECT_EQ(Condomini(codice), caso.importati.contains(codice) ? 1 : 0) << codice.toStdString();
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->cmdChiudi->isEnabled());
        dialogs.onMessage({});
        dialogs.clear();
    }
}

// "Interrompi", confirmed while the buildings of the second of three
// condominiums are written, and the disk full when that condominium is
// committed: the commit fails, shown once. Whatever the answer ("Riprova",
// the disk having room again, finds the interruption standing and stops at
// once), nothing of the condominium is written, its rows stay in the report
// marked "!", the first stays imported and the third is never begun.
TEST_F(ImportDiskTest, AnInterruptedCondominiumWhoseCommitTheDiskRefusesStaysInTheReport) {
    for (const Answer risposta : {Answer::Retry, Answer::Abort, Answer::Ignore}) {
        SCOPED_TRACE(int(risposta));
        db.db().Execute("DELETE FROM [Ana_Condominio]");
        ScriviDorva5({"AAA01", "BBB02", "CCC03"});
        imports::frmHydImporta& w = Apri(Tipo::Dorva5);
        bool filled = false;
        passi.primaDellUnita = [&](int unita) {
            if (unita == 2 && passi.chiamate.last().codice == "BBB02" && !filled) {
                w.cmdInterrompi->click();
                disk.Fill();
                filled = true;
            }
        };
        dialogs.onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
            if (box.text.startsWith("ERRORE ")) disk.Heal();
        });
        dialogs.answer(Answer::Yes).answer(risposta);
        Importa({"AAA01", "BBB02", "CCC03"});

        ASSERT_EQ(dialogs.messages().size(), 2);
        EXPECT_EQ(dialogs.messages()[0], "Vuoi interrompere l'elaborazione in corso?");
        EXPECT_TRUE(dialogs.messages()[1].startsWith("ERRORE '3026 Spazio su disco insufficiente.'"))
            << dialogs.messages()[1].toStdString();
        EXPECT_EQ(Condomini("AAA01"), 1);
        EXPECT_EQ(Condomini("BBB02"), 0);
        EXPECT_EQ(Condomini("CCC03"), 0);
        const QStringList report = Report();
        EXPECT_EQ(report.filter(QRegularExpression("^\\|AAA01\\|")).size(), 6) << report.join('\n').toStdString();
        EXPECT_EQ(report.filter(QRegularExpression("^!\\|BBB02\\|")).size(), 6) << report.join('\n').toStdString();
        EXPECT_EQ(report.filter(QRegularExpression("^\\|BBB02\\|")).size(), 0) << report.join('\n').toStdString();
        EXPECT_TRUE(report.filter("CCC03").isEmpty()) << report.join('\n').toStdString();
        EXPECT_TRUE(w.cmdChiudi->isEnabled());
        dialogs.onMessage({});
        dialogs.clear();
    }
}
