#include "platform/forms/Install.h"

#include "platform/dialogs/DialogService.h"
#include "platform/forms/QtDialogService.h"

namespace forms {

void Install() {
    static QtDialogService qtDialogs;
    dialogs::SetDialogs(&qtDialogs);
}

}  // namespace forms
