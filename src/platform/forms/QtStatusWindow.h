#pragma once
#include "platform/dialogs/DialogService.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QPainter;

namespace forms {

// Paints a vertical gradient over the rectangle by colour code: bit 4 blue, 1 red,
// 2 green fading from full at the top to black at the bottom; bits 32, 8, 16 the
// same channels rising from black. Bands two pixels high, as the old windows drew.
void PaintGradient(QPainter& painter, const QRect& area, int code);

// The small modal status window: the message on the gradient, the work run on the
// second tick of a 500 ms timer, the window closed on the third. The ticks let
// the message paint before the work blocks the program.
class QtStatusWindow : public QDialog {
public:
    QtStatusWindow(const dialogs::StatusRequest& request, std::function<void()> work, QWidget* parent);
    ~QtStatusWindow() override;

    // The state of the running action: "", "Inizio", then "Fine".
    QString state() const { return state_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void tick();

    std::function<void()> work_;
    int gradientCode_;
    QString state_;
    QTimer timer_;
    QLabel* message_;
};

}  // namespace forms
