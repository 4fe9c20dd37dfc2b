#pragma once
#include "EngineFixture.h"
#include "platform/Installable.h"
#include "platform/desktop/RecordingDesktopService.h"
#include "support/WhenModal.h"
#include "tools/ToolWindows.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <functional>

// A data window over any table of the shipped schema.
class TableWindow : public data::DataForm {
public:
    TableWindow(const QString& table, const QString& source) : source_(source) { DataTableName = table; }
    QString DataRecordSource() const override { return source_; }

private:
    QString source_;
};

// The record engine's fixture with the list tools installed, their exports
// written into the test's folder and the desktop recorded.
class ToolsTest : public EngineTest {
protected:
    ToolsTest() { windows.Excel().Folder = dir.filePath(QStringLiteral("Esportazioni")); }

    // A window on the table, loaded, shown and activated.
    std::unique_ptr<TableWindow> openTable(const QString& table, const QString& source) {
        auto window = std::make_unique<TableWindow>(table, source);
        main.ShowChild(*window);
        main.active = window.get();
        window->Form_Activate();
        return window;
    }

    tools::ToolWindows windows;
    platform::Installation<data::ListTools> installed{data::SetTools, &windows};
    desktop::RecordingDesktopService desktop;
};


inline QPushButton* Button(QWidget& window, const QString& name) { return window.findChild<QPushButton*>(name); }

