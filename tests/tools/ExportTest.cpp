/*
 * Exports a window's records to a workbook and checks the result from outside: the files the
 * desktop was asked to open, read back from disk, and the boxes shown. The workbook is kept
 * between the exports of a test, so a further one adds a sheet and opens another file. Several
 * tests therefore count sheets to see what an interruption, a failed write or an unread window
 * left behind. Answers to boxes are queued before the export that asks for them.
 */
#include "ToolsFixture.h"

#include "data/ui/HandOver.h"
#include "data/ui/LongWork.h"
#include "data/ui/RecordCommands.h"
#include "platform/forms/DataControl.h"
#include "support/XlsxReadBack.h"

#include <QDir>

using dialogs::Answer;
using Kind = desktop::RecordingDesktopService::Kind;

namespace {

// Key, audit and import-key fields around the administrators, newest name first.
const QString kExportSource = QStringLiteral(
    "SELECT [Ana_Amministratore].[Id Amministratore], [Amministratore], [Codice amministratore], [SysD5Key], "
    "[Ana_Amministratore].[Nota], [Ana_Amministratore].[SysUtente], [Ana_Amministratore].[SysDataOra], [Cognome] "
    "FROM [Ana_Amministratore] LEFT JOIN [Ana_Condominio] "
    "ON [Ana_Amministratore].[Id Amministratore] = [Ana_Condominio].[Id Amministratore] "
    "ORDER BY [Amministratore] DESC;");

class ExportTest : public ToolsTest {
protected:
    // The files the desktop was asked to open, in order.
    QStringList opened() const {
        QStringList files;
        for (const auto& request : desktop.requests())
            if (request.kind == Kind::OpenFile) files << request.target;
        return files;
    }
    // Presses "Interrompi elaborazione" once the export runs.
    std::unique_ptr<WhenModal> interruptWhenRunning() {
        // The caller must hold the returned pointer while the export runs, since dropping it
        // destroys the watcher that presses the button.
        return std::make_unique<WhenModal>([] { return data::LongWork::Running(); },
                                           [](QWidget& window) { Button(window, "cmdInterrompi")->click(); });
    }
};

// A field that is left out still keeps its column: Id Amministratore leaves A empty, SysUtente and
// SysDataOra leave F and G, so Cognome, the eighth field, stands in H.
TEST_F(ExportTest, TheSheetHoldsTheRecordsInTheWindowsOrderTypedByField) {
    addAdministrators(2);
    // The text 007 must come back as text with its zeros. The audit fields get values so that
    // their empty cells show the fields are left out, not merely null.
    db->Execute("UPDATE [Ana_Amministratore] SET [Nota] = '007', [SysUtente] = 'admin', "
                "[SysDataOra] = #3/5/2001# WHERE [Amministratore] = 'Amm 01'");
    // Only Amm 02 gets a building, so the LEFT JOIN gives D5-7 in D2 and nothing in D3.
    db->Execute("INSERT INTO [Ana_Condominio] ([Id Amministratore], [SysD5Key]) "
                "SELECT [Id Amministratore], 'D5-7' FROM [Ana_Amministratore] WHERE [Amministratore] = 'Amm 02'");
    auto window = openWindow(kExportSource);
    // The window stands on its last record, yet both rows are expected: the export covers the
    // whole set, not the part from the current record on.
    window->Data()->MoveLast();

    data::RecExcel();
    ASSERT_EQ(opened().size(), 1);
    const QList<ReadSheet> sheets = ReadXlsx(opened()[0]);
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].name, "Foglio1");
    const auto& cells = sheets[0].cells;
    ExpectCells(sheets[0], {
        {"B1", "text", "Amministratore", true}, {"C1", "text", "Codice amministratore", true},
        {"D1", "text", "SysD5Key", true},       {"E1", "text", "Nota", true},
        {"H1", "text", "Cognome", true},        {"B2", "text", "Amm 02", false},
        {"C2", "number", 2, false},             {"D2", "text", "D5-7", false},
        {"B3", "text", "Amm 01", false},        {"E3", "text", "007", false},
        {"H3", "text", "Cognome 1", false},
    });
    // D3 and E2 are absent because their records hold no value there, the A, F and G cells because
    // their fields are not exported.
    for (const char* empty : {"A1", "A2", "A3", "F1", "G1", "F3", "G3", "D3", "E2"})
        EXPECT_FALSE(cells.contains(empty)) << empty;
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ExportTest, AnEmptySetGivesTheHeaderAloneAndASecondExportAddsASheet) {
    auto window = openWindow();
    data::RecExcel();
    addAdministrators(1);
    // The record was added by SQL after the window had read its set, so the set is read again
    // first.
    window->Data()->Refresh();
    data::RecExcel();

    ASSERT_EQ(opened().size(), 2);
    EXPECT_NE(opened()[0], opened()[1]);
    const QList<ReadSheet> first = ReadXlsx(opened()[0]);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].cells["B1"].value, "Codice amministratore");
    EXPECT_FALSE(first[0].cells.contains("B2"));
    const QList<ReadSheet> second = ReadXlsx(opened()[1]);
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0].name, "Foglio1");
    EXPECT_EQ(second[1].name, "Foglio2");
    EXPECT_FALSE(second[0].cells.contains("B2"));
    EXPECT_EQ(second[1].cells["B2"].value, 1);
}

// With no program for the file, the box that says so is the only window left
// of the export: the progress window is gone once the file is written.
TEST_F(ExportTest, TheBoxSayingNoProgramOpensTheFileShowsWithoutTheProgressWindow) {
    addAdministrators(1);
    auto window = openWindow();
    desktop.succeeds = false;
    QStringList progressShown;
    // The check runs while the box is up; looking after the export has returned would tell nothing
    // about that moment.
    dialogs.answer(Answer::Ok).onMessage([&](const dialogs::ScriptedDialogService::Shown& box) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "frmExcel" && top->isVisible()) progressShown << box.text;
    });
    data::RecExcel();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith(data::kNoProgramForFile)) << dialogs.messages()[0].toStdString();
    EXPECT_TRUE(progressShown.isEmpty()) << progressShown.join(' ').toStdString();
}

// Four exports follow the kept workbook: the first gives one sheet, the one answered No adds a
// second, the one answered Yes opens nothing, and the last starts again with one sheet.
TEST_F(ExportTest, AnInterruptionAnsweredYesOpensNothingAndDropsTheWorkbook) {
    addAdministrators(3);
    auto window = openWindow();
    data::RecExcel();
    dialogs.answer(Answer::No);
    {
        auto press = interruptWhenRunning();
        data::RecExcel();  // goes on
    }
    dialogs.answer(Answer::Yes);
    {
        auto press = interruptWhenRunning();
        data::RecExcel();
    }
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text, "Vuoi interrompere l'elaborazione in corso?");
    EXPECT_EQ(dialogs.shown()[1].title, "Interrompi");
    EXPECT_EQ(dialogs.shown()[1].icon, dialogs::Icon::Exclamation);
    EXPECT_EQ(opened().size(), 2);
    EXPECT_EQ(ReadXlsx(opened()[1]).size(), 2);

    data::RecExcel();
    ASSERT_EQ(opened().size(), 3);
    EXPECT_EQ(ReadXlsx(opened()[2]).size(), 1);
}

TEST_F(ExportTest, AFolderThatCannotBeWrittenIsReportedAndOpensNothing) {
    addAdministrators(1);
    // A plain file stands where a folder is needed, so no directory can be made below it.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    windows.Excel().Folder = dir.filePath("blocker/Esportazioni");
    auto window = openWindow();
    dialogs.answer(Answer::Abort);
    data::RecExcel();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("Nel modulo 'Invia a Excel'"));
    EXPECT_TRUE(opened().isEmpty());

    windows.Excel().Folder = dir.filePath("Esportazioni");
    data::RecExcel();
    ASSERT_EQ(opened().size(), 1);
    // One sheet, not two: the failed export left none in the kept workbook.
    EXPECT_EQ(ReadXlsx(opened()[0]).size(), 1);
}

// Started on a window whose data could not be read, by whatever route, the
// export says so once and writes nothing: no file, no sheet in the kept book.
TEST_F(ExportTest, AWindowWithoutItsDataIsToldOnceAndNothingIsWritten) {
    addAdministrators(1);
    auto unread = openWindow(QString());
    ASSERT_EQ(unread->Data()->Recordset(), nullptr);
    dialogs.answer(Answer::Ok);
    data::RecExcel();
    EXPECT_EQ(dialogs.messages(), QStringList{data::kDataUnreadable.arg(unread->Caption())});
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_TRUE(QDir(windows.Excel().Folder).isEmpty());

    auto window = openWindow();
    data::RecExcel();
    ASSERT_EQ(opened().size(), 1);
    // A single sheet shows that the refused export added none.
    EXPECT_EQ(ReadXlsx(opened()[0]).size(), 1);
}

}  // namespace
