/*
 * Builds a five-step modal wizard that gathers an administrator, a condominium, its staircases and
 * its units, and creates them together at the end. ShowModal loads the form and runs the window;
 * the Avanti and Indietro buttons first settle the grid row being typed, then move through
 * ShowFrame, which keeps the current step in step_. The staircase array is the source from which
 * the unit array is rebuilt on entering the fourth step. The boxes and the two arrays hold the
 * input until "Fine", which copies them into one NewCondominio and hands it to the creation
 * routine. Only after that succeeds are the new ids published and the window hidden.
 */
#include "water/readings/frmHydWizard.h"

#include "data/SettingWrite.h"
#include "data/frmDatabase.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/FieldError.h"
#include "data/ui/Frmt.h"
#include "data/ui/GridCosmetics.h"
#include "data/ui/KeyFilters.h"
#include "data/ui/MainForm.h"
#include "data/ui/ModalRun.h"
#include "data/ui/PendingRow.h"
#include "data/ui/ProgressDisplay.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/BoundControl.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"
#include "platform/forms/TypedText.h"
#include "platform/settings/Keys.h"
#include "platform/settings/Store.h"
#include "registry/state/CurrentIds.h"
#include "water/readings/WizardCreate.h"
#include "water/readings/WizardRows.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace water {

namespace {

// The texts are UTF-8 bytes, since they hold accented letters; BuildSteps decodes them with
// fromUtf8 before showing them.
struct StepText {
    const char* label;
    const char* caption;
    const char* instruction;
};

// The position in this table is the step number used by ShowFrame, CheckFrame and the forms array
// of BuildSteps, so an entry cannot move without the matching cases moving too.
const StepText kSteps[5] = {
    {"- Amministratore", "Amministratore", "Dati anagrafici dell'amministratore del condominio"},
    {"- Condominio", "Condominio", "Scrivere il codice, la denominazione e l'indirizzo del condominio"},
    {"- Palazzine/Scale", "Palazzine e scale",
     "Inserire il codice Palazzina, il codice Scala, il numero delle unità immobiliari per scala ed eventualmente "
     "indicare se negli appartamenti della relativa scala sono installati i misuratori dell'acqua."},
    {"- Unità immobiliari", "Unità immobiliari", "Inserire l'interno e il nominativo del proprietario"},
    {"- Conferma i dati", "Conferma i dati",
     "Confermare i dati inseriti e uscire dalla procedura di inizializzazione selezionando in tasto \"Fine\""},
};

// A box bound to no field: its checks name it as its label does.
QLineEdit* Box(QWidget* parent, int maxLength, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setAccessibleName(name);
    // The limit is captured by value because the callback is kept after Box has returned.
    forms::TakesOneLineText(*box, [maxLength] { return maxLength; });
    return box;
}

// Typing in a checked box gives a highlighted control its colours back.
void RestoresHighlight(QLineEdit* box) {
    // textEdited is emitted for the user's typing and not for setText, so filling a box from code
    // leaves a highlight alone.
    QObject::connect(box, &QLineEdit::textEdited, box, [] { data::FieldErrorRestore(); });
}

// Codes are upper-cased as typed.
void UpperCased(QLineEdit* box) {
    // The setText below does not emit textEdited, so the handler does not call itself again.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        data::FieldErrorRestore();
        // setText sends the cursor to the end, so its place is kept and put back. Typing "b"
        // between A and C gives "AbC" with the cursor at 2; the text becomes "ABC" and the cursor
        // returns to 2, ready for the next letter.
        const int cursor = box->cursorPosition();
        box->setText(text.toUpper());
        box->setCursorPosition(cursor);
    });
}

}  // namespace

// BuildSteps must come first: the grids and buttons used by InitializeGrids and by the connections
// are uninitialised pointers until it has run.
frmHydWizard::frmHydWizard(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kWizardCaption);
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    BuildSteps();
    InitializeGrids();
    connect(cmdAvanti, &QPushButton::clicked, this, [this] { cmdAvanti_Click(); });
    connect(cmdIndietro, &QPushButton::clicked, this, [this] { cmdIndietro_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
    connect(cmdFine, &QPushButton::clicked, this, [this] { cmdFine_Click(); });
    connect(cmdNuovoAmministratore, &QPushButton::clicked, this, [this] { cmdNuovoAmministratore_Click(); });
    // The filter lets eventFilter see the focus arriving in this box and propose a short name.
    txtAmministratore->installEventFilter(this);
    data::ElasticInitialize(*this);
}

// Creates each widget with a Qt parent, which deletes it, so the class needs no destructor for
// them. The frames start hidden and ShowFrame reveals one at a time.
void frmHydWizard::BuildSteps() {
    auto* title = new QLabel(QStringLiteral("Hydrova"), this);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 6);
    title->setFont(big);
    auto* intro = new QLabel(QStringLiteral("La creazione guidata viene utilizzata per impostare in modo semplice la "
                                            "gestione dell'acqua seguendo i rispettivi passi:"),
                             this);
    intro->setWordWrap(true);
    auto* labels = new QVBoxLayout;
    auto* frames = new QVBoxLayout;
    QFormLayout* forms[5];
    for (int i = 0; i < 5; ++i) {
        lblStep[i] = new QLabel(QString::fromUtf8(kSteps[i].label), this);
        // As wide as the label in bold, so the frames do not shift when the current step changes.
        QFont bold = lblStep[i]->font();
        bold.setBold(true);
        lblStep[i]->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(lblStep[i]->text()) + 2);
        labels->addWidget(lblStep[i]);
        frameInizializza[i] = new QGroupBox(QString::fromUtf8(kSteps[i].caption), this);
        forms[i] = new QFormLayout(frameInizializza[i]);
        auto* instruction = new QLabel(QString::fromUtf8(kSteps[i].instruction), frameInizializza[i]);
        instruction->setWordWrap(true);
        forms[i]->addRow(instruction);
        // The five frames share one column; a hidden widget takes no room in a layout, so the
        // visible step has the space to itself.
        frameInizializza[i]->setVisible(false);
        frames->addWidget(frameInizializza[i]);
    }
    labels->addStretch();

    txtCognome = Box(this, 255, QStringLiteral("Cognome"));
    txtNome = Box(this, 255, QStringLiteral("Nome"));
    txtAmministratore = Box(this, 40, QStringLiteral("Nominativo breve"));
    txtCognome->setToolTip(QStringLiteral("Cognome"));
    txtNome->setToolTip(QStringLiteral("Nome"));
    txtAmministratore->setToolTip(QStringLiteral("Nominativo abbreviato dell'amministratore"));
    RestoresHighlight(txtCognome);
    RestoresHighlight(txtAmministratore);
    cmdNuovoAmministratore = new QPushButton(QStringLiteral("Nuovo amministratore"), this);
    cmdNuovoAmministratore->setToolTip(QStringLiteral("Richiesta di un nuovo ammiistratore di condominio"));
    forms[0]->addRow(QStringLiteral("Cognome:"), txtCognome);
    forms[0]->addRow(QStringLiteral("Nome:"), txtNome);
    forms[0]->addRow(QStringLiteral("Nominativo breve:"), txtAmministratore);
    forms[0]->addRow(cmdNuovoAmministratore);

    txtCodiceCondominio = Box(this, 8, QStringLiteral("Codice"));
    txtCondominio = Box(this, 255, QStringLiteral("Denominazione"));
    txtIndirizzo = Box(this, 255, QStringLiteral("Indirizzo"));
    txtIndirizzoPresso = Box(this, 255, QStringLiteral("Indirizzo presso"));
    txtComune = Box(this, 255, QStringLiteral("Comune"));
    txtProvincia = Box(this, 2, QStringLiteral("Provincia"));
    txtCAP = Box(this, 5, QStringLiteral("CAP"));
    txtStato = Box(this, 255, QStringLiteral("Stato"));
    txtIndirizzoPresso->setToolTip(QStringLiteral("Indirizzo presso"));
    // These boxes are not in the list below because UpperCased already restores the highlight on
    // each edit.
    for (QLineEdit* box : {txtCodiceCondominio, txtProvincia, txtStato}) UpperCased(box);
    for (QLineEdit* box : {txtCondominio, txtIndirizzo, txtComune, txtCAP}) RestoresHighlight(box);
    // Digits only, fitted to its length as the other boxes are.
    forms::TakesOneLineText(*txtCAP, [] { return 5; }, QStringLiteral("0123456789"));
    forms[1]->addRow(QStringLiteral("Codice:"), txtCodiceCondominio);
    forms[1]->addRow(QStringLiteral("Denominazione:"), txtCondominio);
    forms[1]->addRow(QStringLiteral("Indirizzo:"), txtIndirizzo);
    forms[1]->addRow(QStringLiteral("...presso:"), txtIndirizzoPresso);
    forms[1]->addRow(QStringLiteral("Comune:"), txtComune);
    forms[1]->addRow(QStringLiteral("Provincia:"), txtProvincia);
    forms[1]->addRow(QStringLiteral("CAP:"), txtCAP);
    forms[1]->addRow(QStringLiteral("Stato:"), txtStato);

    dbgScale = new forms::DbGrid(this);
    dbgUnitaImmobiliari = new forms::DbGrid(this);
    // Adding the grid to the form makes it a child of the step's group box, the widget that
    // cmdAvanti_Click and cmdIndietro_Click pass to UpdatePendingGrids.
    forms[2]->addRow(dbgScale);
    forms[3]->addRow(dbgUnitaImmobiliari);
    ProgressBar = new QProgressBar(this);
    forms[4]->addRow(ProgressBar);

    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdIndietro = new QPushButton(QStringLiteral("< Indietro"), this);
    cmdAvanti = new QPushButton(QStringLiteral("Avanti >"), this);
    cmdFine = new QPushButton(QStringLiteral("Fine"), this);
    // Enter in a text box therefore answers "Avanti >".
    cmdAvanti->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdAnnulla, cmdIndietro, cmdAvanti, cmdFine}) buttons->addWidget(button);

    auto* body = new QHBoxLayout;
    body->addLayout(labels);
    body->addLayout(frames, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(intro);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(760, 440);
}

// Columns are numbered in the order they are added, and the Col constants, the rebuild of the
// units and the key "0;1" in CheckRowScala rely on those numbers. A new column put in the middle
// would shift them.
void frmHydWizard::InitializeGrids() {
    for (const char* caption : {"Palazzina", "Scala", "Numero delle unità immobiliari", "Misuratori"})
        dbgScale->AddColumn(QString::fromUtf8(caption));
    // Two digits agree with the range of 1 to 99 that CheckRowScala accepts.
    dbgScale->Columns(ColNumeroUnita)->setDataWidth(2);
    dbgScale->Columns(ColNumeroUnita)->setDigitsOnly(true);
    dbgScale->Columns(ColMisuratori)->setCheckBox(true);
    dbgScale->Columns(ColNumeroUnita)->setWidth(220);  // its caption whole, in bold too
    InitializeScale(xarrScale);
    // The grid is given the address of a member array, so the array must stay in place as long as
    // the grid uses it.
    dbgScale->setArray(&xarrScale);
    data::DbGrid_Initialize(*dbgScale);

    for (const char* caption : {"Palazzina e Scala", "Interno", "Cognome", "Nome"})
        dbgUnitaImmobiliari->AddColumn(QString::fromUtf8(caption));
    // Staircase and unit number come from the staircase step, so here only the owner's names can
    // be typed.
    dbgUnitaImmobiliari->Columns(ColPalazzinaScala)->setLocked(true);
    dbgUnitaImmobiliari->Columns(ColInterno)->setLocked(true);
    dbgUnitaImmobiliari->Columns(ColCognome)->setWidth(200);
    dbgUnitaImmobiliari->Columns(ColPalazzinaScala)->setWidth(120);  // its caption whole
    // The number of rows follows from the staircases; a unit is added or removed by changing its
    // staircase in the step before.
    dbgUnitaImmobiliari->setAllowAddNew(false);
    dbgUnitaImmobiliari->setAllowDelete(false);
    // An upper row bound of -1 below a lower bound of 0 means no rows yet, while the columns are
    // already fixed.
    xarrUnitaImmobiliari.ReDim(0, -1, 0, UnitaColumns - 1);
    dbgUnitaImmobiliari->setArray(&xarrUnitaImmobiliari);
    data::DbGrid_Initialize(*dbgUnitaImmobiliari);

    for (forms::DbGrid* grid : {dbgScale, dbgUnitaImmobiliari}) {
        connect(grid, &forms::DbGrid::Change, this, [] { data::FieldErrorRestore(); });
        // Keeps the grid from adding its own error message to the one the failed check has already
        // shown.
        connect(grid, &forms::DbGrid::Error, this, [](int, int& Response) { Response = forms::vbDataErrContinue; });
    }
    connect(dbgScale, &forms::DbGrid::BeforeUpdate, this, [this](int& Cancel) {
        // The row checks return true at once while this flag is set, so a flag left by an earlier
        // refusal would refuse the corrected row as well.
        data::flagFieldError = false;
        // A failed check returns true, which becomes 1 and cancels the update, leaving the row in
        // edit.
        Cancel = CheckRowScala();
    });
    connect(dbgUnitaImmobiliari, &forms::DbGrid::BeforeUpdate, this, [this](int& Cancel) {
        data::flagFieldError = false;
        Cancel = CheckRowUnitaImmobiliare();
    });
    // A new staircase starts with its meters ticked; the user clears the box where there are none.
    connect(dbgScale, &forms::DbGrid::OnAddNew, this,
            [this] { dbgScale->Columns(ColMisuratori)->setValue(dao::Variant(true)); });
    connect(dbgScale, &forms::DbGrid::KeyPress, this, [this](int& KeyAscii) {
        data::FieldErrorRestore();
        // Enter is no character: it ends the edit, then answers "Avanti >", in the number column too.
        if (KeyAscii == forms::kKeyEscape || KeyAscii == forms::kKeyEnter) return;
        // The number column filters the key, the two code columns turn it to upper case ("a", 97,
        // becomes "A", 65), and the check box column receives it unchanged.
        if (dbgScale->Col() == ColNumeroUnita)
            data::KeyPressNumber(KeyAscii);
        else if (dbgScale->Col() != ColMisuratori)
            KeyAscii = QChar(KeyAscii).toUpper().unicode();
    });
    connect(dbgUnitaImmobiliari, &forms::DbGrid::KeyPress, this, [](int&) { data::FieldErrorRestore(); });
}

// The administrator is loaded before step 0 is shown, because ShowFrame looks at the read-only
// state of the surname box to decide on the focus.
void frmHydWizard::Form_Load() {
    Ok_NuovoCondominio = false;
    SetMaxLength();
    InitializeFrameAmministratore();
    ShowFrame(0);
}

// The codes and names typed in the grids are written to the buildings,
// staircases and persons: without a database nothing is written.
void frmHydWizard::SetMaxLength() {
    if (!data::DatabaseForm().Db) return;
    data::SetMaxLength_DbGrid(*dbgScale, {{ColPalazzina, QStringLiteral("Ana_Palazzina"), QStringLiteral("Codice palazzina")},
                                          {ColScala, QStringLiteral("Ana_Scala"), QStringLiteral("Codice scala")}});
    const QString person = QStringLiteral("Ana_Anagrafica");
    data::SetMaxLength_DbGrid(*dbgUnitaImmobiliari,
                              {{ColCognome, person, QStringLiteral("Cognome")}, {ColNome, person, QStringLiteral("Nome")}});
}

void frmHydWizard::ShowModal() {
    Form_Load();
    data::RunModal(*this, [this] {
        // Centres the window in the screen area left free by bars. With 1920 by 1080 available
        // from the origin and a window of 760 by 440, the centres are (959, 539) and (379, 219),
        // so it moves to (580, 320).
        if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
        // Said once here, rather than at every check that cannot look for duplicates.
        if (!data::DatabaseForm().Db)
            dialogs::MsgBox(kWizardNoDatabase, dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
    });
}

// The event is passed on in either case, so the box still takes the focus normally.
bool frmHydWizard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtAmministratore && event->type() == QEvent::FocusIn) FillShortName();
    return QDialog::eventFilter(watched, event);
}

// However the wizard ends, a failed check's message does not stay behind in
// the main window's status bar.
void frmHydWizard::hideEvent(QHideEvent* event) {
    data::FieldErrorRestore();
    data::FieldErrorUnload(this);
    QDialog::hideEvent(event);
}

// Proposes surname and name as the short name, but only into an empty box, so what the user typed
// is kept. "Rossi" and "Mario" give "Rossi Mario"; without a name the trim removes the trailing
// space. It runs on focus and again in CheckFrame, for a user who never enters the box.
void frmHydWizard::FillShortName() {
    if (txtAmministratore->text().isEmpty() && !txtCognome->text().isEmpty())
        forms::SetComposedText(*txtAmministratore, (txtCognome->text() + QLatin1Char(' ') + txtNome->text()).trimmed());
}

// Switches steps without checking anything, so callers check first and pass an index from 0 to 4.
// The old frame is hidden before the new one is shown, which also works when both are the same, as
// on the first load.
void frmHydWizard::ShowFrame(int Index) {
    frameInizializza[step_]->setVisible(false);
    step_ = Index;
    frameInizializza[Index]->setVisible(true);
    // Disabling the buttons at the two ends keeps step_ - 1 and step_ + 1 inside the five-element
    // arrays.
    cmdIndietro->setEnabled(Index > 0);
    cmdAvanti->setEnabled(Index < 4);
    cmdFine->setEnabled(Index == 4);
    for (int i = 0; i < 5; ++i) {
        QFont font = lblStep[i]->font();
        font.setBold(i == Index);
        lblStep[i]->setFont(font);
    }
    switch (Index) {
    case 0:
        // An administrator already loaded cannot be edited, so the focus is not sent to his
        // surname.
        if (!txtCognome->isReadOnly()) txtCognome->setFocus();
        break;
    case 1:
        txtCodiceCondominio->setFocus();
        break;
    case 2:
        dbgScale->setCol(ColPalazzina);
        dbgScale->setFocus();
        break;
    case 3:
        // Done on each entry, from either direction, so that the units follow staircases changed
        // in the meantime.
        InitializeUnitaImmobiliari();
        dbgUnitaImmobiliari->setCol(ColCognome);
        dbgUnitaImmobiliari->setFocus();
        break;
    default:
        cmdFine->setFocus();
    }
}

void frmHydWizard::InitializeUnitaImmobiliari() {
    RebuildUnitaImmobiliari(xarrScale, xarrUnitaImmobiliari);
    // The arrays were handled behind the grids' backs, so both grids are bound again to show their
    // present rows.
    dbgScale->ReBind();
    dbgUnitaImmobiliari->ReBind();
}

// The row being typed in a grid of the step is written, or refused with its
// message, before the step changes: a refused row keeps the wizard where it is.
void frmHydWizard::cmdAvanti_Click() {
    // The order matters: the pending row has to reach its array before CheckFrame looks at the
    // step. CheckFrame returns true on failure, hence the negation.
    if (data::UpdatePendingGrids(*frameInizializza[step_]) && !CheckFrame(step_)) ShowFrame(step_ + 1);
}

void frmHydWizard::cmdIndietro_Click() {
    // Going back does not call CheckFrame, so an incomplete step can be left this way; only a row
    // being typed must be settled.
    if (data::UpdatePendingGrids(*frameInizializza[step_])) ShowFrame(step_ - 1);
}

void frmHydWizard::cmdAnnulla_Click() { hide(); }

// Clearing the id and unlocking the boxes belong together: CheckFrame skips the administrator's
// checks while the boxes are read-only and the duplicate search for the condominium code while the
// id is empty.
void frmHydWizard::cmdNuovoAmministratore_Click() {
    IdAmministratore.clear();
    SetAmministratoreReadOnly(false);
    for (QLineEdit* box : {txtCognome, txtNome, txtAmministratore}) box->clear();
}

// The read-only state is more than appearance: ShowFrame and CheckFrame read it to tell an
// existing administrator from a new one.
void frmHydWizard::SetAmministratoreReadOnly(bool readOnly) {
    for (QLineEdit* box : {txtCognome, txtNome, txtAmministratore}) {
        box->setReadOnly(readOnly);
        QPalette colours = box->palette();
        // The colours come from the window's palette, not the box's own, so unlocking finds the
        // normal background again.
        colours.setColor(QPalette::Base, readOnly ? palette().color(QPalette::ToolTipBase) : palette().color(QPalette::Base));
        box->setPalette(colours);
    }
}

void frmHydWizard::cmdFine_Click() {
    // Takes the whole window rather than one step, since the creation reads both grids' arrays.
    if (!data::UpdatePendingGrids(*this)) return;
    if (dialogs::MsgBox(kWizardConfirm, dialogs::Buttons::YesNo, dialogs::Icon::Question,
                        settings::kProgramTitle, 1) != dialogs::Answer::Yes)
        return;
    if (!Wizard_AddNew()) return;
    // Must follow Wizard_AddNew, which stores the new id in the registry object read here. The
    // caption is refreshed after that, once the new condominium is current.
    data::WriteSetting(QStringLiteral("cmdFine_Click"), settings::keys::UltimoCondominio,
                       registry::frmAnaCondominio().IdCondominio, settings::App::Product);
    data::frmMain().SetCaption();
    hide();
}

// A failed creation keeps the wizard on its last step with every input, and
// the administrator it was given, so that "Fine" can be pressed again.
bool frmHydWizard::Wizard_AddNew() {
    Ok_NuovoCondominio = false;
    // The values are matched to the fields by position, so their order must follow the declaration
    // of NewCondominio. Spaces around typed text are dropped here and not in the boxes.
    NewCondominio what{IdAmministratore,
                       txtCognome->text().trimmed(),
                       txtNome->text().trimmed(),
                       txtAmministratore->text().trimmed(),
                       txtCodiceCondominio->text().trimmed(),
                       txtCondominio->text().trimmed(),
                       txtIndirizzo->text().trimmed(),
                       txtIndirizzoPresso->text().trimmed(),
                       txtComune->text().trimmed(),
                       txtProvincia->text().trimmed(),
                       txtCAP->text().trimmed(),
                       txtStato->text().trimmed(),
                       ScaleRows(xarrScale),
                       UnitaRows(xarrUnitaImmobiliari)};
    data::ProgressReset(*ProgressBar);
    int counter = 0;
    CreatedIds ids;
    // The water:: prefix selects the free function; without it the name would find this member.
    // The callback advances the bar on a scale of 6 and shares counter by reference, so the count
    // lasts between calls.
    if (!water::Wizard_AddNew(what, ids, [&] { data::ProgressStep(*ProgressBar, counter, 6); })) {
        data::ProgressReset(*ProgressBar);
        return false;
    }
    data::ProgressShowNow(*ProgressBar);
    Ok_NuovoCondominio = true;
    // The ids are copied out only on success, so callers and the registry objects never receive
    // those of a failed attempt.
    IdAmministratore = ids.IdAmministratore;
    registry::frmAnaAmministratore().IdAmministratore = ids.IdAmministratore;
    registry::frmAnaCondominio().IdCondominio = ids.IdCondominio;
    return true;
}

}  // namespace water
