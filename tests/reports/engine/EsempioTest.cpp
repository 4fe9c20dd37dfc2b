#include "EngineFixture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace reports::engine;

// A reading worked out by hand.
//
// Tariff: F1 committed, default 5 m3 per invoice, 0,40; F2 up to 2 x the
// commitment, 1,00; F3 the rest, 2,50. Fees 0,05 and 0,10 per m3. Two invoices,
// 150,00 + 60,52 = 210,52, so commitments count twice. Service cost 30,00.
// Readings: L0 on 10/01/2024, L1 (apportioned) on 30/06/2024.
//
// Staircase A/A:
//   U1, meters M1a (100 -> 112: 12) and M1b (9995 -> 7, 4 digits: 10000 + 7 - 9995 = 12):
//       24 m3; stored commitment 8: F1 8 x 2 = 16, 6,40 (g 16, h 16);
//       F2 h = 2 x 16 = 32, 24 - 16 = 8, 8,00; F3 from 32 > 24: walk ends. Bands 14,40,
//       fees 0,05 x 24 + 0,10 x 24 = 1,20 + 2,40 = 3,60.
//   U2, meter M2 (500 at L0, Null at L1): not read, 0 m3, not a roll-over;
//       stored Null commitment: F1 0, nothing; F2 0 - 0 <= 0 ends. Nothing.
//   U3, meter M3 never read: 0 m3; default commitment 5 x 2 = 10: F1 10 x 0,40 = 4,00;
//       F2 0 - 10 <= 0 ends. Bands 4,00, fees 0.
//   U4, meter M4 read only at L0: not listed at L1, not a unit of the reading.
// Staircase A/B:
//   U5, unticked, M5 40 -> 75: 35 m3; default 10: F1 4,00 (g 10, h 10); F2 h 20,
//       20 - 10 = 10, 10,00; F3 h 35, 35 - 20 = 15, 37,50. Bands 51,50, fees 1,75 + 3,50 = 5,25.
//   U6, M6 first read at L1: 0 -> 18: 18 m3; stored commitment 3: F1 6, 2,40 (g 6, h 6);
//       F2 h 12, 6, 6,00; F3 h 18, 6, 15,00. Bands 23,40, fees 0,90 + 1,80 = 2,70.
// Staircase B/A: a unit without meters: excluded.
//
// Units: U1, U2, U3, U5, U6 = 5. Bands 14,40 + 0 + 4,00 + 51,50 + 23,40 = 93,30;
// fees 3,60 + 5,25 + 2,70 = 11,55; difference 210,52 - (93,30 + 11,55) = 105,67;
// service 30,00 / 5 = 6,00 each.
class EsempioTest : public ::testing::Test, protected EngineFixture {
protected:
    void SetUp() override {
        const QString aa = scala("A", "A"), ab = scala("A", "B"), ba = scala("B", "A");
        u1 = unita(aa, 1);
        u2 = unita(aa, 2);
        u3 = unita(aa, 3);
        u4 = unita(aa, 4);
        u5 = unita(ab, 1);
        u6 = unita(ab, 2);
        unita(ba, 1);
        proprietario(u1, "Bianchi");
        m1a = misuratore(u1);
        m1b = misuratore(u1);
        m2 = misuratore(u2);
        m3 = misuratore(u3);
        m4 = misuratore(u4);
        m5 = misuratore(u5);
        m6 = misuratore(u6);
        const QString f1 = fascia(1, 0.40, true, 5);
        fascia(2, 1.00, false, 0, 2);
        fascia(3, 2.50);
        canone(1, 0.05);
        canone(2, 0.10);
        impegno(u1, f1, 8);
        impegno(u2, f1, std::nullopt);
        impegno(u6, f1, 3);
        const QString l0 = lettura(QDate(2024, 1, 10));
        valore(l0, m1a, 100);
        valore(l0, m1b, 9995);
        valore(l0, m2, 500);
        valore(l0, m4, 70);
        valore(l0, m5, 40);
        l1 = lettura(QDate(2024, 6, 30), dao::Variant(30.0));
        valore(l1, m1a, 112);
        valore(l1, m1b, 7);
        valore(l1, m2, std::nullopt);
        valore(l1, m5, 75);
        valore(l1, m6, 18);
        fattura(l1, 150.00);
        fattura(l1, 60.52);
        finestra.spunte.insert(foglia(l1, m5), Tick::Unticked);
    }

    QString u1, u2, u3, u4, u5, u6, m1a, m1b, m2, m3, m4, m5, m6, l1;
};

struct Riga {
    QString misuratore;
    bool altro;
    double precedente, attuale, consumo, consumoUnita;
    std::array<double, 3> quantita, importi;
    double fasce, canoni;
};

struct Tipo {
    TipoRipartizione tipo;
    const char* nome;
    std::array<double, 5> quote;     // U1, U2, U3, U5, U6
    std::array<double, 5> daPagare;  // fasce + canoni + quota + 6,00
    double differenza;               // sum of the rounded shares
    std::array<double, 2> differenzaScale, daPagareScale;  // A/A (U1, U2, U3), A/B (U6)
};

void PrintTo(const Tipo& c, std::ostream* out) { *out << c.nome; }

// r = 105,67 / 93,30 = 1,13258...: U1 14,40 r = 16,309 -> 16,31; U3 4,00 r = 4,530 -> 4,53;
// U5 51,50 r = 58,328 -> 58,33; U6 23,40 r = 26,502 -> 26,50; together 105,67.
// Equal parts 105,67 / 5 = 21,134 -> 21,13, together 105,65: 0,02 stays uncharged.
const Tipo kTipi[] = {
    {TipoRipartizione::NonAddebitata, "NotCharged", {0, 0, 0, 0, 0},
     // 14,40 + 3,60 + 6 = 24,00; 6,00; 4,00 + 6 = 10,00; 51,50 + 5,25 + 6 = 62,75; 23,40 + 2,70 + 6 = 32,10
     {24.00, 6.00, 10.00, 62.75, 32.10}, 0, {0, 0}, {40.00, 32.10}},
    {TipoRipartizione::PartiUguali, "EqualParts", {21.13, 21.13, 21.13, 21.13, 21.13},
     // 24,00 + 21,13; 6,00 + 21,13; 10,00 + 21,13; 62,75 + 21,13; 32,10 + 21,13
     {45.13, 27.13, 31.13, 83.88, 53.23}, 105.65, {63.39, 21.13}, {103.39, 53.23}},
    {TipoRipartizione::Proporzionale, "Proportional", {16.31, 0, 4.53, 58.33, 26.50},
     // 24,00 + 16,31; 6,00; 10,00 + 4,53; 62,75 + 58,33; 32,10 + 26,50
     {40.31, 6.00, 14.53, 121.08, 58.60}, 105.67, {20.84, 26.50}, {60.84, 58.60}},
};

class EsempioTipoTest : public EsempioTest, public ::testing::WithParamInterface<Tipo> {};

TEST_P(EsempioTipoTest, EveryFigureAndEveryStoredRow) {
    const Tipo& tipo = GetParam();
    const Risultato r = ripartisci(l1, tipo.tipo);
    ASSERT_EQ(r.esito, Esito::Calcolata);
    const Calcolo& c = r.calcolo;
    EXPECT_EQ(c.NumeroUnita, 5);
    EXPECT_EQ(c.NumeroFatture, 2);
    ASSERT_EQ(c.Scale.size(), 3u);
    EXPECT_EQ(c.Scale[0].Descrizione, "Palazzina A Scala A (AA)");
    EXPECT_EQ(c.Scale[1].Descrizione, "Palazzina A Scala B (AB)");
    EXPECT_TRUE(c.Scale[2].Esclusa);
    EXPECT_FALSE(c.Scale[2].DaStampare);
    EXPECT_TRUE(c.Scale[0].DaStampare);
    EXPECT_TRUE(c.Scale[1].DaStampare);

    const Riga righe[] = {
        {m1a, false, 100, 112, 12, 24, {16, 8, 0}, {6.40, 8.00, 0}, 14.40, 3.60},
        {m1b, true, 9995, 7, 12, 0, {0, 0, 0}, {0, 0, 0}, 0, 0},
        {m2, false, 500, 0, 0, 0, {0, 0, 0}, {0, 0, 0}, 0, 0},
        {m3, false, 0, 0, 0, 0, {10, 0, 0}, {4.00, 0, 0}, 4.00, 0},
        {m5, false, 40, 75, 35, 35, {10, 10, 15}, {4.00, 10.00, 37.50}, 51.50, 5.25},
        {m6, false, 0, 18, 18, 18, {6, 6, 6}, {2.40, 6.00, 15.00}, 23.40, 2.70},
    };
    std::vector<const RipMisuratore*> calcolate;
    for (const RipScala& scala : c.Scale)
        for (const RipMisuratore& riga : scala.Misuratori) calcolate.push_back(&riga);
    ASSERT_EQ(calcolate.size(), std::size(righe));
    // The unit rows of the shares, in the order U1, U2, U3, U5, U6.
    const std::array<int, 5> unita{0, 2, 3, 4, 5};
    for (std::size_t i = 0; i < std::size(righe); ++i) {
        const Riga& attesa = righe[i];
        const RipMisuratore& riga = *calcolate[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(riga.IdMisuratore, attesa.misuratore);
        EXPECT_EQ(riga.AltroMisuratore, attesa.altro);
        EXPECT_EQ(riga.Selezionato, attesa.misuratore != m5);
        EXPECT_DOUBLE_EQ(riga.LetturaPrecedente, attesa.precedente);
        EXPECT_DOUBLE_EQ(riga.LetturaAttuale, attesa.attuale);
        EXPECT_DOUBLE_EQ(riga.Consumo, attesa.consumo);
        EXPECT_DOUBLE_EQ(riga.ConsumoUnita, attesa.consumoUnita);
        for (int f = 0; f < 3; ++f) {
            EXPECT_DOUBLE_EQ(riga.Fasce[f].Quantita, attesa.quantita[f]);
            EXPECT_DOUBLE_EQ(riga.Fasce[f].ImportoFascia, attesa.importi[f]);
        }
        EXPECT_DOUBLE_EQ(riga.ImportoFasce, attesa.fasce);
        EXPECT_DOUBLE_EQ(riga.ImportoCanoni, attesa.canoni);
        const auto u = std::find(unita.begin(), unita.end(), int(i));
        const bool prima = u != unita.end();
        EXPECT_DOUBLE_EQ(riga.Differenza, prima ? tipo.quote[u - unita.begin()] : 0);
        EXPECT_DOUBLE_EQ(riga.Servizi, prima ? 6.00 : 0);
        EXPECT_DOUBLE_EQ(riga.DaPagare, prima ? tipo.daPagare[u - unita.begin()] : 0);
    }
    EXPECT_EQ(calcolate[0]->Proprietario, "Bianchi");

    const auto totali = [](const RipImporti& t, double fasce, double canoni, double servizi, double differenza,
                           double daPagare, std::array<double, 3> quantita, std::array<double, 3> importi) {
        EXPECT_DOUBLE_EQ(t.ImportoFasce, fasce);
        EXPECT_DOUBLE_EQ(t.ImportoCanoni, canoni);
        EXPECT_DOUBLE_EQ(t.Servizi, servizi);
        EXPECT_DOUBLE_EQ(t.Differenza, differenza);
        EXPECT_DOUBLE_EQ(t.DaPagare, daPagare);
        for (int f = 0; f < 3; ++f) {
            EXPECT_DOUBLE_EQ(t.Fasce[f].Quantita, quantita[f]);
            EXPECT_DOUBLE_EQ(t.Fasce[f].ImportoFascia, importi[f]);
        }
    };
    // The reading: every unit. Consumption 24 + 0 + 0 + 35 + 18 = 77; F1 16 + 10 + 10 + 6 = 42 m3,
    // 6,40 + 4,00 + 4,00 + 2,40 = 16,80; F2 8 + 10 + 6 = 24, 24,00; F3 15 + 6 = 21, 52,50;
    // to pay 93,30 + 11,55 + the shares + 30,00.
    const RipLettura& l = c.LetturaCorrente;
    EXPECT_DOUBLE_EQ(l.Consumo, 77);
    EXPECT_DOUBLE_EQ(l.ImportoFattura, 210.52);
    totali(l, 93.30, 11.55, 30.00, tipo.differenza, 93.30 + 11.55 + tipo.differenza + 30.00, {42, 24, 21},
           {16.80, 24.00, 52.50});
    // A/A: U1, U2, U3; consumption 12 + 12 + 0 + 0 = 24; F1 16 + 10 = 26, 10,40; F2 8, 8,00.
    // A/B: only U6 (U5 unticked); 18; each band 6 m3: 2,40, 6,00, 15,00.
    EXPECT_DOUBLE_EQ(c.Scale[0].Consumo, 24);
    totali(c.Scale[0], 18.40, 3.60, 18.00, tipo.differenzaScale[0], tipo.daPagareScale[0], {26, 8, 0},
           {10.40, 8.00, 0});
    EXPECT_DOUBLE_EQ(c.Scale[1].Consumo, 18);
    totali(c.Scale[1], 23.40, 2.70, 6.00, tipo.differenzaScale[1], tipo.daPagareScale[1], {6, 6, 6},
           {2.40, 6.00, 15.00});

    // One row per unit, unticked U5 included, none for U4.
    QStringList attesi;
    const std::array<QString, 5> ids{u1, u2, u3, u5, u6};
    for (int u = 0; u < 5; ++u) attesi << ids[u] + QLatin1Char(':') + QString::number(tipo.daPagare[u]);
    EXPECT_EQ(importi(l1), attesi);
}

INSTANTIATE_TEST_SUITE_P(Cases, EsempioTipoTest, ::testing::ValuesIn(kTipi),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
