#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace forms {

// The program's help in a window of its own: the shipped HTML pages shown
// with their links followed, back and forward through the pages seen, the
// contents one click away and a find in the page, so that help needs no
// desktop browser. One window serves every help item: asking for a page
// brings it forward on that page.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page (a file of the help folder) and brings the window
    // forward; false, and nothing shown, when the page does not exist.
    bool ShowPage(const QString& file);
    // Finds the text after the selection, going round to the top once; false
    // when the page does not hold it.
    bool Trova(const QString& text);

    QTextBrowser* browser;
    QPushButton* cmdIndietro;
    QPushButton* cmdAvanti;
    QPushButton* cmdSommario;
    QLineEdit* txtTrova;
    QPushButton* cmdTrova;
    QLabel* lblTrova;

private:
    void ShowTitle();
    // Puts the window at the right of the program's main window, below its
    // menu bar and toolbar, so that the menus stay in reach beside the help.
    void Place();
    QString contents_;
};

// The help window of the program: made at the first request, again after the user closed it.
HelpWindow& ProgramHelpWindow();

}  // namespace forms
