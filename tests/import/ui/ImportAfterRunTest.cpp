#include "ImportFixture.h"

#include "support/UserDriver.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using imports::Report;
using imports::Tipo;

namespace {

// One import window, run by a user over its archive.
struct Finestra {
    const char* nome;
    Tipo tipo;
    const char* codice;
    QStringList etichette;  // of the path and of the supplier, "" for the one the window lacks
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

// After a run the labels still name what the boxes beside them show: the
// archive's folder that was read and the water supplier the run used, which
// stay in view as they were and cannot be changed any more.
TEST_P(ImportAfterRunTest, ThePathAndTheSupplierStayBesideTheirLabels) {
    const Finestra& f = GetParam();
    imports::frmHydImporta& w = ApriFinestra();
    const QString cartella = w.txtPath->text();
    ASSERT_FALSE(cartella.isEmpty());
    if (w.txtFornitore) UserDriver::Type(w.txtFornitore, QStringLiteral("Acqua Nord"));
    ImportaConIlMouse();
    const QStringList report = Report();
    EXPECT_FALSE(w.txtPath->hasFocus()) << "the hidden Importa handed the focus to the path";

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QLineEdit* casella = i == 0 ? w.txtPath : w.txtFornitore;
        ASSERT_EQ(casella != nullptr, !f.etichette[i].isEmpty());
        if (!casella) continue;
        EXPECT_EQ(w.lblLabels[i]->text(), f.etichette[i]);
        EXPECT_TRUE(w.lblLabels[i]->isVisible());
        EXPECT_TRUE(casella->isVisible());
        EXPECT_EQ(casella->text(), i == 0 ? cartella : QStringLiteral("Acqua Nord"));
        UserDriver::Type(casella, QStringLiteral("altro"));
        EXPECT_EQ(casella->text(), i == 0 ? cartella : QStringLiteral("Acqua Nord"));
    }
    EXPECT_EQ(Report(), report) << "the report was emptied";
    EXPECT_TRUE(w.cmdApri->isHidden());
    EXPECT_TRUE(dialogs.shown().empty());
}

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
                         ::testing::Values(Finestra{"Dorva5", Tipo::Dorva5, "AAA01", {"Percorso DORVA5:", ""}},
                                           Finestra{"Hydrova5", Tipo::Hydrova5, "PIN07",
                                                    {"Percorso HYDROVA5:", "Fornitore dell'acqua:"}}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
