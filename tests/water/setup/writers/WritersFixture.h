/*
 * Builds the smallest set of parent rows the writers need and makes its condominium the current
 * one through shared registry state, which is cleared again after each test. The helpers read the
 * link table back, add a link by hand or make inserts into a table fail.
 */
#pragma once
#include "platform/dao/Connection.h"
#include "platform/dao/Recordset.h"
#include "registry/state/CurrentIds.h"
#include "support/ProgramDatabase.h"
#include "support/ScriptedDialogs.h"

#include <QSet>
#include <gtest/gtest.h>

// A condominium with one building, current while the test runs, for the tests
// of the set-up writers.
class WritersFixture : public ::testing::Test {
protected:
    using Pair = std::pair<QString, QString>;

    WritersFixture() {
        condominio = database.addCondominio(database.addAdministrator(1, QStringLiteral("Rossi")), QStringLiteral("C01"));
        palazzina = database.addPalazzina(condominio, QStringLiteral("A"));
        registry::frmAnaCondominio().IdCondominio = condominio;
    }
    // The current id lives outside the fixture, so without this it would carry over into the next
    // test.
    ~WritersFixture() override { registry::frmAnaCondominio().IdCondominio.clear(); }

    // The staircase links as (general meter, staircase) pairs.
    QSet<Pair> links() const {
        // A set ignores row order but also hides duplicates: the same pair stored twice appears
        // once, so row counts need a separate query.
        QSet<Pair> pairs;
        auto rs = database.db().OpenRecordset(QStringLiteral("SELECT * FROM [Hyd_Misuratore generale/Scala];"),
                                              dao::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            pairs.insert({rs->Value(QStringLiteral("Id Misuratore generale")).toString(),
                          rs->Value(QStringLiteral("Id Scala")).toString()});
        return pairs;
    }
    void link(const QString& meter, const QString& scala) {
        database.insert(QStringLiteral("Hyd_Misuratore generale/Scala"),
                        {QStringLiteral("Id Misuratore generale"), QStringLiteral("Id Scala")},
                        {dao::Variant(meter.toInt()), dao::Variant(scala.toInt())});
    }
    // A trigger that refuses every insert into the table.
    void refuseInserts(const QString& table) {
        // The table name is part of the trigger name, so several tables can be refused in one test
        // without a clash.
        database.db().connection().exec(QStringLiteral("CREATE TRIGGER [refuse %1] BEFORE INSERT ON [%1]"
                                                       " BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                                             .arg(table));
    }

    ScriptedDialogs dialogs;
    ProgramDatabase database;
    QString condominio;
    QString palazzina;
};
