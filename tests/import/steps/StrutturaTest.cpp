#include "StepsFixture.h"

using archive_fixture::CondominioD5;
using archive_fixture::PalazzinaD5;
using archive_fixture::ScalaD5;
using archive_fixture::UnitaD5;

namespace {

UnitaD5 Unita(const QString& interno) { return {.Interno = interno, .Proprietario = {.Nominativo = "ROSSI Mario"}}; }

CondominioD5 ConPalazzine(const QList<PalazzinaD5>& palazzine) { return {.Codice = "ABC", .Palazzine = palazzine}; }

}  // namespace

TEST_F(Dorva5Test, BuildingsStaircasesAndUnitsWithOriginKeysCodesNamesAndAMeterEach) {
    Scrivi({ConPalazzine({{.Codice = 'A',
                           .Scale = {{.Codice = 'B', .Unita = {Unita("1"), Unita("12      B"), Unita("3")}},
                                     {.Codice = 'C', .Nome = "Scala nobile", .file = false}}},
                          {.Codice = 'D', .Nome = "Torre"}})});
    Importa({"ABC"});
    EXPECT_EQ(Valore("SELECT Palazzina & '|' & SysD5Key FROM Ana_Palazzina WHERE [Codice palazzina] = 'A'"),
              "Palazzina A|ABC/A");
    EXPECT_EQ(Valore("SELECT Palazzina FROM Ana_Palazzina WHERE [Codice palazzina] = 'D'"), "Torre");
    EXPECT_EQ(Valore("SELECT Scala & '|' & SysD5Key FROM Ana_Scala WHERE [Codice scala] = 'B'"), "Scala B|ABC/A/B");
    EXPECT_EQ(Valore("SELECT Scala FROM Ana_Scala WHERE [Codice scala] = 'C'"), "Scala nobile");
    EXPECT_EQ(db.count("Ana_Scala"), 2);
    EXPECT_EQ(Valore("SELECT [Codice unità immobiliare] & '|' & Progressivo & '|' & Interno & '|' & SysD5Key "
                     "FROM [Ana_Unità immobiliare] WHERE SysD5Key = 'ABC/A/B/3'"),
              "3|3|3|ABC/A/B/3");
    EXPECT_EQ(Valore("SELECT [Codice unità immobiliare] & '|' & Progressivo FROM [Ana_Unità immobiliare] "
                     "WHERE Interno = '1'"),
              "1|1");
    EXPECT_EQ(Valore("SELECT Interno FROM [Ana_Unità immobiliare] WHERE [Codice unità immobiliare] = 2"), "12      B");
    EXPECT_EQ(db.count("Hyd_Misuratore", "[Numero di cifre intere] = 4"), 3);
    EXPECT_EQ(Valore("SELECT Count(*) FROM [Ana_Unità immobiliare] WHERE [Id Unità immobiliare] NOT IN "
                     "(SELECT [Id Unità immobiliare] FROM Hyd_Misuratore)"),
              "0");
    EXPECT_EQ(Report().mid(3), (QStringList{"|ABC|Palazzine|2|2", "|ABC|Scale|2|2", "|ABC|Unità immobiliari|3|3"}));
    EXPECT_EQ(Valore("SELECT [Ragione sociale] FROM Ana_Fornitore INNER JOIN [Hyd_Misuratore generale] ON "
                     "Ana_Fornitore.[Id Fornitore] = [Hyd_Misuratore generale].[Id Fornitore]"),
              "ACEA");
    EXPECT_EQ(db.count("Hyd_Misuratore generale/Scala"), 2);
}

TEST_F(Dorva5Test, AStaircaseFileCountingNoUnitsLeavesTheTotals) {
    Scrivi({ConPalazzine({{.Codice = 'A', .Scale = {{.Codice = 'A'}}}})});
    Importa({"ABC"});
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 0);
    EXPECT_TRUE(Report().contains("|ABC|Unità immobiliari|0|0"));
}

TEST_F(Dorva5Test, AnInterruptionInTheSecondStaircaseKeepsItsUnitsSoFarAndAddsNothingFurther) {
    QList<UnitaD5> tre = {Unita("1"), Unita("2"), Unita("3")};
    Scrivi({ConPalazzine({{.Codice = 'A', .Scale = {{.Codice = 'A', .Unita = tre}, {.Codice = 'B', .Unita = tre},
                                                     {.Codice = 'C', .Unita = tre}}},
                          {.Codice = 'B', .Scale = {{.Codice = 'A', .Unita = tre}}}})});
    // The run checks five times before the structure, then come the building
    // (6), staircase A (7, 8), its units (9 to 11), staircase B (12, 13) and
    // its units: the third unit's check finds the run interrupted.
    primaDelControllo = [&](int n) {
        if (n == 16) interrotto = true;
    };
    Importa({"ABC"});
    EXPECT_EQ(db.count("Ana_Palazzina"), 1);
    EXPECT_EQ(db.count("Ana_Scala"), 2);
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 5);
    EXPECT_EQ(db.count("Ana_Condominio"), 1);
    EXPECT_EQ(db.count("Ana_Fornitore", "[Ragione sociale] = 'ACEA'"), 1);
    EXPECT_EQ(db.count("Hyd_Misuratore generale"), 1);
    EXPECT_EQ(db.count("Hyd_Misuratore generale/Scala"), 2);
}
