#pragma once
#include "EngineFixture.h"
#include "platform/Installable.h"
#include "platform/desktop/RecordingDesktopService.h"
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

// Runs the action once on the modal window, as soon as the condition holds
// while the event loop runs (a long work lets it run once per item).
class WhenModal : public QObject {
public:
    WhenModal(std::function<bool()> ready, std::function<void(QWidget&)> action)
        : ready_(std::move(ready)), action_(std::move(action)) {
        connect(&poll_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !ready_()) return;
            poll_.stop();
            action_(*modal);
        });
        poll_.start(0);
    }

private:
    std::function<bool()> ready_;
    std::function<void(QWidget&)> action_;
    QTimer poll_;
};

inline QPushButton* Button(QWidget& window, const QString& name) { return window.findChild<QPushButton*>(name); }

// Runs the action on the modal window once it is up.
inline std::unique_ptr<WhenModal> OnModal(std::function<void(QWidget&)> action) {
    return std::make_unique<WhenModal>([] { return true; }, std::move(action));
}
