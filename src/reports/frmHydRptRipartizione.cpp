#include "reports/frmHydRptRipartizione.h"

#include "data/Conversions.h"
#include "data/DefaultDatabase.h"
#include "data/Steps.h"
#include "data/ui/MainForm.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "reports/BolletteRipartizione.h"
#include "reports/ContestoStampa.h"
#include "reports/TabulatoRipartizione.h"
#include "data/ValueQueries.h"
#include "data/ui/Frmt.h"
#include "data/ui/KeyFilters.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/TreeView.h"
#include "platform/printer/Preview.h"
#include "reports/PageHeader.h"
#include "reports/SelectionTree.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace reports {

namespace {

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

void Choose(QRadioButton* option) { option->setChecked(true); }

}  // namespace

frmHydRptRipartizioneState& frmHydRptRipartizioneOf(data::Instance instance) {
    static frmHydRptRipartizioneState states[2];
    return states[instance == data::Instance::Second ? 1 : 0];
}

frmHydRptRipartizione::frmHydRptRipartizione(const frmHydRptRipartizioneState& state, QWidget* parent)
    : ReportWindow(Design(), parent),
      StampaTabulato(state.StampaTabulato),
      StampaRicevute(state.StampaRicevute),
      picTipoOperazione(OptionBox(QStringLiteral("picTipoOperazione"), optionTipoOperazione, 2, this)),
      picTipoRipartizione(OptionBox(QStringLiteral("picTipoRipartizione"), optionTipoRipartizione, 3, this)) {
    IdTreeView = QStringLiteral("20");
    optionTipoOperazione[0]->setText(QStringLiteral("Calcolo e stampa "));
    optionTipoOperazione[1]->setText(QStringLiteral("Solo stampa "));
    Choose(optionTipoRipartizione[0]);
    AddColumnControl(picTipoOperazione, 0, 675);
    AddColumnControl(picTipoRipartizione, 1020, 855);
    for (int index = 0; index < optionTipoRipartizione.size(); ++index)
        connect(optionTipoRipartizione[index], &QRadioButton::clicked, this,
                [this, index] { optionTipoRipartizione_Click(index); });
}

frmHydRptRipartizione::~frmHydRptRipartizione() = default;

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
    option->setProperty("Tag", QString::number(id));
    const QString caption = data::GetValueField(QStringLiteral("Hyd_Tipo ripartizione"), QStringLiteral("Tipo ripartizione"),
                                                QStringLiteral("[Id Tipo ripartizione] = %1").arg(id), QString());
    option->setText(caption);
    option->setToolTip(caption);
}

QString frmHydRptRipartizione::FirstReadingType() const {
    if (tvwRpt->Count() == 0) return {};
    return data::GetValueField(QStringLiteral("Hyd_Lettura"), QStringLiteral("Id Tipo ripartizione"),
                               forms::TreeView::Key(*tvwRpt->NodeAt(1)), QString());
}

void frmHydRptRipartizione::TipoRipartizione_Refresh() {
    if (tvwRpt->Count() == 0) return;
    const QString stored = FirstReadingType();
    if (!stored.isEmpty()) {
        for (int index = 0; index < 3; ++index)
            if (stored == QString::number(kTypeIds[index])) Choose(optionTipoRipartizione[index]);
        optionTipoOperazione[1]->setEnabled(true);
        Choose(optionTipoOperazione[1]);
    } else {
        Choose(optionTipoOperazione[0]);
        optionTipoOperazione[1]->setEnabled(false);
        Choose(optionTipoRipartizione[0]);
    }
    const bool invoiced = !data::GetValueField(QStringLiteral("Hyd_Fattura"), QStringLiteral("Id Fattura"),
                                               forms::TreeView::Key(*tvwRpt->NodeAt(1)), QString())
                               .isEmpty();
    optionTipoRipartizione[1]->setEnabled(invoiced);
    optionTipoRipartizione[2]->setEnabled(invoiced);
}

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
    doc.setPaperSize(9);
    doc.setOrientation(bills ? 0 : 1);
    const QColor window = palette().color(QPalette::Window);
    doc.setBackColor(window.red() | window.green() << 8 | window.blue() << 16);
    doc.setFontName(QStringLiteral("Arial"));
    doc.setFontSize(8);
    doc.setFontBold(false);
    doc.setFontItalic(false);
    doc.setFontUnderline(false);
    doc.setFontStrikethru(false);
    doc.setTextColor(0);
    doc.setTextAlign(0);
    doc.setSpaceBefore(0.0);
    doc.setSpaceAfter(0.0);
    doc.setMarginLeft(bills ? "1 cm" : "0.8 cm");
    doc.setMarginRight(bills ? "1 cm" : "0.8 cm");
    doc.setMarginTop(bills ? "0.5 cm" : "1.5 cm");
    doc.setMarginBottom(bills ? "0 cm" : "1.5 cm");
    doc.setPageBorder(bills ? 0 : 3);
    doc.setHeader(QString());
    doc.setFooter(QString());
    doc.setPenColor(0);
    doc.setPenStyle(0);
    doc.setTableBorder(7);
    FontSizePerc = 0;
}

void frmHydRptRipartizione::Ripartizione_Letture() {
    const int readings = Tvw_GetRootCount(*tvwRpt);
    avanzamento_ = engine::Avanzamento{0, readings, [this](int value, int max) {
                                           pbarRpt->setMaximum(std::max(max, 1));
                                           pbarRpt->setValue(std::min(value, max));
                                       }};
    data::ProgressReset(*pbarRpt);
    printer::Document& doc = vspRpt()->document();
    contesto_ = std::make_unique<ContestoStampa>(ContestoStampa{
        doc, FontSizePerc, data::frmMain().Menu_GetChecked(data::CheckedMenu::mnAnteprimaBordoTabellaItem),
        avanzamento_, [this] { return Yield(); }});
    if (StampaTabulato) tabulato_ = std::make_unique<TabulatoRipartizione>(*contesto_, flagFineTabella);
    if (StampaRicevute)
        bollette_ = std::make_unique<BolletteRipartizione>(
            *contesto_, BolletteRipartizione::Testi{IndirizzoCondominio, IndirizzoAmministratore, NotaPiePagina});
    for (int index = 0; index < readings; ++index) {
        if (Yield()) break;
        avanzamento_.Passo();
        Ripartizione_Lettura(*tvwRpt->topLevelItem(index));
    }
    tabulato_.reset();
    bollette_.reset();
    contesto_.reset();
    data::ProgressReset(*pbarRpt);
}

void frmHydRptRipartizione::NuovaPagina() {
    if (StampaTabulato && tabulato_) tabulato_->NuovaPagina();
}

bool frmHydRptRipartizione::SoloStampa() const { return optionTipoOperazione[1]->isChecked(); }

namespace {

void Rifiuta(const QTreeWidgetItem& reading, const QString& perche) {
    dialogs::MsgBox(reading.text(0) + QStringLiteral("\r\n") + perche, dialogs::Buttons::Ok, dialogs::Icon::Information);
}

QString Giorno(const dao::Variant& data) {
    return data.isNull() ? QString() : data.toDate().date().toString(QStringLiteral("dd/MM/yyyy"));
}

bool HaFatture(const QString& chiave) {
    return !data::GetValueField(QStringLiteral("Hyd_Fattura"), QStringLiteral("Id Fattura"), chiave, QString()).isEmpty();
}

}  // namespace

// "Solo stampa " prints each reading with the type it was computed with, and
// only from a tariff frozen for it; the option chosen follows the first
// reading only. A difference cannot be split over a reading without invoices:
// it would charge the units minus everything they were computed to pay.
std::optional<engine::TipoRipartizione> frmHydRptRipartizione::TipoDellaLettura(const QTreeWidgetItem& reading) const {
    const QString chiave = forms::TreeView::Key(reading);
    QString tipo;
    for (const QRadioButton* option : optionTipoRipartizione)
        if (option->isChecked()) tipo = option->property("Tag").toString();
    if (SoloStampa()) {
        tipo = data::GetValueField(QStringLiteral("Hyd_Lettura"), QStringLiteral("Id Tipo ripartizione"), chiave, QString());
        const bool congelata =
            !data::GetValueField(QStringLiteral("Hyd_Lettura/Fascia"), QStringLiteral("Id Lettura"), chiave, QString())
                 .isEmpty();
        if (tipo.isEmpty() || !congelata) {
            Rifiuta(reading, QStringLiteral("Lettura non ancora ripartita: per elaborarla scegliere Calcolo e stampa."));
            return std::nullopt;
        }
    }
    const auto scelto = static_cast<engine::TipoRipartizione>(tipo.toInt());
    if (scelto != engine::TipoRipartizione::NonAddebitata && !HaFatture(chiave)) {
        Rifiuta(reading, QStringLiteral("Lettura senza fatture collegate: la differenza non può essere ripartita in "
                                        "parti uguali né in proporzione. La lettura non è stata elaborata."));
        return std::nullopt;
    }
    return scelto;
}

void frmHydRptRipartizione::Ripartizione_Lettura(const QTreeWidgetItem& reading) {
    const std::optional<engine::TipoRipartizione> tipo = TipoDellaLettura(reading);
    if (!tipo) return;
    const engine::Opzioni opzioni{SoloStampa() ? engine::TipoOperazione::SoloStampa : engine::TipoOperazione::CalcoloEStampa,
                                  *tipo, StampaRicevute, data::frmMain().IdCondominio()};
    const engine::Risultato lettura =
        engine::Ripartizione_Lettura(forms::TreeView::Key(reading), opzioni, *this, avanzamento_);
    if (lettura.esito != engine::Esito::Calcolata) return;
    // Printed after the reading was stored: a failure here leaves its amounts.
    if (tabulato_) {
        tabulato_->Ripartizione_Stampa(lettura);
        tabulato_->Ripartizione_StampaRiepilogo(lettura);
    }
    if (bollette_) bollette_->Ripartizione_StampaBollette(lettura);
}

bool frmHydRptRipartizione::Ripartizione_LetturaOk(const QString& chiave) {
    return SoloStampa() || Ripartizione_LetturaOk_AskNew(chiave) == dialogs::Answer::Yes;
}

// A failing list of the log is written to the error log without a box and
// counts as No: nothing of the reading is deleted on a question not asked.
dialogs::Answer frmHydRptRipartizione::Ripartizione_LetturaOk_AskNew(const QString& chiave) {
    dialogs::Answer risposta = dialogs::Answer::No;
    data::RunSteps({QStringLiteral("Ripartizione_LetturaOk_AskNew"), data::kDisplaySilent}, {[&] {
                       QStringList operazioni;
                       for (auto rs = data::MainDatabase().OpenRecordset(
                                QStringLiteral("SELECT * FROM [Hyd_Lettura/Operazione] WHERE ") + chiave +
                                    QStringLiteral(" ORDER BY Progressivo;"),
                                dao::dbOpenSnapshot);
                            !rs->Eof(); rs->MoveNext())
                           operazioni << QStringLiteral("    ") + Giorno(rs->Value(QStringLiteral("Data"))) +
                                             QStringLiteral(" - ") + data::CnvNullInStr(rs->Value(QStringLiteral("Operazione"))) +
                                             u'\r';
                       if (operazioni.isEmpty()) {
                           risposta = dialogs::Answer::Yes;
                           return;
                       }
                       const QTreeWidgetItem* nodo = tvwRpt->Node(chiave);
                       const QString testo =
                           (nodo ? nodo->text(0) : QString()) + QStringLiteral("\r\nPer questa lettura sono state "
                                                                               "precedentemente eseguite le seguenti operazioni: \r\n") +
                           operazioni.join(QString()) + QStringLiteral("\r\nSTAI PER ESEGUIRE UN NUOVA RIPARTIZIONE,\r\nVuoi continuare?");
                       risposta = dialogs::MsgBox(testo, dialogs::Buttons::YesNo, dialogs::Icon::Question);
                   }});
    return risposta;
}

engine::Tick frmHydRptRipartizione::Tvw_Tick(const QString& chiave) const {
    switch (reports::Tvw_Tick(*tvwRpt, chiave)) {
    case Tick::Ticked: return engine::Tick::Ticked;
    case Tick::Unticked: return engine::Tick::Unticked;
    case Tick::Missing: break;
    }
    return engine::Tick::Missing;
}

}  // namespace reports
