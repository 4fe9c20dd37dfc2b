/*
 * Checks that a failing allocation of a water reading shows exactly one message box and leaves the
 * tables as they were before the run. SetUp stores one good result and a text snapshot of it. Each
 * test then breaks the database or the window's state, clears the recorded boxes, scripts the
 * answer to the next one, runs ripartisci and compares a new snapshot with the old one. The order
 * matters: the snapshot must precede the run, and the boxes must be cleared just before it.
 */
#include "EngineFixture.h"

#include "support/AnswerNames.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace reports::engine;
using dialogs::Answer;

// One staircase with two units, computed once already, so that every delete
// has rows to delete and every earlier result can be checked to survive.
class GuastiTest : public ::testing::Test, protected DueUnitaFixture {
protected:
    void SetUp() override {
        Prepara();
        // The last argument asks for bills, so the log holds two rows, type and bills. A fatal
        // failure here keeps the test body from running.
        ASSERT_EQ(ripartisci(l1, TipoRipartizione::PartiUguali, TipoOperazione::CalcoloEStampa, true).esito,
                  Esito::Calcolata);
        prima = risultati();
    }
    // The one box shown, under the procedure's name and with the text given.
    void UnaSolaCasella(const QString& procedura, const QString& testo = QString()) {
        // Guards the index below. A fatal assertion leaves only this helper, so the calling test
        // still goes on to its own checks.
        ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(QStringLiteral("\n---\n")).toStdString();
        const QString casella = dialogs.messages()[0];
        EXPECT_TRUE(casella.contains(QStringLiteral("Nel modulo '") + procedura + QLatin1Char('\''))) << casella.toStdString();
        EXPECT_TRUE(casella.contains(testo)) << casella.toStdString();
    }

    QString prima;
};

struct Guasto {
    const char* nome;
    const char* procedura;
    QString rompe;   // SQL that makes one statement of the reading fail
    QString ripara;  // SQL that mends it
};

void PrintTo(const Guasto& c, std::ostream* out) { *out << c.nome; }

// The trigger fires once per affected row, so a delete from an empty table would not fail. ABORT
// undoes only the current statement and leaves the transaction open, so restoring the earlier
// steps is up to the engine. The trigger name is fixed: only one can exist at a time.
QString Trigger(const char* quando, const char* tabella, const char* condizione = "1") {
    return QStringLiteral("CREATE TRIGGER guasto %1 ON [%2] WHEN %3 BEGIN SELECT RAISE(ABORT, 'guasto'); END;")
        .arg(QLatin1String(quando), QLatin1String(tabella), QLatin1String(condizione));
}
const QString kVia = QStringLiteral("DROP TRIGGER guasto;");

// The conditions pick one statement among similar ones. SecondAmount lets the first insert
// through, as the count is then 0 after the delete, and stops the second, when it is 1, so a
// half-written set must be undone. TypeLog and BillsLog divide the inserts into one log table by
// the first six letters of the text. CommitmentsRead renames a table because triggers do not fire
// on reads.
const Guasto kGuasti[] = {
    {"DeleteLog", "Ripartizione_Lettura", Trigger("BEFORE DELETE", "Hyd_Lettura/Operazione"), kVia},
    {"DeleteBands", "Ripartizione_Lettura", Trigger("BEFORE DELETE", "Hyd_Lettura/Fascia"), kVia},
    {"DeleteFees", "Ripartizione_Lettura", Trigger("BEFORE DELETE", "Hyd_Lettura/Canone"), kVia},
    {"DeleteAmounts", "Ripartizione_Lettura", Trigger("BEFORE DELETE", "Hyd_Ripartizione"), kVia},
    {"FreezeBands", "Ripartizione_Lettura", Trigger("BEFORE INSERT", "Hyd_Lettura/Fascia"), kVia},
    {"FreezeFees", "Ripartizione_Lettura", Trigger("BEFORE INSERT", "Hyd_Lettura/Canone"), kVia},
    {"SecondAmount", "Ripartizione_SalvaImporti",
     Trigger("BEFORE INSERT", "Hyd_Ripartizione", "(SELECT Count(*) FROM [Hyd_Ripartizione]) > 0"), kVia},
    {"TypeWrite", "Ripartizione_ScriviTipoRipartizione", Trigger("BEFORE UPDATE", "Hyd_Lettura"), kVia},
    {"TypeLog", "ScriviOperazione",
     Trigger("BEFORE INSERT", "Hyd_Lettura/Operazione", "substr(NEW.Operazione, 1, 6) <> 'Stampa'"), kVia},
    {"BillsLog", "ScriviOperazione", Trigger("BEFORE INSERT", "Hyd_Lettura/Operazione", "substr(NEW.Operazione, 1, 6) = 'Stampa'"),
     kVia},
    {"CommitmentsRead", "Ripartizione_Lettura",
     QStringLiteral("ALTER TABLE [Hyd_Impegno minimo] RENAME TO [Impegni altrove];"),
     QStringLiteral("ALTER TABLE [Impegni altrove] RENAME TO [Hyd_Impegno minimo];")},
};

class GuastoTest : public GuastiTest, public ::testing::WithParamInterface<std::tuple<Guasto, Answer>> {};

// Termina or Ignora: one box, and every table as it was before the run.
// Riprova once the cause is mended: the reading completes.
TEST_P(GuastoTest, AFailingStepRollsTheReadingBackOrIsRepeated) {
    const auto& [guasto, risposta] = GetParam();
    esegui(guasto.rompe);
    dialogs.clear();
    dialogs.answer(risposta);
    // The mending has to happen inside the run, between the failure and the repetition, as
    // ripartisci returns only afterwards.
    if (risposta == Answer::Retry) dialogs.gancio = [this, ripara = guasto.ripara] { esegui(ripara); };
    // A type other than SetUp's, so that amounts left behind by a failed run would differ from the
    // snapshot.
    const Risultato r = ripartisci(l1, TipoRipartizione::NonAddebitata, TipoOperazione::CalcoloEStampa, true);
    UnaSolaCasella(QLatin1String(guasto.procedura));
    if (risposta == Answer::Retry) {
        EXPECT_EQ(r.esito, Esito::Calcolata);
        // Two rows, not four: the new type and bills entries replace those of SetUp, and the
        // failed attempt adds none.
        EXPECT_EQ(operazioni(l1).size(), 2);
        // Service 20 gives 10 to each unit: 28 + 10 = 38 and 61 + 10 = 71. The difference, 100 -
        // 28 - 61 = 11, is left out; in equal parts it would add 5.5 to each.
        EXPECT_EQ(importi(l1), (QStringList{u1 + QStringLiteral(":38"), u2 + QStringLiteral(":71")}));
        return;
    }
    EXPECT_EQ(r.esito, Esito::Fallita);
    // Undone before comparing, so a renamed table has its own name again. The Riprova branch
    // returns earlier because its hook has already done this, and dropping the trigger twice would
    // fail.
    esegui(guasto.ripara);
    EXPECT_EQ(risultati(), prima);
}

// Every fault is paired with every answer, 11 x 3 = 33 cases, with names such as DeleteLogTermina,
// which must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, GuastoTest,
                         ::testing::Combine(::testing::ValuesIn(kGuasti),
                                            ::testing::Values(Answer::Abort, Answer::Ignore, Answer::Retry)),
                         [](const auto& info) {
                             const Answer risposta = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).nome) +
                                    (risposta == Answer::Abort ? "Termina" : risposta == Answer::Ignore ? "Ignora" : "Riprova");
                         });

// Here the SQL changes the data itself instead of making a statement fail, so nothing is mended
// afterwards.
struct Rifiuto {
    const char* nome;
    const char* procedura;
    const char* testo;
    QString sql;
};

void PrintTo(const Rifiuto& c, std::ostream* out) { *out << c.nome; }

// What cannot be computed is said in our words and leaves the earlier results.
const Rifiuto kRifiuti[] = {
    {"NoFrozenBand", "Ripartizione_Lettura", "La lettura non ha fasce tariffarie: ripartizione non eseguita.",
     QStringLiteral("DELETE FROM Hyd_Fascia;")},
    {"NoStaircaseServed", "Ripartizione_Lettura",
     "Il misuratore generale della lettura non serve nessuna scala: ripartizione non eseguita.",
     QStringLiteral("DELETE FROM [Hyd_Misuratore generale/Scala];")},
    {"NullServiceCost", "Ripartizione_Lettura", "", QStringLiteral("UPDATE Hyd_Lettura SET [Costo del servizio] = NULL;")},
};

class RifiutoTest : public GuastiTest, public ::testing::WithParamInterface<Rifiuto> {};

TEST_P(RifiutoTest, IsReportedOnceAndRolledBack) {
    const Rifiuto& caso = GetParam();
    esegui(caso.sql);
    // Taken after the SQL, so the comparison covers only what the run does, not the change that
    // provokes the refusal.
    const QString dati = risultati();
    dialogs.clear();
    dialogs.answer(Answer::Abort);
    EXPECT_EQ(ripartisci(l1).esito, Esito::Fallita);
    UnaSolaCasella(QLatin1String(caso.procedura), QLatin1String(caso.testo));
    EXPECT_EQ(risultati(), dati);
}

INSTANTIATE_TEST_SUITE_P(Cases, RifiutoTest, ::testing::ValuesIn(kRifiuti),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(GuastiTest, AMeterWithoutALeafNamesItsKey) {
    // Only the window's state changes, not a table, so SetUp's snapshot still applies.
    finestra.spunte.insert(foglia(l1, m2), Tick::Missing);
    dialogs.clear();
    dialogs.answer(Answer::Abort);
    EXPECT_EQ(ripartisci(l1).esito, Esito::Fallita);
    UnaSolaCasella(QStringLiteral("Ripartizione_UIConsumoMisuratori"), foglia(l1, m2));
    EXPECT_EQ(risultati(), prima);
}

// The run goes on with the next reading after one that failed.
TEST_F(GuastiTest, AFailedReadingLeavesTheNextOneToBeStored) {
    const QString l2 = lettura(QDate(2024, 12, 10), dao::Variant(10.0));
    valore(l2, m1, 140);
    valore(l2, m2, 270);
    // The condition limits the fault to l1. The trigger stays in place during the run for l2,
    // whose inserts it lets through.
    esegui(QStringLiteral("CREATE TRIGGER guasto BEFORE INSERT ON [Hyd_Ripartizione] WHEN NEW.[Id Lettura] = %1 "
                          "BEGIN SELECT RAISE(ABORT, 'guasto'); END;").arg(l1));
    dialogs.clear();
    dialogs.answer(Answer::Abort);
    EXPECT_EQ(ripartisci(l1).esito, Esito::Fallita);
    EXPECT_EQ(ripartisci(l2).esito, Esito::Calcolata);
    EXPECT_EQ(importi(l2).size(), 2);
    // One row, for the type alone, since this run does not ask for bills.
    EXPECT_EQ(operazioni(l2).size(), 1);
}

}  // namespace
