#pragma once
#include "shell/frmMain.h"

namespace shell {

// The main window's active child window when it is of the contract asked
// (a data, report or tree window); none otherwise.
template <typename Form>
Form* Active(const frmMain& main) {
    return dynamic_cast<Form*>(main.ActiveForm());
}

}  // namespace shell
