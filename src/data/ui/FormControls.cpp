/*
 * Sorts controls by their runtime class, and for searching also by their bound field.
 */
#include "data/ui/FormControls.h"

#include "platform/forms/BoundControl.h"
#include "platform/forms/Label.h"

#include <QWidget>

namespace data {

bool ShowsText(const forms::BoundControl& control) { return !dynamic_cast<const forms::CheckBox*>(&control); }

// A null control or a blank field name gives false.
bool IsFindable(QWidget* control) {
    auto* bound = dynamic_cast<forms::BoundControl*>(control);
    return bound && ShowsText(*bound) && !dynamic_cast<forms::Label*>(control) &&
           !bound->DataField().trimmed().isEmpty();
}

}  // namespace data
