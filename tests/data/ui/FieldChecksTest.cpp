/*
 * Exercises the checks on a window's fields, the filters on typed keys and a few small helpers. A
 * check takes a control and its window and notes a failure in shared globals: flagFieldError,
 * FieldErrorControl and FieldErrorText. While the flag is up, a later failure is not noted, so a
 * test must lower it before it expects another one. The fixture's scripted dialogs and status bar
 * record what the user would see, and the key filter and helper tests run without that fixture.
 */
#include "data/ui/FieldChecks.h"

#include "ChkFixture.h"
#include "data/ui/KeyFilters.h"
#include "platform/forms/Colors.h"
#include "platform/forms/DbCombo.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/XArray.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QRadioButton>

using forms::TextBox;
using Kind = dialogs::ScriptedDialogService::Kind;

namespace {

// The window becomes the parent and owns the box, so no test deletes it. The data field doubles as
// the name in the messages: "Cognome" is reported as COGNOME.
TextBox* Box(QWidget* window, const QString& field, const QString& text) {
    auto* box = new TextBox(window);
    box->setDataField(field);
    box->setText(text);
    return box;
}

class FieldChecksTest : public ChkFixture {
protected:
    QWidget window;
};

}  // namespace

TEST_F(FieldChecksTest, OnlyTheFirstFailureOfARunShowsAndTypingRestoresItsColours) {
    TextBox* surname = Box(&window, "Cognome", "  ");
    TextBox* name = Box(&window, "Nome", "");
    window.show();
    const QColor normalBack = forms::ControlBackColor(name);
    // One answer is enough, because the second failure must not open a box.
    dialogs.answer(dialogs::Answer::Ok);

    // Both boxes fail, the first on blanks alone and the second on empty text. The first failure
    // raises the flag, so the second changes neither the text, the control nor its own colours.
    data::FieldRequired(surname, &window);
    data::FieldRequired(name, &window);

    EXPECT_TRUE(data::flagFieldError);
    EXPECT_EQ(data::FieldErrorControl, surname);
    EXPECT_EQ(data::FieldErrorText, " Il campo COGNOME è obbligatorio");
    EXPECT_EQ(dialogs.beeps(), 1);
    ASSERT_EQ(dialogs.shown(Kind::Message).size(), 1u);
    EXPECT_EQ(dialogs.shown(Kind::Message)[0].icon, dialogs::Icon::Critical);
    EXPECT_EQ(dialogs.shown(Kind::Message)[0].title, "Hydrova");
    EXPECT_EQ(statusBar.status, " Il campo COGNOME è obbligatorio");
    EXPECT_EQ(forms::ControlBackColor(surname), QColor(255, 0, 0));
    EXPECT_EQ(forms::ControlForeColor(surname), QColor(255, 255, 255));
    EXPECT_EQ(forms::ControlBackColor(name), normalBack);
    EXPECT_EQ(window.focusWidget(), surname);

    // The colours come back through this handler. sendEvent delivers the key directly, so the
    // handler has run by the time the call returns.
    QObject::connect(surname, &TextBox::KeyPress, [](int&) { data::FieldErrorRestore(); });
    QKeyEvent key(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, "R");
    QApplication::sendEvent(surname, &key);
    EXPECT_EQ(forms::ControlBackColor(surname), forms::ColorFromBgr(forms::kSysWindowBackground));
    EXPECT_EQ(forms::ControlForeColor(surname), forms::ColorFromBgr(forms::kSysWindowText));
    EXPECT_EQ(statusBar.status, "");
    // Typing restores the look and empties the status line, but the failure itself stays noted.
    EXPECT_TRUE(data::flagFieldError);

    // Unloading an unrelated window must not drop the failure; unloading the window that holds the
    // control does. The text survives even then, so the flag and not the text tells whether a
    // failure stands.
    QWidget other;
    data::FieldErrorUnload(&other);
    EXPECT_TRUE(data::flagFieldError);
    data::FieldErrorUnload(&window);
    EXPECT_FALSE(data::flagFieldError);
    EXPECT_EQ(data::FieldErrorControl, nullptr);
    EXPECT_EQ(data::FieldErrorText, " Il campo COGNOME è obbligatorio");
}

// Runs each value through one check with its default wording. A pass is expected to leave an empty
// text and a null control even right after a failing case, though the loop lowers only the flag:
// the checks in this table clear the other two themselves.
TEST_F(FieldChecksTest, DefaultTextsAndWhatPasses) {
    struct Case {
        const char* value;
        std::function<void(QObject*)> check;
        const char* text;  // "" when the value passes
    };
    // The empty braces leave the wording to the check. The bounds are captured by value because
    // the returned lambda outlives this call.
    auto range = [this](double lo, double hi) {
        return [this, lo, hi](QObject* c) { data::FieldRange(c, &window, lo, hi, {}, kQuiet); };
    };
    auto maxLength = [this](int n) { return [this, n](QObject* c) { data::FieldMaxLength(c, n, &window, {}, kQuiet); }; };
    auto required = [this](QObject* c) { data::FieldRequired(c, &window, {}, kQuiet); };
    auto date = [this](QObject* c) { data::FieldDate(c, &window, {}, kQuiet); };
    auto numeric = [this](QObject* c) { data::FieldNumeric(c, &window, {}, kQuiet); };
    auto cf = [this](QObject* c) { data::FieldCodiceFiscale(c, &window, {}, kQuiet); };
    auto piva = [this](QObject* c) { data::FieldPartitaIva(c, &window, {}, kQuiet); };
    // Edge cases worth knowing: " abc  " is six characters, so its blanks count against a limit of
    // 5, yet six blanks alone pass. The comma is the decimal sign, so "9,9" lies above 9, and
    // "50%" is read as a value within 0 to 100. An empty value passes the range and the partita
    // IVA check. The fiscal code check ignores case and also takes an 11-digit number. For
    // 0123456789 the check digit is 7: the plain digits give 20, the doubled ones 23, and 43 needs
    // 7 to reach 50.
    const std::vector<Case> cases = {
        {"   ", required, " Il campo X è obbligatorio"},
        {"a", required, ""},
        {" abc  ", maxLength(5), " Il campo X non può contenere più di 5 caratteri"},
        {"abcde", maxLength(5), ""},
        {"      ", maxLength(5), ""},
        {"10", range(1, 9), " Il valore del campo X deve essere compreso tra 1 e 9"},
        {"9,9", range(1, 9), " Il valore del campo X deve essere compreso tra 1 e 9"},
        {"100,5", range(0, 100), " Il valore del campo X deve essere compreso tra 0 e 100"},
        {"9", range(1, 9), ""},
        {"50%", range(0, 100), ""},
        {"", range(1, 9), ""},
        {"31/02/2001", date, " Il campo X deve essere in formato data GG/MM/AAAA"},
        {"28/02/2001", date, ""},
        {"12a", numeric, " Il campo X deve essere numerico"},
        {"1.234,5", numeric, ""},
        {"RSSMRA80A01H501V", cf, "Il CODICE FISCALE non è esatto"},
        {"rssmra80a01h501u", cf, ""},
        {"01234567897", cf, ""},
        {"01234567890", piva, "La PARITA IVA non è esatta"},
        {" 01234567897 ", piva, ""},
        {"", piva, ""},
    };
    TextBox* box = Box(&window, "x", "");
    for (const Case& c : cases) {
        // Without this the first failing case would keep the later ones from being noted.
        data::flagFieldError = false;
        box->setText(QString::fromUtf8(c.value));
        c.check(box);
        EXPECT_EQ(data::FieldErrorText, QString::fromUtf8(c.text)) << c.value;
        EXPECT_EQ(data::flagFieldError, *c.text != 0) << c.value;
        EXPECT_EQ(data::FieldErrorControl, *c.text ? box : nullptr) << c.value;
    }
}

// A due date ten hours later on the same day passes. One day earlier fails: the message names the
// due date first, but the control noted is the first argument, the issue date.
TEST_F(FieldChecksTest, DateOrderPassesOnTheSameDayAndIgnoresNonDates) {
    TextBox* issued = Box(&window, "Data di emissione", "01/03/2001");
    TextBox* due = Box(&window, "Data di scadenza", "01/03/2001 10:00");
    data::FieldDateOrder(issued, due, &window, {}, kQuiet);
    EXPECT_FALSE(data::flagFieldError);

    due->setText("28/02/2001");
    data::FieldDateOrder(issued, due, &window, {}, kQuiet);
    EXPECT_EQ(data::FieldErrorText, "DATA DI SCADENZA non può essere minore di DATA DI EMISSIONE");
    EXPECT_EQ(data::FieldErrorControl, issued);

    // The flag is down again when the check runs, so the untouched text shows that an empty due
    // date skips the comparison, not that an earlier failure blocked it. The control is still the
    // one from the failure above.
    data::flagFieldError = true;
    data::FieldErrorText = "earlier";
    due->setText("");
    data::flagFieldError = false;
    data::FieldDateOrder(issued, due, &window, {}, kQuiet);
    EXPECT_EQ(data::FieldErrorText, "earlier");
    EXPECT_EQ(data::FieldErrorControl, issued);
}

// "Nessuno" satisfies the required check because it is text, but fails the list check because no
// entry matches. The list check names the combo by its list field, the numeric check by its data
// field.
TEST_F(FieldChecksTest, NamesComeFromTheListFieldOfACombosAndTheCaptionOfAColumn) {
    forms::DbCombo combo(&window);
    combo.setDataField("Id Amministratore");
    combo.setListField("Amministratore");
    combo.setText("Nessuno");
    data::FieldRequired(&combo, &window, {}, kQuiet);
    EXPECT_FALSE(data::flagFieldError);
    data::FieldMatchedWithList(&combo, &window, {}, kQuiet);
    EXPECT_EQ(data::FieldErrorText, "La voce digitata nell'elenco AMMINISTRATORE non esiste");
    data::flagFieldError = false;
    data::FieldNumeric(&combo, &window, {}, kQuiet);
    EXPECT_EQ(data::FieldErrorText, " Il campo ID AMMINISTRATORE deve essere numerico");

    // A blank text counts as no choice: the list check passes and also clears the bound value, so
    // the old key 7 does not stay behind an empty combo.
    data::flagFieldError = false;
    combo.setBoundText("7");
    combo.setText(" ");
    data::FieldMatchedWithList(&combo, &window, {}, kQuiet);
    EXPECT_FALSE(data::flagFieldError);
    EXPECT_EQ(combo.BoundText(), "");

    // A grid column has a value only for the current row, so the array supplies one row and setRow
    // selects it before the value is set. The array is declared before the grid and so outlives
    // it.
    forms::XArray array(1, 1);
    forms::DbGrid grid(&window);
    forms::GridColumn* column = grid.AddColumn("Possesso (%)");
    grid.setArray(&array);
    grid.setRow(0);
    column->setValue("abc");
    data::FieldNumeric(column, &window, {}, kQuiet);
    EXPECT_EQ(data::FieldErrorText, " Il campo POSSESSO (%) deve essere numerico");
}

// The filters change the key code in place, and 0 means the key is dropped. The decimal filter
// turns a typed point into a comma, so '.' and ',' both give ','; the number filter drops both,
// and the minus sign too.
TEST(KeyFilters, NumberAndDecimal) {
    struct Case {
        int key;
        int number;
        int decimal;
    };
    for (const Case& c : std::vector<Case>{{'5', '5', '5'}, {8, 8, 8}, {'.', 0, ','}, {',', 0, ','}, {'-', 0, '-'},
                                            {'a', 0, 0}, {'+', 0, 0}, {' ', 0, 0}}) {
        int number = c.key;
        int decimal = c.key;
        data::KeyPressNumber(number);
        data::KeyPressDecimal(decimal);
        EXPECT_EQ(number, c.number) << c.key;
        EXPECT_EQ(decimal, c.decimal) << c.key;
    }
}

// A pattern matches files only: "SCALA-*" fits the folder just made, yet the answer is false. A
// path through a folder that does not exist is also false rather than an error.
TEST(ChkHelpers, FileExistComboAndOptions) {
    QTemporaryDir dir;
    QFile file(dir.filePath("DORDATI.001"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QDir(dir.path()).mkdir("SCALA-1");
    EXPECT_TRUE(data::FileExist(dir.filePath("DORDATI.001")));
    EXPECT_TRUE(data::FileExist(dir.filePath("DORDATI.*")));
    EXPECT_FALSE(data::FileExist(dir.filePath("SCALA-*")));
    EXPECT_FALSE(data::FileExist(dir.filePath("missing/x")));

    QComboBox combo;
    combo.addItems({"Rossi", "Bianchi"});
    // The comparison ignores case, and a blank text never counts as a match.
    EXPECT_TRUE(data::MatchedWithComboBox(combo, "rossi"));
    EXPECT_FALSE(data::MatchedWithComboBox(combo, "  "));
    EXPECT_FALSE(data::MatchedWithComboBox(combo, "Verdi"));

    // One checked button anywhere in the list is enough.
    QRadioButton a;
    QRadioButton b;
    EXPECT_FALSE(data::OptionSelected({&a, &b}));
    b.setChecked(true);
    EXPECT_TRUE(data::OptionSelected({&a, &b}));
}
