#pragma once
#include "platform/dialogs/ScriptedDialogService.h"

#include <gtest/gtest.h>

// The scripted dialog service wired to GoogleTest: while it lives it is the
// program's dialog service, and an unexpected box, or a scripted answer never
// asked for, fails the running test. Tests that use it link hydrova_dialogs.
class ScriptedDialogs : public dialogs::ScriptedDialogService {
public:
    ScriptedDialogs()
        : ScriptedDialogService([](const QString& what) { ADD_FAILURE() << what.toStdString(); }) {}
};
