/*
 * Checks how values are converted on their way into typed columns and back out. Most of the work
 * goes through Write, which adds a row, assigns one field and reports either the error number or
 * the value twice: as the record set returns it and as plain SQLite finds it in the file. The
 * tables of refused and accepted values run through that helper; the last two tests use the
 * database directly.
 */
#include "DaoFixture.h"

namespace {

using dao::Variant;

class Coercion : public DaoFixture {
protected:
    // Writes value into field of a new row; returns the error number (0 if
    // none) and, on success, the value read back and the value as stored.
    long Write(const QString& field, const Variant& value, Variant* readBack = nullptr, QString* stored = nullptr) {
        auto rs = db_->OpenRecordset("Condominio");
        rs->AddNew();
        // The error is expected from the assignment itself, before Update; CancelUpdate then drops
        // the half-made row, so a refused value leaves nothing behind.
        const long number = DaoErrorNumber([&] { rs->setValue(field, value); });
        if (number != 0) {
            rs->CancelUpdate();
            return number;
        }
        rs->Update();
        // Update does not by itself make the new row current, so the bookmark moves there first;
        // the read-back and the key used for the stored value both depend on it.
        rs->setBookmark(rs->LastModified());
        if (readBack) *readBack = rs->Value(field);
        if (stored)
            *stored = Stored(QString("SELECT [%1] FROM [Condominio] WHERE [Id Condominio] = %2")
                                 .arg(field)
                                 .arg(rs->Value("Id Condominio").toLong()));
        return 0;
    }
};

TEST_F(Coercion, WritesAreCheckedAsTheEngineChecksThem) {
    // Each value breaks one rule of its column: 21 characters for a TEXT(20), text that is no
    // whole number, 40000 for a 16-bit INTEGER that ends at 32767, 31 February, and a word that is
    // no truth value.
    const struct {
        const char* field;
        Variant value;
        long error;
    } refused[] = {
        {"Nome", Variant(QString(21, 'x')), dao::err::FieldTooSmall},
        {"Numero", Variant("*"), dao::err::ConversionError},
        {"Numero", Variant("12a"), dao::err::ConversionError},
        {"Piani", Variant(40000), dao::err::NumericFieldOverflow},
        {"Data", Variant("31/02/2002"), dao::err::ConversionError},
        {"Attivo", Variant("forse"), dao::err::ConversionError},
    };
    for (const auto& r : refused) EXPECT_EQ(Write(r.field, r.value), r.error) << r.field;
}

TEST_F(Coercion, ValuesAreStoredInTheFieldsTypeAndReadBackAsIt) {
    // Text follows Italian conventions: "1.936,27" is 1936.27, which is 19362700 ticks at 10000 to
    // the unit. A half rounds to the even number, so 2.5 gives 2. An empty string becomes null, in
    // a text column too, and true is stored as -1.
    const struct {
        const char* field;
        Variant value;
        Variant readBack;
        const char* stored;
    } cases[] = {
        {"Numero", Variant("4"), Variant(4), "4"},
        {"Numero", Variant(2.5), Variant(2), "2"},
        {"Tasso", Variant("12,5"), Variant(12.5), "12.5"},
        {"Nome", Variant(""), Variant::Null(), "<null>"},
        {"Nome", Variant(QString(20, 'x')), Variant(QString(20, 'x')), "xxxxxxxxxxxxxxxxxxxx"},
        {"Numero", Variant(""), Variant::Null(), "<null>"},
        {"Attivo", Variant(true), Variant(true), "-1"},
        {"Attivo", Variant("Falso"), Variant(false), "0"},
        {"Quota", Variant(0.3), Variant(dao::Currency::FromTicks(3000)), "0.3"},
        {"Quota", Variant("1.936,27"), Variant(dao::Currency::FromTicks(19362700)), "1936.27"},
        {"Data", Variant("05/03/2002"), Variant(QDate(2002, 3, 5)), "2002-03-05 00:00:00"},
        {"Data", Variant(QDateTime(QDate(2002, 3, 5), QTime(10, 20, 30))),
         Variant(QDateTime(QDate(2002, 3, 5), QTime(10, 20, 30))), "2002-03-05 10:20:30"},
    };
    for (const auto& c : cases) {
        Variant readBack;
        QString stored;
        ASSERT_EQ(Write(c.field, c.value, &readBack, &stored), 0) << c.field;
        EXPECT_TRUE(readBack == c.readBack) << c.field << " read back " << readBack.toString().toStdString();
        EXPECT_EQ(stored, c.stored) << c.field;
    }
}

TEST_F(Coercion, LongTextKeepsTextThatLooksLikeANumber) {
    // A MEMO column has numeric affinity in SQLite and would store "1.50" as 1.5;
    // LONGTEXT, the engine's other name for a memo, keeps text as typed.
    db_->connection().exec("CREATE TABLE [Note] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [Testo] LONGTEXT COLLATE HYDTEXT)");
    auto rs = db_->OpenRecordset("Note");
    EXPECT_EQ(rs->Fields("Testo").Type(), dao::dbMemo);
    rs->AddNew();
    rs->setValue("Testo", "1.50");
    rs->Update();
    // Runs the query again, so the text compared below is what the column kept.
    rs->Requery();
    EXPECT_EQ(rs->Value("Testo").toString(), "1.50");
}

TEST_F(Coercion, BooleansAndCurrencyComeBackExactFromSql) {
    // In binary floating point 0.1 + 0.2 is slightly more than 0.3; as currency it must come back
    // as exactly 3000 ticks.
    db_->Execute("UPDATE [Condominio] SET [Attivo] = True, [Quota] = 0.1 + 0.2 WHERE [Nome] = 'Aurora'",
                 dao::dbFailOnError);
    auto rs = db_->OpenRecordset("SELECT [Attivo], [Quota] FROM [Condominio] WHERE [Nome] = 'Aurora'");
    EXPECT_EQ(rs->Value("Attivo").type(), dao::VarType::Boolean);
    EXPECT_EQ(rs->Value("Attivo").toLong(), -1);
    EXPECT_EQ(rs->Value("Quota").toCurrency(), dao::Currency::FromTicks(3000));
}

}  // namespace
