#pragma once
#include "support/WritePaths.h"

#include "platform/dialogs/ScriptedDialogService.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

// The cases of the fault sweeps: a write path (WritePaths.h) failed by one
// fault, the failure answered one way, each run in a process of its own. The
// test's own process (the parent) chooses the Ns and starts a child for each;
// the child runs the path once and checks what a user must find after it:
// the program still running, the database sound, the window drawing as
// stored what is stored and as pending what is not, status panel 1 not
// saying done when nothing was done, every table the write touches whole or
// as before, and once healed the next try storing what was typed with no
// error box.
//
//   TEST_P(FaultSweepTest, ...) {
//       if (IsChildProcess()) return sweep::RunChild(*path, fault);
//       sweep::Parent parent(*path, fault);
//       for (int n : ...) parent.Run(answering, n);
//   }
namespace sweep {

using writepaths::WritePath;

enum class Fault {
    FromNthWrite,   // the nth write fails, and every one after it
    OneWrite,       // the nth write fails alone
    JournalSync,    // the nth sync of the journal fails alone
    JournalDelete,  // the nth delete of the journal at a commit fails alone
    WriteLock,      // another program holds the write lock (BEGIN IMMEDIATE)
    ExclusiveLock,  // another program holds it exclusively (BEGIN EXCLUSIVE): reads fail too
};

const char* Name(Fault fault);
// The faults counted to their nth operation, against the locks held whole.
bool Counted(Fault fault);

struct Answering {
    const char* name;
    // The answers to the error boxes; the last one stands for every later box.
    QList<dialogs::Answer> answers;
    // The disk heals as the first box shows (Riprova once healed).
    bool healsAtTheBox = false;
    // The same key again before the disk heals, its boxes answered so; no second try when empty.
    QList<dialogs::Answer> again = {};
};

const Answering& RiprovaHealed();
const Answering& Interrompi();
const Answering& IgnoraToEveryBox();
// A second try before healing, answered Interrompi.
const Answering& SecondFailureInterrompi();
// Ignora to every box, then the same key again before healing: Ignora, then
// Interrompi. The answer that reaches a put-back kept by the first try.
const Answering& IgnoraThenSameKey();

// In the child: the running case's one run, with the answering and N its parent gave.
void RunChild(const WritePath& path, Fault fault);

// In the parent: the path run clean first (its fault armed past its end),
// which counts the operations the fault counts and keeps what the tables
// hold once the write is stored; then each run asked.
class Parent {
public:
    Parent(const WritePath& path, Fault fault);
    ~Parent();
    Parent(const Parent&) = delete;
    Parent& operator=(const Parent&) = delete;

    // The operations the clean run counted: the last N that meets the fault; 0 when it failed.
    int Last() const { return last_; }
    // One run: none when the write met its failure, else the operations it
    // counted before it completed.
    std::optional<int> Run(const Answering& answering, int n);
    // One run that meets its failure: at N, or, when the write completed
    // before its Nth operation (a path whose count of writes differs a little
    // from run to run), at the last N that run counted.
    void RunMeeting(const Answering& answering, int n);

private:
    Fault fault_;
    QString whole_;
    int last_ = 0;
};

// Every write path the sweep walks: each data window's saves, deletes and
// grids, the reports' and the wizard's runs, the chooser and the imports.
std::vector<const WritePath*> Paths();

// The Ns of a path's stated sample, in order.
std::vector<int> Sample(const WritePath& path);
// The stated sample's Ns below the last N the clean run counted, then that N
// and the one after it, each run: every one but the last meets the failure.
void RunTheSample(Parent& parent, const WritePath& path, const Answering& answering);

}  // namespace sweep
