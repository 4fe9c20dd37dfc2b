#pragma once
#include "registry/RegistryForm.h"

#include <QList>
#include <QString>

// What tells the three global water lists apart: the meter locations, the
// default fees and the default bands. One window class shows any of them.
namespace water::setup {

struct GlobalListColumn {
    QString field;
    bool hidden = false;
    bool checkBox = false;
    // A tariff, commitment or coefficient: the decimal key filter, and the
    // tariff format when `tariff`.
    bool decimal = false;
    bool tariff = false;
    int width = 0;
};

struct GlobalList {
    QString windowName;
    QString table;
    QString designCaption;
    QString orderField;
    QString headerTip;
    // The name of a row: shown in the header, required.
    QString nameField;
    // The name in capitals in the duplicate message; empty when names may repeat.
    QString uniqueLabel;
    // The tariff, required and numeric; empty for none.
    QString costField;
    // The commitment rule of a band applies.
    bool bands = false;
    // Rows carry "Progressivo" (the list's highest plus one for a new row)
    // and the reorder button.
    bool sequence = false;
    QString note;
    QString reorderTip;
    registry::TwipsSize size;
    QList<GlobalListColumn> columns;
};

const GlobalList& Ambienti();
const GlobalList& CanoniPredefiniti();
const GlobalList& FascePredefinite();

}  // namespace water::setup
