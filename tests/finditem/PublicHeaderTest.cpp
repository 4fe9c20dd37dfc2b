// A host program's view of the library: only its public header, linked
// against the shared library, must be enough to place and drive the box.

#include "finditem/ctlTrovalist.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(PublicHeaderTest, AHostPlacesTheBoxAndSearchesItsList) {
    QWidget window;
    auto* list = new QTableWidget(3, 3);
    list->setItem(0, 0, new QTableWidgetItem("Bianchi"));
    list->setItem(1, 0, new QTableWidgetItem("Verdi"));
    list->setItem(2, 2, new QTableWidgetItem("rossi"));
    auto* find = new ctlTrovalist;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(list);
    layout->addWidget(find);
    find->setLvw(list);
    window.show();

    EXPECT_STREQ(find->metaObject()->className(), "ctlTrovalist");
    QTest::keyClicks(find->findChild<QLineEdit*>("txtTrova"), "ROSSI");
    find->findChild<QPushButton*>("cmdTrova0")->click();
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_FALSE(find->findChild<QPushButton*>("cmdTrova1")->isHidden());
}

}  // namespace
