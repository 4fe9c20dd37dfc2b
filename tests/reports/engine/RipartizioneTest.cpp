#include "EngineFixture.h"

#include "data/PrimoProprietario.h"
#include "data/ValueQueries.h"
#include "water/readings/core/Hyd.h"

#include <gtest/gtest.h>

namespace {

using namespace reports::engine;

const QString kPartiUguali = QStringLiteral("Differenza ripartita in parti uguali tra le unità immobiliari");
const QString kNonAddebitata = QStringLiteral("Differenza non addebitata alle unità immobiliari");

class RipartizioneTest : public ::testing::Test, protected DueUnitaFixture {
protected:
    void SetUp() override { Prepara(); }
    QStringList attesi() const { return {u1 + QStringLiteral(":43.5"), u2 + QStringLiteral(":76.5")}; }
    QString colonna(const QString& sql) const {
        QStringList valori;
        auto rs = database.db().OpenRecordset(sql, dao::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) valori << rs->Fields(0).Value().toString();
        return valori.join(QLatin1Char(' '));
    }
};

TEST_F(RipartizioneTest, AReadingIsStoredFrozenTypedAndLogged) {
    const Risultato r = ripartisci(l1);
    ASSERT_EQ(r.esito, Esito::Calcolata);
    EXPECT_EQ(finestra.domande, 1);
    EXPECT_EQ(importi(l1), attesi());
    EXPECT_EQ(operazioni(l1), QStringList{QStringLiteral("1:") + kPartiUguali});
    EXPECT_EQ(database.value(QStringLiteral("SELECT [Id Tipo ripartizione] FROM Hyd_Lettura WHERE [Id Lettura] = ") + l1)
                  .toLong(),
              2);
    // The tariff frozen in Progressivo order with the supplier's audit fields.
    EXPECT_EQ(colonna(QStringLiteral("SELECT [Id Fascia] FROM [Hyd_Lettura/Fascia] ORDER BY [Id Lettura/Fascia]")),
              f1 + QLatin1Char(' ') + f2);
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Lettura/Fascia"), QStringLiteral("[SysUtente] = 'tariffa'")), 2);
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Lettura/Canone"), QStringLiteral("[SysUtente] = 'tariffa'")), 1);
    // Amounts are money, and their sum is the printed grand total to the cent.
    EXPECT_EQ(database.value(QStringLiteral("SELECT [Importo] FROM [Hyd_Ripartizione]")).type(), dao::VarType::Currency);
    const dao::Variant somma = data::GetValueSum(QStringLiteral("Hyd_Ripartizione"), QStringLiteral("Importo"),
                                                 QStringLiteral("[Id Lettura]=") + l1);
    EXPECT_EQ(somma.type(), dao::VarType::Currency);
    EXPECT_EQ(somma.toCurrency(), dao::Currency::FromDouble(r.calcolo.LetturaCorrente.DaPagare));
    EXPECT_EQ(r.riga.IdLettura, l1);
    EXPECT_EQ(r.riga.Fornitore.toString(), "ACEA");
}

TEST_F(RipartizioneTest, ASecondComputationKeepsNothingOfTheFirst) {
    ASSERT_EQ(ripartisci(l1).esito, Esito::Calcolata);
    const QString fasce = colonna(QStringLiteral("SELECT [Id Lettura/Fascia] FROM [Hyd_Lettura/Fascia]"));
    const QString righe = colonna(QStringLiteral("SELECT [Id Ripartizione] FROM [Hyd_Ripartizione]"));
    ASSERT_EQ(ripartisci(l1, TipoRipartizione::NonAddebitata).esito, Esito::Calcolata);
    EXPECT_EQ(operazioni(l1), QStringList{QStringLiteral("1:") + kNonAddebitata});
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Lettura/Fascia")), 2);
    for (const QString& vecchia : fasce.split(QLatin1Char(' ')))
        EXPECT_EQ(database.count(QStringLiteral("Hyd_Lettura/Fascia"), QStringLiteral("[Id Lettura/Fascia] = ") + vecchia), 0);
    for (const QString& vecchia : righe.split(QLatin1Char(' ')))
        EXPECT_EQ(database.count(QStringLiteral("Hyd_Ripartizione"), QStringLiteral("[Id Ripartizione] = ") + vecchia), 0);
    EXPECT_EQ(importi(l1), (QStringList{u1 + QStringLiteral(":38"), u2 + QStringLiteral(":71")}));
}

// "Solo stampa " prices with the frozen cost, rewrites the amounts in place and
// keeps the row of a unit that no longer has a meter; it neither asks, nor
// writes the type, nor logs.
TEST_F(RipartizioneTest, PrintingOnlyRecomputesFromTheFrozenTariff) {
    ASSERT_EQ(ripartisci(l1).esito, Esito::Calcolata);
    const QString riga1 = database.value(QStringLiteral("SELECT [Id Ripartizione] FROM Hyd_Ripartizione WHERE "
                                                        "[Id Unità immobiliare] = ") + u1).toString();
    esegui(QStringLiteral("UPDATE Hyd_Fascia SET [Costo fascia] = 5"));
    esegui(QStringLiteral("DELETE FROM Hyd_Misuratore WHERE [Id Misuratore] = ") + m2);
    finestra.domande = 0;
    ASSERT_EQ(ripartisci(l1, TipoRipartizione::PartiUguali, TipoOperazione::SoloStampa).esito, Esito::Calcolata);
    EXPECT_EQ(finestra.domande, 0);
    // Unit 1 alone: 25 + 3, difference 100 - 28 = 72, service 20.
    EXPECT_EQ(importi(l1), (QStringList{u1 + QStringLiteral(":120"), u2 + QStringLiteral(":76.5")}));
    EXPECT_EQ(database.value(QStringLiteral("SELECT [Id Ripartizione] FROM Hyd_Ripartizione WHERE "
                                            "[Id Unità immobiliare] = ") + u1).toString(),
              riga1);
    EXPECT_EQ(operazioni(l1), QStringList{QStringLiteral("1:") + kPartiUguali});
}

TEST_F(RipartizioneTest, TheTypeWriteLeavesTheReadingsAuditFields) {
    esegui(QStringLiteral("UPDATE Hyd_Lettura SET SysUtente = 'mario', SysDataOra = '2024-06-11 08:30:00' "
                          "WHERE [Id Lettura] = ") + l1);
    ASSERT_EQ(ripartisci(l1, TipoRipartizione::Proporzionale).esito, Esito::Calcolata);
    EXPECT_EQ(database.count(QStringLiteral("Hyd_Lettura"),
                             QStringLiteral("[Id Lettura] = %1 AND SysUtente = 'mario' AND SysDataOra = "
                                            "#6/11/2024 08:30:00# AND [Id Tipo ripartizione] = 1").arg(l1)),
              1);
}

TEST_F(RipartizioneTest, InBillsModeTheBillsAreLoggedAfterTheType) {
    ASSERT_EQ(ripartisci(l1, TipoRipartizione::PartiUguali, TipoOperazione::CalcoloEStampa, true).esito,
              Esito::Calcolata);
    ASSERT_EQ(ripartisci(l1, TipoRipartizione::PartiUguali, TipoOperazione::SoloStampa, true).esito,
              Esito::Calcolata);
    const QString bollette = QStringLiteral("Stampa bollette (ricevuta singola della ripartizione)");
    EXPECT_EQ(operazioni(l1), (QStringList{QStringLiteral("1:") + kPartiUguali, QStringLiteral("2:") + bollette,
                                           QStringLiteral("3:") + bollette}));
}

TEST_F(RipartizioneTest, AGateAnsweredNoOrAnotherCondominiumLeavesEverything) {
    ASSERT_EQ(ripartisci(l1).esito, Esito::Calcolata);
    const QString prima = risultati();
    finestra.risposta = false;
    EXPECT_EQ(ripartisci(l1, TipoRipartizione::NonAddebitata).esito, Esito::Saltata);
    const QString altro = database.addCondominio(database.addAdministrator(2, QStringLiteral("Bianchi")), "C02");
    EXPECT_EQ(Ripartizione_Lettura(chiave(l1), {TipoOperazione::CalcoloEStampa, TipoRipartizione::NonAddebitata, false, altro},
                                   finestra, avanzamento)
                  .esito,
              Esito::Saltata);
    EXPECT_EQ(risultati(), prima);
}

// Every loop adds its items before it starts and steps once per item:
// the staircase, then per meter row the listing, the unit's consumption,
// the bands, the fees and the split.
TEST_F(RipartizioneTest, ProgressGrowsAsTheWorkIsFound) {
    avanzamento.ProgressMax = 1;
    std::vector<int> passi;
    avanzamento.Mostra = [&](int valore, int massimo) {
        EXPECT_LE(valore, massimo);
        passi.push_back(valore);
    };
    ripartisci(l1);
    EXPECT_EQ(avanzamento.ProgressMax, 1 + 1 + 5 * 2);
    EXPECT_EQ(avanzamento.ProgressValue, 1 + 5 * 2);
    EXPECT_EQ(int(passi.size()), 1 + 5 * 2);
}

// The previous values loaded once per reading are those of the reading
// helper, meter by meter: readings out of date order, a Null value, two
// readings on one day, a later one, another general meter's.
TEST_F(RipartizioneTest, PreviousValuesAreTheReadingHelpersOnes) {
    const QString l2 = lettura(QDate(2024, 3, 1));
    valore(l2, m1, 120);
    valore(l2, m2, std::nullopt);
    const QString l3 = lettura(QDate(2024, 3, 1));
    valore(l3, m1, 125);
    const QString dopo = lettura(QDate(2024, 9, 1));
    valore(dopo, m1, 500);
    valore(dopo, m2, 500);
    const Risultato r = ripartisci(l1);
    ASSERT_EQ(r.esito, Esito::Calcolata);
    const RipLettura& lettura = r.calcolo.LetturaCorrente;
    for (const RipMisuratore& riga : r.calcolo.Scale[0].Misuratori) {
        SCOPED_TRACE(riga.IdMisuratore.toStdString());
        EXPECT_EQ(riga.LetturaPrecedente,
                  water::readings::GetLetturaPrecedente(generale, lettura.IdLettura, r.riga.Data, riga.IdMisuratore, 0,
                                                        false)
                      .toDouble());
    }
    EXPECT_EQ(r.calcolo.Scale[0].Misuratori[0].LetturaPrecedente, 125);
    EXPECT_EQ(r.calcolo.Scale[0].Misuratori[1].LetturaPrecedente, 200);
}

// The owners loaded once per reading are those of the one-unit lookup: the
// largest share, a name from surname and first name when there is no
// Nominativo, past owners and tenants left out, a tie decided as that lookup does.
TEST_F(RipartizioneTest, OwnersAreTheFirstOwnerLookupOnes) {
    const QString u3 = unita(s, 3), u4 = unita(s, 4), u5 = unita(s, 5);
    for (const QString& u : {u3, u4, u5}) misuratore(u);
    const auto persona = [&](const char* cognome, const char* nome) {
        static int codice = 0;
        return database.addPerson(condominio, ++codice, QLatin1String(cognome), QLatin1String(nome));
    };
    database.addTie(u1, persona("Bianchi", "Anna"), true, false, dao::Variant(40));
    database.addTie(u1, persona("Rossi", "Mario"), true, false, dao::Variant(60));
    const QString verdi = persona("Verdi", "Luca");
    esegui(QStringLiteral("UPDATE Ana_Anagrafica SET Nominativo = NULL WHERE [Id Anagrafica] = ") + verdi);
    database.addTie(u2, verdi, true, false, dao::Variant(100));
    database.addTie(u2, persona("Neri", "Carla"), false, true, dao::Variant::Null());
    database.addTie(u3, persona("Gialli", "Ugo"), true, false, dao::Variant(100), QDate(2000, 1, 1), QDate(2001, 1, 1));
    database.addTie(u4, persona("Blu", "Ada"), true, false, dao::Variant(50));
    database.addTie(u4, persona("Viola", "Ivo"), true, false, dao::Variant(50));
    const Risultato r = ripartisci(l1);
    ASSERT_EQ(r.esito, Esito::Calcolata);
    QStringList nomi;
    for (const RipMisuratore& riga : r.calcolo.Scale[0].Misuratori) {
        EXPECT_EQ(riga.Proprietario, data::GetPrimoProprietario(riga.IdUnitaImmobiliare, false));
        nomi << riga.Proprietario;
    }
    EXPECT_EQ(nomi.mid(0, 3), (QStringList{"Rossi Mario", "Verdi Luca", ""}));
    EXPECT_EQ(nomi[4], "");
    EXPECT_TRUE(nomi[3] == "Blu Ada" || nomi[3] == "Viola Ivo");
}

class MisuratoriTest : public ::testing::Test, protected EngineFixture {
protected:
    QStringList righe(const RipScala& scala) const {
        QStringList testi;
        for (const RipMisuratore& riga : scala.Misuratori)
            testi << QStringLiteral("%1 %2 %3 %4")
                         .arg(riga.IdMisuratore, riga.AltroMisuratore ? QStringLiteral("altro") : QStringLiteral("primo"))
                         .arg(riga.Consumo)
                         .arg(riga.ConsumoUnita);
        return testi;
    }
};

// Two units with the same Progressivo whose meters were added in turn: each
// unit is counted once, with both its meters, and stored once. Unit a 10 + 30
// at 1,00, unit b 20 + 40; no difference; service 5,00 each.
TEST_F(MisuratoriTest, TwoUnitsSharingAProgressivoKeepTheirMetersTogether) {
    const QString s = scala(QStringLiteral("A"), QStringLiteral("A"));
    fascia(1, 1.0);
    const QString a = unita(s, 1), b = unita(s, 1);
    const QString a1 = misuratore(a), b1 = misuratore(b), a2 = misuratore(a), b2 = misuratore(b);
    const QString l = lettura(QDate(2024, 6, 10), dao::Variant(10.0));
    valore(l, a1, 10);
    valore(l, b1, 20);
    valore(l, a2, 30);
    valore(l, b2, 40);
    fattura(l, 100);
    const Risultato r = ripartisci(l);
    ASSERT_EQ(r.esito, Esito::Calcolata);
    EXPECT_EQ(r.calcolo.NumeroUnita, 2);
    EXPECT_EQ(righe(r.calcolo.Scale[0]), (QStringList{a1 + " primo 10 40", a2 + " altro 30 0", b1 + " primo 20 60",
                                                      b2 + " altro 40 0"}));
    EXPECT_EQ(importi(l), (QStringList{a + ":45", b + ":65"}));
    EXPECT_EQ(r.calcolo.LetturaCorrente.DaPagare, 110);
}

// A meter with no value at the reading is not read: 0, never a roll-over of
// 9990 to 0; the next reading charges the whole period from 9990. A meter
// never read takes part with nothing.
TEST_F(MisuratoriTest, AMeterNotReadAtTheReadingConsumedNothing) {
    const QString s = scala(QStringLiteral("A"), QStringLiteral("A"));
    fascia(1, 1.0);
    const QString m = misuratore(unita(s, 1), 4);
    const QString mai = misuratore(unita(s, 2), 4);
    valore(lettura(QDate(2024, 1, 10)), m, 9990);
    const QString l1 = lettura(QDate(2024, 2, 10));
    valore(l1, m, std::nullopt);
    const QString l2 = lettura(QDate(2024, 3, 10));
    valore(l2, m, 20);
    const Risultato r1 = ripartisci(l1);
    ASSERT_EQ(r1.esito, Esito::Calcolata);
    EXPECT_EQ(righe(r1.calcolo.Scale[0]), (QStringList{m + " primo 0 0", mai + " primo 0 0"}));
    EXPECT_EQ(r1.calcolo.Scale[0].Misuratori[0].LetturaPrecedente, 9990);
    const Risultato r2 = ripartisci(l2);
    ASSERT_EQ(r2.esito, Esito::Calcolata);
    EXPECT_EQ(righe(r2.calcolo.Scale[0]), (QStringList{m + " primo 30 30", mai + " primo 0 0"}));
}

}  // namespace
