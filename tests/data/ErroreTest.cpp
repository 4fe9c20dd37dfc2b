/*
 * Exercises the error handler from the failure to the answer and the log record. Intercetta
 * receives a context, a display mode, a message and the error; mode 1 shows a box and mode 0 stays
 * silent, and both write a record and return a number that tells the procedure how to go on. The
 * scripted dialogs supply the answers in the order they were queued and keep what was shown. The
 * last test enters through RunSteps instead, with exceptions thrown by different layers.
 */
#include "data/Errore.h"

#include "data/Steps.h"
#include "platform/dao/DaoError.h"
#include "platform/printer/Error.h"
#include "platform/settings/Paths.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QDir>
#include <stdexcept>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using dialogs::Answer;
using Kind = dialogs::ScriptedDialogService::Kind;

namespace {

// A log that does not exist reads as empty text, so a missing record shows up as a failed
// comparison.
QString ReadLog() {
    QFile f(data::Errore::LogFile());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The last member is the line number; 0 means unknown, and the box then says nothing about a line.
const data::ErrInfo kNotFound{3024, "File non trovato", "DAO.Workspace", 0};

class ErroreTest : public ::testing::Test {
protected:
    TempHome home;
    ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(ErroreTest, BoxTextTitleButtonsAndTheAnswerRiprova) {
    dialogs.answer(Answer::Retry);
    // The result stands for the button: 3 for Abort, 4 for Retry and 5 for Ignore.
    EXPECT_EQ(data::ObjErrore().Intercetta("OpenDb", 1, "", kNotFound), 4);

    // The beep is recorded as a dialog of its own, ahead of the box, which is why the box is at
    // index 1.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].kind, Kind::Beep);
    const auto& box = dialogs.shown()[1];
    EXPECT_EQ(box.text, "ERRORE '3024 File non trovato'\r\rGenerato da DAO.Workspace,\rNel modulo 'OpenDb'.");
    EXPECT_EQ(box.title, "Hydrova Errore");
    EXPECT_EQ(box.buttons, dialogs::Buttons::AbortRetryIgnore);
    EXPECT_EQ(box.icon, dialogs::Icon::None);
    EXPECT_EQ(box.defaultButton, 0);

    const QString log = ReadLog();
    EXPECT_EQ(log.count("\r\n"), 1);
    EXPECT_TRUE(log.endsWith("\"Visualizzato\",\"Riprova\"\r\n")) << log.toStdString();
}

TEST_F(ErroreTest, LineAndMessageAreAddedBeforeTheClosingPoint) {
    // The closing point comes after the last part present: after the line number when there is no
    // message, otherwise after the message.
    data::ErrInfo atLine = kNotFound;
    atLine.Line = 12;
    EXPECT_EQ(data::Errore::BoxText("OpenDb", "", atLine),
              "ERRORE '3024 File non trovato'\r\rGenerato da DAO.Workspace,\rNel modulo 'OpenDb' alla linea 12.");
    EXPECT_EQ(data::Errore::BoxText("Anagrafica - GetValueCount", "Riprovare", atLine),
              "ERRORE '3024 File non trovato'\r\rGenerato da DAO.Workspace,\r"
              "Nel modulo 'Anagrafica - GetValueCount' alla linea 12\r\rRiprovare.");
}

TEST_F(ErroreTest, EachAnswerIsReturnedAndLogged) {
    struct Case { Answer answer; short result; const char* text; };
    const Case cases[] = {{Answer::Abort, 3, "Termina"}, {Answer::Retry, 4, "Riprova"}, {Answer::Ignore, 5, "Ignora"}};
    for (const Case& c : cases) {
        dialogs.answer(c.answer);
        EXPECT_EQ(data::ObjErrore().Intercetta("X", 1, "", kNotFound), c.result);
        EXPECT_TRUE(ReadLog().endsWith(QString("\"Visualizzato\",\"%1\"\r\n").arg(c.text)));
    }
}

// Code without windows runs the handler with no dialog service installed: the
// box must not reach the screen, and the procedure leaves.
TEST(ErroreUnattended, NoDialogServiceShowsNoWindowAndLeaves) {
    TempHome home;
    // SetDialogs returns the service it replaces, so a null result proves that none was installed
    // before the call.
    ASSERT_EQ(dialogs::SetDialogs(nullptr), nullptr);
    EXPECT_EQ(data::ObjErrore().Intercetta("Ripartizione", 1, "", kNotFound), 3);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    EXPECT_TRUE(ReadLog().endsWith("\"Visualizzato\",\"Termina\"\r\n")) << ReadLog().toStdString();
}

TEST_F(ErroreTest, SilentModeShowsNothingAndLeaves) {
    // Mode 0 asks nobody and returns 3, the same as the answer Termina, so the calling procedure
    // leaves.
    EXPECT_EQ(data::ObjErrore().Intercetta(" - FieldUniqueKey", 0, "", kNotFound), 3);
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(ReadLog().endsWith("\"Non visualizzato\",\"Termina\"\r\n"));
}

TEST_F(ErroreTest, RecordHasTwelveFieldsInOrderOneRecordPerError) {
    const data::ErrInfo quoted{-2147217900, "Valore \"errato\", ripetere", "Hydrova", 7};
    data::ObjErrore().Intercetta("Primo", 0, "", quoted);
    data::ObjErrore().Intercetta("Secondo", 0, "", kNotFound);

    // Two records, each closed by a line break, split into three parts, the last of them empty.
    const QStringList records = ReadLog().split("\r\n");
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[2], "");
    // Numbers are written bare and texts in quotes. Quotes inside the description are not doubled,
    // so a reader cannot split a record on quotes and commas alone. Unicode properties are needed
    // for \w to match the accented letter in names such as lunedì.
    const QRegularExpression first(
        "^\"Hydrova\",\"1\\.00\\.b\",-2147217900,\"Valore \"errato\", ripetere\",\"Hydrova\",\"Primo\",7,"
        "\"calvira\",\"(\\w+) (\\d{1,2}) (\\w+) (\\d{4})\",\"(\\d\\d:\\d\\d:\\d\\d)\","
        "\"Non visualizzato\",\"Termina\"$",
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = first.match(records[0]);
    ASSERT_TRUE(m.hasMatch()) << records[0].toStdString();
    const QStringList weekdays = {"lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato", "domenica"};
    EXPECT_TRUE(weekdays.contains(m.captured(1))) << m.captured(1).toStdString();
    EXPECT_TRUE(records[1].startsWith("\"Hydrova\",\"1.00.b\",3024,\"File non trovato\",\"DAO.Workspace\","
                                      "\"Secondo\",0,\"calvira\","));
}

TEST_F(ErroreTest, LogSitsInTheProgramFolderWithoutADoubledSeparator) {
    // The trailing slash is the point of the test: joined carelessly, the path would contain two
    // separators in a row.
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share/").toLocal8Bit());
    EXPECT_EQ(data::Errore::LogFile(), home.path() + "/.local/share/calvira/Hydrova/Errori.Txt");
    data::ObjErrore().Intercetta("X", 0, "", kNotFound);
    EXPECT_TRUE(QFile::exists(home.path() + "/.local/share/calvira/Hydrova/Errori.Txt"));
}

TEST_F(ErroreTest, UnwritableLogStillGivesTheAnswer) {
    // A folder at the log's path makes it impossible to open the log for writing. The answer must
    // still come back in both modes, 5 from the box and 3 from the silent call.
    QDir().mkpath(data::Errore::LogFile());  // a folder where the log should be
    dialogs.answer(Answer::Ignore);
    EXPECT_EQ(data::ObjErrore().Intercetta("X", 1, "", kNotFound), 5);
    EXPECT_EQ(data::ObjErrore().Intercetta("Y", 0, "", kNotFound), 3);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(ErroreTest, EveryLayersErrorIsShownAndLoggedWithItsNumberAndTheLibraryTextOnlyInTheLog) {
    struct Case {
        std::exception_ptr error;
        QString box;     // the number and text the user reads
        QString record;  // number, description, source and context as logged
    };
    // An error with a number of its own keeps it in the box and in the log. A plain standard
    // exception has none, so it becomes 51 with a general text and the program as its source.
    // Library details such as the failed constraint follow the description in brackets in the log,
    // but are absent from the box.
    const Case cases[] = {
        {std::make_exception_ptr(dao::DaoError(3022, "Valori duplicati.", "DAO.Recordset",
                                               "UNIQUE constraint failed: Ana_Scala.Codice")),
         "ERRORE '3022 Valori duplicati.'\r\rGenerato da DAO.Recordset,",
         ",3022,\"Valori duplicati. (UNIQUE constraint failed: Ana_Scala.Codice)\",\"DAO.Recordset\",\"Salva\",0,"},
        {std::make_exception_ptr(printer::Error(printer::FileAccess, "Impossibile scrivere il file x.rtf")),
         "ERRORE '75 Impossibile scrivere il file x.rtf'\r\rGenerato da Printer,",
         ",75,\"Impossibile scrivere il file x.rtf\",\"Printer\",\"Salva\",0,"},
        {std::make_exception_ptr(std::out_of_range("vector::_M_range_check")),
         "ERRORE '51 Errore interno'\r\rGenerato da Hydrova,",
         ",51,\"Errore interno (vector::_M_range_check)\",\"Hydrova\",\"Salva\",0,"},
    };
    for (const Case& c : cases) {
        dialogs.answer(Answer::Abort);
        // The step's name becomes the context of the record. Rethrowing inside the step makes the
        // error arrive as if the step itself had raised it.
        data::RunSteps({"Salva"}, {[&] { std::rethrow_exception(c.error); }});
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_TRUE(dialogs.messages().last().startsWith(c.box)) << dialogs.messages().last().toStdString();
        EXPECT_TRUE(ReadLog().split("\r\n", Qt::SkipEmptyParts).last().contains(c.record)) << ReadLog().toStdString();
    }
}
