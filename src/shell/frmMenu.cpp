/*
 * Turns the entries of a menu into a grid of push buttons and has the main window run the one that
 * is clicked. ShowMainMenuPanel creates the panel, puts it into its child frame and only then
 * calls Form_Load, because LoadMenu sizes the frame it finds as the parent. A button carries the
 * index of its menu item in a dynamic property, and the click handler reads that index back. The
 * background depends on the panel's size and is drawn again on a resize, while WriteTitle looks
 * the title up afresh whenever it is called.
 */
#include "shell/frmMenu.h"

#include "data/Steps.h"
#include "data/ValueQueries.h"
#include "data/ui/Frmt.h"
#include "platform/forms/Colors.h"
#include "platform/settings/Options.h"
#include "registry/state/CurrentIds.h"
#include "shell/ChildFrame.h"
#include "shell/MenuGrid.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace shell {

namespace {

using data::TwipsToPixels;

// Layout sizes are kept in twips, 1/1440 inch, and go through Pixels only when applied: a button
// is about 1.53 by 0.43 inch.
const QSize kButtonTwips(2208, 624);
const QPoint kShadowTwips(8, 8);
const QPoint kTitleTwips(4, 4);
constexpr qint64 kBlack = 0x000000;
constexpr qint64 kBrightWhite = 0xFFFFFF;
const char* const kTag = "Tag";

QFont SansSerif(double points, bool boldItalic) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(boldItalic);
    font.setItalic(boldItalic);
    return font;
}

QPoint Pixels(QPoint twips) { return {TwipsToPixels(twips.x()), TwipsToPixels(twips.y())}; }
QSize Pixels(QSize twips) { return {TwipsToPixels(twips.width()), TwipsToPixels(twips.height())}; }

void SetTextColor(QLabel& label, qint64 bgr) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, forms::ColorFromBgr(bgr));
    label.setPalette(palette);
}

// Adapter that offers ShowMainMenuPanel through the MainMenuPanel interface, so that a caller need
// not know frmMenu.
class PanelService : public MainMenuPanel {
public:
    void Show(frmMain& main) override { ShowMainMenuPanel(main); }
};

}  // namespace

frmMenu::frmMenu(frmMain& main)
    : lblTitolo(nullptr), lblTitoloShadow(nullptr), main_(main) {
    setObjectName(kMainMenuPanel);
    setCaption(kMenuPrincipale);
    setFont(SansSerif(18, true));
    // Created before lblTitolo because Qt stacks later siblings on top: in the other order the
    // shadow would cover the title.
    lblTitoloShadow = new QLabel(this);
    lblTitoloShadow->setObjectName(QStringLiteral("lblTitoloShadow"));
    lblTitolo = new QLabel(this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    // CmdMenu therefore holds a button from the start. LoadMenu reuses it for the first entry and
    // shows it; with no entries it stays hidden.
    AddButton(0)->hide();
}

QPushButton* frmMenu::AddButton(int index) {
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("CmdMenu%1").arg(index));
    button->setFont(SansSerif(9.75, false));
    button->resize(Pixels(kButtonTwips));
    // The tag is read at the click and not captured, because LoadMenu sets it only after the
    // button has been made.
    connect(button, &QPushButton::clicked, this,
            [this, button] { main_.MenuShell_Main(button->property(kTag).toString().toInt()); });
    CmdMenu.append(button);
    return button;
}

void frmMenu::Form_Load() {
    // LoadMenu comes first since it fixes the size, which both the gradient and the centring
    // depend on.
    LoadMenu(main_.Menus().mnMainItem);
    DrawBackground();
    WriteTitle();
    data::FormCenter(*this, false);
}

void frmMenu::LoadMenu(const MenuItems& items) {
    data::RunSteps({QStringLiteral("LoadMenu")}, {[&] {
        int last = -1;
        for (int index = items.lower(); index <= items.upper(); ++index) {
            QAction* item = items.item(index);
            // A separator uses up no button, so button numbers and item indexes drift apart:
            // entries at 0 and 2 with a separator at 1 become buttons 0 and 1 with tags 0 and 2.
            if (CaptionOf(item) == QLatin1String("-")) continue;
            ++last;
            QPushButton* button = last < CmdMenu.size() ? CmdMenu[last] : AddButton(last);
            button->setText(item->text());
            button->setProperty(kTag, QString::number(index));
            // A button stands for its item: disabled with it, with the same tip.
            const auto follow = [button, item] {
                button->setEnabled(item->isEnabled());
                button->setStatusTip(item->statusTip());
                button->setToolTip(item->statusTip());
            };
            // The signal reports later changes only, so the present state is copied once by hand.
            // Passing the button as context ends the connection when the button is destroyed.
            follow();
            connect(item, &QAction::changed, button, follow);
        }
        const MenuGrid grid = LoadMenu_Grid(last + 1, kButtonTwips);
        for (int index = 0; index <= last; ++index) {
            CmdMenu[index]->move(Pixels(grid.Cell(index)));
            CmdMenu[index]->show();
        }
        auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        // Inside an MDI frame the frame gets the fixed size; without one the panel itself does.
        QWidget& outer = frame ? static_cast<QWidget&>(*frame) : *this;
        outer.setFixedSize(Pixels(grid.Panel()));
    }});
}

void frmMenu::DrawBackground() {
    data::DrawGradient(*this, settings::OptionValues::StoredText(settings::Options().DrawBackColor));
}

void frmMenu::WriteTitle() {
    lblTitoloShadow->move(Pixels(kShadowTwips));
    SetTextColor(*lblTitoloShadow, kBlack);
    lblTitoloShadow->setText(GetTitolo());
    lblTitoloShadow->adjustSize();
    lblTitolo->move(Pixels(kTitleTwips));
    SetTextColor(*lblTitolo, kBrightWhite);
    lblTitolo->setText(lblTitoloShadow->text());
    lblTitolo->adjustSize();
}

QString frmMenu::GetTitolo() const {
    const QString id = registry::frmAnaCondominio().IdCondominio;
    if (id.isEmpty()) return Caption();
    const QString table = QStringLiteral("Ana_Condominio");
    // The id goes into the condition as a number: "12" gives "[Id Condominio]=12", and text that
    // is no number gives 0.
    const QString condition = QStringLiteral("[Id Condominio]=") + QString::number(id.toLongLong());
    return data::GetValueField(table, QStringLiteral("Codice condominio"), condition, QString()) + QLatin1Char(' ') +
           data::GetValueField(table, QStringLiteral("Indirizzo"), condition, QString());
}

void frmMenu::Form_Activate() {
    main_.SetStatusMessage(StatusBar_Msg);
    main_.Menu_Activate();
}

void frmMenu::Form_Deactivate() { StatusBar_Msg = main_.StatusMessage(); }

void frmMenu::mousePressEvent(QMouseEvent* event) {
    // A button passes its right clicks on to the panel: they do nothing.
    const bool onButton = qobject_cast<QPushButton*>(childAt(event->position().toPoint()));
    if (event->button() == Qt::RightButton && !onButton)
        main_.Menus().mnMain->popup(event->globalPosition().toPoint());
    data::ChildForm::mousePressEvent(event);
}

void frmMenu::resizeEvent(QResizeEvent* event) {
    data::ChildForm::resizeEvent(event);
    DrawBackground();
}

void ShowMainMenuPanel(frmMain& main) {
    if (auto* loaded = qobject_cast<frmMenu*>(main.MainMenuPanel())) {
        main.ShowChild(*loaded);
        return;
    }
    auto* panel = new frmMenu(main);
    AddChildFrame(*main.mdiArea(), *panel);
    panel->Form_Load();
    main.ShowChild(*panel);
}

// One service for the whole run, made at the first call; the caller gets a reference and must not
// delete it.
MainMenuPanel& MenuPanelService() {
    static PanelService service;
    return service;
}

}  // namespace shell
