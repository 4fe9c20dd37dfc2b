#include "platform/forms/Install.h"

#include "platform/desktop/DesktopService.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/QtDesktopService.h"
#include "platform/forms/QtDialogService.h"

namespace forms {

void Install() {
    static QtDialogService qtDialogs;
    dialogs::SetDialogs(&qtDialogs);
    static QtDesktopService qtDesktop;
    desktop::SetDesktop(&qtDesktop);
}

}  // namespace forms
