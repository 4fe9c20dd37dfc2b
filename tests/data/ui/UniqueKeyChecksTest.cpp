/*
 * Tries the checks that refuse a duplicate key value on a database table or a grid, and judges
 * them by two globals they share, data::flagFieldError and data::FieldErrorText. The fixture lends
 * its database to the form, adds two administrators and offers a text box bound to a field. The
 * OnSet check also depends on the current key position, so standOn must run before it. After an
 * expected error the flag is lowered by hand, so that the next result belongs to the next call
 * alone.
 */
#include "data/ui/UniqueKeyChecks.h"

#include "ChkFixture.h"
#include "data/Errore.h"
#include "data/PrimaryKey.h"
#include "data/frmDatabase.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/XArray.h"

#include <QFile>

namespace {

class UniqueKeyTest : public ChkFixture {
protected:
    UniqueKeyTest() {
        data::DatabaseForm().Db = sharedDb();
        addAdministrator(1, "Rossi");
        addAdministrator(2, "AB");
        window.setWindowTitle("Amministratore");
        // The messages take the field's name from here, in upper case: Codice becomes CODICE.
        code.setDataField("Codice");
    }

    // Stands on the administrator with that code, as the engine's key table would.
    void standOn(int code) {
        data::PrimaryKey_Initialize("Ana_Amministratore");
        auto rs = db().OpenRecordset(QStringLiteral("SELECT * FROM [Ana_Amministratore] WHERE [Codice amministratore]=%1").arg(code));
        data::PrimaryKey_Refresh(*rs);
    }

    ~UniqueKeyTest() override { data::DatabaseForm().Db.reset(); }

    int logRecords() {
        // One CRLF counts as one record, and a log that can't be opened counts as 0.
        QFile log(data::Errore::LogFile());
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("\r\n")) : 0;
    }

    QWidget window;
    forms::TextBox code{&window};
};

const QString kTable = "Ana_Amministratore";

}  // namespace

TEST_F(UniqueKeyTest, OnSetLeavesTheEditedRecordOut) {
    standOn(1);
    // Code 1 is found only in the record being edited, so it is no duplicate; code 2 belongs to
    // the other administrator.
    data::FieldUniqueKeyOnSet("[Codice amministratore]=1", &code, &window, {}, kQuiet, kTable);
    EXPECT_FALSE(data::flagFieldError);

    data::FieldUniqueKeyOnSet("[Codice amministratore]=2", &code, &window, {}, kQuiet, kTable);
    EXPECT_TRUE(data::flagFieldError);
    EXPECT_EQ(data::FieldErrorText, " Il valore nel campo CODICE già esiste (non può esserci un duplicato)");

    data::flagFieldError = false;
    // With the extra criteria on record 2 the same value passes, though the position is still on
    // administrator 1.
    data::FieldUniqueKeyOnSet("[Codice amministratore]=2", &code, &window, "Il CODICE è già presente", kQuiet, kTable,
                              "[Id Amministratore]=2");
    EXPECT_FALSE(data::flagFieldError);
}

TEST_F(UniqueKeyTest, DuplicatesAreExactButIgnoreCase) {
    // As a pattern A? would find "AB"; the pass shows that Like is compared as plain equality.
    data::FieldUniqueKey("[Amministratore] Like \"A?\"", &code, &window, {}, kQuiet, kTable);
    EXPECT_FALSE(data::flagFieldError);
    data::FieldUniqueKey("[Amministratore] Like \"rossi\"", &code, &window, {}, kQuiet, kTable);
    EXPECT_TRUE(data::flagFieldError);
    // Only the operators change: "like" inside brackets or quotes stays.
    EXPECT_EQ(data::ExactCriteria("[Like x] Like 'a like b' AND [y] LIKE \"*\""), "[Like x] = 'a like b' AND [y] = \"*\"");
}

TEST_F(UniqueKeyTest, AFailingSearchIsLoggedAndRefusesTheSave) {
    const int before = logRecords();
    // A search that fails proves nothing about uniqueness, so it counts as an error with its own
    // text.
    data::FieldUniqueKey("[Codice amministratore]=1", &code, &window, {}, kQuiet, "NoSuchTable");
    EXPECT_TRUE(data::flagFieldError);
    EXPECT_EQ(data::FieldErrorText, " Impossibile verificare se il valore nel campo CODICE esiste già");
    EXPECT_EQ(logRecords(), before + 1);

    data::flagFieldError = false;
    EXPECT_TRUE(data::FieldUniqueKeyOnSet_Match("", "[Nowhere]=1", &window, kTable));
    EXPECT_EQ(logRecords(), before + 2);
    EXPECT_TRUE(QFile(data::Errore::LogFile()).exists());
}

TEST_F(UniqueKeyTest, OnGridFindsARowDifferingOnlyInCase) {
    forms::XArray array(3, 2);
    const char* rows[3][2] = {{"A", "1"}, {"b", "2"}, {"A", "3"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) array.setValue(r, c, dao::Variant(rows[r][c]));
    forms::DbGrid grid(&window);
    grid.AddColumn("Palazzina");
    forms::GridColumn* scala = grid.AddColumn("Scala");
    grid.setArray(&array);
    grid.setRow(0);
    // Row 2 shares the "A" but has "3", so the pair A and 1 is unique.
    EXPECT_FALSE(data::FieldUniqueKeyOnGrid_Match(&grid, array, 0, "0;1"));
    grid.Columns(0)->setValue("B");
    grid.Columns(1)->setValue("2");
    data::FieldUniqueKeyOnGrid(&grid, array, 0, "0;1", scala, &window, {}, kQuiet);
    EXPECT_TRUE(data::flagFieldError);
    // No data field was set on the column, so its name is empty and two spaces meet.
    EXPECT_EQ(data::FieldErrorText, " Il valore nel campo  già esiste (non può esserci un duplicato)");
}

TEST(CriteriaAnd, JoinsTheNonEmptyTexts) {
    EXPECT_EQ(data::CriteriaAnd("a", ""), "a");
    EXPECT_EQ(data::CriteriaAnd("", "b"), "b");
    EXPECT_EQ(data::CriteriaAnd("a", "b"), "b AND a");
    // A blank is not empty and is kept.
    EXPECT_EQ(data::CriteriaAnd(" ", ""), " ");
    EXPECT_EQ(data::CriteriaAnd("", ""), "");
}
