#include "support/DatabaseRows.h"
#include "support/ProgramFixture.h"

#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "shell/frmMain.h"
#include "support/GridTyping.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

namespace {

using dialogs::Answer;

QString SeveralEntries(const char* list) {
    return QStringLiteral("La voce digitata nell'elenco ") + QString::fromUtf8(list) +
           QStringLiteral(" corrisponde a più voci: sceglierla dall'elenco");
}

// The seeded condominium with entries that share their text: two meter
// locations named "Cantina", a second supplier with the short name of the
// wizard's (a water supplier of the condominium too) and a general meter of
// it that the lists describe as the wizard's meter; two persons "Neri Anna".
class SharedEntryTextTest : public ::testing::Test, public ProgramFixture {
protected:
    SharedEntryTextTest() {
        SeedCondominium();
        Load();
        for (int i = 0; i < 2; ++i) cantine << Insert(QStringLiteral("Hyd_Ambiente"), {QStringLiteral("Ambiente")},
                                                        {dao::Variant(QStringLiteral("Cantina"))});
        const QString condominio = First(QStringLiteral("SELECT [Id Condominio] FROM [Ana_Condominio];"));
        const QString name = First(QStringLiteral("SELECT [Fornitore] FROM [Ana_Fornitore];"));
        const QString other = Insert(QStringLiteral("Ana_Fornitore"),
                                     {QStringLiteral("Codice fornitore"), QStringLiteral("Ragione sociale"),
                                      QStringLiteral("Fornitore")},
                                     {dao::Variant(99), dao::Variant(QStringLiteral("Altra ragione sociale")), dao::Variant(name)});
        Insert(QStringLiteral("Ana_Fornitore/Condominio"), {QStringLiteral("Id Condominio"), QStringLiteral("Id Fornitore")},
               {dao::Variant(condominio.toInt()), dao::Variant(other.toInt())});
        Insert(QStringLiteral("Hyd_Fornitore"), {QStringLiteral("Id Fornitore")}, {dao::Variant(other.toInt())});
        Db().Execute(QStringLiteral("INSERT INTO [Hyd_Misuratore generale] ([Id Condominio], [Id Fornitore], [Id Ambiente], "
                                    "[Matricola], [Numero di cifre intere], [Numero utente]) SELECT [Id Condominio], %1, "
                                    "[Id Ambiente], [Matricola], [Numero di cifre intere], [Numero utente] "
                                    "FROM [Hyd_Misuratore generale];")
                         .arg(other));
        for (int code : {90, 91})
            Insert(QStringLiteral("Ana_Anagrafica"),
                   {QStringLiteral("Id Condominio"), QStringLiteral("Codice anagrafica"), QStringLiteral("Cognome"),
                    QStringLiteral("Nome")},
                   {dao::Variant(condominio.toInt()), dao::Variant(code), dao::Variant(QStringLiteral("Neri")),
                    dao::Variant(QStringLiteral("Anna"))});
        Start();
        dialogs.clear();
    }

    // The first text of the combo's list that another entry shows too.
    static QString SharedText(const forms::DbCombo& combo) {
        for (int entry = 0; entry < combo.count(); ++entry)
            for (int other = entry + 1; other < combo.count(); ++other)
                if (combo.itemText(entry).compare(combo.itemText(other), Qt::CaseInsensitive) == 0)
                    return combo.itemText(entry);
        return {};
    }

    // Opens the combo's list with a click and clicks its entry at that place.
    static void ClickEntry(forms::DbCombo& combo, int entry) {
        QTest::mouseClick(&combo, Qt::LeftButton);
        QApplication::processEvents();
        QAbstractItemView* view = combo.view();
        if (!view->isVisible()) combo.showPopup();  // an editable list opens on its arrow
        const QModelIndex index = view->model()->index(entry, combo.modelColumn());
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(index).center());
        QApplication::processEvents();
    }

    QStringList cantine;
};

// A combo with a check on its list and the name the check gives the list.
struct SharedCombo {
    const char* name;
    const char* menu;
    bool newRecord;  // "Record > Nuovo" first, else typed into the record the window opens on
    const char* combo;
    const char* list;
};

void PrintTo(const SharedCombo& c, std::ostream* out) { *out << c.name; }

class SharedComboTest : public SharedEntryTextTest, public ::testing::WithParamInterface<SharedCombo> {};

// Text that two entries of the list show, typed, Return and saved: the window
// asks to choose one in the list, once, and writes nothing, where it took the
// first of them before.
TEST_P(SharedComboTest, TypedTextOfTwoEntriesIsToBeChosenInTheList) {
    const SharedCombo& c = GetParam();
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QString::fromUtf8(c.menu)));
    if (c.newRecord) {
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Nuovo")));
    }
    auto* combo = user.ActiveWindow().findChild<forms::DbCombo*>(QString::fromUtf8(c.combo));
    ASSERT_TRUE(combo);
    const QString shared = SharedText(*combo);
    ASSERT_FALSE(shared.isEmpty()) << "no two entries share their text";
    const QStringList before = EveryRow(Db());
    dialogs.clear();

    UserDriver::Type(combo, shared);
    UserDriver::Key(Qt::Key_Return);  // the combo makes current the first entry with the text: no choice
    dialogs.answer(Answer::Ok);
    user.Menu(QStringLiteral("Record > Salva"));

    EXPECT_EQ(dialogs.messages(), QStringList{SeveralEntries(c.list)});
    EXPECT_EQ(Main().StatusMessage(), SeveralEntries(c.list));
    EXPECT_EQ(RowsChanged(before, EveryRow(Db())), QString());
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

const SharedCombo kSharedCombos[] = {
    {"GeneralMeterLocation", "Acqua > Misuratore generale", false, "dbcmbAmbiente", "AMBIENTE"},
    {"GeneralMeterSupplier", "Acqua > Misuratore generale", false, "dbcmbFornitore", "FORNITORE"},
    {"WaterSupplier", "Acqua > Fornitore", true, "dbcmbFornitore", "FORNITORE"},
    // With no reading and no invoice stored, these two open on a new record.
    {"ReadingMeter", "Acqua > Lettura dei consumi", false, "dbcmbMisuratoreGenerale", "DESCRIZIONE"},
    {"InvoiceMeter", "Acqua > Fatture", false, "dbcmbMisuratoreGenerale", "DESCRIZIONE"},
};

INSTANTIATE_TEST_SUITE_P(Combos, SharedComboTest, ::testing::ValuesIn(kSharedCombos),
                         [](const auto& info) { return std::string(info.param.name); });

// The second of two entries that show the same text, chosen in the list with
// the mouse, is the one the save writes.
TEST_F(SharedEntryTextTest, AnEntryChosenInTheListIsTheOneWritten) {
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Misuratore generale")));
    auto* combo = user.ActiveWindow().findChild<forms::DbCombo*>(QStringLiteral("dbcmbAmbiente"));
    ASSERT_TRUE(combo);
    const int second = combo->findText(QStringLiteral("Cantina")) + 1;
    ASSERT_EQ(combo->itemText(second), QStringLiteral("Cantina"));
    const QString meter = First(QStringLiteral("SELECT Min([Id Misuratore generale]) FROM [Hyd_Misuratore generale];"));

    ClickEntry(*combo, second);
    user.Menu(QStringLiteral("Record > Salva"));

    EXPECT_EQ(dialogs.messages(), QStringList{});
    EXPECT_EQ(First(QStringLiteral("SELECT [Id Ambiente] FROM [Hyd_Misuratore generale] WHERE [Id Misuratore generale] = ") +
                    meter + QStringLiteral(";")),
              cantine.at(1));
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// How the user leaves the record on which an entry was chosen in the list.
enum class Leave { Move, Nuovo, Annulla };

// A combo with a list check, the way the user leaves the record after
// choosing there the second of two entries that share their text, and how the
// same text then comes into the empty box of the next record.
struct LeftPick {
    const char* name;
    const char* menu;
    bool newRecord;  // "Record > Nuovo" before the choice
    bool choose;     // the second entry chosen, else the entry the stored record shows
    const char* combo;
    const char* list;
    Leave leave;
    bool pasted;
    const char* alsoNeeded;  // a combo of the new record whose first entry its other checks need, or ""
};

void PrintTo(const LeftPick& c, std::ostream* out) { *out << c.name; }

const char* const kMeters = "Acqua > Misuratore generale";

// Both general meters have no location: the record moved to shows an empty box.
class LeftPickTest : public SharedEntryTextTest, public ::testing::WithParamInterface<LeftPick> {
protected:
    LeftPickTest() { Db().Execute(QStringLiteral("UPDATE [Hyd_Misuratore generale] SET [Id Ambiente] = Null;")); }
};

// The entry chosen on one record is no choice on the next one: the shared
// text, typed or pasted into its empty box, asks to choose in the list and
// writes nothing, where a paste wrote the entry chosen on the record before.
TEST_P(LeftPickTest, TextOfTwoEntriesOnTheNextRecordIsToBeChosenAgain) {
    const LeftPick& c = GetParam();
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QString::fromUtf8(c.menu)));
    if (c.newRecord) {
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Nuovo")));
    }
    QWidget& window = user.ActiveWindow();
    auto* combo = window.findChild<forms::DbCombo*>(QString::fromUtf8(c.combo));
    ASSERT_TRUE(combo);
    const QString shared = SharedText(*combo);
    ASSERT_FALSE(shared.isEmpty()) << "no two entries share their text";
    if (c.choose) ClickEntry(*combo, combo->findText(shared) + 1);
    ASSERT_EQ(combo->Text(), shared);

    switch (c.leave) {
    case Leave::Move:
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Salva")));
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Vai al successivo")));
        break;
    case Leave::Nuovo:
        if (c.choose) dialogs.answer(Answer::No);  // "Salvare le modifiche apportate ai dati?"
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Nuovo")));
        break;
    case Leave::Annulla:
        ASSERT_TRUE(user.Menu(QStringLiteral("Record > Annulla")));
        break;
    }
    ASSERT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
    ASSERT_EQ(combo->Text(), QString()) << "the record left shows an empty box";
    if (*c.alsoNeeded) {
        auto* needed = window.findChild<forms::DbCombo*>(QString::fromUtf8(c.alsoNeeded));
        ASSERT_TRUE(needed);
        ClickEntry(*needed, 0);
    }
    const QStringList before = EveryRow(Db());
    dialogs.clear();

    if (c.pasted) {
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        gridtyping::PasteOver(combo->lineEdit(), shared);
    } else {
        UserDriver::Type(combo, shared);
    }
    ASSERT_EQ(combo->Text(), shared);
    UserDriver::Key(Qt::Key_Return);
    dialogs.answer(Answer::Ok);
    user.Menu(QStringLiteral("Record > Salva"));

    EXPECT_EQ(dialogs.messages(), QStringList{SeveralEntries(c.list)});
    EXPECT_EQ(RowsChanged(before, EveryRow(Db())), QString());
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// "Record > Nuovo" is offered on a stored record, "Record > Annulla" on a new one.
const LeftPick kLeftPicks[] = {
    {"LocationMovedTyped", kMeters, false, true, "dbcmbAmbiente", "AMBIENTE", Leave::Move, false, ""},
    {"LocationMovedPasted", kMeters, false, true, "dbcmbAmbiente", "AMBIENTE", Leave::Move, true, ""},
    {"LocationNuovoTyped", kMeters, false, true, "dbcmbAmbiente", "AMBIENTE", Leave::Nuovo, false, "dbcmbFornitore"},
    {"LocationNuovoPasted", kMeters, false, true, "dbcmbAmbiente", "AMBIENTE", Leave::Nuovo, true, "dbcmbFornitore"},
    {"LocationAnnullaTyped", kMeters, true, true, "dbcmbAmbiente", "AMBIENTE", Leave::Annulla, false, ""},
    {"LocationAnnullaPasted", kMeters, true, true, "dbcmbAmbiente", "AMBIENTE", Leave::Annulla, true, ""},
    // A stored meter always has its supplier: only a new one shows an empty box.
    {"MeterSupplierNuovoTyped", kMeters, false, true, "dbcmbFornitore", "FORNITORE", Leave::Nuovo, false, ""},
    {"MeterSupplierNuovoPasted", kMeters, false, true, "dbcmbFornitore", "FORNITORE", Leave::Nuovo, true, ""},
    // A stored water supplier's box is locked on the supplier it shows, one of the two.
    {"WaterSupplierNuovoTyped", "Acqua > Fornitore", false, false, "dbcmbFornitore", "FORNITORE", Leave::Nuovo, false, ""},
    {"WaterSupplierNuovoPasted", "Acqua > Fornitore", false, false, "dbcmbFornitore", "FORNITORE", Leave::Nuovo, true, ""},
};

INSTANTIATE_TEST_SUITE_P(Combos, LeftPickTest, ::testing::ValuesIn(kLeftPicks),
                         [](const auto& info) { return std::string(info.param.name); });

// The reading window gives a new reading the meter of the reading shown
// before "Nuovo": the second of two meters that the list describes alike is
// the one the new reading is saved with, without a question.
TEST_F(SharedEntryTextTest, ANewReadingTakesTheMeterOfTheReadingShownBefore) {
    const QString second = First(QStringLiteral("SELECT Max([Id Misuratore generale]) FROM [Hyd_Misuratore generale];"));
    Insert(QStringLiteral("Hyd_Lettura"), {QStringLiteral("Id Misuratore generale"), QStringLiteral("Lettura"), QStringLiteral("Data")},
           {dao::Variant(second.toInt()), dao::Variant(QStringLiteral("Lettura 1")), dao::Variant(QDate(2026, 1, 10))});
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Lettura dei consumi")));
    auto* combo = user.ActiveWindow().findChild<forms::DbCombo*>(QStringLiteral("dbcmbMisuratoreGenerale"));
    ASSERT_TRUE(combo);
    const QString shared = SharedText(*combo);
    ASSERT_FALSE(shared.isEmpty()) << "no two meters share their description";
    ASSERT_EQ(combo->Text(), shared);
    ASSERT_TRUE(user.Menu(QStringLiteral("Record > Nuovo")));
    EXPECT_EQ(combo->Text(), shared);
    user.Menu(QStringLiteral("Record > Salva"));

    EXPECT_EQ(dialogs.messages(), QStringList{});
    EXPECT_EQ(First(QStringLiteral("SELECT Count(*) FROM [Hyd_Lettura] WHERE [Id Misuratore generale] = ") + second +
                    QStringLiteral(";")),
              QStringLiteral("2"));
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// "Cantina" typed into the unit meters' "Ubicazione" and the row left: the
// window asks to choose one of the two locations, on the row it names, and
// writes nothing.
TEST_F(SharedEntryTextTest, TheUnitMetersLocationOfTwoEntriesIsToBeChosenInTheList) {
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Acqua > Misuratori delle unità immobiliari")));
    forms::DbGrid* grid = UserDriver::Grid(user.ActiveWindow(), QStringLiteral("dbgData"));
    ASSERT_TRUE(grid);
    ASSERT_GE(grid->RowCount(), 2);
    const int col = grid->Columns(QStringLiteral("Ubicazione"))->ColIndex();
    const QStringList before = EveryRow(Db());

    ASSERT_TRUE(UserDriver::TypeInCell(*grid, 0, QStringLiteral("Ubicazione"), QStringLiteral("Cantina")));
    if (gridtyping::OpenList()) gridtyping::Key(Qt::Key_Return);  // closes the list: the text stays as typed
    gridtyping::Key(Qt::Key_Return);
    dialogs.answer(Answer::Ok);
    gridtyping::ClickCell(*grid, 1, col);

    EXPECT_EQ(dialogs.messages(), QStringList{SeveralEntries("UBICAZIONE")});
    EXPECT_EQ(grid->Row(), 0);
    EXPECT_EQ(grid->Col(), col);
    EXPECT_TRUE(grid->DataChanged()) << "the row stays as typed";
    EXPECT_EQ(RowsChanged(before, EveryRow(Db())), QString());
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

// Where typed text names a person, two persons with that surname and first
// name ask for no choice: the row is tied to the first of them.
TEST_F(SharedEntryTextTest, APersonTypedByNameIsTheFirstWithThatName) {
    UserDriver user(Main(), dialogs);
    ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Unità immobiliari")));
    forms::DbGrid* grid = UserDriver::Grid(user.ActiveWindow(), QStringLiteral("dbgUnitàImmobiliare"));
    ASSERT_TRUE(grid);
    const QString first = First(QStringLiteral("SELECT Min([Id Anagrafica]) FROM [Ana_Anagrafica] WHERE [Cognome] = 'Neri';"));
    const int people = First(QStringLiteral("SELECT Count(*) FROM [Ana_Anagrafica];")).toInt();

    ASSERT_TRUE(UserDriver::TypeInCell(*grid, grid->RowCount(), QStringLiteral("Interno"), QStringLiteral("9")));
    gridtyping::Keys(QStringLiteral("\tNeri"));
    if (gridtyping::OpenList()) gridtyping::Key(Qt::Key_Return);
    gridtyping::Keys(QStringLiteral("\tAnna\n"));
    gridtyping::ClickCell(*grid, 0, grid->Columns(QStringLiteral("Interno"))->ColIndex());

    EXPECT_EQ(dialogs.messages(), QStringList{});
    EXPECT_EQ(First(QStringLiteral("SELECT Count(*) FROM [Ana_Anagrafica];")).toInt(), people);
    EXPECT_EQ(First(QStringLiteral("SELECT [Id Anagrafica] FROM [Ana_Proprietario] INNER JOIN [Ana_Unità immobiliare] ON "
                                   "[Ana_Proprietario].[Id Unità immobiliare] = [Ana_Unità immobiliare].[Id Unità "
                                   "immobiliare] WHERE [Interno] = '9';")),
              first);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
}

}  // namespace
