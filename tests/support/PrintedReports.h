#pragma once
#include "support/ScriptedDialogs.h"

#include <QList>
#include <QString>

#include <functional>
#include <ostream>
#include <vector>

class QWidget;
class UserDriver;

// The reports as a user asks for them in the program under test.
//
//   Seed(FillCondominiumWithOneBand);
//   RunProgram([&](shell::frmMain&, UserDriver& user) {
//       for (const MenuReport& report : EveryReport()) {
//           QWidget* window = report.Open(user);
//           report.Answer(user);
//           EnterOnTree(*window);
//       }
//   });

// The condominium of FillCondominium whose supplier charges all the water in
// one band, so that the apportionment computes and every report prints.
QString FillCondominiumWithOneBand();

// The first root of the report window's selection tree clicked and Enter
// pressed, as a user asks for the report; false when the window has no tree
// or the tree no node.
bool EnterOnTree(QWidget& window);

// A report as the user reaches it: the window's menu item, what the user
// does first (the apportionment built, for a summary to have amounts), what
// the user sets in the window before a build, and the answers to what each
// build asks.
struct MenuReport {
    const char* name;
    const char* menu;
    std::function<void(UserDriver&)> before;
    std::function<void(QWidget&)> prepare;
    QList<dialogs::Answer> answers;

    // The window opened from its menu after `before`, and prepared; none
    // when the menu item cannot be reached.
    QWidget* Open(UserDriver& user) const;
    // The answers to one build's questions, given to the dialog service.
    void Answer(UserDriver& user) const;
};
inline void PrintTo(const MenuReport& report, std::ostream* out) { *out << report.name; }

// Every report of the water menu, each mode of each window: the listing of
// type 0 (with its summary block), the bills and the receipts with a footer
// note, the reading sheet, the summaries per year and of a selection.
const std::vector<MenuReport>& EveryReport();
