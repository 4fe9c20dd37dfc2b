#pragma once
#include "support/FailingDisk.h"
#include "support/ProgramFixture.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The seeded condominium, with the rows each of `rows` writes beside it,
// started on a disk that fails on demand. However a case's write failed, it
// ends as a user must find the program after it: no transaction left open,
// the program still running, and every box one the case scripted
// (ExpectLeftWhole).
class ProgramOnAFailingDisk : public OnAFailingDisk, public ProgramFixture {
public:
    explicit ProgramOnAFailingDisk(const std::vector<std::function<void(const ProgramFixture&)>>& rows) {
        SeedCondominium();
        Load();
        for (const auto& write : rows) write(*this);
        Start();
        dialogs.clear();
    }
    void ExpectLeftWhole() const {
        EXPECT_EQ(Db().connection().transactionDepth(), 0);
        EXPECT_EQ(endedNow.ends(), 0);
        EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join('\n').toStdString();
    }
    // The count a query reads in the main database.
    int Count(const char* sql) const { return First(QString::fromUtf8(sql)).toInt(); }
};

// The same as a test's fixture, checked at the test's end.
class SeededOnAFailingDisk : public ::testing::Test, public ProgramOnAFailingDisk {
protected:
    explicit SeededOnAFailingDisk(std::initializer_list<std::function<void(const ProgramFixture&)>> rows)
        : ProgramOnAFailingDisk(rows) {}
    void TearDown() override { ExpectLeftWhole(); }
};
