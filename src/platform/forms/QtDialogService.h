#pragma once
#include "platform/dialogs/DialogService.h"

#include <QString>

#include <memory>

class QMessageBox;
class QAbstractButton;

namespace forms {

// A file name typed with double quotes in a file dialog.
inline const QString kQuotesRefused =
    QStringLiteral("Il nome del file non può contenere le virgolette (\"): scrivere un altro nome.");

// The dialog service of the running program: real Qt dialogs over the active window.
class QtDialogService : public dialogs::DialogService {
public:
    dialogs::Answer message(const dialogs::Message& box) override;
    QString input(const dialogs::InputRequest& request) override;
    QString openFile(const dialogs::FileRequest& request) override;
    QString saveFile(const dialogs::FileRequest& request) override;
    QString folder(const dialogs::FolderRequest& request) override;
    std::optional<dialogs::Rgb> color(const dialogs::ColorRequest& request) override;
    bool printer(QPrinter& printer, const QString& title) override;
    bool pageSetup(QPrinter& printer, const QString& title) override;
    void beep() override;
    void mousePointer(int pointer) override;
    void status(const dialogs::StatusRequest& request, const std::function<void()>& work) override;
    void about(const dialogs::AboutBox& box) override;

    // The box message() shows, built but not shown; each button carries its answer.
    static std::unique_ptr<QMessageBox> BuildMessageBox(const dialogs::Message& box);
    // The answer of a button of a built box; the safe answer when none was pressed.
    static dialogs::Answer AnswerOf(const QMessageBox& box, const QAbstractButton* pressed,
                                    dialogs::Buttons buttons);

private:
    bool hourglass_ = false;
};

}  // namespace forms
