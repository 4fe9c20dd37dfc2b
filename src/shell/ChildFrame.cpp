#include "shell/ChildFrame.h"

#include "data/ui/ChildForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace shell {

namespace {

// The frame draws the close box only with the system menu.
constexpr Qt::WindowFlags kFixedBorder = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

void MaximiseOnActivation(QMdiArea& area, bool on) {
    area.setOption(QMdiArea::DontMaximizeSubWindowOnActivation, !on);
}

}  // namespace

QMdiSubWindow* AddChildFrame(QMdiArea& area, data::ChildForm& form) {
    if (!form.FixedBorder()) {
        QMdiSubWindow* frame = area.addSubWindow(&form);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        return frame;
    }
    auto* frame = new QMdiSubWindow(nullptr, kFixedBorder);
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
