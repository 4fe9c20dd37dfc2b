#include "WaterFixture.h"

#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "support/GridTyping.h"

#include <QTest>

namespace {

struct BandWindow {
    const char* name;
    const char* window;
    const char* grid;
    const char* table;
};

class BandFlagTest : public WaterTest, public ::testing::WithParamInterface<BandWindow> {};

// A band typed with both a commitment and a coefficient, its "Richiesta di
// impegno" never clicked: the flag reads as unticked, as the apportionment
// reads it, and the band is stored as a click clearing the box stores it,
// by its coefficient alone.
TEST_P(BandFlagTest, ABandWhoseFlagWasNeverClickedIsStoredUnticked) {
    addSupplier(QStringLiteral("ACEA"), condominio);
    QWidget& window = open<QWidget>(QString::fromUtf8(GetParam().window));
    auto* grid = window.findChild<forms::DbGrid*>(QString::fromUtf8(GetParam().grid));
    ASSERT_NE(grid, nullptr);
    const int row = grid->RowCount();
    const auto type = [&](const char* caption, const char* text) {
        gridtyping::TypeKeys(*grid, row, grid->Columns(QString::fromUtf8(caption))->ColIndex(), QString::fromUtf8(text));
    };
    type("Fascia", "Agevolata");
    type("Costo fascia", "0,5");
    type("Impegno minimo", "80");
    type("Coefficiente", "2");
    gridtyping::Key(Qt::Key_Return);
    gridtyping::Key(Qt::Key_Down);  // leaves the new row: it is written

    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" | ").toStdString();
    EXPECT_FALSE(grid->DataChanged());
    EXPECT_EQ(database.count(QString::fromUtf8(GetParam().table),
                             QStringLiteral("[Fascia]='Agevolata' AND [Richiesta di impegno]=0 AND "
                                            "[Impegno minimo] Is Null AND [Coefficiente]=2")),
              1);
}

INSTANTIATE_TEST_SUITE_P(Windows, BandFlagTest,
                         ::testing::Values(BandWindow{"DefaultBands", "frmHydFasciaDefault", "dbgData", "Hyd_Fascia (default)"},
                                           BandWindow{"SupplierBands", "frmHydFornitore", "dbgFascia", "Hyd_Fascia"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
