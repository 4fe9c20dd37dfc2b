/*
 * Checks the functions that give a supplier the default fees and bands and link a condominium's
 * staircases to a general meter. The fixture makes one condominium and takes its supplier from a
 * meter created there. Tests insert rows directly, call a function and compare the count it
 * returns with what the table holds. A repeated call has to return 0, because nothing is missing
 * any more.
 */
#include "water/setup/writers/DefaultStatements.h"

#include "data/Conversions.h"
#include "platform/RunTimeError.h"
#include "support/ProgramDatabase.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using water::setup::CollegaScaleMancanti;
using water::setup::CopiaCanoniPredefiniti;
using water::setup::CopiaFascePredefinite;

class DefaultStatementsTest : public ::testing::Test {
protected:
    DefaultStatementsTest() {
        condominio = database.addCondominio(database.addAdministrator(1, QStringLiteral("Rossi")), QStringLiteral("C01"));
        // The supplier comes with the meter: the helper creates both, and a further meter brings a
        // different supplier, which the tests use as the other owner.
        supplier = supplierOf(database.addGeneralMeter(condominio));
    }

    QString supplierOf(const QString& meter) const {
        return database.value(QStringLiteral("SELECT [Id Fornitore] FROM [Hyd_Misuratore generale] WHERE "
                                             "[Id Misuratore generale]=") + meter).toString();
    }
    void defaultFee(int progressivo, const QString& name) {
        // The name also goes into the note and the cost is fixed at 1.5, so copied rows can later
        // be recognised by these values.
        database.insert(QStringLiteral("Hyd_Canone (default)"),
                        {QStringLiteral("Progressivo"), QStringLiteral("Canone"), QStringLiteral("Costo canone"),
                         QStringLiteral("Nota")},
                        {dao::Variant(progressivo), dao::Variant(name), dao::Variant(1.5), dao::Variant(name)});
    }
    void fee(const QString& owner, const QString& name) {
        // No number and no cost are given, which sets the supplier's own fee apart from a copied
        // one: it lists as ":DEPURAZIONE", with nothing before the colon.
        database.insert(QStringLiteral("Hyd_Canone"), {QStringLiteral("Id Fornitore"), QStringLiteral("Canone")},
                        {dao::Variant(owner.toInt()), dao::Variant(name)});
    }
    // The supplier's fees as "Progressivo:Canone", in that order.
    QString fees(const QString& owner) const {
        QStringList rows;
        // Rows are sorted by fee name, not by number, so 5:Fognatura comes before 1:Quota fissa.
        auto rs = database.db().OpenRecordset(
            QStringLiteral("SELECT * FROM [Hyd_Canone] WHERE [Id Fornitore]=") + owner + QStringLiteral(" ORDER BY [Canone];"),
            dao::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            rows << data::CnvNullInStr(rs->Value(QStringLiteral("Progressivo"))) + QLatin1Char(':') +
                        rs->Value(QStringLiteral("Canone")).toString();
        return rows.join(QLatin1Char(' '));
    }

    // Members are built in this order and destroyed in reverse, so the dialogs outlive the
    // database.
    ScriptedDialogs dialogs;
    ProgramDatabase database;
    QString condominio;
    QString supplier;
};

TEST_F(DefaultStatementsTest, OnlyTheDefaultFeesTheSupplierLacksByNameAreCopied) {
    defaultFee(1, QStringLiteral("Quota fissa"));
    defaultFee(2, QStringLiteral("Depurazione"));
    defaultFee(5, QStringLiteral("Fognatura"));
    // The capitals show that names are matched without regard to case: this fee stands for the
    // default Depurazione, so two of the three defaults are left to copy.
    fee(supplier, QStringLiteral("DEPURAZIONE"));
    // Another supplier's fees do not count.
    const QString other = supplierOf(database.addGeneralMeter(condominio));
    fee(other, QStringLiteral("Quota fissa"));

    EXPECT_EQ(CopiaCanoniPredefiniti(supplier), 2);
    EXPECT_EQ(fees(supplier), ":DEPURAZIONE 5:Fognatura 1:Quota fissa");
    // The supplier's own fee has no cost and does not count here. The two copies carry cost and
    // note from the defaults, while the user and time stamps stay null.
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Canone"), QStringLiteral("[Costo canone]=1.5 AND [Nota]=[Canone] AND "
                                                                          "[SysUtente] Is Null AND [SysDataOra] Is Null")),
              2);
    EXPECT_EQ(CopiaCanoniPredefiniti(supplier), 0);
}

TEST_F(DefaultStatementsTest, ABandIsCopiedWithEveryField) {
    // Every field gets a value of its own except the coefficient, which is null and has to arrive
    // as null rather than 0.
    database.insert(QStringLiteral("Hyd_Fascia (default)"),
                    {QStringLiteral("Progressivo"), QStringLiteral("Fascia"), QStringLiteral("Costo fascia"),
                     QStringLiteral("Richiesta di impegno"), QStringLiteral("Impegno minimo"), QStringLiteral("Coefficiente"),
                     QStringLiteral("Nota")},
                    {dao::Variant(3), dao::Variant(QStringLiteral("Base")), dao::Variant(0.25), dao::Variant(true),
                     dao::Variant(80.0), dao::Variant::Null(), dao::Variant(QStringLiteral("nota"))});
    EXPECT_EQ(CopiaFascePredefinite(supplier), 1);
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Fascia"),
                             QStringLiteral("[Id Fornitore]=") + supplier +
                                 QStringLiteral(" AND [Progressivo]=3 AND [Fascia]='Base' AND [Costo fascia]=0.25 AND "
                                                "[Richiesta di impegno]=True AND [Impegno minimo]=80 AND "
                                                "[Coefficiente] Is Null AND [Nota]='nota'")),
              1);
    EXPECT_EQ(CopiaFascePredefinite(supplier), 0);
}

TEST_F(DefaultStatementsTest, OnlyTheStaircasesTheMeterLacksAreLinked) {
    const QString meter = database.addGeneralMeter(condominio);
    const QString palazzina = database.addPalazzina(condominio, QStringLiteral("A"));
    const QString served = database.addScala(palazzina, QStringLiteral("A"));
    database.addScala(palazzina, QStringLiteral("B"));
    // This staircase has the same code as the one already served but is in another building, so it
    // still counts as missing.
    database.addScala(database.addPalazzina(condominio, QStringLiteral("B")), QStringLiteral("A"));
    database.insert(QStringLiteral("Hyd_Misuratore generale/Scala"),
                    {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Scala")},
                    {dao::Variant(meter.toInt()), dao::Variant(served.toInt())});
    const QString other = database.addCondominio(database.addAdministrator(2, QStringLiteral("Bianchi")),
                                                 QStringLiteral("C02"));
    // A staircase of another condominium must never be linked to this meter.
    database.addScala(database.addPalazzina(other, QStringLiteral("A")), QStringLiteral("A"));

    // The condominium has three staircases, A and B in building A and A in building B. One is
    // linked already, so two are added and the meter ends with three.
    EXPECT_EQ(CollegaScaleMancanti(meter, condominio), 2);
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore generale/Scala"),
                             QStringLiteral("[Id Misuratore generale]=") + meter),
              3);
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Misuratore generale/Scala"), QStringLiteral("[SysUtente] Is Not Null")), 0);
    EXPECT_EQ(CollegaScaleMancanti(meter, condominio), 0);
}

TEST_F(DefaultStatementsTest, AKeyThatIsNoNumberIsRefusedBeforeAnythingRuns) {
    // Neither key is a plain number. The first is empty, and the second, placed in a condition as
    // text, would hold for every row.
    for (const QString& key : {QString(), QStringLiteral("1 OR 1=1")}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_THROW(CopiaCanoniPredefiniti(key), platform::RunTimeError);
        EXPECT_THROW(CopiaFascePredefinite(key), platform::RunTimeError);
        // The condominium passed is valid, so the exception can come only from the meter's key.
        EXPECT_THROW(CollegaScaleMancanti(key, condominio), platform::RunTimeError);
    }
}

}  // namespace
