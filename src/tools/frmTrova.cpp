/*
 * Searches one field of the active data window and moves that window's current record to the
 * match. Each showing begins in Form_Load, which notes the main form's active window and control
 * in form_, field_, table_ and lookup_, and the other methods work from these. A null lookup_
 * means a plain field: SetDataTrova lists its values and Criteria takes the typed text. Otherwise
 * SetDataTrovaDbCombo lists texts with their keys and Criteria takes the key. The find buttons
 * hand Criteria to the data control of the window, not to DataTrova, which feeds the dialog's own
 * list.
 */
#include "tools/frmTrova.h"

#include "data/Steps.h"
#include "data/ui/DbComboLookups.h"
#include "data/ui/DataForm.h"
#include "data/ui/Frmt.h"
#include "data/ui/ModalRun.h"
#include "data/ui/MainForm.h"
#include "data/frmDatabase.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbCombo.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tools {

namespace {

const QString kCaption = QStringLiteral("Trova nel campo: ");

}  // namespace

frmTrova::frmTrova(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTrova"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // A twip is 1/1440 inch, so 6960 by 2250 is about 4.83 by 1.56 inches. The layout has to fit
    // that room, since the user cannot enlarge the window.
    setFixedSize(data::TwipsToPixels(6960), data::TwipsToPixels(2250));

    LblMaschera = new QLabel(QStringLiteral("La funzione esegue una ricerca del testo scritto nel campo indicato"), this);
    LblMaschera->setAlignment(Qt::AlignCenter);
    LblMaschera->setStyleSheet(QStringLiteral("background: white; color: black; font-weight: bold;"));

    DataTrova = new forms::DataControl(this);
    DataTrova->setObjectName(QStringLiteral("DataTrova"));
    DataTrova->setReadOnly(true);
    DataTrova->hide();
    DBCmbTrova = new forms::DbCombo(this);
    DBCmbTrova->setObjectName(QStringLiteral("DBCmbTrova"));
    DBCmbTrova->setEditable(true);
    DBCmbTrova->setRowSource(DataTrova);
    // The box takes the room the fixed window leaves it: a long value shows cut
    // in it and whole in its list, and never pushes the direction's options
    // out of sight.
    DBCmbTrova->setMinimumWidth(data::TwipsToPixels(1500));

    CmbDove = new QComboBox(this);
    CmbDove->setObjectName(QStringLiteral("CmbDove"));
    // The mode travels as the item's data, not its position: Form_Load selects by findData and
    // Criteria reads currentData, so the items can be reordered without changing what a search
    // does.
    CmbDove->addItem(QStringLiteral("Parte del campo"), int(Dove::ParteDelCampo));
    CmbDove->addItem(QStringLiteral("Campo Intero"), int(Dove::CampoIntero));
    CmbDove->addItem(QStringLiteral("Inizio Campo"), int(Dove::InizioCampo));

    FrameDirezione = new QGroupBox(QStringLiteral("Direzione"), this);
    OptionSuGiu[0] = new QRadioButton(QStringLiteral("&Avanti"), FrameDirezione);
    OptionSuGiu[1] = new QRadioButton(QStringLiteral("&Indietro"), FrameDirezione);
    // Set here and not in Form_Load, so a direction the user chooses lasts through later showings
    // of the same dialog object.
    OptionSuGiu[0]->setChecked(true);
    auto* direction = new QHBoxLayout(FrameDirezione);
    direction->addWidget(OptionSuGiu[0]);
    direction->addWidget(OptionSuGiu[1]);

    CmdTrovaPrimo = new QPushButton(QStringLiteral("&Trova primo"), this);
    CmdTrovaPrimo->setObjectName(QStringLiteral("CmdTrovaPrimo"));
    // Enter means find first. Qt lets a focused auto-default button take over as the default one,
    // so the other two buttons have that turned off.
    CmdTrovaPrimo->setDefault(true);
    CmdTrovaSuccessivo = new QPushButton(QStringLiteral("T&rova successivo"), this);
    CmdTrovaSuccessivo->setObjectName(QStringLiteral("CmdTrovaSuccessivo"));
    CmdTrovaSuccessivo->setAutoDefault(false);
    cmdChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    cmdChiudi->setAutoDefault(false);
    connect(CmdTrovaPrimo, &QPushButton::clicked, this, [this] { CmdTrovaPrimo_Click(); });
    connect(CmdTrovaSuccessivo, &QPushButton::clicked, this, [this] { CmdTrovaSuccessivo_Click(); });
    connect(cmdChiudi, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Trova:"), this), 0, 0);
    grid->addWidget(DBCmbTrova, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Dove:"), this), 1, 0);
    grid->addWidget(CmbDove, 1, 1);
    grid->addWidget(FrameDirezione, 1, 2, 2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(CmdTrovaPrimo);
    buttons->addWidget(CmdTrovaSuccessivo);
    buttons->addWidget(cmdChiudi);
    grid->addLayout(buttons, 1, 3, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, data::TwipsToPixels(90), data::TwipsToPixels(60));
    layout->addWidget(LblMaschera);
    layout->addLayout(grid);
}

frmTrova::~frmTrova() = default;

void frmTrova::ShowModal() {
    // Runs at every showing and before exec(), so a dialog object shown again takes up the window
    // and field that are active by then.
    Form_Load();
    data::CenterOnOwner(*this);
    exec();
}

void frmTrova::Form_Load() {
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    form_ = dynamic_cast<data::DataForm*>(data::frmMain().ActiveForm());
    // The active control is examined twice: as a BoundControl it gives the field name, and below
    // as a DbCombo it gives lookup_. A text box passes the first cast and leaves lookup_ null.
    auto* control = form_ ? dynamic_cast<forms::BoundControl*>(form_->ActiveControl()) : nullptr;
    field_ = control ? control->DataField() : QString();
    table_ = form_ ? form_->DataTableName : QString();
    lookup_ = form_ ? dynamic_cast<forms::DbCombo*>(form_->ActiveControl()) : nullptr;
    setWindowTitle(kCaption + QStringLiteral(" ") + field_);
    // A lookup is searched by its key, where a partial match would be wrong: key 1 would also find
    // 12. The mode is therefore set to the whole field and locked; a plain field starts on a
    // partial match.
    CmbDove->setCurrentIndex(CmbDove->findData(int(lookup_ ? Dove::CampoIntero : Dove::ParteDelCampo)));
    CmbDove->setEnabled(!lookup_);
    if (lookup_) SetDataTrovaDbCombo();
    else SetDataTrova();
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
}

// Lists the plain values of field_ drawn from the window's own record source. The field is both
// list and bound column, as its text is what gets searched, and the combo starts with the text the
// control now displays.
void frmTrova::SetDataTrova() {
    auto* control = dynamic_cast<forms::BoundControl*>(form_->ActiveControl());
    data::RunSteps({QStringLiteral("SetDataTrova")},
                   {[&] {
                        DataTrova->setDatabaseName(form_->Data()->DatabaseName());
                        DataTrova->setRecordSource(PlainValuesSql(form_->Data()->RecordSource(), table_, field_));
                        DataTrova->Refresh();
                    },
                    [&] {
                        DBCmbTrova->setListField(field_);
                        DBCmbTrova->setBoundColumn(field_);
                        DBCmbTrova->setText(control->DisplayText());
                    }});
}

// Builds the list from two sources: the window's records say which keys occur, and the lookup's
// own row source gives each key its text. The combo copies the lookup's list and bound columns, so
// choosing a text yields the key stored in the window's field.
void frmTrova::SetDataTrovaDbCombo() {
    data::RunSteps({QStringLiteral("SetDataTrovaDbCombo")},
                   {[&] {
                        DataTrova->setDatabaseName(form_->Data()->DatabaseName());
                        DataTrova->setRecordSource(LookupValuesSql(form_->Data()->RecordSource(), field_,
                                                                   lookup_->RowSource()->RecordSource(),
                                                                   lookup_->BoundColumn(), lookup_->ListField()));
                        DataTrova->Refresh();
                    },
                    [&] {
                        DBCmbTrova->setListField(lookup_->ListField());
                        DBCmbTrova->setBoundColumn(lookup_->BoundColumn());
                        // The key is set last, once the columns that relate it to a text are in
                        // place.
                        DBCmbTrova->setBoundText(lookup_->BoundText());
                    }});
}

QString frmTrova::Criteria() const {
    // For a lookup the key is searched, not the text: if the combo shows "Rossi" for key 7, the
    // criterion looks for 7 in field_. Both find buttons call this at each click, so a change in
    // the dialog counts at once.
    const QString value = lookup_ ? DBCmbTrova->BoundText() : DBCmbTrova->Text();
    return FindCriteria(field_, value, Dove(CmbDove->currentData().toInt()));
}

// A find leaves the record shown, so it asks to save what was typed there: the
// user's Annulla (or a save the checks refuse) gives the find up, and the
// window stays where it stands with what was typed, the dialog open.
void frmTrova::CmdTrovaPrimo_Click() {
    data::RunSteps({QStringLiteral("CmdTrovaPrimo_Click")}, {[&] {
                       forms::DataControl& data = *form_->Data();
                       // The message needs a find that really ran and found nothing. When
                       // DataFindAsked returns false, NoMatch is not read and nothing is said.
                       if (data::DataFindAsked(data, Criteria()) && data.Recordset()->NoMatch())
                           dialogs::MsgBox(QStringLiteral("Impossibile trovare il testo di ricerca"));
                   }});
}

void frmTrova::CmdTrovaSuccessivo_Click() {
    data::RunSteps({QStringLiteral("CmdTrovaSuccessivo_Click")}, {[&] {
                       forms::DataControl& data = *form_->Data();
                       // The move is passed in as a function, so that DataAsked can put its
                       // question about typed changes before the record changes.
                       data::DataAsked([&] {
                           if (OptionSuGiu[1]->isChecked()) data.FindPrevious(Criteria());
                           else data.FindNext(Criteria());
                       });
                   }});
}

// The main window's status text belongs to the window while the dialog is away.
bool frmTrova::event(QEvent* event) {
    // The text is noted on leaving the dialog and put back on return. Until the first deactivation
    // statusBarMsg_ is null, so the first activation leaves the status line as it is; an empty
    // text that is not null is still restored.
    if (event->type() == QEvent::WindowDeactivate) statusBarMsg_ = data::frmMain().StatusMessage();
    else if (event->type() == QEvent::WindowActivate && !statusBarMsg_.isNull())
        data::frmMain().SetStatusMessage(statusBarMsg_);
    // Both cases only observe the event: QDialog must still receive it to do its own activation
    // work.
    return QDialog::event(event);
}

}  // namespace tools
