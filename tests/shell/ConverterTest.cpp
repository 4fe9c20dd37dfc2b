/*
 * Checks the converter between lire and euro at three levels. A table of cases drives the
 * conversion function alone, then the window is driven by clicks, keys and a paste inside the
 * loaded main window, and last its calculator button is tried against fake programs. The window
 * tests begin with Open(), which loads and shows the main window before the converter goes into
 * it. The calculator tests also need PATH changed before the click, which their fixture does in
 * its constructor, and they read the outcome from recorded desktop requests and dialog messages.
 */
#include "ShellFixture.h"

#include "platform/desktop/RecordingDesktopService.h"
#include "platform/forms/TextBox.h"
#include "shell/Calcolatrice.h"
#include "shell/Conversione.h"
#include "shell/frmConvertiValuta.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using shell::Direzione;

struct ConversionCase {
    const char* name;
    Direzione direzione;
    const char* typed;
    // The amount as it is given back: thousands grouped, surrounding blanks gone, and a text that
    // is no number left as typed.
    const char* importo;
    // Empty when the typed text is no number, even though the amount is still given back.
    const char* risultato;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name instead of
// a dump of its bytes.
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class ConversionTable : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTable, ShowsTheAmountAgainAndTheResult) {
    const ConversionCase& c = GetParam();
    const shell::Conversione shown = shell::Converti(QString::fromUtf8(c.typed), c.direzione);
    EXPECT_EQ(shown.Importo, QString::fromUtf8(c.importo));
    EXPECT_EQ(shown.Risultato, QString::fromUtf8(c.risultato));
}

// One euro is 1936,27 lire, so 10000 lire make 5,1646 and show as 5,16. Whole lire drop their
// decimals: 100 euro give 193.627, while 10 euro give 19.362,70. For the half cents, 242,03375
// lire are exactly 0,125 euro and go down to 0,12, and 1210,16875 lire are exactly 0,625 and go to
// 0,62.
INSTANTIATE_TEST_SUITE_P(
    Converter, ConversionTable,
    ::testing::Values(ConversionCase{"OneEuroOfLire", Direzione::LireInEuro, "1936,27", "1.936,27", "1,00"},
                      ConversionCase{"TenThousandLire", Direzione::LireInEuro, " 10000 ", "10.000", "5,16"},
                      ConversionCase{"OneEuro", Direzione::EuroInLire, "1", "1,00", "1.936,27"},
                      ConversionCase{"HundredEuroAreWholeLire", Direzione::EuroInLire, "100", "100,00", "193.627"},
                      ConversionCase{"TenEuroKeepTheirCents", Direzione::EuroInLire, "10", "10,00", "19.362,70"},
                      ConversionCase{"ThreeEuro", Direzione::EuroInLire, "3", "3,00", "5.808,81"},
                      ConversionCase{"NegativeEuro", Direzione::EuroInLire, "-1", "-1,00", "-1.936,27"},
                      ConversionCase{"GroupedEuro", Direzione::EuroInLire, "1.936,27", "1.936,27", "3.749.141,51"},
                      // Euro exactly halfway between two cents go to the even cent.
                      ConversionCase{"HalfCentDown", Direzione::LireInEuro, "242,03375", "242,03", "0,12"},
                      ConversionCase{"HalfCentEven", Direzione::LireInEuro, "1210,16875", "1.210,17", "0,62"},
                      ConversionCase{"NotANumber", Direzione::LireInEuro, "abc", "abc", ""},
                      ConversionCase{"Empty", Direzione::EuroInLire, "   ", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class ConverterTest : public ShellTest {
protected:
    shell::frmConvertiValuta& Open() {
        LoadMain();
        main->show();
        window = new shell::frmConvertiValuta;
        main->ShowChild(*window);
        return *window;
    }
    // A QPointer turns null by itself when the window is destroyed, so it does not dangle after a
    // test has closed the converter.
    QPointer<shell::frmConvertiValuta> window;
};

TEST_F(ConverterTest, StartsEmptyLireToEuroAndSwitchingConvertsTheAmountAgain) {
    shell::frmConvertiValuta& w = Open();
    EXPECT_EQ(w.Caption(), "Converti valuta");
    EXPECT_TRUE(w.optMoneta[0]->isChecked());
    EXPECT_EQ(w.lblValore[0]->text(), "L i r e");
    EXPECT_EQ(w.cmdConverti->text(), "€");
    EXPECT_EQ(w.cmdConverti->toolTip(), "Converti in Euro");
    EXPECT_TRUE(w.txtValore[0]->text().isEmpty());
    w.txtValore[0]->setText("1.936,27");
    // The amount already typed is now read as euro: 1936,27 times 1936,27 gives 3.749.141,51.
    QTest::mouseClick(w.optMoneta[1], Qt::LeftButton);
    EXPECT_EQ(w.lblValore[0]->text(), "E u r o");
    EXPECT_EQ(w.cmdConverti->text(), "£");
    EXPECT_TRUE(w.optMoneta[1]->font().bold());
    EXPECT_FALSE(w.optMoneta[0]->font().bold());
    EXPECT_EQ(w.txtValore[1]->text(), "3.749.141,51");
}

// "Chiudi" closes the window with its frame, as the close box does: no empty frame stays behind.
TEST_F(ConverterTest, ChiudiClosesTheWindowAndItsFrame) {
    shell::frmConvertiValuta& converter = Open();
    // Taken before the click, while the converter surely exists. The QPointer lets the check below
    // accept a frame that was deleted as well as one that is only hidden.
    QPointer<QWidget> frame = converter.parentWidget();
    ASSERT_TRUE(frame);
    QApplication::processEvents();  // placed in the middle of the client area
    converter.cmdChiudi->click();
    QApplication::processEvents();
    EXPECT_TRUE(!frame || frame->isHidden());
    EXPECT_EQ(main->ActiveForm(), nullptr);
}

TEST_F(ConverterTest, KeysTypedAreFilteredAndEnterConverts) {
    shell::frmConvertiValuta& w = Open();
    w.txtValore[0]->setFocus();
    // Letters are refused and the point turns into the decimal comma, so "1a0x000.5" leaves
    // "10000,5".
    QTest::keyClicks(w.txtValore[0], "1a0x000.5");
    EXPECT_EQ(w.txtValore[0]->text(), "10000,5");
    // Return also rewrites the amount in its grouped form and selects it, so that the next key
    // typed replaces it.
    QTest::keyClick(w.txtValore[0], Qt::Key_Return);
    EXPECT_EQ(w.txtValore[0]->text(), "10.000,50");
    EXPECT_EQ(w.txtValore[1]->text(), "5,16");
    EXPECT_EQ(w.txtValore[0]->selectedText(), "10.000,50");
}

TEST_F(ConverterTest, APastedTextThatIsNoNumberEmptiesTheResult) {
    shell::frmConvertiValuta& w = Open();
    w.txtValore[0]->setText("10000");
    w.cmdConverti_Click();
    // Without a first result in the box, finding it empty at the end would prove nothing.
    ASSERT_EQ(w.txtValore[1]->text(), "5,16");
    QApplication::clipboard()->setText("abc");
    w.txtValore[0]->selectAll();
    w.txtValore[0]->paste();
    w.cmdConverti_Click();
    EXPECT_TRUE(w.txtValore[1]->text().isEmpty());
}

// The calculators are looked for on the PATH only; a test PATH holds the fakes.
class CalculatorTest : public ConverterTest {
protected:
    // PATH names the temporary folder alone, so a calculator installed on the machine cannot
    // change the outcome. The folder exists by now, because members are built before this body
    // runs.
    CalculatorTest() : savedPath_(qgetenv("PATH")) { qputenv("PATH", bin_.path().toLocal8Bit()); }
    // Runs before bin_ is destroyed, so PATH is back to its old value when the folder is removed.
    ~CalculatorTest() override { qputenv("PATH", savedPath_); }
    // One shell line is enough, because the tests look at the recorded request and not at what the
    // script does. A failed ASSERT leaves only this helper; the calling test goes on.
    void AddFake(const QString& name) {
        QFile script(bin_.filePath(name));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir bin_;
    desktop::RecordingDesktopService desktopRequests;

private:
    QByteArray savedPath_;
};

TEST_F(CalculatorTest, WithoutACalculatorNothingStartsAndTheUserIsTold) {
    shell::frmConvertiValuta& w = Open();
    // The answer is queued before the click, since the message comes up while the click is
    // handled.
    dialogs.answer(dialogs::Answer::Ok);
    QTest::mouseClick(w.cmdCalcolatrice, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{shell::kNessunaCalcolatrice});
    EXPECT_TRUE(desktopRequests.requests().empty());
}

TEST_F(CalculatorTest, TheFirstCalculatorInOrderStartsAndAFailureIsSaid) {
    // The order of creation is not the order of choice: xcalc is added first, yet galculator is
    // the one started.
    AddFake("xcalc");
    AddFake("galculator");
    shell::frmConvertiValuta& w = Open();
    QTest::mouseClick(w.cmdCalcolatrice, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    desktopRequests.succeeds = false;
    dialogs.answer(dialogs::Answer::Ok);
    QTest::mouseClick(w.cmdCalcolatrice, Qt::LeftButton);
    // The failed attempt is recorded too, so two clicks leave two requests. The ASSERT also guards
    // the front() below against an empty list.
    ASSERT_EQ(desktopRequests.requests().size(), 2u);
    EXPECT_EQ(QFileInfo(desktopRequests.requests().front().target).fileName(), "galculator");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("La calcolatrice \"galculator\" non si è avviata.")});
}

}  // namespace
