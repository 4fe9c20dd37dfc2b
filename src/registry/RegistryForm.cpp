#include "registry/RegistryForm.h"

#include "data/Criteria.h"
#include "data/ValueQueries.h"
#include "data/ui/FieldError.h"
#include "data/ui/Frmt.h"
#include "data/ui/MainForm.h"
#include "data/ui/UniqueKeyChecks.h"
#include "data/ui/WindowRegistry.h"
#include "platform/dao/Constants.h"
#include "platform/dao/Variant.h"
#include "platform/dialogs/DialogService.h"
#include "data/frmDatabase.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace registry {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kSpacing = 4;
const QString kLastWriteTip = QStringLiteral("Data ultimo aggiornamento");

QFrame* NewTestata(QWidget* window, QLabel*& label) {
    auto* picture = new QFrame(window);
    picture->setObjectName(QStringLiteral("picTestata"));
    picture->setAutoFillBackground(true);
    QPalette palette = picture->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 128));
    palette.setColor(QPalette::WindowText, Qt::white);
    picture->setPalette(palette);
    label = new QLabel(picture);
    label->setObjectName(QStringLiteral("lblTestata"));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(picture);
    layout->setContentsMargins(4, 3, 4, 3);
    layout->addWidget(label);
    return picture;
}

}  // namespace

RegistryForm::RegistryForm(const QString& tableName, const QString& caption, TwipsSize size,
                           const QString& lastWriteName, QWidget* parent)
    : DataForm(parent), picTestata_(NewTestata(this, lblTestata_)), body_(new QWidget(this)),
      lastWrite_(new forms::Label(this)) {
    DataTableName = tableName;
    setCaption(caption);
    resize(size.width / kTwipsPerPixel, size.height / kTwipsPerPixel);
    setTestata(picTestata_, lblTestata_);
    setTxtSysDataOra(lastWrite_);
    data::SetTestataFont(*this);

    lastWrite_->setObjectName(lastWriteName);
    lastWrite_->setToolTip(kLastWriteTip);
    lastWrite_->setEnabled(false);
    lastWrite_->setDataField(QStringLiteral("SysDataOra"));
    lastWrite_->setDataSource(Data());

    auto* picData = new QWidget(this);
    picData->setObjectName(QStringLiteral("picData"));
    auto* bar = new QHBoxLayout(picData);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(Data(), 1);
    bar->addWidget(lastWrite_);

    // The fields scroll when the window is lower than they need.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrBody"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(body_);
    // The scroll area is no control: the keys go to the fields inside it.
    scroll_->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSpacing);
    layout->addWidget(picTestata_);
    layout->addWidget(scroll_, 1);
    layout->addWidget(picData);
    picData_ = picData;
}

// As tall as the fields need, at least the design height, and never taller
// than the main window's client area: a window taller than that was centred
// off its top and bottom, and its bottom bar with the record buttons was cut.
// The client area shrinks after the load when the window's toolbar appears,
// and whenever the main window is made lower: the window keeps inside it.
RegistryForm::~RegistryForm() { GiveInsertBack(); }

void RegistryForm::WithdrawInsert() {
    bool& insert = data::DatabaseForm().Inserimento;
    if (insert) withdrawnInsert_ = true;
    insert = false;
}

void RegistryForm::GiveInsertBack() {
    if (withdrawnInsert_) data::DatabaseForm().Inserimento = true;
    withdrawnInsert_ = false;
}

void RegistryForm::Form_Activate() {
    DataForm::Form_Activate();
    if (activated_) return;
    activated_ = true;
    FitToRoom();
}

void RegistryForm::Form_Deactivate() {
    DataForm::Form_Deactivate();
    GiveInsertBack();
}

forms::DataControl* RegistryForm::AddLookup(const QString& name, const QString& tag) {
    auto* lookup = new forms::DataControl(this);
    lookup->setObjectName(name);
    lookup->setTag(tag);
    lookup->setReadOnly(true);
    lookup->setVisible(false);
    RegisterDataControl(lookup);
    return lookup;
}

void RegistryForm::FitToRoom() {
    // Only the height scrolls: the fields keep the width they need.
    scroll_->setMinimumWidth(body_->minimumSizeHint().width() + scroll_->verticalScrollBar()->sizeHint().width());
    const int wanted = picTestata_->sizeHint().height() + body_->sizeHint().height() + picData_->sizeHint().height() +
                       2 * kSpacing;
    const int fitting = std::max(height(), wanted);
    // A design width narrower than the fields would cut them and the buttons
    // beside them; a grid's columns want the window as wide as they are, as
    // far as the room lets it, rather than behind a sideways scroll bar.
    const int wantedWidth = body_->sizeHint().width() + scroll_->verticalScrollBar()->sizeHint().width();
    int fittingWidth = std::max(width(), minimumSizeHint().width());
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || !frame->mdiArea()) {
        if (const QScreen* room = screen()) fittingWidth = std::max(fittingWidth, std::min(wantedWidth, room->availableGeometry().width()));
        return resize(fittingWidth, fitting);
    }
    // The frame sizes the window inside it; a maximised frame fills the
    // client area as it is.
    const QStyle* style = frame->style();
    const int border = 2 * style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frame);
    const int extra = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame) + border;
    fittingWidth = std::max(fittingWidth, std::min(wantedWidth, frame->mdiArea()->viewport()->width() - border));
    if (!frame->isMaximized()) frame->resize(std::max(frame->width(), fittingWidth + border), fitting + extra);
    KeepInside();
    frame->mdiArea()->viewport()->installEventFilter(this);
}

void RegistryForm::KeepInside() {
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!frame || !frame->mdiArea() || frame->isMaximized()) return;
    const int room = frame->mdiArea()->viewport()->height();
    if (frame->y() >= 0 && frame->y() + frame->height() <= room) return;
    const int height = std::min(frame->height(), room);
    frame->setGeometry(frame->x(), std::clamp(frame->y(), 0, room - height), frame->width(), height);
}

bool RegistryForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && parentWidget() && watched != this) KeepInside();
    return DataForm::eventFilter(watched, event);
}

QString RegistryForm::Filter(const QString& value) { return data::GetCriteriaFilter(dao::Variant(value), dao::dbLong); }

QString RegistryForm::Same(const QString& value) { return data::GetCriteriaEqual(dao::Variant(value), dao::dbText); }

bool RegistryForm::Adding() const { return Data()->EditMode() == dao::dbEditAdd; }

bool RegistryForm::KeepsTypedRow(const QString& shown, const QString& before, const forms::DbGrid& grid) {
    return shown == before && grid.DataChanged();
}

QString RegistryForm::NextNumber(const QString& table, const QString& field, const QString& condition) {
    double highest = 0;
    if (!dao::ParseNumber(data::GetValueMax(table, field, condition), highest)) highest = 0;
    return QString::number(static_cast<long long>(highest) + 1);
}

void RegistryForm::ShortNameRule(forms::TextBox& shortName, const forms::TextBox& cognome, const forms::TextBox& nome) {
    if (!shortName.Text().trimmed().isEmpty() || cognome.Text().trimmed().isEmpty()) return;
    forms::SetComposedText(shortName, (cognome.Text() + QStringLiteral(" ") + nome.Text()).trimmed());
}

void RegistryForm::Testata_Refresh(const QStringList& parts) { data::SetTestata(*this, parts); }

// The header written at load, before the window had its size, was shortened
// to the width of a window not laid out yet.
void RegistryForm::resizeEvent(QResizeEvent* event) {
    DataForm::resizeEvent(event);
    if (!TestataParts().isEmpty()) data::SetTestata(*this, TestataParts());
}

void RegistryForm::UniqueKey(const QString& criteria, QObject* control, const QString& message, const QString& source) {
    if (Adding()) data::FieldUniqueKey(criteria, control, this, message, {}, source);
    else data::FieldUniqueKeyOnSet(criteria, control, this, message, {}, source);
}

RegistryForm::TabPages RegistryForm::AddTabs() {
    SSTab = new QTabWidget(body_);
    SSTab->setObjectName(QStringLiteral("SSTab"));
    const TabPages pages{new QWidget(SSTab), new QWidget(SSTab)};
    SSTab->addTab(pages.essential, QStringLiteral("Dati essenziali"));
    SSTab->addTab(pages.others, QStringLiteral("altri dati..."));
    auto* layout = new QVBoxLayout(body_);
    layout->addWidget(SSTab);
    return pages;
}

void RegistryForm::Form_Load() {
    if (SSTab) SSTab->setCurrentIndex(0);
    FitToRoom();
    DataForm::Form_Load();
}

bool RegistryForm::CheckTabs(const std::function<void()>& tab0, const std::function<void()>& tab1) {
    const auto show = [&](int tab) {
        SSTab->setCurrentIndex(tab);
        // The failing field could not take the focus while its tab was hidden.
        if (auto* field = qobject_cast<QWidget*>(data::FieldErrorControl.data())) field->setFocus();
        return true;
    };
    data::flagFieldError = false;
    tab0();
    if (data::flagFieldError) return show(0);
    tab1();
    if (data::flagFieldError) return show(1);
    return false;
}

bool RegistryForm::RefuseDeleteInUse(const QString& table, const QString& keyField, const QString& id,
                                     const QString& message) {
    const QString inUse = data::GetValueField(
        table, keyField, QStringLiteral("[%1] ").arg(keyField) + data::GetCriteriaEqual(dao::Variant(id), dao::dbLong),
        QString());
    if (inUse.isEmpty()) return false;
    dialogs::MsgBox(message, dialogs::Buttons::Ok, dialogs::Icon::Exclamation);
    return true;
}

void RegistryForm::HideRecordItems(std::initializer_list<int> items) {
    for (int item : items) data::frmMain().SetRecordItemVisible(item, false);
}

void RegistryForm::ApriUnitaImmobiliare(const QString& idScala, const QString& idUnita) {
    data::Presets presets{{QStringLiteral("IdScala"), idScala}, {QStringLiteral("IdUnitaImmobiliare"), QStringLiteral("*")}};
    if (!idUnita.trimmed().isEmpty())
        presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Unità immobiliare]=") + idUnita});
    data::Windows().Open(QStringLiteral("frmAnaUnitaImmobiliareFull"), data::OpenKind::ShowDirect, presets);
}

}  // namespace registry
