#pragma once
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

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

// Runs the action on the modal window once it is up.
inline std::unique_ptr<WhenModal> OnModal(std::function<void(QWidget&)> action) {
    return std::make_unique<WhenModal>([] { return true; }, std::move(action));
}
