/*
 * Reloads a tree window in three steps driven by a 200 ms timer, with the text of a hidden label
 * as the step reached. ShowModal clears the shared interruption flag and starts the timer, and the
 * event loop of exec delivers the ticks. The button sets the flag, the last tick turns it into a
 * caption mark, and Form_Unload clears it once the dialog has finished.
 */
#include "tools/frmTreeViewLoad.h"

#include "data/ui/Frmt.h"
#include "data/ui/ModalRun.h"
#include "platform/dialogs/DialogService.h"
#include "platform/settings/Options.h"
#include "tools/Tvw.h"
#include "tools/frmTreeView.h"

#include <QLabel>
#include <QPushButton>

namespace tools {

namespace {

// This text is searched for, put in front and cut off by its length, so the three uses must share
// this one constant.
const QString kInterotto = QStringLiteral("(Interotto) - ");
const QString kInizio = QStringLiteral("Inizio");
const QString kFine = QStringLiteral("Fine");

QString CaptionOf(const frmTreeView* form) { return form ? form->Caption() : QString(); }

}  // namespace

frmTreeViewLoad::frmTreeViewLoad(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmTreeViewLoad"));
    setFixedSize(data::TwipsToPixels(5250), data::TwipsToPixels(1485));

    lblProcess = new QLabel(QStringLiteral("Caricamento dati in corso..."), this);
    lblProcess->setObjectName(QStringLiteral("lblProcess"));
    lblProcess->setGeometry(data::TwipsToPixels(240), data::TwipsToPixels(240), data::TwipsToPixels(4770),
                            data::TwipsToPixels(690));
    lblProcess->setAlignment(Qt::AlignCenter);
    lblProcess->setWordWrap(true);
    lblProcess->setFont(QFont(QStringLiteral("Arial"), 8));
    lblProcess->setStyleSheet(QStringLiteral("color: white;"));

    cmdInterrompi = new QPushButton(QStringLiteral("Interrompi"), this);
    cmdInterrompi->setObjectName(QStringLiteral("cmdInterrompi"));
    cmdInterrompi->setGeometry(data::TwipsToPixels(540), data::TwipsToPixels(1035), data::TwipsToPixels(4188),
                               data::TwipsToPixels(336));
    // Enter presses this button too.
    cmdInterrompi->setDefault(true);
    connect(cmdInterrompi, &QPushButton::clicked, this, [this] { cmdInterrompi_Click(); });

    LblStatus = new QLabel(this);
    LblStatus->setObjectName(QStringLiteral("LblStatus"));
    LblStatus->hide();

    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // finished follows accept, so the cleanup runs after the last tick has read the flag.
    connect(this, &QDialog::finished, this, [this] { Form_Unload(); });
}

frmTreeViewLoad::~frmTreeViewLoad() = default;

void frmTreeViewLoad::ShowModal() {
    dialogs::Dialogs().mousePointer(dialogs::kPointerHourglass);
    // Cleared before the timer starts, so that a press during an earlier reload cannot mark this
    // one.
    Tvw().flagTvwInterrotto = false;
    setAutoFillBackground(true);
    data::DrawGradient(*this, settings::OptionValues::StoredText(settings::Options().DrawBackColor));
    Timer1.start();
    data::CenterOnOwner(*this);
    exec();
}

void frmTreeViewLoad::Timer1_Timer() {
    TvwState& tvw = Tvw();
    const QString step = LblStatus->text();
    if (step.isEmpty()) {
        LblStatus->setText(kInizio);
    } else if (step == kInizio) {
        // A press of "Interrompi" before this tick has already put the caption in the label.
        if (!tvw.flagTvwInterrotto) lblProcess->setText(lblProcess->text() + QStringLiteral("\n\n") + CaptionOf(tvw.Tvw_FormLoad));
        // Draws the label at once, because the load that follows runs inside this same tick.
        lblProcess->repaint();
        if (tvw.Tvw_FormLoad) LoadTree(*tvw.Tvw_FormLoad, false);
        LblStatus->setText(kFine);
    } else if (step == kFine) {
        Timer1.stop();
        if (frmTreeView* form = tvw.Tvw_FormLoad) {
            const QString caption = form->Caption();
            // The mark is added when absent, so repeated interruptions do not pile it up. A later
            // full reload turns "(Interotto) - Conti" back into "Conti".
            if (tvw.flagTvwInterrotto && !caption.contains(kInterotto)) form->setCaption(kInterotto + caption);
            else if (!tvw.flagTvwInterrotto && caption.contains(kInterotto)) form->setCaption(caption.mid(kInterotto.size()));
        }
        // Closes through accept, since reject is overridden to act as a press of the button.
        accept();
    }
}

// Leaves the timer running, so the remaining steps still come and the last one closes the window.
void frmTreeViewLoad::cmdInterrompi_Click() {
    lblProcess->setText(QStringLiteral("Caricamento dati interrotto...") + QStringLiteral("\n\n") +
                        CaptionOf(Tvw().Tvw_FormLoad));
    lblProcess->repaint();
    Tvw().flagTvwInterrotto = true;
}

void frmTreeViewLoad::Form_Unload() {
    Timer1.stop();
    Tvw().flagTvwInterrotto = false;
    dialogs::Dialogs().mousePointer(dialogs::kPointerDefault);
}

}  // namespace tools
