#include "platform/forms/QtDialogService.h"

#include "platform/forms/QtStatusWindow.h"
#include "platform/forms/WindowTitle.h"
#include "platform/settings/Paths.h"
#include "platform/settings/Program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>

namespace forms {

using namespace dialogs;

namespace {

const char* const kAnswerProperty = "hydrovaAnswer";

// With no window active (a box just closed hands the activation back only
// later), the box belongs to the modal window open, else to the program's
// main window: without a parent it would show the system's generic icon in
// place of the program's, and given to the main window while a modal one is
// open (the import's) it would raise the main window over it.
QWidget* Parent() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMainWindow*>(window)) return window;
    return nullptr;
}

QString Caption(Answer answer) {
    switch (answer) {
    case Answer::Ok: return QStringLiteral("OK");
    case Answer::Cancel: return QStringLiteral("Annulla");
    case Answer::Abort: return QStringLiteral("Interrompi");
    case Answer::Retry: return QStringLiteral("Riprova");
    case Answer::Ignore: return QStringLiteral("Ignora");
    case Answer::Yes: return QStringLiteral("Sì");
    case Answer::No: return QStringLiteral("No");
    }
    return {};
}

QMessageBox::ButtonRole Role(Answer answer) {
    switch (answer) {
    case Answer::Ok: case Answer::Yes: return QMessageBox::AcceptRole;
    case Answer::No: return QMessageBox::NoRole;
    case Answer::Cancel: return QMessageBox::RejectRole;
    // One role for the three of the error box keeps them in their order.
    case Answer::Abort: case Answer::Retry: case Answer::Ignore: return QMessageBox::ActionRole;
    }
    return QMessageBox::ActionRole;
}

QMessageBox::Icon QtIcon(Icon icon) {
    switch (icon) {
    case Icon::None: return QMessageBox::NoIcon;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The file dialog reads a name typed with double quotes as a list of quoted
// names (Rip "x".rtf is the file x.rtf), so that another file than the one
// typed would be written or read: such a name is refused with a message, and
// the dialog stays open for another.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name && name->text().contains(u'"')) {
            QtDialogService::BuildMessageBox({kQuotesRefused, Buttons::Ok, Icon::Exclamation, 0, windowTitle()})->exec();
            return;
        }
        QFileDialog::accept();
    }
};

// The input box sizes itself to its prompt and field when it shows; it is
// then widened as far as its title bar needs to keep the title whole
// ("Trova nella stampa").
class InputBox : public QInputDialog {
public:
    using QInputDialog::QInputDialog;

protected:
    void showEvent(QShowEvent* event) override {
        QInputDialog::showEvent(event);
        WidenCentred(*this, TitleBarWidth(*this));
    }
};

QString RunFileDialog(const FileRequest& request, QFileDialog::AcceptMode mode) {
    FileDialog dialog(Parent(), request.title, request.folder, request.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty()) dialog.selectFile(settings::JoinPath(request.folder, request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::unique_ptr<QMessageBox> QtDialogService::BuildMessageBox(const Message& box) {
    auto dialog = std::make_unique<QMessageBox>(Parent());
    dialog->setWindowTitle(box.title);
    dialog->setText(ShownText(box.text));
    dialog->setTextFormat(Qt::PlainText);
    dialog->setIcon(QtIcon(box.icon));
    const QList<Answer> answers = AnswersOf(box.buttons);
    for (int i = 0; i < answers.size(); ++i) {
        QPushButton* button = dialog->addButton(Caption(answers[i]), Role(answers[i]));
        button->setProperty(kAnswerProperty, static_cast<int>(answers[i]));
        if (i == box.defaultButton) dialog->setDefaultButton(button);
        if (answers[i] == Answer::Cancel || answers.size() == 1) dialog->setEscapeButton(button);
    }
    // The box sizes itself to its text and buttons: a row as wide as the
    // title bar needs keeps a long title whole above a short question.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
        grid->addItem(new QSpacerItem(TitleBarWidth(*dialog), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return dialog;
}

Answer QtDialogService::AnswerOf(const QMessageBox&, const QAbstractButton* pressed, Buttons buttons) {
    if (!pressed || !pressed->property(kAnswerProperty).isValid()) return SafeAnswer(buttons);
    return static_cast<Answer>(pressed->property(kAnswerProperty).toInt());
}

Answer QtDialogService::message(const Message& box) {
    const std::unique_ptr<QMessageBox> dialog = BuildMessageBox(box);
    dialog->exec();
    return AnswerOf(*dialog, dialog->clickedButton(), box.buttons);
}

QString QtDialogService::input(const InputRequest& request) {
    InputBox dialog(Parent());
    // A box without a title of its own shows the program's, as every other box does.
    dialog.setWindowTitle(request.title.isEmpty() ? settings::kProgramTitle : request.title);
    dialog.setLabelText(ShownText(request.prompt));
    dialog.setTextValue(request.defaultText);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString QtDialogService::openFile(const FileRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptOpen);
}

QString QtDialogService::saveFile(const FileRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptSave);
}

QString QtDialogService::folder(const FolderRequest& request) {
    return QFileDialog::getExistingDirectory(Parent(), request.title, request.folder);
}

std::optional<Rgb> QtDialogService::color(const ColorRequest& request) {
    const QColor chosen = QColorDialog::getColor(QColor::fromRgba(request.initial), Parent(), request.title);
    if (!chosen.isValid()) return std::nullopt;
    return chosen.rgba();
}

bool QtDialogService::printer(QPrinter& printer, const QString& title) {
    QPrintDialog dialog(&printer, Parent());
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogService::pageSetup(QPrinter& printer, const QString& title) {
    QPageSetupDialog dialog(&printer, Parent());
    dialog.setWindowTitle(title);
    // Its margins with a decimal comma, as every number of the program shows.
    dialog.setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    return dialog.exec() == QDialog::Accepted;
}

void QtDialogService::beep() {
    QApplication::beep();
}

void QtDialogService::mousePointer(int pointer) {
    const bool hourglass = pointer == kPointerHourglass;
    if (hourglass == hourglass_) return;
    hourglass_ = hourglass;
    if (hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtDialogService::status(const StatusRequest& request, const std::function<void()>& work) {
    QtStatusWindow window(request, work, Parent());
    window.exec();
}

// Qt's About box takes the icon of the window it belongs to: the main window's.
void QtDialogService::about(const AboutBox& box) {
    QMessageBox dialog(QMessageBox::NoIcon, box.title, box.text, QMessageBox::Ok, Parent());
    dialog.setTextFormat(Qt::PlainText);
    if (const QWidget* parent = Parent()) dialog.setIconPixmap(parent->windowIcon().pixmap(48, 48));
    dialog.exec();
}

}  // namespace forms
