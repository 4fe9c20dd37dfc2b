/*
 * Runs the search box: a label, a text box and two buttons that share one spot, the visible one
 * being the search mode. A click or Enter leads to cmdTrova_Click, which classifies the list and
 * has a flat one searched; a hit selects the row and switches to Continua, a miss shows a message.
 * Typing in the text box switches back to Trova through the event filter. No position is stored
 * between clicks: Continua goes on from the row selected in the list at that time.
 */
#include "finditem/ctlTrovalist.h"

#include "finditem/ListItems.h"
#include "finditem/Message.h"
#include "finditem/Twips.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <array>

using finditem::twips;

namespace {

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

void setTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    // Focus alone must not make this the default button of a host dialog; showButton sets the
    // default itself.
    button->setAutoDefault(false);
    button->setGeometry(twips(3180), 0, twips(795), twips(315));
    return button;
}

}  // namespace

struct Q_DECL_HIDDEN ctlTrovalist::Private {
    explicit Private(ctlTrovalist* owner);

    // The mode is which of the two buttons is visible: Trova (0) searches
    // from the first row, Continua (1) from the row after the selected one.
    bool continua() const { return !cmdTrova[1]->isHidden(); }
    void showButton(int index);

    void cmdTrova_Click();
    void FindItem_ListView(QAbstractItemView* view);
    void notFound();
    void UserControl_Resize();

    ctlTrovalist* q;
    QLabel* lblMaschera;
    QLineEdit* txtTrova;
    std::array<QPushButton*, 2> cmdTrova;
    QPointer<QObject> lvw;
};

ctlTrovalist::Private::Private(ctlTrovalist* owner)
    : q(owner),
      lblMaschera(new QLabel(QStringLiteral("Trova:"), owner)),
      txtTrova(new QLineEdit(owner)),
      cmdTrova{makeButton(owner, "cmdTrova0", QStringLiteral("&Trova"), QStringLiteral("Trova")),
               makeButton(owner, "cmdTrova1", QStringLiteral("&Continua"), QStringLiteral("Trova successivo"))} {
    // The parts are laid out for an 8-point face; a larger one clips "&Continua".
    QFont small = owner->font();
    small.setPointSize(8);
    // Has to come before adjustSize below, since the label takes its font from the owner.
    owner->setFont(small);

    lblMaschera->setObjectName(QStringLiteral("lblMaschera0"));
    lblMaschera->move(twips(0), twips(60));
    setTextColor(lblMaschera, QPalette::WindowText, Qt::black);
    lblMaschera->adjustSize();

    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setGeometry(twips(540), twips(15), twips(2595), twips(285));
    setTextColor(txtTrova, QPalette::Text, QColor(0, 0, 128));

    // An explicit hide makes continua() false from the start, even while the window itself is not
    // shown yet.
    cmdTrova[1]->hide();
    QWidget::setTabOrder(txtTrova, cmdTrova[0]);
    QWidget::setTabOrder(cmdTrova[0], cmdTrova[1]);
}

void ctlTrovalist::Private::showButton(int index) {
    // Shown before the other is hidden, so that focus on Trova can pass to Continua, the next in
    // the tab order.
    cmdTrova[index]->show();
    cmdTrova[1 - index]->hide();
    cmdTrova[1 - index]->setDefault(false);
    cmdTrova[index]->setDefault(true);
}

void ctlTrovalist::Private::cmdTrova_Click() {
    switch (finditem::kindOf(lvw.data())) {
    case finditem::LvwKind::List:
        FindItem_ListView(qobject_cast<QAbstractItemView*>(lvw.data()));
        break;
    case finditem::LvwKind::Tree:
        // No rule matches a node, so a tree only ever reports the miss.
        notFound();
        break;
    case finditem::LvwKind::None:
        break;
    }
}

void ctlTrovalist::Private::FindItem_ListView(QAbstractItemView* view) {
    const finditem::ListItems items(view);
    int first = 1;
    if (continua()) {
        // With no row selected (the host refilled the list) this starts over
        // from the first row.
        const int selected = items.SelectedIndex();
        // Holds on the last row and also on an empty list, where both are 0. With 5 rows, row 3
        // selected searches from 4, while row 5 ends the search.
        if (selected == items.Count()) return notFound();
        first = selected + 1;
    }
    const int hit = finditem::FindListItem(items, txtTrova->text(), first);
    if (hit == 0) return notFound();
    items.Select(hit);
    if (items.HideSelection()) view->setFocus();
    showButton(1);
}

// A miss while continuing leaves the mode and the selection as they are. A miss in Trova mode
// selects the search text, ready to be typed over.
void ctlTrovalist::Private::notFound() {
    if (continua()) {
        finditem::showMessage(q, QStringLiteral("Fine ricerca"));
        return;
    }
    finditem::showMessage(q, QStringLiteral("Impossibile trovare il testo cercato"));
    txtTrova->setFocus();
    txtTrova->setSelection(0, static_cast<int>(txtTrova->text().length()));
}

void ctlTrovalist::Private::UserControl_Resize() {
    for (QPushButton* button : cmdTrova) button->move(q->contentsRect().width() - button->width(), button->y());
    // At the default width of 266 pixels the buttons move to 266 - 53 = 213, which leaves 213 - 36
    // - 3 = 174 for the text box.
    const int width = cmdTrova[0]->x() - txtTrova->x() - twips(40);
    if (width >= 0) txtTrova->resize(width, txtTrova->height());
}

ctlTrovalist::ctlTrovalist(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    resize(sizeHint());
    for (QPushButton* button : d->cmdTrova)
        connect(button, &QPushButton::clicked, this, [this] { d->cmdTrova_Click(); });
    d->txtTrova->installEventFilter(this);
}

ctlTrovalist::~ctlTrovalist() = default;

void ctlTrovalist::setLvw(QObject* L) { d->lvw = L; }

QSize ctlTrovalist::sizeHint() const { return {twips(3990), twips(330)}; }

bool ctlTrovalist::eventFilter(QObject* watched, QEvent* event) {
    // Any typed key starts the search again from the first row; Enter is
    // left to the visible button.
    if (watched == d->txtTrova && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter carries text too, hence its own test. Arrows and Shift carry none and keep the
        // mode; Backspace does, and resets it.
        if (!isEnter(key) && !key->text().isEmpty()) d->showButton(0);
    }
    return QWidget::eventFilter(watched, event);
}

// Enter that the focused part ignores arrives here. Accepting it below keeps it from going on to a
// host dialog, which would press its own default button.
void ctlTrovalist::keyPressEvent(QKeyEvent* event) {
    if (!isEnter(event)) return QWidget::keyPressEvent(event);
    d->cmdTrova[d->continua() ? 1 : 0]->click();
    event->accept();
}

void ctlTrovalist::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d->UserControl_Resize();
}
