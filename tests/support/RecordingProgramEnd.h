#pragma once
#include "data/ProgramEnd.h"
#include "platform/Installable.h"

#include <QList>

// Takes the place of the program's ender while it lives: each end asked for is
// recorded with its exit code, and the program goes on.
class RecordingProgramEnd : public data::ProgramEnd {
public:
    void EndNow(int exitCode) override { exitCodes << exitCode; }
    int ends() const { return static_cast<int>(exitCodes.size()); }

    QList<int> exitCodes;

private:
    platform::Installation<data::ProgramEnd> installation_{data::SetProgramEnd, this};
};
