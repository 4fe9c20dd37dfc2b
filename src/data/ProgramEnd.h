#pragma once

// Ends the program at once, without closing windows, databases or files in
// order: after a refused login, a chooser closed with nothing to open, or an
// error answer other than 3, 4 or 5. The program's default ends the process;
// tests install one that records.
namespace data {

class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void EndNow(int exitCode) = 0;
};

// The one installed, otherwise the one that ends the process.
ProgramEnd& ProgramEnder();

// Installs an ender (nullptr puts the default back) and returns the previous one.
ProgramEnd* SetProgramEnd(ProgramEnd* end);

}  // namespace data
