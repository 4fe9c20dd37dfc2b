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
    bool ofSupplier;
};

void PrintTo(const BandWindow& c, std::ostream* out) { *out << c.name; }

class BandFlagTest : public WaterTest, public ::testing::WithParamInterface<BandWindow> {
protected:
    QString table() const { return QString::fromUtf8(GetParam().table); }
    forms::DbGrid& openGrid() {
        QWidget& window = open<QWidget>(QString::fromUtf8(GetParam().window));
        auto* grid = window.findChild<forms::DbGrid*>(QString::fromUtf8(GetParam().grid));
        if (!grid) throw std::runtime_error("the window has no band grid");
        return *grid;
    }
    int col(forms::DbGrid& grid, const char* caption) const { return grid.Columns(QString::fromUtf8(caption))->ColIndex(); }
};

// Three stored bands, "Prima", "Seconda" and "Terza", each without a
// commitment and with a coefficient.
class StoredBandsTest : public BandFlagTest {
protected:
    StoredBandsTest() {
        const QString supplier = addSupplier(QStringLiteral("ACEA"), condominio);
        int progressivo = 0;
        for (const char* name : {"Prima", "Seconda", "Terza"}) {
            QStringList fields{QStringLiteral("Progressivo"), QStringLiteral("Fascia"), QStringLiteral("Costo fascia"),
                               QStringLiteral("Richiesta di impegno"), QStringLiteral("Coefficiente")};
            std::vector<dao::Variant> values{dao::Variant(++progressivo), dao::Variant(QString::fromUtf8(name)),
                                             dao::Variant(0.5), dao::Variant(0), dao::Variant(2)};
            if (GetParam().ofSupplier) {
                fields << QStringLiteral("Id Fornitore");
                values.push_back(dao::Variant(supplier.toInt()));
            }
            database.insert(table(), fields, values);
        }
    }
    int bands(const QString& where) const { return database.count(table(), where); }
};

// A band typed with both a commitment and a coefficient, its "Richiesta di
// impegno" never clicked: the flag reads as unticked, as the apportionment
// reads it, and the band is stored as a click clearing the box stores it,
// by its coefficient alone.
TEST_P(BandFlagTest, ABandWhoseFlagWasNeverClickedIsStoredUnticked) {
    addSupplier(QStringLiteral("ACEA"), condominio);
    forms::DbGrid* grid = &openGrid();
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

// A click on the box of another row's "Richiesta di impegno" makes that row
// current before it ticks the box: the next Tab and keys go into that row.
TEST_P(StoredBandsTest, AClickOnAnotherRowsFlagMakesThatRowCurrent) {
    forms::DbGrid& grid = openGrid();
    gridtyping::ClickCell(grid, 0, col(grid, "Fascia"));
    gridtyping::ClickCheckBox(grid, 2, col(grid, "Richiesta di impegno"));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), col(grid, "Richiesta di impegno"));
    gridtyping::Keys("\t7");
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.EditRow(), 2);
    gridtyping::ClickCell(grid, 0, col(grid, "Fascia"));  // leaves the row: it is written

    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" | ").toStdString();
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(bands(QStringLiteral("[Fascia]='Terza' AND [Richiesta di impegno]<>0 AND [Impegno minimo]=7 AND "
                                   "[Coefficiente] Is Null")),
              1);
    EXPECT_EQ(bands(QStringLiteral("[Richiesta di impegno]=0 AND [Coefficiente]=2")), 2);
}

// The row being left is refused (its box ticked without a commitment): the
// click on another row's box does nothing more, and the typing goes on in
// the refused row, in the column the refusal named.
TEST_P(StoredBandsTest, AClickOnAnotherRowsFlagWhileTheRowLeftIsRefusedDoesNothingMore) {
    forms::DbGrid& grid = openGrid();
    gridtyping::ClickCheckBox(grid, 0, col(grid, "Richiesta di impegno"));
    ASSERT_EQ(grid.EditRow(), 0);
    dialogs.answer(dialogs::Answer::Ok);
    int rowWhileRefused = -1;
    dialogs.onMessage([&](const auto&) { rowWhileRefused = grid.Row(); });
    gridtyping::ClickCheckBox(grid, 2, col(grid, "Richiesta di impegno"));
    EXPECT_EQ(rowWhileRefused, 0) << "the refusal shows while the grid stands on the row it names";

    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral(" Il campo IMPEGNO MINIMO è obbligatorio")});
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.EditRow(), 0);
    EXPECT_EQ(grid.CellValue(2, col(grid, "Richiesta di impegno")).toBool(), false) << "the box stays as it was";
    EXPECT_EQ(grid.Col(), col(grid, "Impegno minimo"));
    gridtyping::Keys("5");
    gridtyping::ClickCell(grid, 1, col(grid, "Fascia"));

    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(" | ").toStdString();
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(bands(QStringLiteral("[Fascia]='Prima' AND [Richiesta di impegno]<>0 AND [Impegno minimo]=5")), 1);
    EXPECT_EQ(bands(QStringLiteral("[Richiesta di impegno]<>0")), 1);
}

const auto kBandWindows =
    ::testing::Values(BandWindow{"DefaultBands", "frmHydFasciaDefault", "dbgData", "Hyd_Fascia (default)", false},
                      BandWindow{"SupplierBands", "frmHydFornitore", "dbgFascia", "Hyd_Fascia", true});
const auto kWindowName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Windows, BandFlagTest, kBandWindows, kWindowName);
INSTANTIATE_TEST_SUITE_P(Windows, StoredBandsTest, kBandWindows, kWindowName);

}  // namespace
