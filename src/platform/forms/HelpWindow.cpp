#include "platform/forms/HelpWindow.h"

#include "platform/settings/Program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace forms {

namespace {

const QString kContents = QStringLiteral("sommario.html");

// The style sheet a page links, read: the text browser does not follow the
// link itself, so the headings and the menu paths would show unstyled.
QString LinkedStyleSheet(const QFileInfo& page) {
    QFile file(page.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression link(QStringLiteral(R"re(<link\s+rel="stylesheet"\s+href="([^"]+)")re"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = link.match(QString::fromUtf8(file.readAll()));
    if (!match.hasMatch()) return {};
    QFile sheet(page.dir().filePath(match.captured(1)));
    return sheet.open(QIODevice::ReadOnly) ? QString::fromUtf8(sheet.readAll()) : QString();
}

QPushButton* Button(const QString& caption, const QString& name, const QString& tip, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmGuida"));
    setWindowTitle(QStringLiteral("Guida di ") + settings::kProgramTitle);
    // Closed, it is made again at the next request; open, it does not keep the
    // program running once the main window has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);

    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("browser"));
    browser->setOpenLinks(true);
    browser->setOpenExternalLinks(false);

    cmdIndietro = Button(QStringLiteral("&Indietro"), QStringLiteral("cmdIndietro"), QStringLiteral("Pagina precedente (Alt+Sinistra)"), this);
    cmdAvanti = Button(QStringLiteral("&Avanti"), QStringLiteral("cmdAvanti"), QStringLiteral("Pagina successiva (Alt+Destra)"), this);
    cmdSommario = Button(QStringLiteral("&Sommario"), QStringLiteral("cmdSommario"), QStringLiteral("Sommario della guida"), this);
    auto* trova = new QLabel(QStringLiteral("&Trova:"), this);
    txtTrova = new QLineEdit(this);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setToolTip(QStringLiteral("Testo da cercare nella pagina (Ctrl+F)"));
    trova->setBuddy(txtTrova);
    cmdTrova = Button(QStringLiteral("Trova s&uccessivo"), QStringLiteral("cmdTrova"), QStringLiteral("Trova successivo (F3)"), this);
    lblTrova = new QLabel(this);
    lblTrova->setObjectName(QStringLiteral("lblTrova"));
    cmdIndietro->setEnabled(false);
    cmdAvanti->setEnabled(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(cmdIndietro);
    bar->addWidget(cmdAvanti);
    bar->addWidget(cmdSommario);
    bar->addSpacing(16);
    bar->addWidget(trova);
    bar->addWidget(txtTrova, 1);
    bar->addWidget(cmdTrova);
    bar->addWidget(lblTrova);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser, 1);

    connect(cmdIndietro, &QPushButton::clicked, browser, &QTextBrowser::backward);
    connect(cmdAvanti, &QPushButton::clicked, browser, &QTextBrowser::forward);
    connect(cmdSommario, &QPushButton::clicked, this, [this] { ShowPage(contents_); });
    connect(browser, &QTextBrowser::backwardAvailable, cmdIndietro, &QPushButton::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, cmdAvanti, &QPushButton::setEnabled);
    connect(browser, &QTextBrowser::sourceChanged, this, [this] { ShowTitle(); });
    const auto find = [this] { Trova(txtTrova->text()); };
    connect(txtTrova, &QLineEdit::returnPressed, this, find);
    connect(cmdTrova, &QPushButton::clicked, this, find);
    connect(txtTrova, &QLineEdit::textEdited, lblTrova, &QLabel::clear);
    auto* focusFind = new QShortcut(QKeySequence::Find, this);
    connect(focusFind, &QShortcut::activated, this, [this] {
        txtTrova->setFocus();
        txtTrova->selectAll();
    });
    connect(new QShortcut(QKeySequence::FindNext, this), &QShortcut::activated, this, find);
    connect(new QShortcut(QKeySequence::Back, this), &QShortcut::activated, browser, &QTextBrowser::backward);
    connect(new QShortcut(QKeySequence::Forward, this), &QShortcut::activated, browser, &QTextBrowser::forward);

    // A page of text: about 90 characters wide, most of the screen's height.
    const QFontMetrics metrics(browser->font());
    QSize size(metrics.averageCharWidth() * 90, metrics.height() * 40);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size);
}

bool HelpWindow::ShowPage(const QString& file) {
    const QFileInfo page(file);
    if (!page.isFile()) return false;
    contents_ = page.dir().filePath(kContents);
    browser->setSearchPaths({page.absolutePath()});
    // Every page of a help folder links the same sheet, so the pages its links reach keep it.
    browser->document()->setDefaultStyleSheet(LinkedStyleSheet(page));
    browser->setSource(QUrl::fromLocalFile(page.absoluteFilePath()));
    lblTrova->clear();
    if (!isVisible()) Place();
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    return true;
}

bool HelpWindow::Trova(const QString& text) {
    lblTrova->clear();
    if (text.isEmpty()) return false;
    if (browser->find(text)) return true;
    // Round to the top once.
    QTextCursor top = browser->textCursor();
    top.movePosition(QTextCursor::Start);
    browser->setTextCursor(top);
    if (browser->find(text)) return true;
    lblTrova->setText(QStringLiteral("Testo non trovato"));
    QApplication::beep();
    return false;
}

void HelpWindow::Place() {
    const QMainWindow* main = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMainWindow*>(window); candidate && candidate->isVisible()) main = candidate;
    if (!main || !main->centralWidget()) return;
    const QPoint below = main->centralWidget()->mapToGlobal(QPoint(0, 0));
    const QRect frame = main->frameGeometry();
    int height = this->height();
    if (const QScreen* screen = main->screen())
        height = std::min(height, screen->availableGeometry().bottom() - below.y() + 1);
    resize(width(), std::max(height, minimumSizeHint().height()));
    move(std::max(frame.left(), frame.right() + 1 - frameGeometry().width()), below.y());
}

void HelpWindow::ShowTitle() {
    const QString title = browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Guida di ") + settings::kProgramTitle : title);
}

HelpWindow& ProgramHelpWindow() {
    static QPointer<HelpWindow> window;
    if (!window) window = new HelpWindow;
    return *window;
}

}  // namespace forms
