/*
 * Runs each lookup with both databases closed and expects one error box and a harmless default in
 * return. The fixture closes them, and a table of small lambdas turns every result into text so
 * that one loop can compare them.
 */
#include "EngineFixture.h"

#include "data/PrimoProprietario.h"
#include "data/TableCaption.h"
#include "data/ValueQueries.h"
#include "data/frmDatabase.h"
#include "data/ui/ShellHelpers.h"

#include <functional>

using dialogs::Answer;

namespace {

// The program after a failed open: neither database is there.
class NoDatabaseTest : public EngineTest {
protected:
    // The base fixture has already opened the databases by now, so they are dropped here, before
    // the test body runs.
    NoDatabaseTest() {
        data::DatabaseForm().Db.reset();
        data::DatabaseForm().DbU.reset();
    }
};

TEST_F(NoDatabaseTest, EveryLookupReportsTheEnginesErrorAndReturnsItsDefault) {
    struct Case {
        const char* context;
        std::function<QString()> use;
        QString result;
    };
    // The default depends on the lookup: a count gives 0, a caption gives the fallback passed in,
    // and the others give empty text.
    const Case cases[] = {
        {"GetPrimoProprietario", [] { return data::GetPrimoProprietario("1", true); }, ""},
        {"GetValueCount",
         [] { return QString::number(data::GetValueCount("Ana_Condominio", "Id Condominio", "")); }, "0"},
        {"GetValueField", [] { return data::GetValueField("Ana_Condominio", "Id Condominio", "", ""); }, ""},
        {"GetValueMax", [] { return data::GetValueMax("Ana_Condominio", "Id Condominio", ""); }, ""},
        {"GetValueSum", [] { return data::GetValueSum("Hyd_Fattura", "Importo", "").toString(); }, ""},
        {"GetTableCaption", [] { return data::GetTableCaption("Ana_Condominio", "", "Condomini"); }, "Condomini"},
        {"Tvw_ReplaceParameter", [] { data::Tvw_ReplaceParameter("1"); return QString(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        // Forgets the previous case's box, so that the count below is for this lookup alone.
        dialogs.clear();
        dialogs.answer(Answer::Abort);
        EXPECT_EQ(c.use(), c.result);
        const QStringList boxes = dialogs.messages();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith("ERRORE '3420 ")) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].endsWith(QString("Nel modulo '%1'.").arg(c.context))) << boxes[0].toStdString();
    }
}

}  // namespace
