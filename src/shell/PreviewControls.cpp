/*
 * Connects the main window's border, pen, font and font-size controls to the preview of the active
 * report window. A handler first asks Idle for a report that is not building and leaves the
 * preview alone when there is none. Border, pen and font changes are written to the preview's
 * document and then offered to RebuildIfOption. The percentage is only stored while it is typed,
 * and Enter in its box asks for the rebuild.
 */
#include "shell/PreviewControls.h"

#include "data/ui/KeyFilters.h"
#include "data/ui/ReportForm.h"
#include "platform/dao/Variant.h"
#include "platform/printer/Preview.h"
#include "platform/settings/Options.h"
#include "shell/ActiveWindow.h"
#include "shell/MenuTree.h"

#include <QComboBox>
#include <QAction>
#include <algorithm>
#include <QKeyEvent>
#include <QLineEdit>

namespace shell {

namespace {

constexpr int kPercentLimit = 500;

// The active report window when it is not building.
data::ReportForm* Idle(const frmMain& main) {
    auto* report = Active<data::ReportForm>(main);
    return report && !report->Building() ? report : nullptr;
}

// Enter rebuilds; other keys pass as a decimal number's.
class PercentKeys : public QObject {
public:
    explicit PercentKeys(frmMain& main) : QObject(&main), main_(main) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* press = static_cast<QKeyEvent*>(event);
        if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter) {
            // The key is consumed here, so the box itself does not see Enter.
            RebuildIfOption(main_);
            return true;
        }
        // Keys without text, such as the arrows, go straight to the box.
        if (press->text().isEmpty()) return false;
        int key = press->text().at(0).unicode();
        const int typed = key;
        // The filter may rewrite the character in place: 0 means swallow it, an unchanged value
        // lets the box handle the key itself, and another value is inserted instead of the typed
        // one.
        data::KeyPressDecimal(key);
        if (key == 0) return true;
        if (key == typed) return false;
        main_.txtFontSizePerc()->insert(QString(QChar(key)));
        return true;
    }

private:
    frmMain& main_;
};

const MenuItems& ItemsOf(const MenuTree& menus, data::CheckedMenu menu) {
    switch (menu) {
    case data::CheckedMenu::mnAnteprimaBordoPaginaItem: return menus.mnAnteprimaBordoPaginaItem;
    case data::CheckedMenu::mnAnteprimaBordoTabellaItem: return menus.mnAnteprimaBordoTabellaItem;
    case data::CheckedMenu::mnAnteprimaBordoStyleItem: return menus.mnAnteprimaBordoStyleItem;
    // Leaves the switch so that the last return serves the width menu and the function returns on
    // every path.
    case data::CheckedMenu::mnAnteprimaBordoWidthItem: break;
    }
    return menus.mnAnteprimaBordoWidthItem;
}

}  // namespace

// Looks the report up again, so callers must have written their change to the document before
// calling.
void RebuildIfOption(frmMain& main) {
    if (data::ReportForm* report = Idle(main); report && settings::OptionValues::IsTrue(settings::Options().ReportRefresh))
        report->Anteprima();
}

void Anteprima_BordoClick(frmMain& main, data::CheckedMenu menu, int index) {
    data::ReportForm* report = Idle(main);
    if (!report) {
        // The click toggled the item's mark; the choice is not taken.
        QAction* item = ItemsOf(main.Menus(), menu).item(index);
        // Undoes the toggle; setChecked does not emit triggered, so this handler is not entered
        // again.
        if (item && item->isCheckable()) item->setChecked(!item->isChecked());
        return;
    }
    // The mark moves first, because the value read back below is what the page border, table
    // border and pen style receive.
    main.Menu_SetChecked(menu, index);
    printer::Document& preview = report->vspRpt()->document();
    const int checked = main.Menu_GetChecked(menu);
    switch (menu) {
    case data::CheckedMenu::mnAnteprimaBordoPaginaItem: preview.setPageBorder(checked); break;
    case data::CheckedMenu::mnAnteprimaBordoTabellaItem: preview.ChangeTableBorder(checked); break;
    case data::CheckedMenu::mnAnteprimaBordoStyleItem: preview.setPenStyle(checked); break;
    case data::CheckedMenu::mnAnteprimaBordoWidthItem: {
        // In the order of the menu's items: index 2 gives "1 mm". The clamp keeps an index outside
        // 0 to 3 within the array.
        static const char* widths[] = {"0", "0.5 mm", "1 mm", "2 mm"};
        preview.setPenWidth(printer::Measure(widths[std::clamp(index, 0, 3)]));
        break;
    }
    }
    RebuildIfOption(main);
}

void Anteprima_BordoColor(frmMain& main) {
    data::ReportForm* report = Idle(main);
    if (!report) return;
    printer::Document& preview = report->vspRpt()->document();
    const std::optional<qint64> color = main.DialogColor(preview.PenColor());
    // With no colour returned, the pen stays as it was and nothing is rebuilt.
    if (!color) return;
    preview.setPenColor(int(*color));
    RebuildIfOption(main);
}

void txtFontSizePerc_Change(frmMain& main) {
    data::ReportForm* report = Idle(main);
    if (!report) return;
    QLineEdit& box = *main.txtFontSizePerc();
    double number = 0;
    if (!dao::ParseNumber(box.text(), number)) {
        report->FontSizePerc = 0;
        return;
    }
    // setText emits textChanged at once and enters this function again: typing 750 puts 500 in the
    // box, the inner call stores 500, and the outer one then clamps 750 to the same 500. The limit
    // itself is not over the limit, so it ends there.
    if (number > kPercentLimit) box.setText(QString::number(kPercentLimit));
    else if (number < -kPercentLimit) box.setText(QString::number(-kPercentLimit));
    report->FontSizePerc = std::clamp(number, double(-kPercentLimit), double(kPercentLimit));
}

void cmbFontName_Click(frmMain& main) {
    data::ReportForm* report = Idle(main);
    const QString font = main.cmbFontName()->currentText();
    // An empty box would otherwise clear the document's font name.
    if (!report || font.isEmpty()) return;
    report->vspRpt()->document().setFontName(font);
    RebuildIfOption(main);
}

// Needs the menus and boxes to exist already, and must run once per window: a second call would
// connect the handlers again and handle a click twice.
void ConnectPreviewControls(frmMain& main) {
    const MenuTree& menus = main.Menus();
    for (const data::CheckedMenu menu :
         {data::CheckedMenu::mnAnteprimaBordoPaginaItem, data::CheckedMenu::mnAnteprimaBordoTabellaItem,
          data::CheckedMenu::mnAnteprimaBordoStyleItem, data::CheckedMenu::mnAnteprimaBordoWidthItem}) {
        const MenuItems& items = ItemsOf(menus, menu);
        for (int index = items.lower(); index <= items.upper(); ++index)
            QObject::connect(items.item(index), &QAction::triggered, &main,
                             [&main, menu, index] { Anteprima_BordoClick(main, menu, index); });
    }
    QObject::connect(menus.mnAnteprimaBordoColor, &QAction::triggered, &main, [&main] { Anteprima_BordoColor(main); });
    QObject::connect(main.txtFontSizePerc(), &QLineEdit::textChanged, &main, [&main] { txtFontSizePerc_Change(main); });
    // The filter is a child of the main window and is deleted with it.
    main.txtFontSizePerc()->installEventFilter(new PercentKeys(main));
    QObject::connect(main.cmbFontName(), &QComboBox::activated, &main, [&main] { cmbFontName_Click(main); });
    // lineEdit() is null unless the font box is editable, so it must be made editable before this
    // runs.
    QObject::connect(main.cmbFontName()->lineEdit(), &QLineEdit::returnPressed, &main, [&main] { cmbFontName_Click(main); });
}

}  // namespace shell
