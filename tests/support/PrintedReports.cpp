/*
 * Drives the water reports through the program's menus and windows as a user would. EveryReport
 * holds the table of them, and each entry's hooks are the small functions above it: one builds an
 * apportionment before the menu is used, the others set up the opened window. A caller opens an
 * entry, queues its answers, and then starts the build with EnterOnTree.
 */
#include "support/PrintedReports.h"

#include "support/FilledCondominium.h"
#include "support/UserDriver.h"

#include "data/DefaultDatabase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"

#include <QRadioButton>
#include <gtest/gtest.h>
#include <QTreeView>

QString FillCondominiumWithOneBand() {
    const QString condominio = FillCondominium();
    dao::Database& db = data::MainDatabase();
    // The band hangs on the first supplier found, so FillCondominium must have left a row in
    // Hyd_Fornitore. The cost is 1.25, with no commitment required.
    InsertRow(db, QStringLiteral("Hyd_Fascia"),
              {QStringLiteral("Id Fornitore"), QStringLiteral("Progressivo"), QStringLiteral("Fascia"),
               QStringLiteral("Costo fascia"), QStringLiteral("Richiesta di impegno")},
              {db.OpenRecordset(QStringLiteral("SELECT [Id Fornitore] FROM Hyd_Fornitore;"))->Fields(0).Value(),
               dao::Variant(1), dao::Variant(QStringLiteral("Unica")), dao::Variant(1.25), dao::Variant(false)});
    return condominio;
}

bool EnterOnTree(QWidget& window) {
    auto* tree = window.findChild<QTreeView*>(QStringLiteral("tvwRpt"));
    if (!tree || tree->model()->rowCount() == 0) return false;
    // The click finds the row by its text; the newline then goes to whatever has the focus, so the
    // click must come first.
    if (!UserDriver::ClickListRow(*tree, tree->model()->index(0, 0).data().toString())) return false;
    UserDriver::Keys(QStringLiteral("\n"));
    return true;
}

// The window is looked up only after the menu item is chosen, because `before` may have made
// another window the active one.
QWidget* MenuReport::Open(UserDriver& user) const {
    if (before) before(user);
    if (!user.Menu(QString::fromUtf8(menu))) return nullptr;
    QWidget& window = user.ActiveWindow();
    if (prepare) prepare(window);
    return &window;
}

// Answers are queued in list order and must be given before the build that asks for them, so call
// this once per build.
void MenuReport::Answer(UserDriver& user) const {
    for (const dialogs::Answer answer : answers) user.Dialogs().answer(answer);
}

namespace {

using dialogs::Answer;

// The note at the foot of each bill or receipt, typed in its box.
void Nota(QWidget& window) {
    UserDriver::Type(UserDriver::Field(window, QStringLiteral("txtNota")), QStringLiteral("Pagare entro il 30"));
}

// Type 0, the first option of the type box: the listing ends with a summary block.
void TipoZero(QWidget& window) {
    auto* types = window.findChild<QWidget*>(QStringLiteral("picTipoRipartizione"));
    const QList<QRadioButton*> options = types ? types->findChildren<QRadioButton*>() : QList<QRadioButton*>();
    // Neither branch stops the case: without options the failure is recorded and the window still
    // opens.
    if (options.isEmpty()) ADD_FAILURE() << "no apportionment type to choose";
    else UserDriver::Click(options.front());
}

// The reading apportioned, so that the summaries have amounts.
void Ripartita(UserDriver& user) {
    if (!user.Menu(QStringLiteral("Acqua > Stampe > Ripartizione..."))) return;
    // Queued ahead of Enter, because the question comes up while the build runs.
    user.Dialogs().answer(Answer::Yes);
    EXPECT_TRUE(EnterOnTree(user.ActiveWindow()));
}

}  // namespace

const std::vector<MenuReport>& EveryReport() {
    // Built on the first call and kept until the program ends, so references to entries stay
    // valid. The summaries list no answers of their own: Ripartita queues the one its build needs.
    static const std::vector<MenuReport> reports = {
        {"Ripartizione", "Acqua > Stampe > Ripartizione...", nullptr, TipoZero, {Answer::Yes}},
        {"Bollette", "Acqua > Stampe > Bollette di ripartizione", nullptr, Nota, {Answer::Yes}},
        {"Tabulato", "Acqua > Stampe > Tabulato per il letturista", nullptr, nullptr, {}},
        {"Ricevute", "Acqua > Stampe > Ricevute di avvenuta lettura", nullptr, Nota, {}},
        {"RiepilogoPerAnno", "Acqua > Stampe > Riepilogo delle ripartizioni > Per anno", Ripartita, nullptr, {}},
        {"RiepilogoASelezione", "Acqua > Stampe > Riepilogo delle ripartizioni > A selezione", Ripartita, nullptr, {}},
    };
    return reports;
}
