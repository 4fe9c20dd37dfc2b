#pragma once

#include <QPushButton>

#include <utility>

namespace forms {

// A window's command button: only the button a window marks as default answers
// Enter, so Enter typed in one of its boxes never presses this one by accident.
QPushButton* CommandButton(const QString& caption, const QString& name, QWidget* parent);

template <class OnClick>
QPushButton* CommandButton(const QString& caption, const QString& name, QWidget* parent, OnClick&& onClick) {
    QPushButton* button = CommandButton(caption, name, parent);
    QObject::connect(button, &QPushButton::clicked, button, std::forward<OnClick>(onClick));
    return button;
}

}  // namespace forms
