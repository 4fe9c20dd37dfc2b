#include "ImportFixture.h"

#include "import/steps/Hydrova5.h"

#include <limits>

using dialogs::Answer;
using imports::Tipo;

namespace {

using archive_fixture::CondominioH5;
using archive_fixture::Hydrova5;
using archive_fixture::ScalaH5;
using archive_fixture::UnitaH5;

// A HYDROVA5 condominium of two staircases, the second unit of the first
// holding `importo` lire as its amount.
Hydrova5 Archivio(float importo) {
    return Hydrova5{.Condomini = {CondominioH5{
                        .Codice = "ABC",
                        .Indirizzo = "Via Roma 1",
                        .Scale = {ScalaH5{.Palazzina = 'A', .Scala = 'A',
                                          .Unita = {UnitaH5{.Interno = "1", .NominativoProprietario = "ROSSI Mario",
                                                            .LetturaAttuale = 12, .Importo = 193627.f},
                                                    UnitaH5{.Interno = "2", .NominativoProprietario = "VERDI Ugo",
                                                            .LetturaAttuale = 30, .Importo = importo},
                                                    UnitaH5{.Interno = "3", .NominativoProprietario = "NERI Ada",
                                                            .LetturaAttuale = 7, .Importo = 1000.f}}},
                                  ScalaH5{.Palazzina = 'B', .Scala = 'A',
                                          .Unita = {UnitaH5{.Interno = "1", .NominativoProprietario = "GIALLI Carlo",
                                                            .LetturaAttuale = 5, .Importo = 84700.f}}}}}}};
}

// The import window with the real HYDROVA5 steps, over a small archive.
class ImportReportTextsTest : public ImportTest {
protected:
    imports::frmHydImporta& ApriHydrova5(float importo) {
        archive_fixture::Write(Home("HYDROVA5"), Archivio(importo));
        return Apri(Tipo::Hydrova5, imports::hydrova5::Passi());
    }
    // The report's notices on the damaged amount.
    QStringList Avvisi() {
        QStringList avvisi;
        for (const QString& riga : Report())
            if (riga.contains("importo in lire")) avvisi << riga;
        return avvisi;
    }
};

struct CasoImporto {
    const char* nome;
    float lire;
    const char* detto;  // what the report says of the amount
};

void PrintTo(const CasoImporto& c, std::ostream* out) { *out << c.nome; }

class ImportoNelReportTest : public ImportReportTextsTest, public ::testing::WithParamInterface<CasoImporto> {};

}  // namespace

// An amount no amount field holds is named in words: "non è un numero" for
// NaN, "fuori scala" for infinity and for a number too large; the run,
// answered Ignora on the amount's failure, ends whole.
TEST_P(ImportoNelReportTest, TheReportNamesAnAmountNoFieldHoldsInWords) {
    ApriHydrova5(GetParam().lire);
    dialogs.answer(Answer::Ignore);  // the amount's writer fails
    Importa({"ABC"});
    EXPECT_EQ(Avvisi().join('\n'), QStringLiteral("|ABC|File danneggiato: ARC1AA.ABC, record 3: importo in lire non "
                                                  "valido (%1)|0|0")
                                       .arg(QString::fromUtf8(GetParam().detto)))
        << Report().join('\n').toStdString();
    EXPECT_EQ(window->pbarDettaglio->value(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportoNelReportTest,
    ::testing::Values(CasoImporto{"NaN", std::numeric_limits<float>::quiet_NaN(), "non è un numero"},
                      CasoImporto{"Infinity", std::numeric_limits<float>::infinity(), "fuori scala"},
                      CasoImporto{"MinusInfinity", -std::numeric_limits<float>::infinity(), "fuori scala"},
                      CasoImporto{"TooLarge", 3e38f, "fuori scala"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A run that goes through every checked condominium ends with both bars
// full, even when a condominium was given up on the way: the unit whose
// amount failed, answered Termina, leaves its condominium undone at its
// second unit of five, and the run goes on to its end.
TEST_F(ImportReportTextsTest, ARunThatReachesItsEndShowsBothBarsFull) {
    QList<UnitaH5> unita;
    for (int k = 1; k <= 5; ++k)
        unita << UnitaH5{.Interno = QString::number(k), .NominativoProprietario = "ROSSI " + QString::number(k),
                         .Importo = k == 2 ? std::numeric_limits<float>::quiet_NaN() : 1000.f};
    archive_fixture::Write(Home("HYDROVA5"),
                           Hydrova5{.Condomini = {CondominioH5{.Codice = "ABC", .Scale = {ScalaH5{'A', 'A', unita}}}}});
    Apri(Tipo::Hydrova5, imports::hydrova5::Passi());
    dialogs.answer(Answer::Abort);
    Importa({"ABC"});
    ASSERT_EQ(Condomini("ABC"), 0) << "the condominium is undone";
    EXPECT_TRUE(window->cmdChiudi->isEnabled());
    EXPECT_EQ(window->pbarGenerale->value(), 100);
    EXPECT_EQ(window->pbarDettaglio->value(), 100);
}

// "Interrompi", confirmed while the second of three units is written, stops
// the run: the bars stay where it stopped.
TEST_F(ImportReportTextsTest, AnInterruptedRunLeavesTheBarsWhereTheyStopped) {
    ScriviHydrova5({"PIN07"});
    imports::frmHydImporta& w = Apri(Tipo::Hydrova5);
    passi.primaDellUnita = [&](int unita) {
        if (unita == 2) w.cmdInterrompi->click();
    };
    dialogs.answer(Answer::Yes);
    Importa({"PIN07"});
    EXPECT_EQ(w.pbarDettaglio->value(), 33);  // one unit of three
    EXPECT_EQ(w.pbarGenerale->value(), 83);   // five bar steps of six: the staircases' step ended
}
