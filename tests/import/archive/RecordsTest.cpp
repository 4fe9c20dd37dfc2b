/*
 * Tests the fixed-length binary records of the archives: first that each layout reads its fields
 * at the right offsets, then how a record file reconciles the count in its header with the records
 * it holds. Records are built byte by byte without the layout tables, so an error in a table
 * cannot cancel itself out. The record-file tests run the count check and the reading as two
 * steps, with scripted answers to the error dialog between them.
 */
#include "import/archive/Layouts.h"

#include "data/ErrInfo.h"
#include "data/Steps.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QtEndian>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace archive;

namespace {

// Bytes placed by hand at an offset of a zeroed record, so a wrong offset in a
// layout table reads something else.
QByteArray Placed(int length, int offset, QByteArray bytes) {
    QByteArray record(length, '\0');
    // The replaced span is as long as the new bytes, so the record keeps its length as long as
    // offset plus size stays within it; beyond that the array would grow.
    record.replace(offset, bytes.size(), bytes);
    return record;
}
QByteArray Le16(qint16 v) {
    QByteArray b(2, '\0');
    // The byte order is written explicitly, so the test bytes are the same on every host: 3
    // becomes 03 00.
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray Le32(qint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray LeFloat(float v) {
    quint32 bits;
    // Copying the bits keeps the float's exact representation, where a conversion to an integer
    // would keep only its whole part.
    std::memcpy(&bits, &v, sizeof bits);
    QByteArray b(4, '\0');
    qToLittleEndian(bits, b.data());
    return b;
}

// The reader is a function that returns text, so one table can cover different record types and
// text, integer and float fields alike.
struct FieldCase {
    const char* name;
    QByteArray record;
    std::function<QString(QByteArrayView)> read;
    QString expected;
};

void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class FieldsTest : public ::testing::TestWithParam<FieldCase> {};

}  // namespace

TEST_P(FieldsTest, AHandPlacedFieldDecodes) {
    EXPECT_EQ(GetParam().read(GetParam().record), GetParam().expected);
}

// Neighbouring offsets check each other. The twentieth millesimal value has index 19 and starts at
// 256 + 19 * 4 = 332, so it ends where the label tail begins at 336. The unit reading at 61 takes
// two bytes and the amount at 63 takes four, ending the 67-byte record. The tenant card starts 512
// bytes after the owner card, with the name 8 bytes into either. Zero bytes read as blanks, so
// "ROSSI" fills its 40 characters with 35 of them.
INSTANTIATE_TEST_SUITE_P(
    Records, FieldsTest,
    ::testing::Values(
        FieldCase{"UserNameWithNulPadding", Placed(128, 0, "ROSSI"),
                  [](QByteArrayView r) { return RecordView<UserDorva5>(r).Text<UserDorva5::Nominativo>(); },
                  QStringLiteral("ROSSI") + QString(35, QLatin1Char(' '))},
        FieldCase{"UserLastField", Placed(128, 127, "Z"),
                  [](QByteArrayView r) { return RecordView<UserDorva5>(r).Text<UserDorva5::Unused127>(); }, "Z"},
        FieldCase{"SupplierTaxCode", Placed(1024, 469, "RSSMRA80A01H501U"),
                  [](QByteArrayView r) { return RecordView<FornitoreDorva5>(r).Text<FornitoreDorva5::CodiceFiscale>(); },
                  "RSSMRA80A01H501U"},
        FieldCase{"SupplierLastField", Placed(1024, 1023, "\xe8"),
                  [](QByteArrayView r) { return RecordView<FornitoreDorva5>(r).Text<FornitoreDorva5::Unused505>().right(1); },
                  QString::fromUtf8("è")},
        FieldCase{"CardNoteTail", Placed(512, 378, "fine nota"),
                  [](QByteArrayView r) { return RecordView<SchedaDorva5>(r).Text<SchedaDorva5::NotaSegue>().trimmed(); },
                  "fine nota"},
        FieldCase{"CardLabelTail", Placed(512, 336, "9B"),
                  [](QByteArrayView r) { return RecordView<SchedaDorva5>(r).Text<SchedaDorva5::InternoSegue>(); }, "9B"},
        FieldCase{"CardTwentiethMillesimalValue", Placed(512, 256 + 19 * 4, Le32(-1234567)),
                  [](QByteArrayView r) { return QString::number(RecordView<SchedaDorva5>(r).Int32<SchedaDorva5::Millesimi>(19)); },
                  "-1234567"},
        FieldCase{"CardLastField", Placed(512, 511, "x"),
                  [](QByteArrayView r) { return RecordView<SchedaDorva5>(r).Text<SchedaDorva5::Unused458>().right(1); }, "x"},
        FieldCase{"TenantCardOfADorva5Unit", Placed(kUnitaDorva5Length, 512 + 8, "BIANCHI"),
                  [](QByteArrayView r) { return SchedaInquilino(r).Text<SchedaDorva5::Nominativo>().trimmed(); }, "BIANCHI"},
        FieldCase{"OwnerCardOfADorva5Unit", Placed(kUnitaDorva5Length, 8, "VERDI"),
                  [](QByteArrayView r) { return SchedaProprietario(r).Text<SchedaDorva5::Nominativo>().trimmed(); }, "VERDI"},
        FieldCase{"UnitAmountIsTheLastField", Placed(67, 63, LeFloat(123456.5f)),
                  [](QByteArrayView r) { return QString::number(RecordView<UnitaHydrova5>(r).Float32<UnitaHydrova5::Importo>(), 'f', 1); },
                  "123456.5"},
        FieldCase{"UnitCurrentReading", Placed(67, 61, Le16(-2)),
                  [](QByteArrayView r) { return QString::number(RecordView<UnitaHydrova5>(r).Int16<UnitaHydrova5::LetturaAttuale>()); },
                  "-2"},
        FieldCase{"UnitLabelWithControlBytes", Placed(67, 0, "\x1b[1A\x02"),
                  [](QByteArrayView r) { return RecordView<UnitaHydrova5>(r).Text<UnitaHydrova5::Interno>(); }, " [1A "},
        FieldCase{"UnitTenantName", Placed(67, 30, "NERI"),
                  [](QByteArrayView r) { return RecordView<UnitaHydrova5>(r).Text<UnitaHydrova5::NominativoInquilino>().trimmed(); },
                  "NERI"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// A file of `length`-byte records whose header counts `count` and which holds
// `present` records, the record n starting with the byte 'A' + n - 1.
QByteArray RecordFileBytes(int length, qint16 count, int present, int tail = 0) {
    // The header takes a full record length though only its first two bytes are set, so record n
    // starts at n * length. The count and the records present are separate arguments so that they
    // can disagree.
    QByteArray bytes = Placed(length, 0, Le16(count));
    for (int n = 1; n <= present; ++n) bytes += Placed(length, 0, QByteArray(1, char('A' + n - 1)));
    // The tail stands for an incomplete record; its bytes are 'z', so reading them by mistake
    // would show in the result.
    return bytes + QByteArray(tail, 'z');
}

// Runs a record file through trapped steps, with the user's answers to the error dialog queued
// beforehand.
class RecordFileTest : public ::testing::Test {
protected:
    TempHome home;
    ScriptedDialogs dialogs;

    // Reads the first byte of every record the way a trapped step does.
    QByteArray ReadTrapped(const RecordFile& file, data::StepsEnd& end) {
        QByteArray read;
        // The count check is a step of its own so that its error comes before any record is read.
        // Ignoring it goes on to the second step, while aborting leaves the run and the second
        // step never starts.
        end = data::RunSteps({"Prova"}, {[&] { file.CheckCount(); },
                                         [&] {
                                             // Records count from 1 and Readable is the upper
                                             // bound, so the loop stays inside the file even after
                                             // a count error was ignored.
                                             for (int n = 1; n <= file.Readable(); ++n) read += file.Record(n).first(1);
                                         }});
        return read;
    }
};

}  // namespace

TEST_F(RecordFileTest, ACountAboveTheRecordsIsOneErrorBeforeTheFirstAndIgnoraReadsWhatIsThere) {
    const RecordFile file(RecordFileBytes(67, 3, 2), 67);
    // The answer must be queued before the steps run, because the dialog is raised inside them.
    dialogs.answer(dialogs::Answer::Ignore);
    data::StepsEnd end;
    EXPECT_EQ(ReadTrapped(file, end), QByteArray("AB"));
    EXPECT_EQ(end, data::StepsEnd::Completed);
    // One message for the whole file: the missing third record does not raise a second error when
    // the loop ends after two.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("62"))) << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("3 record indicati, 2 presenti")));
}

TEST_F(RecordFileTest, TerminaOnTheCountReadsNothing) {
    const RecordFile file(RecordFileBytes(67, 3, 2), 67);
    dialogs.answer(dialogs::Answer::Abort);
    data::StepsEnd end;
    // Two records are present and could be read, but aborting at the count gives none of them.
    EXPECT_EQ(ReadTrapped(file, end), QByteArray());
    EXPECT_EQ(end, data::StepsEnd::Left);
}

// File bytes whose count raises no error, with the number of records that may be read from them.
struct CountCase {
    const char* name;
    QByteArray bytes;
    int readable;
};

void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

class CountsTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountsTest, ReadsNoMoreThanTheCountAndTheFileAllow) {
    const RecordFile file(GetParam().bytes, 67);
    EXPECT_NO_THROW(file.CheckCount());
    EXPECT_EQ(file.Readable(), GetParam().readable);
}

// Readable is the smaller of count and records present, and never below 0: a count of 1 over three
// records gives 1, and -5 gives 0. With a count of 2, the 30 bytes after the second record are no
// error. An empty file lacks even the header and still counts as having no records.
INSTANTIATE_TEST_SUITE_P(RecordFile, CountsTest,
                         ::testing::Values(CountCase{"CountBelowTheRecords", RecordFileBytes(67, 1, 3), 1},
                                           CountCase{"ZeroCount", RecordFileBytes(67, 0, 2), 0},
                                           CountCase{"NegativeCountGivesNone", RecordFileBytes(67, -5, 2), 0},
                                           CountCase{"PartialTailIsNoRecord", RecordFileBytes(67, 2, 2, 30), 2},
                                           CountCase{"EmptyFile", QByteArray(), 0},
                                           CountCase{"HeaderOnly", RecordFileBytes(67, 0, 0), 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The file is 67 + 67 + 66 = 200 bytes, one short of a second full record. That record is not
// counted as present, so the header's 2 exceeds the 1 found and the check throws.
TEST(RecordFile, ATruncatedLastRecordIsNotPresent) {
    const RecordFile file(RecordFileBytes(67, 2, 1, 66), 67);
    EXPECT_EQ(file.Present(), 1);
    EXPECT_THROW(file.CheckCount(), data::ProgramError);
}
