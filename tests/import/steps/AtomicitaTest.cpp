/*
 * Checks that an import is all or nothing for a condominium. A first import succeeds, then a
 * trigger refuses one insert during the reimport, and the row counts and the condominium's id must
 * be those from before. With the trigger gone the same import must go through, so the failed run
 * may leave nothing behind that blocks it.
 */
#include "StepsFixture.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"

using archive_fixture::CondominioD5;
using archive_fixture::UnitaD5;
using dialogs::Answer;

namespace {

struct CasoRifiuto {
    const char* nome;
    QString tabella;  // the table whose insert the trigger refuses for the third unit
    QString procedura;
};

void PrintTo(const CasoRifiuto& c, std::ostream* out) { *out << c.nome; }

class RifiutoTest : public Dorva5Test, public ::testing::WithParamInterface<CasoRifiuto> {
protected:
    void SetUp() override {
        Dorva5Test::SetUp();
        QList<UnitaD5> unita;
        for (const char* nome : {"ROSSI Mario", "BIANCHI Luca", "VERDI Ugo", "NERI Anna"})
            unita.append({.Proprietario = {.Nominativo = nome}, .Millesimi = {1000}});
        Scrivi({{.Codice = "ABC",
                 .Fornitori = QList<archive_fixture::FornitoreD5>{{.Dati = {.Nominativo = "Idraulica"}}},
                 .Tabelle = QStringList{"Generale"},
                 .Palazzine = QList<archive_fixture::PalazzinaD5>{{.Codice = 'A', .Scale = {{.Codice = 'A', .Unita = unita}}}}}});
    }
    // The trigger looks up the code of the unit that the new row belongs to and aborts at 3, so
    // the rows of units 1 and 2 pass. Its name is fixed, so it must be dropped before it can be
    // created again.
    void Rifiuta(bool rifiuta) {
        db.db().connection().exec(
            rifiuta ? QStringLiteral("CREATE TRIGGER [refuse third] BEFORE INSERT ON [%1] WHEN (SELECT [Codice unità "
                                     "immobiliare] FROM [Ana_Unità immobiliare] WHERE [Id Unità immobiliare] = "
                                     "NEW.[Id Unità immobiliare]) = 3 BEGIN SELECT RAISE(ABORT, 'no'); END;")
                          .arg(GetParam().tabella)
                    : QStringLiteral("DROP TRIGGER [refuse third];"));
    }
};

}  // namespace

TEST_P(RifiutoTest, AWriteRefusedInTheThirdUnitUndoesTheReimportAndTheSameImportThenSucceeds) {
    Importa({"ABC"});
    const QString precedente = Valore("SELECT [Id Condominio] FROM Ana_Condominio");
    const QList<int> prima = Conteggi();
    Rifiuta(true);
    // Yes answers the question about replacing the earlier import, Abort the error box that the
    // refused insert raises.
    dialogs.answer(Answer::Yes).answer(Answer::Abort);
    Importa({"ABC"});
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().last().contains("'" + GetParam().procedura + "'"));
    EXPECT_EQ(Conteggi(), prima);
    // Equal counts alone could come from a new copy; the same id shows that the old row is still
    // the one in place.
    EXPECT_EQ(Valore("SELECT [Id Condominio] FROM Ana_Condominio"), precedente);
    EXPECT_TRUE(Report().last().startsWith("!|ABC|"));

    Rifiuta(false);
    dialogs.answer(Answer::Yes);
    Importa({"ABC"});
    EXPECT_EQ(Conteggi(), prima);
    EXPECT_NE(Valore("SELECT [Id Condominio] FROM Ana_Condominio"), precedente);
    EXPECT_TRUE(Report().last().startsWith("|ABC|"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RifiutoTest,
    ::testing::Values(CasoRifiuto{"Tie", "Ana_Proprietario", "Importa_PalazzinaScala_ScriviUIAnagrafica"},
                      CasoRifiuto{"Value", "Ana_Millesimo", "Importa_PalazzinaScala_ScriviUIMillesimi"},
                      CasoRifiuto{"Meter", "Hyd_Misuratore", "Importa_PalazzinaScala_ScriviUIMisuratore"}),
    [](const auto& info) { return std::string(info.param.nome); });
