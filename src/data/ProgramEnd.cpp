/*
 * Holds the ender in use, with ProcessEnd as the default.
 */
#include "data/ProgramEnd.h"

#include "platform/Installable.h"

#include <cstdio>
#include <cstdlib>

namespace data {

namespace {

class ProcessEnd : public ProgramEnd {
public:
    void EndNow(int exitCode) override {
        // _Exit runs no destructors or atexit handlers and may leave buffered output unwritten, so
        // the streams are flushed first.
        std::fflush(nullptr);
        std::_Exit(exitCode);
    }
};

using ProgramEnders = platform::Installable<ProgramEnd, ProcessEnd>;

}  // namespace

ProgramEnd& ProgramEnder() { return ProgramEnders::Get(); }

ProgramEnd* SetProgramEnd(ProgramEnd* end) { return ProgramEnders::Set(end); }

}  // namespace data
