/*
 * Checks how ScriviOperazione adds rows to a reading's log: the numbering per reading, the user
 * and times stamped on each row, and the refusal of an unusable reading. The fixture supplies the
 * database and the scripted dialogs, and the tests read the log back from its table, so a true
 * result alone is not enough to pass.
 */
#include "water/readings/core/Hyd.h"

#include "ReadingsFixture.h"

#include <gtest/gtest.h>

namespace {

using water::readings::ScriviOperazione;

class OperazioneTest : public ::testing::Test, protected ReadingsFixture {
protected:
    // The reading goes into the SQL unquoted, so it must be a numeric key. Rows come back in
    // number order as "1:Ripartizione 2:Stampa bollette"; a reading without rows gives "".
    QString progressivi(const QString& reading) const {
        QStringList rows;
        auto rs = database.db().OpenRecordset(
            QStringLiteral("SELECT * FROM [Hyd_Lettura/Operazione] WHERE [Id Lettura]=") + reading +
                QStringLiteral(" ORDER BY [Progressivo];"),
            dao::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            rows << rs->Value(QStringLiteral("Progressivo")).toString() + QLatin1Char(':') +
                        rs->Value(QStringLiteral("Operazione")).toString();
        return rows.join(QLatin1Char(' '));
    }
};

TEST_F(OperazioneTest, EachReadingNumbersItsOwnLogFromOne) {
    const QString first = addReading(g1, QDate(2024, 1, 10));
    const QString second = addReading(g1, QDate(2024, 2, 10));
    EXPECT_TRUE(ScriviOperazione(first, QStringLiteral("Ripartizione")));
    EXPECT_TRUE(ScriviOperazione(first, QStringLiteral("Stampa bollette")));
    EXPECT_TRUE(ScriviOperazione(second, QStringLiteral("Ripartizione")));
    EXPECT_EQ(progressivi(first), "1:Ripartizione 2:Stampa bollette");
    EXPECT_EQ(progressivi(second), "1:Ripartizione");
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Lettura/Operazione"),
                             QStringLiteral("[SysUtente]='admin' AND [Data] Is Not Null AND [SysDataOra] Is Not Null")),
              3);

    // The apportionment clears a reading's log before computing it again.
    database.db().Execute(QStringLiteral("DELETE FROM [Hyd_Lettura/Operazione] WHERE [Id Lettura]=") + first);
    // With the log emptied the numbering starts again: the row is 1, not 3.
    EXPECT_TRUE(ScriviOperazione(first, QStringLiteral("Ripartizione")));
    EXPECT_EQ(progressivi(first), "1:Ripartizione");
}

TEST_F(OperazioneTest, ABadReadingIsReportedAndNothingIsWritten) {
    // An empty id, a text that is no number, and a number that matches no reading, since this test
    // adds none.
    for (const QString& reading : {QString(), QStringLiteral("x"), QStringLiteral("99999")}) {
        SCOPED_TRACE(reading.toStdString());
        // Each round starts without messages, so the count of one below covers this reading alone.
        dialogs.clear();
        dialogs.answer(dialogs::Answer::Abort);
        EXPECT_FALSE(ScriviOperazione(reading, QStringLiteral("Ripartizione")));
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("ScriviOperazione")));
    }
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Lettura/Operazione")), 0);
}

}  // namespace
