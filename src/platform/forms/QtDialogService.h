#pragma once
#include "platform/forms/DialogService.h"

#include <memory>

class QMessageBox;
class QAbstractButton;

namespace forms {

// The dialog service of the running program: real Qt dialogs over the active window.
class QtDialogService : public DialogService {
public:
    Answer message(const Message& box) override;
    QString input(const InputRequest& request) override;
    QString openFile(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    QString folder(const FolderRequest& request) override;
    std::optional<QColor> color(const ColorRequest& request) override;
    bool printer(QPrinter& printer, const QString& title) override;
    void beep() override;
    void mousePointer(int pointer) override;
    void status(const StatusRequest& request, const std::function<void()>& work) override;

    // The box message() shows, built but not shown; each button carries its answer.
    static std::unique_ptr<QMessageBox> BuildMessageBox(const Message& box);
    // The answer of a button of a built box; the safe answer when none was pressed.
    static Answer AnswerOf(const QMessageBox& box, const QAbstractButton* pressed, Buttons buttons);

private:
    bool hourglass_ = false;
};

}  // namespace forms
