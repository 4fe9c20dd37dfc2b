/*
 * Exercises display helpers without the main window: header text, progress bar, painted gradient
 * and the questions asked about windows. Each test builds its own widgets, hands them to the
 * helpers and reads back the text, value, pixels or answer. Two tests depend on more than their
 * widgets. The progress test runs against real time because the bar is paced, and the window count
 * includes whatever other windows exist, so it is compared with a count taken first.
 */
#include "data/ErrInfo.h"
#include "data/ui/ChildForm.h"
#include "data/ui/DataForm.h"
#include "data/ui/Frmt.h"
#include "data/ui/ProgressDisplay.h"
#include "data/ui/WindowPredicates.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "support/WindowDoubles.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A data window's header strip: the picture box with the label inside it.
struct Header {
    // The members are declared in the order window, picture, label, so each parent exists when its
    // child is created. The window owns both children, hence the plain pointers.
    Header() : picture(new QWidget(&window)), label(new QLabel(picture)) {
        window.setTestata(picture, label);
        picture->setGeometry(0, 0, 400, 30);
    }
    QString Write(const QStringList& parts) {
        data::SetTestata(window, parts);
        return label->text();
    }
    data::DataForm window;
    QWidget* picture;
    QLabel* label;
};

TEST(SetTestataTest, JoinsTheNonEmptyPartsAndShortensToFit) {
    Header header;
    // The empty part leaves no separator of its own behind.
    EXPECT_EQ(header.Write({"A", "", "C"}), "A / C");
    EXPECT_EQ(header.label->font().family(), "Arial");
    EXPECT_TRUE(header.label->font().bold());
    const QString longPart = QString("Condominio ").repeated(12);
    const QString one = header.Write({longPart});
    // A single part loses its end, whereas several parts lose their beginning, so that the last
    // ones stay readable.
    EXPECT_TRUE(one.endsWith("...")) << one.toStdString();
    EXPECT_TRUE(longPart.startsWith(one.chopped(3)));
    const QString several = header.Write({longPart, "Scala B", "Interno 12"});
    EXPECT_TRUE(several.startsWith("...")) << several.toStdString();
    EXPECT_TRUE(several.endsWith("Scala B / Interno 12"));
    // As few characters go as let the rest fit: five more would not.
    const QFontMetrics metrics(header.label->font());
    // The picture is 400 pixels wide, so the text may take 320. The three dots are not counted in
    // this measure.
    const double limit = 0.8 * header.picture->contentsRect().width();
    const QString full = longPart + " / Scala B / Interno 12";
    const QString kept = several.mid(3);
    EXPECT_LE(metrics.horizontalAdvance(kept), limit);
    // Takes the same tail of the full text with five more characters, which must be too wide.
    EXPECT_GT(metrics.horizontalAdvance(full.right(kept.size() + 5)), limit);
    header.picture->resize(2, 30);
    EXPECT_EQ(header.Write({"Brevi"}), "Brevi");  // six characters or fewer are never cut
}

TEST(ProgressTest, StepsShowThePercentageDone) {
    QProgressBar bar;
    // A range and a value unlike the defaults show that the reset sets all three.
    bar.setRange(5, 7);
    bar.setValue(6);
    data::ProgressReset(bar);
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.maximum(), 100);
    EXPECT_EQ(bar.value(), 0);
    int counter = 0;
    int painted = 0;
    QObject::connect(&bar, &QProgressBar::valueChanged, [&] { ++painted; });
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 3; ++i) data::ProgressStep(bar, counter, 3);
    // When the three steps finish within one interval, the quotient is below one and no change may
    // have been shown yet.
    EXPECT_LE(painted, clock.elapsed() / data::kProgressInterval) << "shown more often than the pace allows";
    // Shows the value held back at once: the counter stands at 3 of 3, which is 100.
    data::ProgressShowNow(bar);
    EXPECT_EQ(bar.value(), 100);
    // With true as the last argument the counter does not advance, so 3 of 6 give 50.
    data::ProgressStep(bar, counter, 6, true);
    EXPECT_EQ(counter, 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.value() == 50; }, 10 * data::kProgressInterval))
        << "a value held back shows once the pace allows";
    counter = 0;
    data::ProgressStep(bar, counter, 3);
    data::ProgressReset(bar);
    // Twice the interval gives a value that was wrongly kept enough time to appear.
    QTest::qWait(2 * data::kProgressInterval);
    EXPECT_EQ(bar.value(), 0) << "a reset drops the value held back";
    // A total of zero has no percentage and is refused with an exception.
    EXPECT_THROW(data::ProgressStep(bar, counter, 0), data::ProgramError);
}

TEST(DrawGradientTest, PaintsTheChannelsOfTheCode) {
    struct Case {
        int code;
        QColor top, bottom;
    };
    // Codes can be added: 1 + 16 paints red fading downwards together with green growing
    // downwards.
    for (const Case& c : {Case{4, QColor(0, 0, 255), QColor(0, 0, 0)}, Case{32, QColor(0, 0, 0), QColor(0, 0, 255)},
                          Case{1 + 16, QColor(255, 0, 0), QColor(0, 255, 0)}}) {
        QWidget window;
        window.resize(120, 200);
        data::DrawGradient(window, c.code, 16777216.0);
        const QImage image = window.grab().toImage();
        // The samples lie one row inside each edge, where the colour may already be a step away
        // from the pure one. The tolerance of 12, summed over the three channels, allows for that.
        const QColor top = image.pixelColor(60, 1), bottom = image.pixelColor(60, 198);
        EXPECT_LE(std::abs(top.red() - c.top.red()) + std::abs(top.green() - c.top.green()) +
                      std::abs(top.blue() - c.top.blue()), 12) << c.code;
        EXPECT_LE(std::abs(bottom.red() - c.bottom.red()) + std::abs(bottom.green() - c.bottom.green()) +
                      std::abs(bottom.blue() - c.bottom.blue()), 12) << c.code;
    }
    QWidget lowColour;
    lowColour.resize(50, 50);
    // With 256 colours the window colour in the palette becomes a darker blue, and no bitmap is
    // needed to check it.
    data::DrawGradient(lowColour, 4, 256);
    EXPECT_EQ(lowColour.palette().color(QPalette::Window), QColor(0, 0, 0xC0));
    EXPECT_GT(data::SysInfo().SysColors(), 256);
}

// What a window holds follows from the contract it implements, not from the
// names its controls happen to bear.
TEST(WindowPredicatesTest, DataGridAndPreviewFollowTheWindowsContract) {
    // A null window is a valid question, and the answer is no.
    EXPECT_FALSE(data::FormHasData(nullptr));
    EXPECT_FALSE(data::FormHasVspRpt(nullptr));
    data::DataForm form;
    EXPECT_TRUE(data::FormHasData(&form));
    EXPECT_FALSE(data::FormHasDbgData(&form));
    form.setDbgData(new forms::DbGrid(&form));
    EXPECT_TRUE(data::FormHasDbgData(&form));
    EXPECT_FALSE(data::FormHasVspRpt(&form));

    // A plain widget with the expected control names but without the contract must not count.
    QWidget named;
    (new forms::DataControl(&named))->setObjectName("Data");
    (new forms::DbGrid(&named))->setObjectName("dbgData");
    EXPECT_FALSE(data::FormHasData(&named));
    EXPECT_FALSE(data::FormHasDbgData(&named));

    ReportDouble report;
    EXPECT_TRUE(data::FormHasVspRpt(&report));
    EXPECT_FALSE(data::FormHasData(&report));
}

TEST(WindowPredicatesTest, LoadedWindowsCountAndVisibility) {
    const int before = data::FormVisibleCount();
    auto* hidden = new QWidget;
    EXPECT_TRUE(data::FormIsLoaded(hidden));  // loaded without being shown
    EXPECT_EQ(data::FormVisibleCount(), before);
    hidden->show();
    EXPECT_EQ(data::FormVisibleCount(), before + 1);
    // Only the address survives the delete. The check has to look for it among the existing
    // windows, because following the pointer would read freed memory.
    const QWidget* gone = hidden;
    delete hidden;
    EXPECT_FALSE(data::FormIsLoaded(gone));
    EXPECT_EQ(data::FormVisibleCount(), before);
}

}  // namespace
