#pragma once
#include <QLockFile>
#include <QString>

#include <memory>

namespace shell {

// The mark a running copy of the program holds: a lock file in the user's
// runtime folder, released when the program ends (also when it crashes: a
// lock whose process is gone is taken over).
class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    // True when no other running copy holds the mark; this one holds it then,
    // unless the mark could not be written at all.
    bool Acquire();
    static QString LockFile();

private:
    std::unique_ptr<QLockFile> lock_;
};

// "ATTENZIONE! Il programma <HYDROVA> è già attivo"
QString AlreadyRunningText();

}  // namespace shell
