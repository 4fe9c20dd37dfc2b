// The pick list ("Record > Visualizza elenco") over the 7,500 persons of a
// large condominium, opened from the persons window and closed as soon as it
// has drawn itself, against a plain Qt window doing the same: a table view
// over a plain item model filled by one prepared query of the window's own
// record source, the key and audit columns hidden, each column as wide as its
// caption and the columns of figures widened to their widest figure as the
// list widens them (words keep the column's width; the figures of one digit
// pattern are measured once), the window widened to them up to the screen,
// the current person's row chosen and scrolled to, the position shown under
// the list. The ratio is printed at the end; a user waits for the list's real
// time.
#include "BenchMain.h"
#include "PlainRows.h"
#include "RegistryWindows.h"
#include "data/ui/RecordCommands.h"
#include "registry/frmAnaAnagrafica.h"
#include "support/TempHome.h"
#include "tools/Install.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kPersons = 7500;

// One condominium with its persons, every contact field filled as an
// administrator fills them.
struct Fixture : BenchDatabases {
    Fixture() {
        dao::Connection& c = connection();
        c.exec(QStringLiteral("BEGIN"));
        addCondominio();
        for (int i = 1; i <= kPersons; ++i)
            c.exec(QStringLiteral("INSERT INTO [Ana_Anagrafica] ([Id Condominio], [Codice anagrafica], [Cognome], [Nome], "
                                  "[Nominativo], [Titolo], [Indirizzo], [CAP], [Comune], [Provincia], [Stato], "
                                  "[Numero telefonico], [Numero cellulare], [E-Mail], [Codice fiscale], [SysUtente], "
                                  "[SysDataOra]) VALUES (1, %1, 'Cognome%1', 'Nome', 'Cognome%1 Nome', 'Sig.', "
                                  "'Via Roma %1', '00100', 'Roma', 'RM', 'ITALIA', '06 5550%1', '333 5550%1', "
                                  "'persona%1@posta.it', 'RSSMRA80A01H50%1', 'admin', '2026-12-16 10:00:00')")
                       .arg(i));
        c.exec(QStringLiteral("COMMIT"));
        registry::frmAnaCondominio().IdCondominio = QStringLiteral("1");
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// Once the modal window is up: drawn whole, as a user first sees it, then closed.
void DrawAndCloseWhenShown() {
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->repaint();
            modal->close();
        }
    });
}

// The persons window on the last person, the pick list opened over it and closed.
void BM_PickList_Layer(benchmark::State& state) {
    Shared();
    tools::Install();
    WithWindow<registry::windows::frmAnaAnagrafica>(
        QStringLiteral("frmAnaAnagrafica"), {{QStringLiteral("IdAnagrafica"), QStringLiteral("*")}},
        [&](registry::windows::frmAnaAnagrafica& window) {
            window.show();
            data::RecMoveLast(window);
            for (auto _ : state) {
                DrawAndCloseWhenShown();
                data::RecFoglioDati(window);
            }
        });
    state.SetItemsProcessed(state.iterations() * kPersons);
}


// The pick list's widgets as plain Qt: search bar, table, caption and buttons, progress bar.
struct PlainPickList {
    QWidget window;
    QLineEdit* find = new QLineEdit;
    QTableView* table = new QTableView;
    QLabel* position = new QLabel;
    QProgressBar* progress = new QProgressBar;
    PlainRows rows;

    PlainPickList() {
        window.setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(&window);
        auto* top = new QHBoxLayout;
        top->addWidget(new QLabel(QStringLiteral("Trova:")));
        top->addWidget(find, 1);
        top->addWidget(new QPushButton(QStringLiteral("&Trova")));
        top->addWidget(new QPushButton(QStringLiteral("S&uccessivo")));
        auto* bottom = new QHBoxLayout;
        bottom->addWidget(position, 1);
        bottom->addWidget(new QPushButton(QStringLiteral("&Seleziona")));
        bottom->addWidget(new QPushButton(QStringLiteral("&Chiudi")));
        layout->addLayout(top);
        layout->addWidget(table, 1);
        layout->addLayout(bottom);
        layout->addWidget(progress);
        table->setModel(&rows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        window.resize(700, 450);
    }

    // Every column as wide as its caption at least. A column narrower than a
    // number, a postcode or a telephone number it shows widens to it; names
    // and addresses keep the column's width. The figures that differ only in
    // their digits are as wide: each such pattern is measured once.
    void WidenColumns() {
        const int gridLine = table->showGrid() ? 1 : 0;
        QHash<QString, int> widths;
        for (int c = 0; c < rows.columnCount(); ++c) {
            if (table->isColumnHidden(c)) continue;
            widths.clear();
            int widest = std::max(table->columnWidth(c), table->horizontalHeader()->sectionSizeHint(c));
            for (int r = 0; r < rows.rowCount(); ++r) {
                const QString& text = rows.Cell(r, c);
                if (text.isEmpty() || std::any_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.isLetter(); }))
                    continue;
                QString pattern = text;
                for (QChar& ch : pattern)
                    if (ch >= u'1' && ch <= u'9') ch = u'0';
                auto width = widths.constFind(pattern);
                if (width == widths.cend())
                    width = widths.insert(pattern, table->sizeHintForIndex(rows.index(r, c)).width() + gridLine);
                widest = std::max(widest, *width);
            }
            if (widest != table->columnWidth(c)) table->setColumnWidth(c, widest);
        }
    }

    // The list opens as wide as its columns need, as far as the screen goes.
    void FitToColumns() {
        WidenColumns();
        const QMargins margins = window.layout()->contentsMargins();
        const int needed = margins.left() + margins.right() + 2 * table->frameWidth() +
                           table->verticalHeader()->sizeHint().width() + table->horizontalHeader()->length() +
                           table->verticalScrollBar()->sizeHint().width();
        const int screen = window.screen()->availableGeometry().width();
        if (needed > window.width()) window.resize(std::min(needed, screen), window.height());
    }
};

bool HiddenInList(const QString& field) {
    return field.startsWith(QStringLiteral("Id "), Qt::CaseInsensitive) ||
           QStringList{"SysH5Key", "SysD5Key", "SysMemo", "SysDataOra", "SysUtente"}.contains(field, Qt::CaseInsensitive);
}

void BM_PickList_Raw(benchmark::State& state) {
    Shared();
    const PlainDatabase db(data::DatabaseForm().Db->connection().path(), SQLITE_OPEN_READONLY);
    AddTextCollation(db);
    PlainStatement persons(db, "SELECT * FROM [Ana_Anagrafica] WHERE [Id Condominio] = 1 ORDER BY [Nominativo]");
    // The persons window stands on its last person by name, known before the list opens.
    QString current;
    {
        PlainStatement last(db, "SELECT [Id Anagrafica] FROM [Ana_Anagrafica] WHERE [Id Condominio] = 1 "
                                "ORDER BY [Nominativo] DESC LIMIT 1");
        const PlainStatement::Run run = last.run();
        if (sqlite3_step(run) == SQLITE_ROW)
            current = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(run, 0)));
    }
    for (auto _ : state) {
        PlainPickList list;
        {
            const PlainStatement::Run run = persons.run();
            list.rows.Fill(run);
        }
        for (int c = 0; c < list.rows.Names().size(); ++c) list.table->setColumnHidden(c, HiddenInList(list.rows.Names()[c]));
        list.FitToColumns();
        const int key = int(list.rows.Names().indexOf(QStringLiteral("Id Anagrafica")));
        int row = 0;
        while (row < list.rows.rowCount() && list.rows.Cell(row, key) != current) ++row;
        list.table->setCurrentIndex(list.rows.index(row, 2));
        list.table->scrollTo(list.rows.index(row, 2));
        list.position->setText(QStringLiteral("Anagrafiche (%1 di %2)").arg(row + 1).arg(list.rows.rowCount()));
        list.window.show();
        list.find->setFocus();
        list.window.repaint();
    }
    state.SetItemsProcessed(state.iterations() * kPersons);
}

BENCHMARK(BM_PickList_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickList_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    TempHome home;  // the windows keep their placement and the search text in the settings
    return RunBenchmarks(argc, argv,
                         {{"pick list over 7,500 persons, opened and drawn: program / plain Qt over one query",
                           "PickList_Layer", "PickList_Raw", 3.0}},
                         [] {
                             // The benchmark's times are in its unit, milliseconds.
                             const double seconds = Seconds()["PickList_Layer"] / 1000;
                             std::printf("pick list over 7,500 persons: %.3f s as a user waits (goal under 0.5 s: %s)\n",
                                         seconds, seconds > 0 && seconds < 0.5 ? "met" : "NOT met");
                         });
}
