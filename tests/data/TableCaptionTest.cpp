/*
 * Checks the lookup of a table's display caption in the Tabella table of the database held by
 * DatabaseForm().DbU. GetTableCaption takes a table name, a kind that can ask for the short
 * caption, and a default text. The fixture supplies a small database for the rules of choice and
 * for the error path, while the last test reads a copy of the shipped database.
 */
#include "data/TableCaption.h"
#include "data/frmDatabase.h"

#include "TempDatabase.h"

#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The NULL cells separate a row that lacks a caption from a table that has no row at all.
const char* const kCaptions = R"(
CREATE TABLE "Tabella" ("Tabella" TEXT(64) COLLATE HYDTEXT NOT NULL PRIMARY KEY,
  "Descrizione" TEXT(100) COLLATE HYDTEXT, "Descrizione breve" TEXT(50) COLLATE HYDTEXT);
INSERT INTO "Tabella" VALUES
  ('Ana_Palazzina', 'Palazzine', 'Pal.'),
  ('Ana_Scala', NULL, 'Sc.'),
  ('Hyd_Lettura', 'Letture', NULL);
)";

class TableCaption : public ::testing::Test {
protected:
    TableCaption() { data::DatabaseForm().DbU = file.shared(); }
    // Releases the form's share before the temporary file is removed with the members.
    ~TableCaption() override { data::DatabaseForm().DbU.reset(); }

    TempHome home;
    ScriptedDialogs dialogs;
    TempDatabase file{QString::fromUtf8(kCaptions)};
};

TEST_F(TableCaption, CaptionShortCaptionAndDefault) {
    // A missing short caption falls back to the long one: Hyd_Lettura with Breve gives Letture.
    // The default serves only when no row matches, so Ana_Scala, whose long caption is NULL, gives
    // an empty text and not Design. Names and kinds ignore case, and an unknown kind counts as the
    // long caption. Quotes and the asterisk are taken literally: Ana_* does not find
    // Ana_Palazzina.
    const struct {
        const char* table;
        const char* kind;
        const char* defaultText;
        const char* caption;
    } cases[] = {
        {"Ana_Palazzina", "", "Design", "Palazzine"},
        {"ana_palazzina", "", "", "Palazzine"},
        {"Ana_Palazzina", "Breve", "", "Pal."},
        {"Ana_Palazzina", "breve", "", "Pal."},
        {"Ana_Palazzina", "Lunga", "", "Palazzine"},
        {"Hyd_Lettura", "Breve", "", "Letture"},
        {"Ana_Scala", "", "Design", ""},
        {"Ana_Scala", "BREVE", "Design", "Sc."},
        {"Manca", "", "Design", "Design"},
        {"Manca", "Breve", "", ""},
        {"O'Tab\"ella", "", "Design", "Design"},
        {"Ana_*", "", "Design", "Design"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::GetTableCaption(c.table, c.kind, c.defaultText), QString::fromUtf8(c.caption))
            << c.table << " " << c.kind;
}

TEST_F(TableCaption, WithoutThePerInstallationDatabaseTheErrorIsReportedAndTheDefaultKept) {
    // With no database open the lookup fails, and after Abort the default is still what comes
    // back.
    data::DatabaseForm().DbU.reset();
    dialogs.answer(dialogs::Answer::Abort);
    EXPECT_EQ(data::GetTableCaption("Ana_Palazzina", "", "Design"), QStringLiteral("Design"));
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_TRUE(dialogs.shown().back().text.contains("'GetTableCaption'"));
}

TEST(ShippedTableCaption, CaptionsOfTheShippedPerInstallationDatabase) {
    const QString shipped = qEnvironmentVariable("HYDROVA_SHARE_DIR") + QStringLiteral("/HydrovaU.Mdb");
    ASSERT_TRUE(QFile::exists(shipped)) << shipped.toStdString();
    QTemporaryDir dir;
    // Works on a copy, so that opening the database cannot alter the shipped file.
    const QString copy = dir.filePath(QStringLiteral("HydrovaU.Mdb"));
    ASSERT_TRUE(QFile::copy(shipped, copy));
    data::DatabaseForm().DbU = dao::Database::Open(copy);
    // The accented capital À must match the stored lower-case letter, which ASCII-only case
    // folding would miss.
    EXPECT_EQ(data::GetTableCaption(QStringLiteral("ANA_UNITÀ IMMOBILIARE")), QStringLiteral("Unità immobiliare"));
    EXPECT_EQ(data::GetTableCaption(QStringLiteral("Ana_Unità immobiliare"), QStringLiteral("Breve")),
              QStringLiteral("Unità"));
    EXPECT_EQ(data::GetTableCaption(QStringLiteral("Nessuna"), QString(), QStringLiteral("Design")),
              QStringLiteral("Design"));
    // Closes the form's hold on the copy before the temporary folder is deleted at the end of the
    // test.
    data::DatabaseForm().DbU.reset();
}

}  // namespace
