/*
 * Imports a small DORVA5 condominium and reads back the tables, the units' values and the report
 * row. Unita and ConTabelle build the archive, Scrivi writes and reads it, and Importa must run
 * before the queries.
 */
#include "StepsFixture.h"

using archive_fixture::CondominioD5;
using archive_fixture::UnitaD5;

namespace {

// Table numbers count from 1: the pair {5, 1000000} goes to index 4. Tables not listed keep the
// fixture's default.
UnitaD5 Unita(std::initializer_list<std::pair<int, qint32>> valori) {
    UnitaD5 u{.Proprietario = {.Nominativo = "ROSSI Mario"}};
    for (const auto& [tabella, valore] : valori) u.Millesimi[tabella - 1] = valore;
    return u;
}

CondominioD5 ConTabelle(std::optional<QStringList> tabelle, const QList<UnitaD5>& unita) {
    return {.Codice = "ABC",
            .Tabelle = tabelle,
            .Palazzine = QList<archive_fixture::PalazzinaD5>{{.Codice = 'A', .Scale = {{.Codice = 'A', .Unita = unita}}}}};
}

}  // namespace

TEST_F(Dorva5Test, TheNamedItemsGiveTablesAndEveryUnitAValueInEachTable) {
    // Codes follow the position of the name: places 1, 2 and 5 give A, B and E, and the two empty
    // names use up C and D.
    Scrivi({ConTabelle(QStringList{"Generale", "Scale", "", "", "Ascensore"},
                       {Unita({{1, 1234567}, {2, 0}, {5, 1000000}}), Unita({{1, -5}, {3, 99}})})});
    Importa({"ABC"});
    EXPECT_EQ(Valore("SELECT [Codice tabella millesimale] & '|' & [Tabella millesimale] & '|' & SysD5Key "
                     "FROM [Ana_Tabella millesimale] WHERE [Codice tabella millesimale] = 'B'"),
              "B|Scale|ABC/B");
    EXPECT_EQ(db.count("Ana_Tabella millesimale"), 3);
    EXPECT_EQ(db.count("Ana_Tabella millesimale", "[Codice tabella millesimale] = 'E'"), 1);
    EXPECT_TRUE(Report().contains("|ABC|Tabelle millesimali|3|20"));
    // Two units by three named tables. The 99 under unnamed table 3 adds no row, while tables a
    // unit doesn't list still get one.
    EXPECT_EQ(db.count("Ana_Millesimo"), 6);
    const auto valore = [&](int unita, const char* tabella) {
        return db.value(QStringLiteral("SELECT Valore FROM Ana_Millesimo INNER JOIN [Ana_Tabella millesimale] ON "
                                       "Ana_Millesimo.[Id Tabella millesimale] = [Ana_Tabella millesimale].[Id Tabella millesimale] "
                                       "INNER JOIN [Ana_Unità immobiliare] ON Ana_Millesimo.[Id Unità immobiliare] = "
                                       "[Ana_Unità immobiliare].[Id Unità immobiliare] WHERE [Codice unità immobiliare] = %1 "
                                       "AND [Codice tabella millesimale] = '%2'")
                            .arg(unita)
                            .arg(tabella))
            .toDouble();
    };
    // The archive holds whole ten-thousandths: 1234567 / 10000 = 123.4567, and -5 gives -0.0005.
    EXPECT_DOUBLE_EQ(valore(1, "A"), 123.4567);
    EXPECT_DOUBLE_EQ(valore(1, "B"), 0);
    EXPECT_DOUBLE_EQ(valore(1, "E"), 100);
    EXPECT_DOUBLE_EQ(valore(2, "A"), -0.0005);
    EXPECT_DOUBLE_EQ(valore(2, "B"), 0);
}

TEST_F(Dorva5Test, WithoutTheTableNamesNoTablesAndNoValues) {
    // The unit still carries a value for table 1, but with no names there is no table to tie it
    // to.
    Scrivi({ConTabelle(std::nullopt, {Unita({{1, 1234567}})})});
    Importa({"ABC"});
    EXPECT_EQ(db.count("Ana_Tabella millesimale"), 0);
    EXPECT_EQ(db.count("Ana_Millesimo"), 0);
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 1);
    // The total is 0 here, not the 20 reported when names are present.
    EXPECT_TRUE(Report().contains("|ABC|Tabelle millesimali|0|0"));
}
