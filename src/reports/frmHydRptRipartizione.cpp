/*
 * Handles the options of the apportionment window: builds the two groups, sets them from what is
 * stored for the first reading of the tree, checks them before a preview and prepares the page for
 * the table or the bills. The type captions and tags are filled before the tree loads; after it,
 * TipoRipartizione_Refresh chooses type and operation, and later clicks on a type decide again
 * whether printing alone is open. The two operations thus depend on the type: "Solo stampa " is
 * offered only while the chosen type agrees with the stored one.
 */
#include "reports/frmHydRptRipartizione.h"

#include "data/ValueQueries.h"
#include "data/ui/Frmt.h"
#include "data/ui/KeyFilters.h"
#include "data/ui/MainForm.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/TreeView.h"
#include "platform/printer/Preview.h"
#include "reports/BolletteRipartizione.h"
#include "reports/ContestoStampa.h"
#include "reports/PageHeader.h"
#include "reports/PageSetup.h"
#include "reports/SelectionTree.h"
#include "reports/TabulatoRipartizione.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include <functional>

namespace reports {

namespace {

// The type id of each option, by position: option 1 carries type 2 and option 2 carries type 1. A
// stored "2" therefore selects option 1, and a position must not be used as an id.
constexpr int kTypeIds[] = {0, 2, 1};

ReportDesign Design() {
    ReportDesign design;
    design.caption = QStringLiteral("Stampa della ripartizione");
    design.titles = {QStringLiteral("Tipo di ripartizione"), QStringLiteral("Selezione"), QStringLiteral("Nota di piè di pagina")};
    design.titleTops = {720, 1920};
    design.comboTop = 2220;
    design.treeTop = 2580;
    design.progressHeight = 195;
    return design;
}

// Radio buttons under the same parent exclude one another, so a separate box for each group lets
// an operation and a type be chosen side by side. The buttons are appended to options in order,
// which makes the list index the option's number; the box owns them.
QWidget* OptionBox(const QString& name, QList<QRadioButton*>& options, int count, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    for (int index = 0; index < count; ++index) {
        options << new QRadioButton(box);
        layout->addWidget(options.last());
    }
    return box;
}

// setChecked does not emit clicked, so a choice made from code does not run
// optionTipoRipartizione_Click.
void Choose(QRadioButton* option) { option->setChecked(true); }

}  // namespace

frmHydRptRipartizione::frmHydRptRipartizione(const frmHydRptRipartizioneState& state, QWidget* parent)
    : ReportWindow(Design(), parent),
      StampaTabulato(state.StampaTabulato),
      StampaRicevute(state.StampaRicevute),
      picTipoOperazione(OptionBox(QStringLiteral("picTipoOperazione"), optionTipoOperazione, 2, this)),
      picTipoRipartizione(OptionBox(QStringLiteral("picTipoRipartizione"), optionTipoRipartizione, 3, this)) {
    IdTreeView = QStringLiteral("20");
    optionTipoOperazione[0]->setText(QStringLiteral("Calcolo e stampa "));
    optionTipoOperazione[1]->setText(QStringLiteral("Solo stampa "));
    // A type is chosen from the start, but no operation is until TipoRipartizione_Refresh finds a
    // node in the tree.
    Choose(optionTipoRipartizione[0]);
    AddColumnControl(picTipoOperazione, 0, 675);
    AddColumnControl(picTipoRipartizione, 1020, 855);
    for (int index = 0; index < optionTipoRipartizione.size(); ++index)
        connect(optionTipoRipartizione[index], &QRadioButton::clicked, this,
                [this, index] { optionTipoRipartizione_Click(index); });
}

// Defined here, where the types held by the unique_ptr members are complete, as deleting them
// requires; the header only declares them.
frmHydRptRipartizione::~frmHydRptRipartizione() = default;

// The table wins when both modes are set; with neither, the caption is empty.
QString frmHydRptRipartizione::ModeCaption() const {
    if (StampaTabulato) return QStringLiteral("Ripartizione");
    if (StampaRicevute) return QStringLiteral("Bollette di ripartizione");
    return {};
}

void frmHydRptRipartizione::BeforeTreeLoad() {
    for (int index = 0; index < 3; ++index) TipoRipartizione_SetCaption(index, kTypeIds[index]);
}

void frmHydRptRipartizione::TipoRipartizione_SetCaption(int index, int id) {
    QRadioButton* option = optionTipoRipartizione[index];
    // Kept as text because optionTipoRipartizione_Click compares it with the stored type, which is
    // read as text too.
    option->setProperty("Tag", QString::number(id));
    const QString caption = data::GetValueField(QStringLiteral("Hyd_Tipo ripartizione"), QStringLiteral("Tipo ripartizione"),
                                                QStringLiteral("[Id Tipo ripartizione] = %1").arg(id), QString());
    option->setText(caption);
    option->setToolTip(caption);
}

// The key of a root node is itself a condition on [Id Lettura], so it serves unchanged as the
// filter. Callers take an empty result as a reading with no stored type.
QString frmHydRptRipartizione::FirstReadingType() const {
    if (tvwRpt->Count() == 0) return {};
    return data::GetValueField(QStringLiteral("Hyd_Lettura"), QStringLiteral("Id Tipo ripartizione"),
                               forms::TreeView::Key(*tvwRpt->NodeAt(1)), QString());
}

void frmHydRptRipartizione::TipoRipartizione_Refresh() {
    if (tvwRpt->Count() == 0) return;
    const QString stored = FirstReadingType();
    if (!stored.isEmpty()) {
        // A stored type that is not in kTypeIds leaves the type option as it was.
        for (int index = 0; index < 3; ++index)
            if (stored == QString::number(kTypeIds[index])) Choose(optionTipoRipartizione[index]);
        optionTipoOperazione[1]->setEnabled(true);
        Choose(optionTipoOperazione[1]);
    } else {
        // The other operation is chosen before this one is disabled, because disabling a checked
        // radio button does not uncheck it.
        Choose(optionTipoOperazione[0]);
        optionTipoOperazione[1]->setEnabled(false);
        Choose(optionTipoRipartizione[0]);
    }
    // Types 2 and 1 are open only when an invoice is found for the first reading. Disabling leaves
    // the check in place, so a type chosen above from the stored value stays chosen.
    const bool invoiced = !data::GetValueField(QStringLiteral("Hyd_Fattura"), QStringLiteral("Id Fattura"),
                                               forms::TreeView::Key(*tvwRpt->NodeAt(1)), QString())
                               .isEmpty();
    optionTipoRipartizione[1]->setEnabled(invoiced);
    optionTipoRipartizione[2]->setEnabled(invoiced);
}

// With "2" stored, a click on option 1 (tag "2") opens and selects "Solo stampa "; a click on
// option 0 or 2 goes back to computing, since the stored amounts belong to another type. With no
// stored type nothing changes: TipoRipartizione_Refresh has already left computing as the one
// operation open.
void frmHydRptRipartizione::optionTipoRipartizione_Click(int index) {
    if (tvwRpt->Count() == 0 || !optionTipoRipartizione[index]->isChecked()) return;
    const QString stored = FirstReadingType();
    if (stored.isEmpty()) return;
    const bool same = stored.compare(optionTipoRipartizione[index]->property("Tag").toString(), Qt::CaseInsensitive) == 0;
    if (same) {
        optionTipoOperazione[1]->setEnabled(true);
        Choose(optionTipoOperazione[1]);
    } else {
        Choose(optionTipoOperazione[0]);
        optionTipoOperazione[1]->setEnabled(false);
    }
}

bool frmHydRptRipartizione::Anteprima_CheckError() {
    // Returns true, the answer that means an error was found, so each check can show its box and
    // leave in one statement. The first check that fails is the only one reported.
    const auto refuse = [](const QString& text) {
        dialogs::MsgBox(text, dialogs::Buttons::Ok, dialogs::Icon::Critical);
        return true;
    };
    if (!Tvw_IsChecked(*tvwRpt, true)) return refuse(QStringLiteral("Selezionare almeno una voce di ultimo livello"));
    if (!data::OptionSelected(optionTipoOperazione)) {
        QString text = QStringLiteral("Selezionare una delle seguenti opzioni:\n");
        for (const QRadioButton* option : optionTipoOperazione) text += QString(8, u' ') + option->text() + u'\n';
        return refuse(text);
    }
    if (!data::OptionSelected(optionTipoRipartizione))
        return refuse(QStringLiteral("Selezionare il tipo di ripartizione da adottare"));
    return false;
}

// The table passes the note straight to its page setup, while the bills keep it in a member with
// the two addresses, to be read when their sheets are printed.
void frmHydRptRipartizione::Anteprima_Intestazione() {
    if (StampaTabulato) ImpostaPaginaStampa(vspRpt()->document(), txtNota->toPlainText());
    if (StampaRicevute) {
        IndirizzoCondominio = GetIndirizzoCondominio();
        IndirizzoAmministratore = GetIndirizzoAmministratore();
        NotaPiePagina = txtNota->toPlainText();
    }
}

void frmHydRptRipartizione::ImpostaPaginaPredefinita() {
    printer::Document& doc = vspRpt()->document();
    const bool bills = StampaRicevute;
    const QColor window = palette().color(QPalette::Window);
    ImpostaPaginaComune(doc, window);
    // These come after the common settings, so that they prevail where both touch the same
    // property. The lambdas capture locals by reference and must not outlive this call.
    ImpostaOgni({
        [&] { doc.setOrientation(bills ? printer::Portrait : printer::Landscape); },
        [&] { doc.setTextColor(0); },
        [&] { doc.setTextAlign(0); },
        [&] { doc.setMarginLeft(bills ? "1 cm" : "0.8 cm"); },
        [&] { doc.setMarginRight(bills ? "1 cm" : "0.8 cm"); },
        [&] { doc.setMarginTop(bills ? "0.5 cm" : "1.5 cm"); },
        [&] { doc.setMarginBottom(bills ? "0 cm" : "1.5 cm"); },
        [&] { doc.setPageBorder(bills ? 0 : 3); },
        [&] { doc.setPenColor(0); },
    });
    FontSizePerc = 0;
}

}  // namespace reports
