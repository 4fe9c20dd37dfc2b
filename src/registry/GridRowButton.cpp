/*
 * Builds the "..." opener button and, for a grid, lays the grid out in a frame with a free strip
 * at its right. One closure places the button: the shared helper runs first, then x is set from
 * the grid's right edge while the y just computed is kept. Row changes, scrolling, resizing and
 * moving of the grid run that closure.
 */
#include "registry/GridRowButton.h"

#include "data/ui/GridCosmetics.h"
#include "platform/forms/DbGrid.h"
#include "registry/FieldBehaviour.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace registry {

namespace {

constexpr int kButtonWidth = 24;

}  // namespace

QPushButton* OpenerButton(QWidget& parent, const QString& name, const QString& tip) {
    auto* button = new QPushButton(QStringLiteral("..."), &parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFixedWidth(kButtonWidth);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
}

QPushButton* GridRowButton(QWidget& frame, forms::DbGrid& grid, const QString& name, const QString& tip) {
    QPushButton* button = OpenerButton(frame, name, tip);
    auto* layout = new QVBoxLayout(&frame);
    // The right margin, 24 + 6 = 30, leaves room for the button, which is not in the layout.
    layout->setContentsMargins(6, 6, kButtonWidth + 6, 6);
    layout->addWidget(&grid);
    const auto move = [button, &grid] {
        data::DbGridButton_Move(*button, grid);
        button->move(grid.geometry().right() + 2, button->y());
    };
    QObject::connect(&grid, &forms::DbGrid::RowColChange, button, [move](int, int) { move(); });
    QObject::connect(&grid, &forms::DbGrid::Scrolled, button, move);
    // The grid takes its place only when the window is laid out.
    OnEvent(grid, QEvent::Resize, move);
    OnEvent(grid, QEvent::Move, move);
    return button;
}

}  // namespace registry
