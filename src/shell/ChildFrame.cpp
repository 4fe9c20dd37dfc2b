#include "shell/ChildFrame.h"

#include "data/ui/ChildForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindowStateChangeEvent>

namespace shell {

namespace {

// The frame draws the close box only with the system menu.
constexpr Qt::WindowFlags kFixedBorder = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

void MaximiseOnActivation(QMdiArea& area, bool on) {
    area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, !on);
}

// The frame of a fixed-size window, which no one can maximise. The area
// maximises the window it activates whenever a maximised one was active
// before, and it decides so on paths no option reaches (the close of a
// maximised window among them): the frame refuses the state there, before it
// takes the whole client area, the caption and the menu bar's controls.
class FixedFrame : public QMdiSubWindow {
public:
    FixedFrame() : QMdiSubWindow(nullptr, kFixedBorder) {}

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && !static_cast<QWindowStateChangeEvent*>(event)->isOverride() &&
            windowState().testFlag(Qt::WindowMaximized)) {
            overrideWindowState(windowState() & ~Qt::WindowMaximized);
            return;
        }
        QMdiSubWindow::changeEvent(event);
    }
};

}  // namespace

QMdiSubWindow* AddChildFrame(QMdiArea& area, data::ChildForm& form) {
    if (!form.FixedBorder()) {
        QMdiSubWindow* frame = area.addSubWindow(&form);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        return frame;
    }
    auto* frame = new FixedFrame;
    // Made without a parent, the frame would take the toolkit's icon for good.
    frame->setWindowIcon(area.window()->windowIcon());
    frame->setWidget(&form);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // The area decides, when the frame is about to become active, whether to
    // maximise it and restore the others: it is told not to just before, and
    // the option is back as it was just after, for every other window.
    QObject::connect(frame, &QMdiSubWindow::aboutToActivate, &area, [&area] { MaximiseOnActivation(area, false); });
    area.addSubWindow(frame);
    QObject::connect(frame, &QMdiSubWindow::aboutToActivate, &area, [&area] { MaximiseOnActivation(area, true); });
    return frame;
}

}  // namespace shell
