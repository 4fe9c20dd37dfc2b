#pragma once
// A host window for the find box: a list view with several columns over the
// box, shown offscreen, with the box's messages recorded instead of shown.

#include "finditem/Message.h"
#include "finditem/ctlTrovalist.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

enum class HostView { TreeWidget, TableView };

std::string hostViewName(const testing::TestParamInfo<HostView>& info);
void PrintTo(HostView view, std::ostream* out);

using Rows = QList<QStringList>;

class TrovalistHost {
public:
    TrovalistHost(HostView kind, const Rows& rows);
    ~TrovalistHost();

    QAbstractItemView* view() const { return view_; }
    ctlTrovalist* find() const { return find_; }
    QLineEdit* box() const;
    QPushButton* button(int index) const;

    // Replaces every row, as a host refilling its list does.
    void fill(const Rows& rows);
    void type(const QString& text) const;
    // Clicks the button that is visible, as the user does.
    void press() const;
    // Chooses a row (0-based model row) with the mouse.
    void clickRow(int row) const;
    // The 0-based model rows with any cell selected, in order.
    QList<int> selectedRows() const;
    // Whether the box is in Continua mode, checked to be the only visible button.
    bool continua() const;

    QList<finditem::Message> messages;

private:
    std::unique_ptr<QWidget> window_;
    QAbstractItemView* view_ = nullptr;
    ctlTrovalist* find_ = nullptr;
};

// Lists each message's text.
QStringList texts(const QList<finditem::Message>& messages);

class HostTest : public testing::TestWithParam<HostView> {};
