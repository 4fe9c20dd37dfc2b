#include "support/PrintedReports.h"
#include "support/ProgramFixture.h"

#include "data/ui/ReportForm.h"
#include "platform/printer/Preview.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

namespace {

using dialogs::Answer;

// Which edges of a table the page draws: a line along its top and its bottom,
// between its rows, at its left and right edges, between its columns.
QString Ruling(const printer::Page& page, const printer::FlowTable& table, double top, double bottom) {
    auto near = [](double a, double b) { return std::abs(a - b) < 1; };
    auto horizontal = [&](double y) {
        return std::any_of(page.lines.begin(), page.lines.end(), [&](const printer::LineItem& l) {
            return near(l.line.y1(), y) && near(l.line.y2(), y) && near(std::min(l.line.x1(), l.line.x2()), table.left);
        });
    };
    auto vertical = [&](double x) {
        return std::any_of(page.lines.begin(), page.lines.end(), [&](const printer::LineItem& l) {
            return near(l.line.x1(), x) && near(l.line.x2(), x) && std::min(l.line.y1(), l.line.y2()) > top - 1 &&
                   std::max(l.line.y1(), l.line.y2()) < bottom + 1;
        });
    };
    const printer::FlowRow& last = table.rows.back();
    double right = table.left;
    for (const printer::Column& column : *last.columns) right += column.width;
    bool between = table.rows.size() > 1;
    double y = top;
    for (size_t r = 0; r + 1 < table.rows.size(); ++r) {
        y += table.rows[r].height;
        between = between && horizontal(y);
    }
    QStringList edges;
    if (horizontal(top)) edges << QStringLiteral("top");
    if (horizontal(bottom)) edges << QStringLiteral("bottom");
    if (between) edges << QStringLiteral("between rows");
    if (vertical(table.left)) edges << QStringLiteral("left");
    if (vertical(right)) edges << QStringLiteral("right");
    if (last.columns->size() > 1 && vertical(table.left + last.columns->front().width))
        edges << QStringLiteral("between columns");
    return edges.join(QStringLiteral(", "));
}

// The ruling of every table drawn in the window's preview that holds a cell
// reading `text`, one a table.
QStringList Rulings(QWidget& window, const QString& text) {
    QStringList rulings;
    auto* report = dynamic_cast<data::ReportForm*>(&window);
    if (!report) return rulings;
    const printer::Document& doc = report->vspRpt()->document();
    for (const printer::FlowBlock& block : doc.flow()) {
        const auto* table = std::get_if<printer::FlowTable>(&block.content);
        if (!table) continue;
        const bool holds = std::any_of(table->rows.begin(), table->rows.end(), [&](const printer::FlowRow& row) {
            return std::any_of(row.cells.begin(), row.cells.end(), [&](const printer::FlowCell& c) { return c.text == text; });
        });
        if (holds) rulings << Ruling(doc.page(block.page), *table, block.top, block.bottom);
    }
    return rulings;
}

const QString kAll = QStringLiteral("top, bottom, between rows, left, right, between columns");
const QString kBox = QStringLiteral("top, bottom, left, right");
const QString kVerticalAndBox = QStringLiteral("top, bottom, left, right, between columns");

// A report as a user prints it again and again: the window opened from its
// menu, made ready (a type chosen, a note typed), built with Enter; what each
// build asks is answered.
struct Stampa {
    const char* nome;
    const char* menu;
    const char* caption;
    // A cell of the table the user writes in or reads; the tables that hold it.
    const char* cella;
    int tabelle;
    // A table the layout draws with a border of its own, and that border ("" none).
    const char* propria;
    QString bordoProprio;
    std::function<void(QWidget&, UserDriver&)> prepara;
    QList<Answer> risposte;  // to the questions of each build
};

struct Caso {
    Stampa stampa;
    // The border chosen in Anteprima > Bordo > Tabella, "" for the window's own.
    const char* scelto;
    QString righe;  // how the user's tables are ruled
};

void PrintTo(const Caso& caso, std::ostream* out) {
    *out << caso.stampa.nome << " with " << (*caso.scelto ? caso.scelto : "the window's border");
}

class TableBorderTest : public ProgramRunTest, public ::testing::WithParamInterface<Caso> {
protected:
    TableBorderTest() { Seed(FillCondominiumWithOneBand); }

    const Stampa& stampa() const { return GetParam().stampa; }

    QWidget* Apri(UserDriver& user) {
        if (!user.Menu(QString::fromUtf8(stampa().menu))) return nullptr;
        QWidget& window = user.ActiveWindow();
        if (stampa().prepara) stampa().prepara(window, user);
        return &window;
    }

    // Enter on the selection tree's reading, as a user asks for the report.
    // A window that computes asks before each computation until it is opened
    // on a reading already computed, when it offers to print only.
    void Invio(QWidget& window, UserDriver& user, bool chiede) {
        if (chiede) Risposte(user);
        ASSERT_TRUE(EnterOnTree(window));
        EXPECT_EQ(user.Dialogs().pending(), 0);
    }
    void Risposte(UserDriver& user) {
        for (Answer answer : stampa().risposte) user.Dialogs().answer(answer);
    }

    // The border menu's tick and the drawn tables, after `passo`.
    void Atteso(QWidget& window, UserDriver& user, const QString& passo, bool costruita = true) {
        SCOPED_TRACE(passo.toStdString());
        const QString scelto = *GetParam().scelto ? QString::fromUtf8(GetParam().scelto) : QStringLiteral("Tutti i bordi");
        QAction* item = user.MenuItem(QStringLiteral("Anteprima > Bordo > Tabella > ") + scelto);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isChecked()) << "the border menu ticks " << scelto.toStdString();
        if (!costruita) return;
        const QStringList tabelle = Rulings(window, QString::fromUtf8(stampa().cella));
        EXPECT_EQ(tabelle.size(), stampa().tabelle);
        for (const QString& righe : tabelle) EXPECT_EQ(righe, GetParam().righe);
        for (const QString& righe : *stampa().propria ? Rulings(window, QString::fromUtf8(stampa().propria)) : QStringList()) {
            EXPECT_EQ(righe, stampa().bordoProprio) << stampa().propria;
        }
    }
};

// The note at the foot of each bill or receipt, typed in its box.
void Nota(QWidget& window, UserDriver&) {
    UserDriver::Type(UserDriver::Field(window, QStringLiteral("txtNota")), QStringLiteral("Pagare entro il 30"));
}

// The listing of type 0, whose summary block is drawn in an outer box.
void TipoZero(QWidget& window, UserDriver&) {
    // The first option of the type box stands for type 0.
    auto* types = window.findChild<QWidget*>(QStringLiteral("picTipoRipartizione"));
    ASSERT_NE(types, nullptr);
    const QList<QRadioButton*> options = types->findChildren<QRadioButton*>();
    ASSERT_FALSE(options.isEmpty());
    ASSERT_TRUE(UserDriver::Click(options.front()));
}

const Stampa kRicevute{"Ricevute", "Acqua > Stampe > Ricevute di avvenuta lettura", "Ricevute di avvenuta lettura",
                       "Ubicazione", 6, "", QString(), Nota, {}};
const Stampa kBollette{"Bollette", "Acqua > Stampe > Bollette di ripartizione", "Bollette di ripartizione",
                       "Canoni", 6, "", QString(), Nota, {Answer::Yes}};
const Stampa kRipartizione{"Ripartizione", "Acqua > Stampe > Ripartizione...", "Ripartizione", "TOTALI GENERALI", 3,
                           "R i e p i l o g o", kBox, TipoZero, {Answer::Yes}};

}  // namespace

// A table that sets its own border holds it for itself: the receipts' and the
// bills' write-in tables, and the staircase tables of a listing after a
// summary block, keep the border of the menu through Enter again, a switch
// to another window and back, a close and a new opening, and a restart.
TEST_P(TableBorderTest, TheUsersTablesKeepTheBorderTheUserChose) {
    const QString caption = QString::fromUtf8(stampa().caption);
    RunProgram([&](shell::frmMain&, UserDriver& user) {
        QWidget* window = Apri(user);
        ASSERT_NE(window, nullptr);
        if (*GetParam().scelto) {
            Risposte(user);  // the preview is built again with the border chosen
            ASSERT_TRUE(user.Menu(QStringLiteral("Anteprima > Bordo > Tabella > ") + QString::fromUtf8(GetParam().scelto)));
        }
        Invio(*window, user, true);
        Atteso(*window, user, QStringLiteral("first build"));
        Invio(*window, user, true);
        Atteso(*window, user, QStringLiteral("built again"));
        ASSERT_TRUE(user.Menu(QStringLiteral("Anagrafiche > Condominio")));
        ASSERT_TRUE(user.Window(caption));
        Atteso(*window, user, QStringLiteral("back from another window"));
        Invio(*window, user, true);
        Atteso(*window, user, QStringLiteral("built after the switch"));
        ASSERT_TRUE(UserDriver::ClickCloseBox(*window));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = Apri(user);
        ASSERT_NE(window, nullptr);
        Atteso(*window, user, QStringLiteral("opened again"), false);
        Invio(*window, user, false);
        Atteso(*window, user, QStringLiteral("built after opening again"));
    });
    RunProgram([&](shell::frmMain&, UserDriver& user) {
        QWidget* window = Apri(user);
        ASSERT_NE(window, nullptr);
        Atteso(*window, user, QStringLiteral("opened after a restart"), false);
        Invio(*window, user, false);
        Atteso(*window, user, QStringLiteral("built after a restart"));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Reports, TableBorderTest,
    ::testing::Values(Caso{kRicevute, "", kAll}, Caso{kBollette, "", kAll}, Caso{kRipartizione, "", kAll},
                      Caso{kRicevute, "Verticale interno e bordo esterno", kVerticalAndBox},
                      Caso{kBollette, "Verticale interno e bordo esterno", kVerticalAndBox}),
    [](const auto& info) {
        return std::string(info.param.stampa.nome) + (*info.param.scelto ? "_Chosen" : "_Default");
    });
