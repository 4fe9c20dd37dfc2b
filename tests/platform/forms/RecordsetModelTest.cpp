/*
 * Checks the table model that shows a recordset, against a small database built afresh for each
 * test. A model gets its columns first, either declared by name or chosen by a filter, and then
 * reads a recordset; after that the tests fetch cell texts as a view would. Changes to the records
 * reach the model through explicit calls naming the row, which counts from zero.
 */
#include "platform/forms/RecordsetModel.h"

#include "FormsDb.h"

#include <QListView>
#include <QTableView>
#include <gtest/gtest.h>

using forms::RecordsetModel;

namespace {

// Administrators 1 to 3 in a dynaset ordered by code, the second without a surname.
class RecordsetModelTest : public ::testing::Test {
protected:
    // The surname is set to Null before the recordset is opened, so the dynaset starts out with
    // the gap in its second record.
    RecordsetModelTest() {
        db.addAdministrators(3);
        db.db().Execute("UPDATE [Ana_Amministratore] SET [Cognome]=Null WHERE [Codice amministratore]=2");
        rs = db.db().OpenRecordset("SELECT * FROM [Ana_Amministratore] ORDER BY [Codice amministratore]");
    }

    QStringList column(const RecordsetModel& model, int col) {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row) texts << model.index(row, col).data().toString();
        return texts;
    }

    // The database is declared before the recordset, so it is destroyed after it.
    FormsDb db;
    dao::RecordsetPtr rs;
};

}  // namespace

TEST_F(RecordsetModelTest, DeclaredColumnsShowTheirFieldsWithoutMovingTheSource) {
    RecordsetModel model;
    model.AddColumn("Amministratore", "Nominativo");
    model.AddColumn("Cognome");
    model.AddColumn("Campo che non c'è");
    // Read starts with the cursor on the last record. Code 3 is still current afterwards, which
    // shows that filling the model left the caller's position alone.
    rs->MoveLast();
    model.Read(*rs);

    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Nominativo");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Cognome");
    EXPECT_EQ(column(model, 0), QStringList({"Amm 01", "Amm 02", "Amm 03"}));
    EXPECT_EQ(column(model, 1), QStringList({"Cognome 1", "", "Cognome 3"}));  // Null shows empty
    EXPECT_EQ(column(model, 2), QStringList({"", "", ""}));
    EXPECT_EQ(rs->Value("Codice amministratore").toLong(), 3) << "the model reads through a clone";
    // The bookmark of the third record leads to row 2, as rows count from zero.
    EXPECT_EQ(model.RowOf(rs->Bookmark()), 2);
    EXPECT_EQ(model.Value(0, "codice amministratore").toLong(), 1) << "field names ignore case";
}

TEST_F(RecordsetModelTest, FieldColumnsAreTakenOnceFromTheFirstRead) {
    RecordsetModel model;
    // The filter sees each field name and keeps those it returns true for. Of the four selected
    // fields it drops "Id Amministratore" and "Nota", leaving two columns in the order of the
    // SELECT.
    model.AddFieldColumns([](const QString& field) { return !field.startsWith("Id ") && field != "Nota"; });
    model.Read(db.db().OpenRecordset("SELECT [Id Amministratore], [Amministratore], [Nota], [Cognome] "
                                     "FROM [Ana_Amministratore] ORDER BY [Codice amministratore]"));
    ASSERT_EQ(model.ColumnCount(), 2);
    EXPECT_EQ(model.ColumnField(0), "Amministratore");
    EXPECT_EQ(model.ColumnField(1), "Cognome");

    // A later read with other fields keeps the columns and resolves them anew.
    model.Read(db.db().OpenRecordset("SELECT [Cognome], [Amministratore] FROM [Ana_Amministratore] "
                                     "WHERE [Codice amministratore]=3"));
    ASSERT_EQ(model.ColumnCount(), 2);
    // The second query lists the surname first, yet column 0 still shows the administrator: cells
    // are found by field name, not by position in the query.
    EXPECT_EQ(model.index(0, 0).data().toString(), "Amm 03");
    EXPECT_EQ(model.index(0, 1).data().toString(), "Cognome 3");
}

TEST_F(RecordsetModelTest, WrittenAndDeletedRecordsAreFollowed) {
    RecordsetModel model;
    model.AddColumn("Amministratore");
    model.Read(*rs);
    QTableView table;
    QListView list;  // two views on one model
    table.setModel(&model);
    list.setModel(&model);
    ASSERT_EQ(model.index(1, 0).data().toString(), "Amm 02");  // read and kept

    rs->MoveFirst();
    rs->MoveNext();
    rs->Edit();
    rs->setValue("Amministratore", dao::Variant("Nuovo"));
    rs->Update();
    // Row 1 was already read above, so the model must be told of the write before it shows the new
    // text.
    model.RowWritten(1);
    EXPECT_EQ(model.index(1, 0).data().toString(), "Nuovo");

    // A record deleted through another cursor shows empty instead of failing the view.
    db.db().Execute("DELETE FROM [Ana_Amministratore] WHERE [Codice amministratore]=3");
    // The deletion alone does not shorten the model: row 2 still exists and reads as empty until
    // RowDeleted takes it out.
    EXPECT_EQ(model.index(2, 0).data().toString(), "");
    model.RowDeleted(2);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(list.model()->rowCount(), 2);
}
