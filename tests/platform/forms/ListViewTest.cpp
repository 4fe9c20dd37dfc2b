#include "platform/forms/ListView.h"

#include "support/UserDriver.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using forms::ListView;

// A mark the user changes, by a click on the check box or Space on the
// current row, raises ItemCheck with the row; one the program sets never does.
TEST(ListViewChecks, OnlyTheUsersClickOrKeyRaisesItemCheck) {
    ListView list;
    list.SetCheckboxes(true);
    list.AddColumnHeader(QStringLiteral("Ragione sociale"));
    list.AddRows({{QStringLiteral("K1"), QStringLiteral("K1"), {QStringLiteral("Alfa")}},
                  {QStringLiteral("K2"), QStringLiteral("K2"), {QStringLiteral("Beta")}}});
    QList<int> raised;
    QObject::connect(&list, &ListView::ItemCheck, [&](int row) { raised.append(row); });
    list.resize(300, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    list.SetChecked(1, true);
    EXPECT_TRUE(raised.isEmpty());
    UserDriver::ClickListCheckBox(list, QStringLiteral("Alfa"));
    EXPECT_FALSE(list.Checked(1));
    UserDriver::ClickListRow(list, QStringLiteral("Beta"));
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_TRUE(list.Checked(2));
    EXPECT_EQ(raised, QList<int>({1, 2}));
}

}  // namespace
