/*
 * Runs the current gtest case again in a second copy of the test executable and sums up how that
 * copy ended in a ChildRun. An environment variable holding the case's name tells the copy from
 * its parent: RunInChildProcess sets it, IsChildProcess compares it with the case now running, and
 * InChildProcess uses both to go on or to wait.
 */
#include "support/InChildProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// Set in the child to the one case it runs.
const char* const kCase = "HYDROVA_CHILD_CASE";

// Needs a running test, as gtest has no current test info outside one.
QString RunningCase() {
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromUtf8(test.test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test.name());
}

}  // namespace

bool IsChildProcess() { return qEnvironmentVariable(kCase) == RunningCase(); }

ChildRun RunInChildProcess(const QList<QPair<QString, QString>>& environment) {
    const QString name = RunningCase();
    QProcess child;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert(QString::fromUtf8(kCase), name);
    // The child runs this one case, whatever share of the cases its parent runs.
    variables.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    variables.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    // The caller's variables go in last, so they win over inherited ones.
    for (const auto& [variable, value] : environment) variables.insert(variable, value);
    child.setProcessEnvironment(variables);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + name});
    ChildRun run;
    run.ended = child.waitForFinished(300000);
    if (!run.ended) {
        // The second wait lets the killed child finish before its status and output are read.
        child.kill();
        child.waitForFinished();
    }
    run.normal = child.exitStatus() == QProcess::NormalExit;
    run.exitCode = child.exitCode();
    run.output = QString::fromUtf8(child.readAll());
    // A filter that matches nothing can still exit with 0, so the RUN line is the proof.
    run.ran = run.output.contains(QStringLiteral("[ RUN      ] ") + name);
    if (!run.ended) run.output.prepend(QStringLiteral("the case did not end within five minutes\n"));
    else if (!run.normal) run.output.prepend(QStringLiteral("the case ended the program (signal)\n"));
    else if (!run.ran) run.output.prepend(QStringLiteral("the case did not run in its own process\n"));
    return run;
}

bool InChildProcess() {
    if (IsChildProcess()) return true;
    const ChildRun run = RunInChildProcess({});
    EXPECT_TRUE(run.Passed()) << "the case failed in its own process\n" << run.output.toStdString();
    return false;
}
