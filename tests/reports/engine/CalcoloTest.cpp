#include "reports/engine/Calcolo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace reports::engine;

// One staircase whose units each have one meter with the consumption given.
class CalcoloTest : public ::testing::Test {
protected:
    Avanzamento avanzamento;
    Calcolo calcolo{avanzamento};

    RipScala& Scala(std::initializer_list<double> consumi) {
        RipScala& scala = calcolo.Scale.emplace_back();
        int unita = 0;
        for (double consumo : consumi) {
            RipMisuratore& riga = scala.Misuratori.emplace_back();
            riga.IdUnitaImmobiliare = QString::number(++unita);
            riga.IdMisuratore = riga.IdUnitaImmobiliare;
            riga.Consumo = consumo;
            riga.Selezionato = true;
        }
        return scala;
    }
    void Cammina(RipScala& scala) {
        calcolo.Ripartizione_ConsumoUnita(scala);
        calcolo.Ripartizione_Fasce(scala);
    }
};

FasciaCongelata Impegnata(const char* id, double impegno, double costo) { return {id, id, costo, true, impegno, 0}; }
FasciaCongelata Libera(const char* id, double coefficiente, double costo) { return {id, id, costo, false, 0, coefficiente}; }

struct Cammino {
    const char* nome;
    std::vector<FasciaCongelata> fasce;
    double consumo;
    int fatture;
    std::vector<double> quantita;
    std::vector<double> importi;
    double importoFasce;
};

void PrintTo(const Cammino& c, std::ostream* out) { *out << c.nome; }

// The worked example of the band walk (A committed 30 at 0,50; B up to twice
// the commitment at 1,00; C the rest at 2,00), then the walk's rules kept as
// they are: each band starts where the one before ended up, not where it was
// clipped; a last band with a coefficient prices nothing beyond its limit; an
// uncommitted band that finds nothing left stops the committed ones after it.
const std::vector<FasciaCongelata> kABC{Impegnata("A", 30, 0.5), Libera("B", 2, 1.0), Libera("C", 0, 2.0)};
const Cammino kCammini[] = {
    {"Consumption75", kABC, 75, 1, {30, 30, 15}, {15, 30, 30}, 75},
    {"Consumption10EndsAtB", kABC, 10, 1, {30, 0, 0}, {15, 0, 0}, 15},
    {"NothingConsumedTwoInvoices", kABC, 0, 2, {60, 0, 0}, {30, 0, 0}, 30},
    {"Consumption45EndsAtC", kABC, 45, 1, {30, 15, 0}, {15, 15, 0}, 30},
    // A 10 (h 10); B 3 x 10 = 30, 20; C 2 x 10 = 20 < 30: nothing; D from 20, not 30: 30 again.
    {"ALimitBelowTheStartChargesAgain",
     {Impegnata("A", 10, 1), Libera("B", 3, 1), Libera("C", 2, 1), Libera("D", 0, 1)}, 50, 1,
     {10, 20, 0, 30}, {10, 20, 0, 30}, 60},
    // B ends at 2 x 10 = 20: of 50 cubic metres 30 stay unpriced.
    {"ALastBandWithACoefficientLeavesTheRest", {Impegnata("A", 10, 1), Libera("B", 2, 1)}, 50, 1, {10, 10},
     {10, 10}, 20},
    {"AnEmptyUncommittedBandStopsLaterCommitted", {Libera("A", 0, 1), Impegnata("B", 5, 1)}, 0, 1, {0, 0}, {0, 0}, 0},
};

class CamminoTest : public CalcoloTest, public ::testing::WithParamInterface<Cammino> {};

TEST_P(CamminoTest, QuantitiesAndAmountsBandByBand) {
    const Cammino& caso = GetParam();
    calcolo.Fasce = caso.fasce;
    calcolo.NumeroFatture = caso.fatture;
    RipScala& scala = Scala({caso.consumo});
    Cammina(scala);
    const RipMisuratore& riga = scala.Misuratori[0];
    ASSERT_EQ(riga.Fasce.size(), caso.fasce.size());
    for (std::size_t i = 0; i < caso.fasce.size(); ++i) {
        SCOPED_TRACE(caso.fasce[i].Fascia.toStdString());
        EXPECT_DOUBLE_EQ(riga.Fasce[i].Quantita, caso.quantita[i]);
        EXPECT_DOUBLE_EQ(riga.Fasce[i].ImportoFascia, caso.importi[i]);
    }
    EXPECT_DOUBLE_EQ(riga.ImportoFasce, caso.importoFasce);
}

INSTANTIATE_TEST_SUITE_P(Cases, CamminoTest, ::testing::ValuesIn(kCammini),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CalcoloTest, ACommitmentIsTheStoredOneElseTheDefaultTimesTheInvoices) {
    calcolo.Fasce = {Impegnata("A", 30, 1)};
    calcolo.NumeroFatture = 2;
    calcolo.ImpegniMinimi.insert({"1", "A"}, 7.0);
    calcolo.ImpegniMinimi.insert({"2", "A"}, std::nullopt);
    RipScala& scala = Scala({0, 0, 0});
    Cammina(scala);
    EXPECT_DOUBLE_EQ(scala.Misuratori[0].Fasce[0].Quantita, 14);  // stored 7 x 2
    EXPECT_DOUBLE_EQ(scala.Misuratori[1].Fasce[0].Quantita, 0);   // stored Null commits nothing
    EXPECT_DOUBLE_EQ(scala.Misuratori[2].Fasce[0].Quantita, 60);  // default 30 x 2
}

struct Divisione {
    TipoRipartizione tipo;
    double differenza1, differenza2, servizi, daPagare1, daPagare2;
};

void PrintTo(const Divisione& c, std::ostream* out) {
    switch (c.tipo) {
    case TipoRipartizione::PartiUguali: *out << "PartiUguali"; break;
    case TipoRipartizione::Proporzionale: *out << "Proporzionale"; break;
    case TipoRipartizione::NonAddebitata: *out << "NonAddebitata"; break;
    }
}

// The worked example of the split: invoices 100,00, service 20,00; unit 1 with
// bands 30,00 and fees 5,00, unit 2 with bands 50,00 and fees 5,00; difference
// 100 - (80 + 10) = 10, r = 10 / 80 = 0,125.
class DivisioneTest : public CalcoloTest, public ::testing::WithParamInterface<Divisione> {};

TEST_P(DivisioneTest, SharesAndAmountsToPay) {
    const Divisione& caso = GetParam();
    calcolo.Tipo = caso.tipo;
    calcolo.LetturaCorrente.ImportoFattura = 100;
    calcolo.LetturaCorrente.Servizi = 20;
    RipScala& scala = Scala({0, 0});
    scala.Misuratori[0].ImportoFasce = 30;
    scala.Misuratori[0].ImportoCanoni = 5;
    scala.Misuratori[1].ImportoFasce = 50;
    scala.Misuratori[1].ImportoCanoni = 5;
    calcolo.Completa();
    EXPECT_EQ(calcolo.NumeroUnita, 2);
    const auto& righe = scala.Misuratori;
    EXPECT_DOUBLE_EQ(righe[0].Differenza, caso.differenza1);
    EXPECT_DOUBLE_EQ(righe[1].Differenza, caso.differenza2);
    EXPECT_DOUBLE_EQ(righe[0].Servizi, caso.servizi);
    EXPECT_DOUBLE_EQ(righe[1].Servizi, caso.servizi);
    EXPECT_DOUBLE_EQ(righe[0].DaPagare, caso.daPagare1);
    EXPECT_DOUBLE_EQ(righe[1].DaPagare, caso.daPagare2);
    EXPECT_DOUBLE_EQ(calcolo.LetturaCorrente.Differenza, caso.differenza1 + caso.differenza2);
    EXPECT_DOUBLE_EQ(calcolo.LetturaCorrente.DaPagare, caso.daPagare1 + caso.daPagare2);
    EXPECT_DOUBLE_EQ(scala.DaPagare, caso.daPagare1 + caso.daPagare2);
}

INSTANTIATE_TEST_SUITE_P(Cases, DivisioneTest,
                         ::testing::Values(Divisione{TipoRipartizione::PartiUguali, 5, 5, 10, 50, 70},
                                           Divisione{TipoRipartizione::Proporzionale, 3.75, 6.25, 10, 48.75, 71.25},
                                           Divisione{TipoRipartizione::NonAddebitata, 0, 0, 10, 45, 65}));

// Halves go to the even cent as the double holds them; what the rounding
// leaves of the service cost stays uncharged.
TEST_F(CalcoloTest, SharesAreRoundedHalfToEvenAndTheResidueStays) {
    struct {
        double servizio, quota;
    } casi[] = {{0.25, 0.12}, {0.75, 0.38}, {0.03, 0.01}};
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.servizio);
        calcolo.Scale.clear();
        calcolo.LetturaCorrente = {};
        calcolo.LetturaCorrente.Servizi = caso.servizio;
        RipScala& scala = Scala({0, 0});
        calcolo.Completa();
        EXPECT_DOUBLE_EQ(scala.Misuratori[0].Servizi, caso.quota);
        EXPECT_DOUBLE_EQ(calcolo.LetturaCorrente.Servizi, 2 * caso.quota);
        EXPECT_DOUBLE_EQ(calcolo.LetturaCorrente.DaPagare, 2 * caso.quota);
    }
}

// Summed as doubles, 0,30 - 0,10 - 0,20 is a hair below zero and prints "-0,00".
TEST_F(CalcoloTest, TotalsThatCancelAreExactlyZero) {
    RipScala& scala = Scala({0, 0, 0});
    scala.Misuratori[0].Differenza = 0.3;
    scala.Misuratori[1].Differenza = -0.1;
    scala.Misuratori[2].Differenza = -0.2;
    calcolo.Ripartizione_Totali();
    EXPECT_EQ(calcolo.LetturaCorrente.Differenza, 0.0);
    EXPECT_FALSE(std::signbit(calcolo.LetturaCorrente.Differenza));
    EXPECT_FALSE(std::signbit(scala.Differenza));
    EXPECT_FALSE(std::signbit(calcolo.LetturaCorrente.DaPagare));
}

// A row's band total is rounded from its unrounded sum, each band on its own:
// 0,125 + 0,125 = 0,25 on the row, 0,12 + 0,12 in its cells.
TEST_F(CalcoloTest, ARowsBandTotalIsRoundedFromItsUnroundedSum) {
    calcolo.Fasce = {Libera("A", 0, 0.125)};
    calcolo.Fasce.push_back(Impegnata("B", 1, 0.125));
    RipScala& scala = Scala({1});
    Cammina(scala);
    calcolo.Completa();
    const RipMisuratore& riga = scala.Misuratori[0];
    EXPECT_DOUBLE_EQ(riga.Fasce[0].ImportoFascia, 0.12);
    EXPECT_DOUBLE_EQ(riga.Fasce[1].ImportoFascia, 0.12);
    EXPECT_DOUBLE_EQ(riga.ImportoFasce, 0.25);
}

}  // namespace
