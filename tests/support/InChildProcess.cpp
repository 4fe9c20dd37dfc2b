#include "support/InChildProcess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// Set in the child to the one case it runs.
const char* const kCase = "HYDROVA_CHILD_CASE";

QString RunningCase() {
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromUtf8(test.test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test.name());
}

}  // namespace

bool InChildProcess() {
    const QString name = RunningCase();
    if (qEnvironmentVariable(kCase) == name) return true;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromUtf8(kCase), name);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + name});
    const bool ended = child.waitForFinished(300000);
    const QString output = QString::fromUtf8(child.readAll());
    if (!ended) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << "the case did not end within five minutes\n" << output.toStdString();
    } else if (child.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "the case ended the program (signal)\n" << output.toStdString();
    } else if (child.exitCode() != 0) {
        ADD_FAILURE() << "the case failed in its own process\n" << output.toStdString();
    }
    return false;
}
