#pragma once
#include <QStringList>

class QTableView;
class QWidget;

// The texts of a window that a user cannot read whole, measured with each
// widget's own font: the title of a window of its own (a dialog, a message
// box), labels, button, check box and option captions, frame titles, tabs,
// column headers and the nodes of trees and lists; and every
// grid that hides columns behind a sideways scroll bar while its window could
// still open wider (up to the main window's client area, or the screen for a
// window of its own). Every tab page is visited. One line per text:
//
//   EXPECT_EQ(CutTexts(window), QStringList()) << "the texts cut";
QStringList CutTexts(QWidget& window);

// The cells of one column of a grid that a user cannot read whole, each as
// "row: text", measured as the grid paints them.
QStringList CutCells(QTableView& grid, int column);
