#include "data/ui/FormControls.h"

#include "platform/forms/BoundControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/Label.h"

#include <QWidget>

namespace data {

QList<forms::DbGrid*> GridsOf(const QWidget& window) { return window.findChildren<forms::DbGrid*>(); }

QList<forms::BoundControl*> BoundControlsOf(const QWidget& window) {
    QList<forms::BoundControl*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (auto* bound = dynamic_cast<forms::BoundControl*>(widget)) controls << bound;
    return controls;
}

bool ShowsText(const forms::BoundControl& control) { return !dynamic_cast<const forms::CheckBox*>(&control); }

bool IsFindable(QWidget* control) {
    auto* bound = dynamic_cast<forms::BoundControl*>(control);
    return bound && ShowsText(*bound) && !dynamic_cast<forms::Label*>(control) &&
           !bound->DataField().trimmed().isEmpty();
}

}  // namespace data
