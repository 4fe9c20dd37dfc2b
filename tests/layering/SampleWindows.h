#pragma once
#include "data/ui/DataForm.h"
#include "data/ui/WindowRegistry.h"

class QPushButton;

// Two windows of a subsystem below the shell, as the tests use them: they
// reach the main window only through its interface and each other only by name.
namespace sample {

// The state of the buildings window: the filter preset before it loads.
struct frmSamplePalazzinaState {
    QString IdPalazzina;
};
frmSamplePalazzinaState& SamplePalazzina();

// A staircases window: its own Menu_Activate hides "Nuovo", a right click
// pops the Record menu up, and its "..." button opens the buildings window
// by name on building 1.
class frmSampleScala : public data::DataForm {
    Q_OBJECT
public:
    frmSampleScala();
    void Menu_Activate() override;
    QPushButton* cmdPalazzina;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A buildings window that reads its filter while it loads.
class frmSamplePalazzina : public data::DataForm {
    Q_OBJECT
public:
    frmSamplePalazzina();
    QString IdPalazzina;
};

inline const QString kSampleScala = QStringLiteral("frmSampleScala");
inline const QString kSamplePalazzina = QStringLiteral("frmSamplePalazzina");

// Registers both windows, bound to the program's main database.
void Install();

}  // namespace sample
