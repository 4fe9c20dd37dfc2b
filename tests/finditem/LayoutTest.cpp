// The parts of the box as the user sees them, and how they follow its width.

#include "finditem/Twips.h"
#include "finditem/ctlTrovalist.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using finditem::twips;

// Finds the parts by object name. A name not found gives null, so a test should assert the
// pointers before using them.
struct Parts {
    explicit Parts(ctlTrovalist& box)
        : label(box.findChild<QLabel*>("lblMaschera0")),
          text(box.findChild<QLineEdit*>("txtTrova")),
          trova(box.findChild<QPushButton*>("cmdTrova0")),
          continua(box.findChild<QPushButton*>("cmdTrova1")) {}
    QLabel* label;
    QLineEdit* text;
    QPushButton* trova;
    QPushButton* continua;
};

TEST(LayoutTest, PartsCarryTheirCaptionsTipsAndColours) {
    ctlTrovalist box;
    const Parts parts(box);
    ASSERT_TRUE(parts.label && parts.text && parts.trova && parts.continua);
    EXPECT_EQ(parts.label->text(), "Trova:");
    EXPECT_EQ(parts.label->pos(), QPoint(0, twips(60)));
    EXPECT_EQ(parts.label->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_TRUE(parts.text->text().isEmpty());
    EXPECT_EQ(parts.text->palette().color(QPalette::Text), QColor(0, 0, 128));
    EXPECT_EQ(parts.trova->text(), "&Trova");
    EXPECT_EQ(parts.trova->toolTip(), "Trova");
    EXPECT_EQ(parts.continua->text(), "&Continua");
    EXPECT_EQ(parts.continua->toolTip(), "Trova successivo");
    // Asks isHidden, not isVisible: the box is never shown here, so isVisible would be false for
    // both buttons.
    EXPECT_FALSE(parts.trova->isHidden());
    EXPECT_TRUE(parts.continua->isHidden());
    EXPECT_EQ(box.sizeHint(), QSize(twips(3990), twips(330)));
    EXPECT_LT(parts.continua->fontMetrics().horizontalAdvance("Continua"), parts.continua->width())
        << "the caption fits inside its button";
}

TEST(LayoutTest, ButtonsKeepToTheRightEdgeAndTheBoxStopsShortOfThem) {
    ctlTrovalist box;
    const Parts parts(box);
    // Qt holds back resize events for a hidden widget, so the box must be shown before its layout
    // can follow a new width.
    box.show();
    // Grows and then shrinks, so that both directions are laid out.
    for (const int width : {600, 900, 300}) {
        box.resize(width, 40);
        QCoreApplication::processEvents();
        // Both buttons occupy the same place, as only one is shown at a time.
        for (const QPushButton* button : {parts.trova, parts.continua}) {
            EXPECT_EQ(button->geometry(), QRect(width - twips(795), 0, twips(795), twips(315))) << width;
        }
        // The text starts 540 twips in and ends 40 twips before the button.
        EXPECT_EQ(parts.text->geometry(), QRect(twips(540), twips(15), width - twips(795) - twips(540) - twips(40),
                                                twips(285)))
            << width;
        EXPECT_EQ(parts.label->pos(), QPoint(0, twips(60)));
    }

    const int before = parts.text->width();
    // The text's width would be 540 - 795 - 540 - 40 = -835 twips, so it keeps the width from the
    // 300 pixel pass; the button still moves, to 255 twips left of the edge.
    box.resize(twips(540), 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(parts.trova->x(), twips(540) - twips(795));
    EXPECT_EQ(parts.text->width(), before) << "a width below zero keeps the one the box had";
}

}  // namespace
