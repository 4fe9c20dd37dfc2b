#include "ImportFixture.h"

#include "support/UserDriver.h"

#include <QAbstractItemModel>
#include <QTest>

using imports::Report;
using imports::Tipo;

namespace {

// One import window, run by a user over its archive.
struct Finestra {
    const char* nome;
    Tipo tipo;
    const char* codice;
};

void PrintTo(const Finestra& f, std::ostream* out) { *out << f.nome; }

class ImportAfterRunTest : public ImportTest, public ::testing::WithParamInterface<Finestra> {
protected:
    // The window opened over its archive.
    imports::frmHydImporta& ApriFinestra() {
        ScriviDorva5({"AAA01"});
        ScriviHydrova5({"PIN07"});
        imports::frmHydImporta& w = Apri(GetParam().tipo);
        // Opened from its menu, the window is the active one, which the keys go to.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    // Ticks the condominium's box in the list and clicks "Importa", as a user does.
    void ImportaConIlMouse() {
        ASSERT_TRUE(UserDriver::ClickListCheckBox(*window->lvwCondominio,
                                                  QString::fromLatin1(GetParam().codice).leftJustified(8)));
        ASSERT_TRUE(UserDriver::Click(window->cmdImporta));
        ASSERT_TRUE(window->fgReport->isVisible());
        ASSERT_TRUE(window->cmdChiudi->isEnabled());
    }
};

// The report's counts and totals are figures: both columns stand right-aligned,
// in every row, so that the two figures of a step line up under each other.
TEST_P(ImportAfterRunTest, TheCountsAndTotalsStandRightAligned) {
    ApriFinestra();
    ImportaConIlMouse();
    const QAbstractItemModel& grid = *window->fgReport->model();
    ASSERT_GT(grid.rowCount(), 0);
    for (int riga = 0; riga < grid.rowCount(); ++riga)
        for (int colonna : {Report::Conteggio, Report::Totale}) {
            const auto allineamento = Qt::Alignment(grid.index(riga, colonna).data(Qt::TextAlignmentRole).toInt());
            EXPECT_EQ(allineamento & Qt::AlignHorizontal_Mask, Qt::AlignRight) << "row " << riga << ", column " << colonna;
        }
    for (int colonna : {Report::Conteggio, Report::Totale}) {
        const auto allineamento =
            Qt::Alignment(grid.headerData(colonna, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        EXPECT_EQ(allineamento & Qt::AlignHorizontal_Mask, Qt::AlignRight) << "header of column " << colonna;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ImportAfterRunTest,
                         ::testing::Values(Finestra{"Dorva5", Tipo::Dorva5, "AAA01"},
                                           Finestra{"Hydrova5", Tipo::Hydrova5, "PIN07"}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
