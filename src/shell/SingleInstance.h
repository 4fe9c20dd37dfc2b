#pragma once
#include <QLockFile>
#include <QString>

#include <memory>
#include <vector>

namespace shell {

// The mark a running copy of the program holds: a lock file in the user's
// runtime folder and one beside the settings, each released when the program
// ends (also when it crashes: a lock whose process is gone is taken over).
// Two places, because a runtime folder may take no file (a full disk,
// read-only media) and another start may be given another runtime folder:
// the settings folder is the one every start of the user finds before its
// login. A home may be shared between machines (a network share): a mark
// beside the settings that names another machine is that machine's, and
// neither refuses a start on this one nor is taken over from here.
class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    // True when no other running copy holds a mark in any of the places; this
    // one then holds the mark in every place that takes it, none when no
    // place does.
    bool Acquire();

private:
    struct Place {
        QString file;
        bool shared;  // other machines may find it too
    };
    // The runtime folder's mark, then the one beside the settings.
    static std::vector<Place> Places();

    std::vector<std::unique_ptr<QLockFile>> locks_;
};

// "ATTENZIONE! Il programma <HYDROVA> è già attivo"
QString AlreadyRunningText();

}  // namespace shell
