#pragma once
#include "data/ui/ChildForm.h"
#include "shell/Startup.h"

#include <QList>

class QLabel;
class QPushButton;

namespace shell {

class frmMain;
struct MenuItems;

// The main-menu panel: the items of the main window's menu "&Principale" as
// large buttons on a gradient, under a shadowed title that names the current
// condominium. A button runs its item; a right click beside the buttons pops
// the menu up.
class frmMenu : public data::ChildForm {
    Q_OBJECT
public:
    explicit frmMenu(frmMain& main);

    // Load, once the panel has its frame in the main window: the buttons, the
    // gradient of the option DrawBackColor, the title, the panel centred.
    void Form_Load() override;
    // The title: the code and address of the current condominium, or the
    // caption when there is none. The main window calls it by name.
    Q_INVOKABLE void WriteTitle();

    bool FixedBorder() const override { return true; }
    // The panel has no menu items of its own.
    void Menu_Activate() override {}
    // Status panel 1 gets back the text it had when the panel was left.
    void Form_Activate() override;
    void Form_Deactivate() override;

    // Button 0 is the designed one; the others are made at load.
    QList<QPushButton*> CmdMenu;
    QLabel* lblTitolo;
    QLabel* lblTitoloShadow;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // The gradient fills the panel at its size.
    void resizeEvent(QResizeEvent* event) override;

private:
    void LoadMenu(const MenuItems& items);
    QPushButton* AddButton(int index);
    QString GetTitolo() const;
    void DrawBackground();

    frmMain& main_;
};

// Shows the panel, loading it when it is not loaded, and brings it to the front.
void ShowMainMenuPanel(frmMain& main);

// The start-up's main-menu panel service that shows this panel.
MainMenuPanel& MenuPanelService();

inline const QString kMenuPrincipale = QStringLiteral("Menu principale");

}  // namespace shell
