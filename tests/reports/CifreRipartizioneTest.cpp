// Amounts and quantities of six integer digits print whole in the
// apportionment table, its summary and the bills: each figure is one text
// run of the page, and no run reaches past the cell it starts in.
#include "RipartizioneFixture.h"

#include "platform/forms/TreeView.h"
#include "support/PageText.h"

#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace reports;

namespace {

struct CasoCifre {
    const char* nome;
    bool tabulato;
    int tipo;             // the type option clicked
    QStringList cifre;    // figures the pages show, each whole
};

void PrintTo(const CasoCifre& c, std::ostream* out) { *out << c.nome; }

// The fixture's reading l1 with registers of nine digits read at 250130 and
// 400260 and an invoice of 800.000,00 (l0 gets one of 300,00). Unit 1 consumed 250.030 m3: bands
// 5,00 + 250.020,00, fee 25.003,00; unit 2 400.060 m3: bands 5,00 +
// 400.050,00, fee 40.006,00; service 10,00 each. Difference 800.000 -
// 715.089 = 84.911,00, in equal parts 42.455,50: to pay 317.493,50 and
// 482.526,50, in all 800.020,00; not charged: 275.038,00 and 440.071,00.
class CifreTest : public ::testing::TestWithParam<CasoCifre>, protected RipartizioneFixture {
protected:
    void SetUp() override {
        Prepara();
        esegui(QStringLiteral("UPDATE Hyd_Misuratore SET [Numero di cifre intere] = 9"));
        esegui(QStringLiteral("UPDATE Hyd_Consumo SET [Lettura attuale] = 250130 WHERE [Id Lettura] = %1 AND [Id Misuratore] = %2")
                   .arg(l1, m1));
        esegui(QStringLiteral("UPDATE Hyd_Consumo SET [Lettura attuale] = 400260 WHERE [Id Lettura] = %1 AND [Id Misuratore] = %2")
                   .arg(l1, m2));
        esegui(QStringLiteral("UPDATE Hyd_Fattura SET Importo = 800000"));
        fattura(l0, 300);  // so that the difference may be split at l0 as well
    }
};

const QStringList kLetture{QStringLiteral("250.130"), QStringLiteral("250.030"), QStringLiteral("400.260"),
                           QStringLiteral("400.060")};
const QStringList kFasce{QStringLiteral("250020"), QStringLiteral("250.020,00"), QStringLiteral("400050"),
                         QStringLiteral("400.050,00"), QStringLiteral("25.003,00"), QStringLiteral("40.006,00")};
const QStringList kParti{QStringLiteral("42.455,50"), QStringLiteral("317.493,50"), QStringLiteral("482.526,50")};
const QStringList kTotali{QStringLiteral("650.090"), QStringLiteral("650070"), QStringLiteral("650.070,00"),
                          QStringLiteral("65.009,00")};

TEST_P(CifreTest, PrintWholeInsideTheirCells) {
    const CasoCifre& caso = GetParam();
    auto window = apri(caso.tabulato);
    QRadioButton* tipo = window->optionTipoRipartizione[caso.tipo];
    QTest::mouseClick(tipo, Qt::LeftButton, {}, QPoint(6, tipo->height() / 2));  // on its circle
    ASSERT_TRUE(tipo->isChecked());
    QTest::keyClick(window->tvwRpt, Qt::Key_Return);
    ASSERT_TRUE(dialogs.shown().empty());
    const printer::Document& pagine = doc(*window);
    ASSERT_GT(pagine.PageCount(), 0);
    QStringList stampate;
    for (int p = 0; p < pagine.PageCount(); ++p) {
        stampate << pagetext::texts(pagine, p);
        EXPECT_EQ(pagetext::overflowing(pagine, p), QStringList()) << "page " << p + 1;
    }
    for (const QString& cifra : caso.cifre) EXPECT_TRUE(stampate.contains(cifra)) << cifra.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casi, CifreTest,
    ::testing::Values(
        CasoCifre{"TableWithTheDifferenceInEqualParts", true, 1,
                  kLetture + kFasce + kParti + kTotali +
                      QStringList{QStringLiteral("84.911,00"), QStringLiteral("800.020,00")}},
        CasoCifre{"TableAndSummaryWithTheDifferenceNotCharged", true, 0,
                  kLetture + kFasce + kTotali +
                      QStringList{QStringLiteral("275.038,00"), QStringLiteral("440.071,00"), QStringLiteral("715.109,00"),
                                  QStringLiteral("800.000,00"), QStringLiteral("800.020,00"), QStringLiteral("84.911,00")}},
        CasoCifre{"Bills", false, 1, kLetture + kFasce + kParti}),
    [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
