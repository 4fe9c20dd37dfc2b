/*
 * Builds the options dialog, fills it from the values in use and carries the user's choices back
 * into them. The constructor creates the controls and then loads them; from there on the controls
 * are only a draft until cmdOption_Click leads to Opzioni_Apply. Saving is applying followed by a
 * write to the settings, and the window closes only if the steps asked for succeed. The data
 * folder is not among the option values: it belongs to the database form, which has to close and
 * reopen its data when the folder changes.
 */
#include "shell/frmOpzioni.h"

#include "data/SettingWrite.h"
#include "data/Steps.h"
#include "data/frmDatabase.h"
#include "data/ui/FieldChecks.h"
#include "data/ui/FieldError.h"
#include "data/ui/Frmt.h"
#include "data/ui/ModalRun.h"
#include "data/ui/WindowPredicates.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Colors.h"
#include "platform/forms/TextBox.h"
#include "platform/settings/Options.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Program.h"
#include "platform/settings/Store.h"
#include "shell/Startup.h"
#include "shell/frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

// The backup combo offers the numbers 1 to this one.
constexpr int kBackupBounds = 10;
constexpr qint64 kGrey = 0x808080;

QCheckBox* Check(const QString& caption, const QString& name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QLabel* Label(const QString& caption, QWidget* parent) { return new QLabel(caption, parent); }

// The flags are read from both forms of an option: its stored text or the value applied.
bool Flag(const QVariant& option) { return settings::OptionValues::IsTrue(option); }

// A value of blanks only counts as not set, just like an empty one.
bool IsEmpty(const QVariant& option) { return settings::OptionValues::StoredText(option).trimmed().isEmpty(); }

}  // namespace

// The codes are distinct powers of two and travel as the combo's item data. The stored option is
// the code and not the position, so reordering the list does not alter what a stored value means.
const QList<GradientColor>& GradientColors() {
    static const QList<GradientColor> colors = {
        {QStringLiteral("Rosso"), 1},           {QStringLiteral("Verde"), 2},
        {QStringLiteral("Blu"), 4},             {QStringLiteral("Rosso (inverso)"), 8},
        {QStringLiteral("Verde (inverso)"), 16}, {QStringLiteral("Blu (inverso)"), 32},
    };
    return colors;
}

// With CustomizeWindowHint only the hints named here apply, so there are no minimise and maximise
// buttons. BuildControls has to run before Form_Load, which writes through the control pointers
// that BuildControls sets.
frmOpzioni::frmOpzioni(frmMain& main)
    : QDialog(&main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      main_(main) {
    setObjectName(QStringLiteral("frmOpzioni"));
    setWindowTitle(kOpzioniCaption);
    BuildControls();
    Form_Load();
}

void frmOpzioni::BuildControls() {
    SSTab = new QTabWidget(this);
    SSTab->setObjectName(QStringLiteral("SSTab"));
    SSTab->addTab(BuildDataTab(), kPercorsoDati);
    SSTab->addTab(BuildColorTab(), QStringLiteral("Colori"));
    SSTab->addTab(BuildWindowTab(), QStringLiteral("Impostazioni finestre"));
    SSTab->addTab(BuildPrintTab(), QStringLiteral("Stampa"));
    const QString captions[3] = {QStringLiteral("Annulla"), QStringLiteral("Applica solo in questa sessione"),
                                 QStringLiteral("Salva")};
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // Added in reverse so that "Salva" stands first and "Annulla" last, while the index keeps the
    // meaning that cmdOption_Click tests.
    for (int index : {2, 1, 0}) {
        cmdOption[index] = forms::CommandButton(captions[index], QStringLiteral("cmdOption%1").arg(index), this,
                                                [this, index] { cmdOption_Click(index); });
        buttons->addWidget(cmdOption[index]);
    }
    // The default button is the one for this session only, so a plain Enter does not choose the
    // permanent save.
    cmdOption[1]->setDefault(true);
    cmdOption[2]->setToolTip(QStringLiteral("Salva le modifiche in modo permanente anche per i successivi accessi."));
    cmdOption[1]->setToolTip(QStringLiteral(
        "Applica le modifiche in modo temporaneo (non verranno considerate in un successivo accesso). "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab);
    layout->addLayout(buttons);
    // The dialog keeps to the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* frmOpzioni::BuildDataTab() {
    auto* tab = new QWidget(this);
    auto* grid = new QGridLayout(tab);
    txtDBPath = new forms::TextBox(tab);
    txtDBPath->setObjectName(QStringLiteral("txtDBPath"));
    // The name the required-field check gives the box in its status text.
    txtDBPath->setDataField(kPercorsoDati);
    txtDBPath->setMinimumWidth(320);
    // Sends the box's events through eventFilter, which turns a double click into a click on
    // cmdDBPath.
    txtDBPath->installEventFilter(this);
    connect(txtDBPath, &forms::TextBox::KeyPress, this, [](int&) { data::FieldErrorRestore(); });
    cmdDBPath = forms::CommandButton(QStringLiteral("..."), QStringLiteral("cmdDBPath"), tab, [this] { cmdDBPath_Click(); });
    lblDBPathHelp = new QLabel(kDBPathHelp, tab);
    lblDBPathHelp->setObjectName(QStringLiteral("lblDBPathHelp"));
    lblDBPathHelp->setAlignment(Qt::AlignCenter);
    lblDBPathHelp->setWordWrap(true);
    QPalette grey = lblDBPathHelp->palette();
    grey.setColor(QPalette::WindowText, forms::ColorFromBgr(kGrey));
    lblDBPathHelp->setPalette(grey);
    // Check box, combo and the label "file." read as one sentence with the number in the middle,
    // so the three must stay side by side.
    checkDBBackupOk = Check(QStringLiteral("Salvataggio dei dati in chiusura, per un massimo di "),
                            QStringLiteral("checkDBBackupOk"), tab);
    checkDBBackupOk->setToolTip(QStringLiteral("Abilita il bakup dei dati in chiusura del programma."));
    cmbDBBackupBound = new QComboBox(tab);
    cmbDBBackupBound->setObjectName(QStringLiteral("cmbDBBackupBound"));
    auto* backup = new QHBoxLayout;
    backup->addWidget(checkDBBackupOk);
    backup->addWidget(cmbDBBackupBound);
    backup->addWidget(Label(QStringLiteral("file."), tab));
    backup->addStretch();
    grid->addWidget(txtDBPath, 0, 0);
    grid->addWidget(cmdDBPath, 0, 1);
    grid->addWidget(lblDBPathHelp, 1, 0, 1, 2);
    grid->addLayout(backup, 2, 0, 1, 2);
    // The empty last row takes up the spare height and keeps the controls at the top of the tab.
    grid->setRowStretch(3, 1);
    return tab;
}

QWidget* frmOpzioni::BuildColorTab() {
    auto* tab = new QWidget(this);
    auto* grid = new QGridLayout(tab);
    lblColor0 = new QLabel(tab);
    lblColor0->setObjectName(QStringLiteral("lblColor0"));
    lblColor0->setAutoFillBackground(true);
    lblColor0->setFrameShape(QFrame::Box);
    lblColor0->setMinimumWidth(120);
    cmdColor0 = forms::CommandButton(QStringLiteral(". . ."), QStringLiteral("cmdColor0"), tab, [this] { cmdColor0_Click(); });
    cmbColorMenu = new QComboBox(tab);
    cmbColorMenu->setObjectName(QStringLiteral("cmbColorMenu"));
    // The code goes in as item data: Form_Load finds the entry by it and Opzioni_Apply reads it
    // back, so captions can change freely.
    for (const GradientColor& color : GradientColors()) cmbColorMenu->addItem(color.Caption, color.Code);
    grid->addWidget(Label(QStringLiteral("Sfondo maschera principale:"), tab), 0, 0);
    grid->addWidget(lblColor0, 0, 1);
    grid->addWidget(cmdColor0, 0, 2);
    grid->addWidget(Label(QStringLiteral("Sfondo menu principale:"), tab), 1, 0);
    grid->addWidget(cmbColorMenu, 1, 1, 1, 2);
    grid->setRowStretch(2, 1);
    return tab;
}

QWidget* frmOpzioni::BuildWindowTab() {
    auto* tab = new QWidget(this);
    auto* column = new QVBoxLayout(tab);
    const QString overlapTip = QStringLiteral("Indica se l'apertura di una finestra comporta la sovrapposizione delle altre.");
    checkWindowCascade = Check(QStringLiteral("Sovrapponi le finestre "), QStringLiteral("checkWindowCascade"), tab);
    checkWindowCascade->setToolTip(overlapTip);
    checkWindowMaximized = Check(QStringLiteral("Visualizza le finestre a tutto schermo"),
                                 QStringLiteral("checkWindowMaximized"), tab);
    checkWindowMaximized->setToolTip(overlapTip);
    checkWindowResizeFonts =
        Check(QStringLiteral("Ridimensiona il carattere in caso di allargamento delle finestre."),
              QStringLiteral("checkWindowResizeFonts"), tab);
    for (QCheckBox* box : {checkWindowCascade, checkWindowMaximized, checkWindowResizeFonts}) column->addWidget(box);
    column->addStretch();
    return tab;
}

QWidget* frmOpzioni::BuildPrintTab() {
    auto* tab = new QWidget(this);
    auto* column = new QVBoxLayout(tab);
    checkReportRefresh = Check(QStringLiteral("Aggiorna automaticamente l'anteprima dopo ogni modifica"),
                               QStringLiteral("checkReportRefresh"), tab);
    checkReportRefresh->setToolTip(QStringLiteral(
        "Aggiorna automaticamente l'anteprima dopo ogni modifica. Utilizzare la funzione dal menu "
        "Anteprima/Aggiorna per farlo in modo manuale."));
    column->addWidget(checkReportRefresh);
    column->addStretch();
    return tab;
}

void frmOpzioni::Form_Load() {
    const settings::OptionValues& options = settings::Options();
    SSTab->setCurrentIndex(0);
    // The folder shown is the one the database form is using, not a stored setting.
    txtDBPath->setText(data::DatabaseForm().DBPath);
    // The lock reflects the windows open at this moment; cmdDBPath_Click checks again before it
    // offers the folder dialog.
    txtDBPath->setLocked(!DBPath_CanChange());
    checkDBBackupOk->setChecked(Flag(options.DBBackupOk));
    // The numbers are appended, so a second call would list them twice. The constructor is the
    // only caller and runs this once per window.
    for (int bound = 1; bound <= kBackupBounds; ++bound) cmbDBBackupBound->addItem(QString::number(bound));
    // A stored number outside the list finds no entry and leaves the combo without a selection.
    // Opzioni_Apply then skips it: a stored 25 shows as blank and stays 25 unless the user picks
    // another.
    cmbDBBackupBound->setCurrentIndex(
        cmbDBBackupBound->findText(settings::OptionValues::StoredText(options.DBBackupBound)));
    SetLabelColor(main_.BackColorValue());
    // Index -1 shows no choice, both for an option that is not set and for a code that is not in
    // the list. Applying then leaves the option untouched.
    cmbColorMenu->setCurrentIndex(
        IsEmpty(options.DrawBackColor) ? -1 : cmbColorMenu->findData(options.DrawBackColorCode()));
    checkWindowCascade->setChecked(Flag(options.WindowCascade));
    checkWindowMaximized->setChecked(Flag(options.WindowMaximized));
    checkWindowResizeFonts->setChecked(Flag(options.WindowResizeFonts));
    checkReportRefresh->setChecked(Flag(options.ReportRefresh));
}

void frmOpzioni::ShowModal() { data::RunModal(*this); }

// Keeps the number itself beside the painted colour. Opzioni_Apply and the colour dialog take it
// from labelColor_ and not from the palette, where a system colour would already have been
// resolved to plain RGB.
void frmOpzioni::SetLabelColor(qint64 color) {
    labelColor_ = color;
    QPalette palette = lblColor0->palette();
    palette.setColor(QPalette::Window, forms::ColorFromBgr(color));
    lblColor0->setPalette(palette);
}

// Only the main window and this one, or these and the main-menu panel, may be
// open. A window the program keeps hidden after its use (the reordering list)
// is not open: it would otherwise lock the folder for the rest of the run.
bool frmOpzioni::DBPath_CanChange() const {
    // This may be null when the panel is not loaded; the comparison below then excludes no window.
    const QWidget* panel = main_.MainMenuPanel();
    for (QWidget* form : data::Forms())
        if (form != this && form != &main_ && form != panel && form->isVisible()) return false;
    return true;
}

void frmOpzioni::cmdDBPath_Click() {
    // Asked again at each use, since a double click gets here even when the box is locked.
    if (!DBPath_CanChange()) {
        dialogs::MsgBox(kDBPathHelp, dialogs::Buttons::Ok, dialogs::Icon::Information,
                        settings::kProgramTitle + QStringLiteral(" - ") + kPercorsoDati);
        return;
    }
    DialogDBPath();
}

void frmOpzioni::DialogDBPath() {
    data::RunSteps({QStringLiteral("DialogDBPath")}, {[this] {
                       // An empty result keeps the path as it is. A chosen folder only fills the
                       // box; the data move to it in ApplyDBPath.
                       const QString folder = dialogs::Dialogs().folder({kPercorsoDati, txtDBPath->text()});
                       if (!folder.isEmpty()) txtDBPath->setText(folder);
                   }});
}

void frmOpzioni::cmdColor0_Click() {
    // No colour returned means no change. A chosen one appears in the label only, and the main
    // window takes it on when the options are applied.
    if (const std::optional<qint64> color = main_.DialogColor(labelColor_)) SetLabelColor(*color);
}

bool frmOpzioni::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDBPath && event->type() == QEvent::MouseButtonDblClick) {
        cmdDBPath_Click();
        // Returning true consumes the double click, so the text box does not also select a word.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// "Annulla" (0) passes both tests and just closes. It has nothing to undo, because the controls
// reach the options only through Opzioni_Apply; after a save that failed it closes with the
// applied values still in force.
void frmOpzioni::cmdOption_Click(int index) {
    if (index == 1 && !Opzioni_Apply()) return;
    if (index == 2 && !Opzioni_Save()) return;
    close();
}

// The required-field check without its message box; a failure brings the
// data folder's tab forward.
bool frmOpzioni::Opzioni_CheckError() {
    // The outcome comes back through this shared flag, so it is cleared first: a failure left by
    // an earlier check would otherwise be taken for one of this box.
    data::flagFieldError = false;
    data::FieldRequired(txtDBPath, this, {}, data::Switches{.noMessage = true});
    if (data::flagFieldError) SSTab->setCurrentIndex(0);
    return data::flagFieldError;
}

bool frmOpzioni::Opzioni_Apply() {
    // Checked before anything is assigned, so a missing folder leaves all the options as they
    // were.
    if (Opzioni_CheckError()) return false;
    // The data move while DBBackupOk still has its former value, so closing the old folder follows
    // the choice in force until now and not the one just ticked.
    ApplyDBPath();
    settings::OptionValues& options = settings::Options();
    options.DBBackupOk = checkDBBackupOk->isChecked();
    if (cmbDBBackupBound->currentIndex() >= 0) {
        const int bound = cmbDBBackupBound->currentText().toInt();
        // Compared as numbers, so a stored text that already means the chosen number is kept: "5"
        // stays when 5 is selected and is replaced by the number 7 when 7 is.
        if (IsEmpty(options.DBBackupBound) ||
            settings::OptionValues::LeadingNumber(settings::OptionValues::StoredText(options.DBBackupBound)) != bound)
            options.DBBackupBound = bound;
    }
    // Keeps the low 32 bits, so a colour with the top bit set turns negative: 0x80000005 becomes
    // -2147483643.
    const auto color = static_cast<qint32>(labelColor_);
    // An option that is not set is written even if its colour equals the one in use, so a colour
    // that was only a default becomes an explicit choice.
    if (IsEmpty(options.MainBackColor) || options.MainBackColorValue() != color) {
        options.MainBackColor = color;
        main_.SetBackColor(color);
    }
    if (cmbColorMenu->currentIndex() >= 0) {
        const int code = cmbColorMenu->currentData().toInt();
        // Done only on a real change, because ApplyDrawBackColor repaints the panel or opens it
        // when it is not loaded.
        if (IsEmpty(options.DrawBackColor) || options.DrawBackColorCode() != code) ApplyDrawBackColor(code);
    }
    options.WindowCascade = checkWindowCascade->isChecked();
    options.WindowMaximized = checkWindowMaximized->isChecked();
    options.WindowResizeFonts = checkWindowResizeFonts->isChecked();
    options.ReportRefresh = checkReportRefresh->isChecked();
    return true;
}

// Another spelling of the folder in use is no change; a folder whose name
// differs in letter case is another folder.
void frmOpzioni::ApplyDBPath() {
    data::frmDatabase& database = data::DatabaseForm();
    const QString folder = txtDBPath->text();
    if (folder.isEmpty() || settings::SameFolder(folder, database.DBPath)) return;
    // Execute selects the action and Show carries it out, so each pair of lines is one command.
    // DBPath has to change between the two: the close still concerns the old folder, the open the
    // new one.
    database.Execute = database.ActionClose;
    database.Show();
    database.DBPath = folder;
    database.Execute = database.ActionOpen;
    database.Show();
}

// The main-menu panel is repainted with the new gradient, or opened with it.
void frmOpzioni::ApplyDrawBackColor(int code) {
    // Set before either branch, since a panel that is opened now, or resized later, reads its
    // gradient from this option.
    settings::Options().DrawBackColor = code;
    if (QWidget* panel = main_.MainMenuPanel(); panel && data::FormIsLoaded(panel))
        data::DrawGradient(*panel, QString::number(code));
    else
        MainMenu().Show(main_);
}

// The options are applied first; then all nine settings go to the file in one
// write. A write that fails leaves the file as it was and the window open, the
// options still applied for this session.
bool frmOpzioni::Opzioni_Save() {
    if (!Opzioni_Apply()) return false;
    // The path to store is taken from the database form after applying, not from the text box. If
    // the box held just another spelling of the folder in use, the spelling in use is what gets
    // stored.
    const data::frmDatabase& database = data::DatabaseForm();
    return data::WriteSettings(QStringLiteral("Opzioni_Save"),
                               QList<std::pair<QString, QString>>{{database.keyDBPath, database.DBPath}} +
                                   settings::Options().AsSettings());
}

}  // namespace shell
