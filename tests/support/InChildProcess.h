#pragma once
#include <QList>
#include <QPair>
#include <QString>

// Runs the running test alone again in a child process of the test program,
// so that a case that ends the program (a crash, an abort) fails that case
// only and never the rest of the run. In the child it answers true and the
// case goes on; in the test's own process it waits for the child, fails the
// case with the child's output when the child failed or did not end normally,
// and answers false:
//
//   TEST_P(SecondRefusalTest, ...) {
//       if (!InChildProcess()) return;
//       ProgramOnAFailingDisk program(...); ...
//   }
bool InChildProcess();

// The same in two halves, for a case that runs its child several times over
// with different settings (environment variables the child reads):
//
//   if (IsChildProcess()) { RunOne(qEnvironmentVariableIntValue("N")); return; }
//   for (int n = 1; n < 10; ++n) EXPECT_TRUE(RunInChildProcess({{"N", QString::number(n)}}).Passed());
bool IsChildProcess();

struct ChildRun {
    bool ended = false;   // within its time
    bool normal = false;  // not ended by a signal
    int exitCode = -1;
    bool ran = false;     // the case ran in it
    QString output;       // what it wrote, its failures' messages included
    bool Passed() const { return ended && normal && exitCode == 0 && ran; }
};

ChildRun RunInChildProcess(const QList<QPair<QString, QString>>& environment);
