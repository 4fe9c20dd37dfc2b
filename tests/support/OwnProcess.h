#pragma once
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

// A case whose fault ends the program (a crash) runs in a process of its own,
// the test program run again for that case alone, so the fault fails that case
// and never the run. True in that process, where the case goes on; in the
// first one false, once the other's outcome is checked.
//
//   if (!InItsOwnProcess()) return;
inline bool InItsOwnProcess() {
    const char* const kAlone = "HYDROVA_CASE_ALONE";
    if (qEnvironmentVariableIsSet(kAlone)) return true;
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kAlone), QStringLiteral("1"));
    QProcess alone;
    alone.setProcessEnvironment(environment);
    alone.setProcessChannelMode(QProcess::MergedChannels);
    alone.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(test.test_suite_name()),
                                                            QString::fromUtf8(test.name()))});
    const bool finished = alone.waitForFinished(300000);
    const std::string output = alone.readAll().toStdString();
    EXPECT_TRUE(finished) << output;
    EXPECT_EQ(alone.exitStatus(), QProcess::NormalExit) << "the case ended the program\n" << output;
    EXPECT_EQ(alone.exitCode(), 0) << output;
    return false;
}
