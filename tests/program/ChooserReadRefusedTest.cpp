#include "support/AnswerNames.h"
#include "support/FaultAnswers.h"
#include "support/SeededOnAFailingDisk.h"
#include "support/UserDriver.h"
#include "support/WriteLockHolder.h"

#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"
#include "registry/state/CurrentIds.h"
#include "shell/frmMain.h"
#include "shell/frmSceltaCondominio.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <ostream>
#include <string>

namespace {

using dialogs::Answer;

QString Ultimo() { return settings::GetSetting(settings::keys::UltimoCondominio, settings::App::Product); }

// What the program works for, and shows it works for.
struct Current {
    QString condominium;
    QString administrator;
    QString setting;
    QString panel;
    bool operator==(const Current&) const = default;
};

void PrintTo(const Current& c, std::ostream* out) {
    *out << "{" << c.condominium.toStdString() << ", " << c.administrator.toStdString() << ", "
         << c.setting.toStdString() << ", \"" << c.panel.toStdString() << "\"}";
}

Current Now(shell::frmMain& main) {
    return {registry::frmAnaCondominio().IdCondominio, registry::frmAnaAmministratore().IdAmministratore, Ultimo(),
            main.Panel(shell::kPanelAmministratore)->text()};
}

// The chooser, should it show, is noted with its header and closed by its
// close box, so that a case it should not have opened in still ends.
class ChooserWatch : public QObject {
public:
    ChooserWatch() {
        connect(&poll_, &QTimer::timeout, this, [this] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* chooser = dynamic_cast<shell::frmSceltaCondominio*>(window); chooser && chooser->isVisible()) {
                    headers << chooser->lblTestata->text();
                    chooser->close();
                }
        });
        poll_.start(10);
    }
    QStringList headers;

private:
    QTimer poll_;
};

struct Refusal {
    const char* name;
    Answer answer;
    bool current;  // a condominium current when the chooser is asked for
};

void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }

// Principale > Scelta condominio while another program holds the database
// exclusively: the administrators cannot be read. That failure is said, and
// the chooser does not open on lists it could not read (its header would tell
// the user to add an administrator). With a condominium current the program
// goes on working for it and its administrator, and says so; with none
// (started under the same lock, so that it could not count what the database
// holds) the program ends as the chooser closed with nothing to open ends it.
class ChooserReadRefusedTest : public ::testing::TestWithParam<Refusal>, public ProgramFixture {
protected:
    ChooserReadRefusedTest() {
        SeedCondominium();
        if (!GetParam().current) SetUltimoCondominio(QString());
        Load();
    }
};

TEST_P(ChooserReadRefusedTest, SaidAndTheChooserDoesNotOpen) {
    const Refusal& c = GetParam();
    FaultAnswers answers;
    UserDriver user(Main(), answers);
    answers.OnErrors({c.answer});
    WriteLockHolder lock;
    if (!c.current) {
        ASSERT_TRUE(lock.HoldExclusive(MainDatabaseFile()));
    }
    Start();
    const Current before = Now(Main());
    ASSERT_EQ(before.condominium.isEmpty(), !c.current);
    answers.clear();
    const int ends = endedNow.ends();
    if (c.current) {
        ASSERT_TRUE(lock.HoldExclusive(MainDatabaseFile()));
    }

    ChooserWatch chooser;
    ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Scelta condominio")));
    lock.Release();

    EXPECT_EQ(chooser.headers, QStringList()) << "the chooser opened";
    const QStringList errors = answers.Errors();
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.first().endsWith(QStringLiteral("Nel modulo 'Amministratori_Load'."))) << errors.first().toStdString();
    EXPECT_FALSE(errors.join('\n').contains(QStringLiteral("Condomini_Load"))) << errors.join('\n').toStdString();
    EXPECT_EQ(Now(Main()), before);
    EXPECT_EQ(endedNow.ends() - ends, c.current ? 0 : 1);
    EXPECT_EQ(Db().connection().transactionDepth(), 0);
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, ChooserReadRefusedTest,
                         ::testing::Values(Refusal{"CurrentInterrompi", Answer::Abort, true},
                                           Refusal{"CurrentIgnora", Answer::Ignore, true},
                                           Refusal{"NoneInterrompi", Answer::Abort, false},
                                           Refusal{"NoneIgnora", Answer::Ignore, false}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Principale > Scelta condominio in a program whose database could not be
// opened (its folder cannot be made): the lists cannot be read, and the
// failures, not shown one by one while the data are unavailable, are said in
// one box of the chooser's own. It does not open, and the program goes on,
// as with any window opened while the data are unavailable.
TEST(ChooserWithoutTheDataTest, SaidInWordsOfItsOwnAndTheProgramGoesOn) {
    ProgramFixture program(DataFolder::Unreachable);
    program.dialogs.answer(Answer::Ignore).answer(Answer::Ok);
    program.Start();
    program.dialogs.clear();
    UserDriver user(program.Main(), program.dialogs);
    const int ends = program.endedNow.ends();

    ChooserWatch chooser;
    program.dialogs.answer(Answer::Ok);
    ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Scelta condominio")));

    EXPECT_EQ(chooser.headers, QStringList()) << "the chooser opened";
    EXPECT_EQ(program.dialogs.messages(),
              QStringList({QStringLiteral("La finestra \"Scelta del condominio\" non può mostrare i dati: il database "
                                          "non è aperto.")}));
    EXPECT_EQ(program.endedNow.ends() - ends, 0);
    EXPECT_FALSE(program.Main().Ended());
    EXPECT_TRUE(program.dialogs.failures().isEmpty()) << program.dialogs.failures().join('\n').toStdString();
}

// The seeded condominium C01 current, and C02 of the same administrator.
class ChooserOpenRefusedTest : public SeededOnAFailingDisk {
protected:
    ChooserOpenRefusedTest()
        : SeededOnAFailingDisk({[](const ProgramFixture& p) {
              p.Insert(QStringLiteral("Ana_Condominio"),
                       {QStringLiteral("Id Amministratore"), QStringLiteral("Codice condominio"),
                        QStringLiteral("Condominio"), QStringLiteral("Indirizzo")},
                       {dao::Variant(p.First(QStringLiteral("SELECT [Id Amministratore] FROM [Ana_Amministratore];")).toInt()),
                        dao::Variant(QStringLiteral("C02")), dao::Variant(QStringLiteral("Condominio C02")),
                        dao::Variant(QStringLiteral("Via Po 2"))});
          }}) {}
};

// C02 clicked in the chooser, Apri while another program holds the database
// exclusively, every box answered Ignora: C02's administrator and texts cannot
// be read. The program still works for C01 and its administrator, opens C01
// at the next start, and the panel names C01; the chooser stays open on C02,
// and once the lock is gone Apri opens C02 with all of it.
TEST_F(ChooserOpenRefusedTest, NothingChangesAndTheChooserStays) {
    FaultAnswers answers;
    answers.OnErrors({Answer::Ignore});
    UserDriver user(Main(), answers);
    const Current before = Now(Main());
    ASSERT_FALSE(before.condominium.isEmpty());
    const QString c02 = First(QStringLiteral("SELECT [Id Condominio] FROM [Ana_Condominio] WHERE [Codice condominio] = 'C02';"));

    WriteLockHolder lock;
    bool shown = false;
    Current refused;
    bool stayed = false;
    UserDriver::WhenShown<shell::frmSceltaCondominio>([&](shell::frmSceltaCondominio& chooser) {
        shown = true;
        QAbstractItemView* list = nullptr;
        for (QAbstractItemView* view : chooser.findChildren<QAbstractItemView*>())
            if (view->isVisible()) list = view;
        ASSERT_TRUE(list);
        const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                           QStringLiteral("C02"), 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(found.front()).center());
        ASSERT_TRUE(lock.HoldExclusive(MainDatabaseFile()));
        UserDriver::Click(chooser.cmdApri);
        refused = Now(Main());
        stayed = chooser.isVisible();
        lock.Release();
        if (stayed) UserDriver::Click(chooser.cmdApri);
    });
    ASSERT_TRUE(user.Menu(QStringLiteral("Principale > Scelta condominio")));
    lock.Release();
    ASSERT_TRUE(shown);

    EXPECT_FALSE(answers.Errors().isEmpty());
    EXPECT_EQ(refused, before);
    EXPECT_TRUE(stayed);
    const Current after = Now(Main());
    EXPECT_EQ(after.condominium, c02);
    EXPECT_EQ(after.setting, c02);
    EXPECT_TRUE(after.panel.contains(QStringLiteral("C02 Via Po 2"))) << after.panel.toStdString();
    EXPECT_TRUE(answers.failures().isEmpty()) << answers.failures().join('\n').toStdString();
}

}  // namespace
