#pragma once
#include "support/ProgramDatabase.h"
#include "support/ScriptedDialogs.h"

#include "data/ui/MainForm.h"

#include <QComboBox>
#include <QStringList>
#include <memory>

// The main window as the report windows see it: the current condominium, the
// client area they size themselves in, the status line and the font box.
class ReportMain : public data::MainForm {
public:
    ReportMain();
    ~ReportMain() override;
    QString IdCondominio() const override { return idCondominio; }
    QSize ClientAreaSize() const override { return {1200, 800}; }
    void ShowStatusText(const QString& text) override { status << text; }
    QComboBox* cmbFontName() const override { return fonts.get(); }
    std::int16_t Menu_GetChecked(data::CheckedMenu menu) const override {
        return menu == data::CheckedMenu::mnAnteprimaBordoTabellaItem ? tableBorder : 0;
    }

    QString idCondominio;
    QStringList status;
    std::int16_t tableBorder = 0;  // the item checked in the table-border menu
    std::unique_ptr<QComboBox> fonts = std::make_unique<QComboBox>();

private:
    data::MainForm* previous_;
};

// A condominium with one building of two staircases served by a general meter,
// two units with a meter each per staircase, and readings of that meter.
struct ReportData {
    ProgramDatabase db;
    QString condominio;
    QString meter;
    QStringList scale;
    QStringList misuratori;  // unit meters, staircase by staircase

    ReportData();
    // A reading of the general meter; its id.
    QString addReading(const QString& date, const QString& description);
    // Stored amounts of every unit for a reading.
    void addAmounts(const QString& reading);
};
