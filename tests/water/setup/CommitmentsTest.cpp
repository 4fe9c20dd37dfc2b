/*
 * Drives the window of minimum commitments against a test database: a test prepares rows, opens
 * the window, acts on it, and compares what it shows with what is stored. The window steps through
 * combinations of staircase, meter and band, and its grid has a row per unit, which shows the
 * band's default until the unit has a stored row. Setup rows go in before the window opens,
 * because it reads its combinations then, and answers to dialogs are queued before the step that
 * raises them.
 */
#include "WaterFixture.h"

#include "data/Conversions.h"
#include "data/frmDatabase.h"
#include "data/ui/DataEvents.h"
#include "data/ui/MainForm.h"
#include "data/ui/RecordCommands.h"
#include "data/ui/RowVanished.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"
#include "support/CutTexts.h"
#include "support/GridTyping.h"
#include "registry/state/CurrentIds.h"
#include "water/setup/frmHydImpegnoMinimo.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using dialogs::Answer;
using water::setup::frmHydImpegnoMinimo;
using I = frmHydImpegnoMinimo;

// Staircase A with units 1 and 2, served by a meter of a supplier with the
// bands "Base" (commitment 12,5), "Zero" (no default) and "Libera" (none
// asked), and by a meter of a supplier without commitment bands.
class CommitmentsTest : public WaterTest {
protected:
    // The inserts follow the keys: units and meters need the staircase, bands and meters need
    // their supplier. Both suppliers belong to the same condominium, so the second meter is left
    // out of the combinations for its lack of bands and not for its place.
    CommitmentsTest() {
        scala = addStaircase(QStringLiteral("A"), QStringLiteral("A"));
        unit1 = database.addUnit(scala, 1);
        unit2 = database.addUnit(scala, 2);
        supplier = addSupplier(QStringLiteral("ACEA"), condominio);
        base = addBand(supplier, QStringLiteral("Base"), 1, true, dao::Variant(12.5));
        zero = addBand(supplier, QStringLiteral("Zero"), 2, true, dao::Variant::Null());
        // The 7 is there on purpose: the band has a commitment but does not ask for one, so a list
        // filtered by the amount instead of the flag would show three bands, not two.
        addBand(supplier, QStringLiteral("Libera"), 3, false, dao::Variant(7));
        meter = addMeter(supplier);
        bare = addMeter(addSupplier(QStringLiteral("Enel"), condominio));
    }
    // This body runs before the base class and its members are destroyed, so the window goes while
    // the database it reads still exists. Deleting a null pointer does nothing, so a test that
    // opened no window needs no check.
    ~CommitmentsTest() override { delete windows.Loaded(QStringLiteral("frmHydImpegnoMinimo")); }

    // A Null commitment stands for a band that asks for one but has no default. The owner is the
    // supplier's id as text.
    QString addBand(const QString& owner, const QString& name, int progressivo, bool required, const dao::Variant& impegno) {
        return database.insert(QStringLiteral("Hyd_Fascia"),
                               {QStringLiteral("Id Fornitore"), QStringLiteral("Progressivo"), QStringLiteral("Fascia"),
                                QStringLiteral("Richiesta di impegno"), QStringLiteral("Impegno minimo")},
                               {dao::Variant(owner.toInt()), dao::Variant(progressivo), dao::Variant(name),
                                dao::Variant(required), impegno});
    }
    // A general meter of the supplier serving staircase A.
    QString addMeter(const QString& owner) {
        // The link to the staircase needs the new meter's id, so the meter is inserted first.
        // Without the link the meter would serve no staircase and give no combination.
        const QString id = database.insert(QStringLiteral("Hyd_Misuratore generale"),
                                           {QStringLiteral("Id Condominio"), QStringLiteral("Id Fornitore")},
                                           {dao::Variant(condominio.toInt()), dao::Variant(owner.toInt())});
        database.insert(QStringLiteral("Hyd_Misuratore generale/Scala"),
                        {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Scala")},
                        {dao::Variant(id.toInt()), dao::Variant(scala.toInt())});
        return id;
    }
    frmHydImpegnoMinimo& commitments() { return open<frmHydImpegnoMinimo>(QStringLiteral("frmHydImpegnoMinimo")); }
    static void showBand(frmHydImpegnoMinimo& window, const QString& generalMeter, const QString& band) {
        // Both ids are needed to name one combination: two meters of the same supplier share its
        // bands, so the band alone would match a record of each.
        window.Data()->FindFirst(QStringLiteral("[Id Misuratore generale] = %1 AND [Id Fascia] = %2").arg(generalMeter, band));
    }
    // The stored row of the unit as "commitment|note", "" when there is none.
    QString stored(const QString& unit, const QString& band, const QString& generalMeter) const {
        // Unit, band and meter together select the row. Leaving out the meter would mix the rows
        // of two meters that serve the same staircase.
        auto rs = database.db().OpenRecordset(
            QStringLiteral("SELECT * FROM [Hyd_Impegno minimo] WHERE [Id Unità immobiliare]=%1 AND [Id Fascia]=%2"
                           " AND [Id Misuratore generale]=%3;")
                .arg(unit, band, generalMeter),
            dao::dbOpenSnapshot);
        // A row that exists gives at least the bar, as in "3|" for an empty note, so "" can only
        // mean that there is no row.
        if (rs->Eof()) return {};
        return data::CnvNullInStr(rs->Value(QStringLiteral("Impegno minimo"))) + QLatin1Char('|') +
               data::CnvNullInStr(rs->Value(QStringLiteral("Nota")));
    }
    // Counts the rows of the whole table, for tests that expect a step to write nothing anywhere.
    int rows() const { return database.count(QStringLiteral("Hyd_Impegno minimo")); }

    QString scala, unit1, unit2, supplier, base, zero, meter, bare;
};

TEST_F(CommitmentsTest, AUnitWithoutARowShowsTheBandsDefaultAndTheMarker) {
    // Unit 2 gets its own row for "Base" only. The grid must then mix a default and a stored value
    // in one combination, and fall back to the default for both units in the next.
    database.insert(QStringLiteral("Hyd_Impegno minimo"),
                    {QStringLiteral("Id Unità immobiliare"), QStringLiteral("Id Fascia"), QStringLiteral("Id Misuratore generale"),
                     QStringLiteral("Impegno minimo"), QStringLiteral("Nota")},
                    {dao::Variant(unit2.toInt()), dao::Variant(base.toInt()), dao::Variant(meter.toInt()), dao::Variant(7),
                     dao::Variant(QStringLiteral("concordato"))});
    frmHydImpegnoMinimo& window = commitments();
    // Only the bands that ask a commitment, of the meter whose supplier has some.
    EXPECT_EQ(window.Data()->Recordset()->RecordCount(), 2);
    // The combination of the first band in order comes up on opening; later tests rely on starting
    // here.
    EXPECT_EQ(window.txtIdFascia->Text(), base);
    ASSERT_EQ(window.grid->RowCount(), 2);
    EXPECT_EQ(window.grid->CellText(0, I::ColImpegno), "12,5");
    EXPECT_EQ(window.grid->CellText(0, I::ColNota), I::kImpegnoDiDefault);
    EXPECT_EQ(window.grid->CellText(1, I::ColImpegno), "7");
    EXPECT_EQ(window.grid->CellText(1, I::ColNota), "concordato");
    data::RecMoveNext(window);
    EXPECT_EQ(window.txtIdFascia->Text(), zero);
    // "Zero" has a Null default, which shows as 0 and not as a blank cell.
    EXPECT_EQ(window.grid->CellText(0, I::ColImpegno), "0");
    EXPECT_EQ(window.grid->CellText(1, I::ColNota), I::kImpegnoDiDefault);
    // Showing defaults and moving between bands stores nothing: the one row is the one inserted
    // above.
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The header names the unit of the grid's current row of the combination
// shown, and the marker of a unit without a row reads whole in its column.
TEST_F(CommitmentsTest, TheHeaderNamesTheCurrentUnitAndTheMarkerReadsWhole) {
    // The owner is tied to unit 1 before the window opens, so the header can show the name from
    // the start. Unit 1 is the grid's first row.
    database.addTie(unit1, database.addPerson(condominio, 1, QStringLiteral("Rossi"), QStringLiteral("Mario")), true, false,
                    dao::Variant(100));
    frmHydImpegnoMinimo& window = commitments();
    window.show();
    // Lets the events raised by showing the window run, so the grid has its real size when the cut
    // texts are looked for.
    QCoreApplication::processEvents();
    ASSERT_EQ(window.grid->Row(), 0);
    EXPECT_EQ(window.lblTestata()->text(), QStringLiteral("Interno: 1 / Rossi Mario"));
    data::RecMoveNext(window);
    EXPECT_EQ(window.txtIdFascia->Text(), zero);
    EXPECT_EQ(window.lblTestata()->text(), QStringLiteral("Interno: 1 / Rossi Mario"));
    // The list is joined into one text so that a failure prints the cells that are cut.
    EXPECT_EQ(CutCells(*window.grid, I::ColNota).join(QLatin1Char('\n')).toStdString(), "");
}

// A staircase without units lists none: the header names no unit either.
TEST_F(CommitmentsTest, AStaircaseWithoutUnitsShowsAnEmptyHeader) {
    const QString empty = addStaircase(QStringLiteral("A"), QStringLiteral("B"));
    // The same meter serves the new staircase too; without this link there would be no combination
    // for SelectScala to move to.
    database.insert(QStringLiteral("Hyd_Misuratore generale/Scala"),
                    {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Scala")},
                    {dao::Variant(meter.toInt()), dao::Variant(empty.toInt())});
    frmHydImpegnoMinimo& window = commitments();
    window.SelectScala(empty);
    // Proves that the move took place, since the checks below would mean nothing on staircase A.
    ASSERT_EQ(window.txtIdScala->Text(), empty);
    EXPECT_EQ(window.grid->RowCount(), 0);
    EXPECT_EQ(window.lblTestata()->text(), QString());
}

TEST_F(CommitmentsTest, AMeterWithoutCommitmentBandsGivesNoCombinationAndChoosingItMovesNothing) {
    frmHydImpegnoMinimo& window = commitments();
    // No combination has this meter, so the window stays on the first one with both its units,
    // while the list of bands to choose from is empty for the meter chosen.
    window.SelectMisuratoreGenerale(bare);
    EXPECT_EQ(window.txtIdMisuratoreGenerale->Text(), meter);
    EXPECT_EQ(window.txtIdFascia->Text(), base);
    EXPECT_EQ(window.grid->RowCount(), 2);
    EXPECT_EQ(window.dataFascia->Recordset()->RecordCount(), 0);
}

TEST_F(CommitmentsTest, EditingOnlyTheNoteStoresTheDefaultAndTheMarkerIsStoredEmpty) {
    frmHydImpegnoMinimo& window = commitments();
    // The commitment cell is not touched: it still holds the default 12,5, which must go into the
    // new row together with the note.
    gridtyping::Paste(*window.grid, 0, I::ColNota, dao::Variant(QStringLiteral("a voce")));
    ASSERT_TRUE(window.grid->Update());
    EXPECT_EQ(stored(unit1, base, meter), "12,5|a voce");
    // The reverse case: the note cell still shows the marker when the row is written. The marker
    // is display text only, so the stored note is empty and the cell is blank afterwards.
    gridtyping::Paste(*window.grid, 1, I::ColImpegno, dao::Variant(QStringLiteral("3")));
    ASSERT_TRUE(window.grid->Update());
    EXPECT_EQ(stored(unit2, base, meter), "3|");
    EXPECT_EQ(window.grid->CellText(1, I::ColNota), "");
    // Row 0 now has the note "a voce". The marker typed over it in capitals is still taken for the
    // marker, so the note is stored empty.
    gridtyping::Paste(*window.grid, 0, I::ColNota, dao::Variant(I::kImpegnoDiDefault.toUpper()));
    ASSERT_TRUE(window.grid->Update());
    EXPECT_EQ(stored(unit1, base, meter), "12,5|");
}

struct ValueCase {
    const char* name;
    const char* typed;
    QString message;  // "" when stored
    friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
};

class CommitmentValueTest : public CommitmentsTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(CommitmentValueTest, AValueIsStoredOrRefusedWithItsMessage) {
    frmHydImpegnoMinimo& window = commitments();
    // The refusal is raised inside Update, so its answer has to be queued first. A case that
    // passes queues none.
    if (!GetParam().message.isEmpty()) dialogs.answer(Answer::Ok);
    gridtyping::Paste(*window.grid, 0, I::ColImpegno, dao::Variant(QString::fromUtf8(GetParam().typed)));
    EXPECT_EQ(window.grid->Update(), GetParam().message.isEmpty());
    EXPECT_EQ(firstMessage(), GetParam().message);
    // The "-5|" belongs to the one case that is stored. Another passing value would need its own
    // expected text in ValueCase.
    EXPECT_EQ(stored(unit1, base, meter), GetParam().message.isEmpty() ? QStringLiteral("-5|") : QString());
}

// A blank is refused and not replaced by the default 12,5, a lone minus is no number, and a
// negative commitment is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommitmentValueTest,
    ::testing::Values(ValueCase{"Blank", " ", QStringLiteral(" Il campo IMPEGNO MINIMO è obbligatorio")},
                      ValueCase{"Minus", "-", QStringLiteral(" Il campo IMPEGNO MINIMO deve essere numerico")},
                      ValueCase{"Negative", "-5", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The grid is rebuilt on every move; a row that fails its checks is neither
// written nor dropped, and the window stays on its combination.
TEST_F(CommitmentsTest, ARefusedRowKeepsTheWindowOnItsCombination) {
    frmHydImpegnoMinimo& window = commitments();
    // The value is pasted but not written, so the row is still pending when another band is
    // chosen.
    gridtyping::Paste(*window.grid, 1, I::ColImpegno, dao::Variant(QStringLiteral("-")));
    window.setActiveControl(window.dbcmbScala);
    // The answers are used in order: Yes to saving the pending row, then Ok to the message that
    // refuses it.
    dialogs.answer(Answer::Yes).answer(Answer::Ok);
    window.SelectFascia(zero);
    EXPECT_EQ(dialogs.messages(), QStringList({data::kSavePrompt, " Il campo IMPEGNO MINIMO deve essere numerico"}));
    EXPECT_EQ(window.txtIdFascia->Text(), base);
    // The refused text stays in its cell, so the user can correct it.
    EXPECT_EQ(window.grid->CellText(1, I::ColImpegno), "-");
    EXPECT_EQ(rows(), 0);
}

// While the user is in another window, the band shown is deleted there: back
// in the commitments window its combinations are read again, the band is no
// longer offered, and a commitment typed now is written without an error.
TEST_F(CommitmentsTest, ABandDeletedElsewhereIsNoLongerOfferedWhenTheWindowIsBack) {
    frmHydImpegnoMinimo& window = commitments();
    ASSERT_EQ(window.txtIdFascia->Text(), base);
    // Opening another window takes the commitments window out of front. The deletion goes straight
    // to the database, so the window learns of it only on coming back.
    open<data::ChildForm>(QStringLiteral("frmAnaPalazzina"));
    database.db().Execute(QStringLiteral("DELETE FROM Hyd_Fascia WHERE [Id Fascia]=") + base);
    // Asking for the window again brings back the same object; a second instance would read fresh
    // data and prove nothing.
    ASSERT_EQ(&commitments(), &window);
    EXPECT_EQ(window.txtIdFascia->Text(), zero);
    gridtyping::TypeKeys(*window.grid, 0, I::ColImpegno, QStringLiteral("3"));
    // Return goes to the cell's editor to end the typing, Down goes to the grid to leave the row,
    // which writes it.
    QTest::keyClick(window.grid->findChild<QLineEdit*>(), Qt::Key_Return);
    QTest::keyClick(window.grid, Qt::Key_Down);
    EXPECT_EQ(stored(unit1, zero, meter), "3|");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Deleted while the window stays in front: the row typed on it is not
// written, the user is told, and the combinations are read again.
TEST_F(CommitmentsTest, ARowOfABandDeletedMeanwhileIsLetGoWithAWord) {
    frmHydImpegnoMinimo& window = commitments();
    ASSERT_EQ(window.txtIdFascia->Text(), base);
    // No other window is opened here, so nothing makes the window read again before the user
    // types: the grid still shows a band that is gone.
    database.db().Execute(QStringLiteral("DELETE FROM Hyd_Fascia WHERE [Id Fascia]=") + base);
    gridtyping::TypeKeys(*window.grid, 0, I::ColImpegno, QStringLiteral("3"));
    dialogs.answer(Answer::Ok);
    QTest::keyClick(window.grid->findChild<QLineEdit*>(), Qt::Key_Return);
    QTest::keyClick(window.grid, Qt::Key_Down);
    // Lets queued events run before the checks on the combination that follows.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages(), QStringList({data::kRigaNonPiuPresente}));
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(window.txtIdFascia->Text(), zero);
}

TEST_F(CommitmentsTest, TwoMetersServingOneStaircaseKeepTheirOwnRows) {
    // Same supplier and same staircase, so the two meters differ in nothing but their id. Two
    // meters with two bands each give the four combinations.
    const QString second = addMeter(supplier);
    frmHydImpegnoMinimo& window = commitments();
    // Both meters' combinations, ordered by building, staircase and band.
    EXPECT_EQ(window.Data()->Recordset()->RecordCount(), 4);
    showBand(window, meter, base);
    gridtyping::Paste(*window.grid, 0, I::ColImpegno, dao::Variant(QStringLiteral("5")));
    window.setActiveControl(window.dbcmbScala);
    dialogs.answer(Answer::Yes);
    showBand(window, second, base);
    EXPECT_EQ(window.txtIdMisuratoreGenerale->Text(), second);
    // Unit and band are the same as before, but the 5 belongs to the first meter: this one still
    // shows the default.
    EXPECT_EQ(window.grid->CellText(0, I::ColImpegno), "12,5");
    gridtyping::Paste(*window.grid, 0, I::ColImpegno, dao::Variant(QStringLiteral("6")));
    ASSERT_TRUE(window.grid->Update());
    EXPECT_EQ(stored(unit1, base, meter), "5|");
    EXPECT_EQ(stored(unit1, base, second), "6|");
}

TEST_F(CommitmentsTest, WithoutMetersNothingIsListedAndNoRecordIsStarted) {
    // The current condominium is changed before the window opens. The new one has no meters, while
    // those of the first remain in the database and must not be listed.
    registry::frmAnaCondominio().IdCondominio = database.addCondominio(rossi, QStringLiteral("C02"));
    frmHydImpegnoMinimo& window = commitments();
    // With no combination to show, the window must not start a new record as a form on an empty
    // table might, and the commands to add and delete stay hidden.
    EXPECT_NE(window.Data()->EditMode(), dao::dbEditAdd);
    EXPECT_EQ(window.grid->RowCount(), 0);
    EXPECT_EQ(window.dbcmbMisuratoreGenerale->count(), 0);
    EXPECT_FALSE(main.mnRecItem(data::frmMain().iRecAddNew)->isVisible());
    EXPECT_FALSE(main.mnRecItem(data::frmMain().iRecDelete)->isVisible());
    EXPECT_FALSE(data::DatabaseForm().Inserimento);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

}  // namespace
