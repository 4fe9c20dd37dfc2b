#include "support/ArchiveFixture.h"
#include "support/ProgramFixture.h"
#include "support/WriteLockHolder.h"

#include "import/ui/frmHydImporta.h"
#include "shell/frmMain.h"

#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include <functional>

namespace {

using dialogs::Answer;

// The archive of an older product, in the folder its window proposes, and
// the tools menu's item that opens its window.
struct Format {
    const char* name;
    const char* item;
    std::function<void()> write;
};

void WriteDorva5() {
    archive_fixture::Dorva5 archive;
    archive.Amministratori = QStringList{QStringLiteral("Studio Bianchi")};
    archive_fixture::CondominioD5 aurora;
    aurora.Codice = QStringLiteral("ABC01");
    aurora.Denominazione = QStringLiteral("Condominio Aurora");
    aurora.Indirizzo = QStringLiteral("Via Roma 1");
    aurora.NumeroAmministratore = QStringLiteral("1");
    archive.Condomini = {aurora};
    archive_fixture::Write(QDir(QDir::homePath()).filePath(QStringLiteral("DORVA5")), archive);
}

void WriteHydrova5() {
    archive_fixture::Hydrova5 archive;
    archive.Amministratore = QStringList{"Studio Bianchi", "Via Manzoni 5", "20121", "Milano", ""};
    archive_fixture::CondominioH5 aurora;
    aurora.Codice = QStringLiteral("ABC01");
    aurora.Denominazione = QStringLiteral("Condominio Aurora");
    aurora.Indirizzo = QStringLiteral("Via Roma 1");
    aurora.Scale = {{'A', 'A', {{"1", "ROSSI Mario", "", 0, 0, 10, 42, 51000.0f}}}};
    archive.Condomini = {aurora};
    archive_fixture::Write(QDir(QDir::homePath()).filePath(QStringLiteral("HYDROVA5")), archive);
}

struct Case {
    Format format;
    Answer answer;
    friend void PrintTo(const Case& c, std::ostream* out) {
        *out << c.format.name << (c.answer == Answer::Abort ? "Interrompi" : "Ignora");
    }
};

class ImportUnderALockTest : public ::testing::TestWithParam<Case>, public ProgramFixture {};

// A condominium and its administrator open; the tools menu's import window,
// the archive's condominium checked, Importa pressed while another program
// holds the database exclusively: the check of the current administrator
// cannot read it. The failed read is said as the engine's error, under the
// count's own name, and never as a missing administrator; the import does not
// run, and the window stays with its list for another try.
TEST_P(ImportUnderALockTest, AReadTheLockRefusesIsSaidAsItsErrorAndNothingIsImported) {
    const Case& c = GetParam();
    SeedCondominium();
    c.format.write();
    UserDriver user(Start(), dialogs);
    dialogs.clear();

    WriteLockHolder lock;
    bool shown = false;
    QStringList boxes;
    bool ranOrClosed = true;
    UserDriver::WhenShown<imports::frmHydImporta>([&](imports::frmHydImporta& window) {
        shown = true;
        ASSERT_TRUE(UserDriver::ClickListCheckBox(*window.lvwCondominio, QStringLiteral("ABC01   ")));
        ASSERT_TRUE(lock.HoldExclusive(MainDatabaseFile()));
        // Ignora goes on with the count's next statement, which finds no record set.
        const int asked = c.answer == Answer::Abort ? 1 : 2;
        for (int box = 0; box < asked; ++box) dialogs.answer(c.answer);
        UserDriver::Click(window.cmdImporta);
        boxes = dialogs.messages();
        ranOrClosed = !window.isVisible() || window.fgReport->isVisible() || !window.lvwCondominio->isVisible();
        lock.Release();
        UserDriver::Click(window.cmdChiudi);
    });
    ASSERT_TRUE(user.Menu(QString::fromUtf8(c.format.item)));
    ASSERT_TRUE(shown);

    const std::string said = boxes.join(QStringLiteral("\n----\n")).toStdString();
    ASSERT_FALSE(boxes.isEmpty()) << "the lock refused nothing";
    EXPECT_TRUE(boxes.front().startsWith(QStringLiteral("ERRORE '3260 "))) << said;
    EXPECT_TRUE(boxes.front().contains(QStringLiteral("GetValueCount'"))) << said;
    EXPECT_EQ(boxes.size(), c.answer == Answer::Abort ? 1 : 2) << said;
    for (const QString& box : boxes) {
        EXPECT_TRUE(box.startsWith(QStringLiteral("ERRORE "))) << said;
        EXPECT_TRUE(box.contains(QStringLiteral("GetValueCount'"))) << said;
    }
    EXPECT_FALSE(boxes.contains(imports::kNessunAmministratore)) << said;
    EXPECT_FALSE(ranOrClosed) << "the import ran";
    EXPECT_EQ(First(QStringLiteral("SELECT Count(*) FROM Ana_Condominio WHERE [Codice condominio] = 'ABC01';")), "0");
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const Format kDorva5{"Dorva5", "Strumenti > Importa archivi da DORVA5", WriteDorva5};
const Format kHydrova5{"Hydrova5", "Strumenti > Importa archivi da HYDROVA5", WriteHydrova5};

INSTANTIATE_TEST_SUITE_P(FormatsAndAnswers, ImportUnderALockTest,
                         ::testing::Values(Case{kDorva5, Answer::Abort}, Case{kDorva5, Answer::Ignore},
                                           Case{kHydrova5, Answer::Abort}, Case{kHydrova5, Answer::Ignore}),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
