#include "ImportFixture.h"

#include "data/ErrInfo.h"
#include "import/run/Report.h"
#include "import/steps/Dorva5.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>

using dialogs::Answer;
using dialogs::Icon;
using imports::Passo;
using imports::Tipo;

namespace {

// The calls recorded for one condominium that runs whole. The list is compared entry by entry, so
// order and repeats both count: the existence check stands before and after Elimina, and the
// supplier step runs twice.
const QStringList kDorva5Passi = {"ChkExist_Condominio",      "Elimina",
                                  "ChkExist_Condominio",      "Importa_Condominio",
                                  "Importa_Fornitore",        "Importa_TabellaMillesimale",
                                  "Importa_PalazzinaScala",   "Importa_Fornitore",
                                  "Importa_MisuratoreGenerale", "Importa_MisuratoreGenerale_Scale"};

// The order is part of the contract: Conteggi returns its counts in this order, and the
// failing-step test reads them by position, with index 3 for the units.
const QStringList kTabelle = {"Ana_Condominio", "Ana_Palazzina", "Ana_Scala", "Ana_Unità immobiliare",
                              "Ana_Tabella millesimale"};

}  // namespace

class ImportRunTest : public ImportTest {
protected:
    // Counts whole tables, not the rows of one condominium, so an earlier copy is included. Use
    // the result as a difference between two moments.
    QList<int> Conteggi() const {
        QList<int> n;
        for (const QString& t : kTabelle) n << db.count(t);
        return n;
    }
    // An earlier import of the code for the current administrator, with a building.
    QString Precedente(const QString& codice) {
        const QString id = db.addCondominio(idAmministratore, codice);
        db.addPalazzina(id, "Z");
        return id;
    }
    // The division drops the fraction, as the expected bar values do: for a total of 12, steps 1
    // to 4 give 8, 16, 25 and 33. The total must not be 0, and da must not exceed a, since
    // BarraTra reads the last element.
    static QList<int> Percentuali(int totale, int da, int a) {
        QList<int> valori;
        for (int k = da; k <= a; ++k) valori << 100 * k / totale;
        return valori;
    }
    // The bar shows at the pace of the progress display: the values it took
    // are some of those expected, in their order, and always the last.
    void BarraTra(const QList<int>& attesi) const {
        // last() may not be called on an empty list. A failed ASSERT leaves only this helper; the
        // calling test goes on with its next line.
        ASSERT_FALSE(barra.isEmpty());
        EXPECT_EQ(barra.last(), attesi.last());
        auto atteso = attesi.begin();
        for (int valore : barra) {
            // The search starts again at the value just found, not after it, so a repeated value
            // passes and a skipped one does too, but a step back fails. With 8, 16, 25 expected,
            // the bar may show 8, 8, 25 but not 16, 8.
            atteso = std::find(atteso, attesi.end(), valore);
            ASSERT_NE(atteso, attesi.end()) << "the bar showed " << valore << " out of place";
        }
    }
};

TEST_F(ImportRunTest, ThreeCondominiumsRunEveryStepInOrderAndMoveTheBarByTwelfths) {
    ScriviDorva5({"AAA01", "BBB02", "CCC03"});
    Apri(Tipo::Dorva5);
    Importa({"AAA01", "BBB02", "CCC03"});
    // Each Dorva5 condominium moves the bar four times, so three of them make twelve parts.
    BarraTra(Percentuali(12, 1, 12));
    for (const QString& codice : QStringList{"AAA01", "BBB02", "CCC03"}) {
        EXPECT_EQ(passi.Passi(codice), kDorva5Passi) << codice.toStdString();
        EXPECT_EQ(Condomini(codice), 1);
    }
    // One pause is recorded for each condominium imported. The test that refuses one of three
    // expects two.
    EXPECT_EQ(attesa.pause.size(), 3);
    EXPECT_EQ(attesa.pause[0], std::chrono::seconds(5));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->cmdChiudi->isEnabled());
    // isHidden() is true only for a widget that was itself hidden, so these checks cannot pass
    // merely because the parent window is not on screen.
    EXPECT_TRUE(window->cmdInterrompi->isHidden());
    EXPECT_TRUE(window->lvwCondominio->isHidden());
    EXPECT_TRUE(window->cmdImporta->isHidden());
    EXPECT_EQ(window->pbarDettaglio->value(), 100);
}

TEST_F(ImportRunTest, TheReportHasARowPerStepWithTheCodeOnEveryRow) {
    ScriviDorva5({"AAA01"});
    ScriviHydrova5({"PIN07"});
    Apri(Tipo::Dorva5);
    Importa({"AAA01"});
    // A row reads mark, code, description, count and total, joined by bars. The first field is
    // empty here because the condominium was kept; an undone one has "!" there.
    EXPECT_EQ(Report(), (QStringList{"|AAA01|Condominio|1|1", "|AAA01|Fornitori|1|1", "|AAA01|Tabelle millesimali|1|1",
                                     "|AAA01|Palazzine|1|1", "|AAA01|Scale|1|1", "|AAA01|Unità immobiliari|3|3"}));
    Apri(Tipo::Hydrova5);
    // The blanks around the name are there on purpose: the hook below expects the import to hold
    // it trimmed.
    window->txtFornitore->setText("  Acqua Nord ");
    passi.dopo = [](Passo passo, imports::Importazione& imp) {
        if (passo == Passo::Hyd_Importa_Fornitore) {
            EXPECT_EQ(imp.Fornitore, "Acqua Nord");
        }
        // dopo decides the outcome of the step it follows, so it has to return true for the run to
        // go on.
        return true;
    };
    Importa({"PIN07"});
    EXPECT_EQ(Report(), (QStringList{"|PIN07|Condominio|1|1", "|PIN07|Fornitore|0|0", "|PIN07|Palazzine|1|1",
                                     "|PIN07|Scale|1|1", "|PIN07|Unità immobiliari|3|3"}));
    EXPECT_EQ(passi.Passi("PIN07"),
              (QStringList{"ChkExist_Condominio", "Elimina", "ChkExist_Condominio", "Importa_Condominio",
                           "Importa_Fornitore", "Importa_MisuratoreGenerale", "Importa_Lettura",
                           "Importa_PalazzinaScala", "Importa_MisuratoreGenerale_Scale"}));
    // The expected values are those of this run alone: one Hydrova5 condominium moves the bar in
    // sixths, and 25, a quarter from the Dorva5 run, would be out of place.
    BarraTra(Percentuali(6, 1, 6));
}

TEST_F(ImportRunTest, TheReimportQuestionNamesTheCodeInCapitalsWithNoAsDefault) {
    ScriviDorva5({"ab1"});
    // The archive has the code in small letters and the earlier copy in capitals; the question
    // must still come up, so the two have to match whatever their case.
    const QString precedente = Precedente("AB1");
    Apri(Tipo::Dorva5);
    dialogs.answer(Answer::Yes);
    Importa({"ab1"});
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const auto& domanda = dialogs.shown()[0];
    EXPECT_EQ(domanda.text, QString::fromUtf8("ATTENZIONE!\nIl condominio    <AB1>    è già stato precedentemente importato."
                                              "\n\nSe scegli di importarlo di nuovo, verranno ELIMINATI i dati relativi al "
                                              "condominio stesso.\n\nVUOI IMPORTARE IL CONDOMINIO?"));
    EXPECT_EQ(domanda.buttons, dialogs::Buttons::YesNoCancel);
    EXPECT_EQ(domanda.icon, Icon::Question);
    // Buttons are counted from 0, so 1 is No, both here and in the two-button box that asks about
    // interrupting.
    EXPECT_EQ(domanda.defaultButton, 1);
    EXPECT_EQ(domanda.title, "Hydrova");
    // The old row is looked up by its id, since the new import has the same code. Together with
    // the total of one below, this shows a replacement and not a second copy.
    EXPECT_EQ(db.count("Ana_Condominio", QStringLiteral("[Id Condominio] = %1").arg(precedente)), 0);
    EXPECT_EQ(db.count("Ana_Palazzina", "[Codice palazzina] = 'Z'"), 0);
    EXPECT_EQ(db.count("Ana_Condominio"), 1);
}

TEST_F(ImportRunTest, NoForTheSecondUnchecksItAndTheBarCountsTheRestAnew) {
    ScriviDorva5({"AAA01", "BBB02", "CCC03"});
    Precedente("BBB02");
    Apri(Tipo::Dorva5);
    dialogs.answer(Answer::No);
    Importa({"AAA01", "BBB02", "CCC03"});
    // The first four values are parts of 12: 8, 16, 25, 33. After the refusal two condominiums
    // remain, eight parts, of which four are done, so the next move is 5 of 8, 62, and then 75, 87
    // and 100.
    BarraTra({8, 16, 25, 33, 62, 75, 87, 100});
    EXPECT_EQ(window->lvwCondominio->topLevelItem(1)->checkState(0), Qt::Unchecked);
    // A refused condominium gets no further than the check that led to the question: Elimina is
    // not called, and the Z building below is still there.
    EXPECT_EQ(passi.Passi("BBB02"), QStringList{"ChkExist_Condominio"});
    EXPECT_EQ(db.count("Ana_Palazzina", "[Codice palazzina] = 'Z'"), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(attesa.pause.size(), 2);
}

TEST_F(ImportRunTest, NoForTheOnlyOneOrAnnullaClosesTheWindowKeepingWhatWasImported) {
    struct Caso {
        const char* nome;
        QStringList codici;
        QString precedente;
        Answer risposta;
        QStringList importati;
    };
    for (const Caso& caso : {Caso{"No for the only one", {"AAA01"}, "AAA01", Answer::No, {}},
                             Caso{"Annulla on the second", {"AAA01", "BBB02", "CCC03"}, "BBB02", Answer::Cancel, {"AAA01"}}}) {
        SCOPED_TRACE(caso.nome);
        // Ana_Condominio is emptied so that each case starts with its own earlier copy. The later
        // count of one Z building also relies on this delete taking the previous case's building
        // with it.
        db.db().Execute("DELETE FROM [Ana_Condominio]");
        passi.chiamate.clear();
        ScriviDorva5(caso.codici);
        Precedente(caso.precedente);
        Apri(Tipo::Dorva5);
        dialogs.answer(caso.risposta);
        Importa(caso.codici);
        EXPECT_FALSE(window->isVisible());
        for (const QString& codice : caso.codici)
            EXPECT_EQ(passi.Passi(codice).contains("Importa_Condominio"), caso.importati.contains(codice)) << codice.toStdString();
        EXPECT_EQ(db.count("Ana_Palazzina", "[Codice palazzina] = 'Z'"), 1);
        dialogs.clear();
    }
}

TEST_F(ImportRunTest, AFailingStepUndoesItsCondominiumWholeAndTheRunGoesOn) {
    struct Caso {
        const char* nome;
        // Called after a step has done its writing. Returning false makes the step fail with its
        // rows already written, which is what the undoing has to cope with.
        std::function<bool(Passo, imports::Importazione&)> dopo;
        std::function<imports::Esistenza(imports::Importazione&, bool)> esiste;  // replaces the check when set
        QList<Answer> risposte;  // besides the question
    };
    const auto fallisce = [](Passo quale) {
        return [quale](Passo passo, imports::Importazione&) { return passo != quale; };
    };
    const QList<Caso> casi = {
        {"a step that writes and fails", fallisce(Passo::Importa_TabellaMillesimale), {}, {}},
        {"the last writer failing", fallisce(Passo::Importa_MisuratoreGenerale_Scale), {}, {}},
        {"a key left empty",
         [](Passo passo, imports::Importazione& imp) {
             // The step still reports success here; only the missing key tells the run that the
             // condominium cannot be completed.
             if (passo == Passo::Importa_MisuratoreGenerale) imp.IdMisuratoreGenerale.clear();
             return true;
         },
         {}, {}},
        {"an error escaping a step, ended with Termina",
         [](Passo passo, imports::Importazione&) {
             if (passo == Passo::Importa_PalazzinaScala) data::Raise(data::errs::PathFileAccessError);
             return true;
         },
         {}, {Answer::Abort}},
        {"an earlier copy that stays",
         {},
         [](imports::Importazione&, bool) { return imports::Esistenza::Presente; }, {}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        db.db().Execute("DELETE FROM [Ana_Condominio]");
        // The cases use the same two codes, so calls left from the previous case would let the
        // later check that BBB02 ran pass by themselves.
        passi.chiamate.clear();
        ScriviDorva5({"AAA01", "BBB02"});
        const QString precedente = Precedente("AAA01");
        // Taken after the earlier copy is added, so that copy is part of the baseline and must be
        // there again at the end.
        const QList<int> prima = Conteggi();
        imports::PassiImportazione registrati = passi.Passi();
        if (caso.esiste)
            registrati.ChkExist_Condominio = [&](imports::Importazione& imp, bool elimina) {
                // Only AAA01 gets the replaced check, which keeps answering Presente even after
                // Elimina. BBB02 goes through the usual one, so it can show that the run
                // continues.
                return imp.Codice == "AAA01" ? caso.esiste(imp, elimina) : passi.Passi().ChkExist_Condominio(imp, elimina);
            };
        Apri(Tipo::Dorva5, registrati);
        passi.dopo = [&](Passo passo, imports::Importazione& imp) {
            return imp.Codice != "AAA01" || !caso.dopo || caso.dopo(passo, imp);
        };
        // Answers are used in the order they are queued: first the question on the earlier copy,
        // then the error box in the case that raises one.
        dialogs.answer(Answer::Yes);
        for (Answer a : caso.risposte) dialogs.answer(a);
        Importa({"AAA01", "BBB02"});

        EXPECT_EQ(dialogs.messages().size(), 1 + caso.risposte.size());
        QList<int> dopo = Conteggi();
        // BBB02 adds its condominium, building, staircase, 3 units and a table.
        EXPECT_EQ(dopo, (QList<int>{prima[0] + 1, prima[1] + 1, prima[2] + 1, prima[3] + 3, prima[4] + 1}));
        // The earlier copy is found under its old id although the user agreed to delete it: the
        // deletion is undone together with the new rows.
        EXPECT_EQ(db.count("Ana_Condominio", QStringLiteral("[Id Condominio] = %1").arg(precedente)), 1);
        EXPECT_EQ(db.count("Ana_Palazzina", "[Codice palazzina] = 'Z'"), 1);
        const QStringList report = Report();
        // Six rows for each of the two condominiums. The ASSERT guards the indexing below, where
        // rows 0 to 5 belong to AAA01 and must be marked and the rest must not.
        ASSERT_EQ(report.size(), 12);
        for (int i = 0; i < 12; ++i) EXPECT_EQ(report[i].startsWith("!|"), i < 6) << report[i].toStdString();
        EXPECT_FALSE(passi.Passi("BBB02").isEmpty());
        EXPECT_EQ(barra.last(), 100);
        dialogs.clear();
    }
}

// "Interrompi" in the error box of a damaged unit file undoes the
// condominium: its rows show that nothing of it was written (Conteggio 0,
// Totale as read), and the notice of the damage, longer than its column,
// wraps in a taller row so that it is read whole; the columns keep their widths.
TEST_F(ImportRunTest, AfterInterrompiTheUndoneRowsCountNothingAndALongNoticeIsReadWhole) {
    archive_fixture::Dorva5 archivio;
    archive_fixture::CondominioD5 abc{.Codice = "ABC"};
    abc.Palazzine = QList<archive_fixture::PalazzinaD5>{
        {.Codice = 'A', .Scale = {{.Codice = 'A', .Unita = {{.Interno = "1", .Proprietario = {.Nominativo = "ROSSI Mario"}},
                                                           {.Interno = "2", .Proprietario = {.Nominativo = "BIANCHI Anna"}}}}}}};
    archivio.Condomini = {abc};
    archive_fixture::Write(Home("DORVA5"), archivio);
    // The staircase's file promises a unit more than it holds.
    QFile scala(QDir(Home("DORVA5")).filePath("DATI/ABC/SCALA-AA.ABC"));
    // ReadWrite keeps the file's contents; WriteOnly alone would empty it, and the two units have
    // to stay for the count to disagree with them.
    ASSERT_TRUE(scala.open(QIODevice::ReadWrite));
    // Overwrites the count at the start of the file with 3, low byte first. The length is passed
    // because the second byte is zero and would otherwise end the literal after one byte.
    scala.write(QByteArray("\x03\x00", 2));
    scala.close();
    imports::frmHydImporta& w = Apri(Tipo::Dorva5, imports::dorva5::Passi());
    QTableView& grid = *w.fgReport;
    QList<int> larghezze;
    for (int c = 0; c < imports::Report::Colonne; ++c) larghezze << grid.columnWidth(c);
    dialogs.answer(Answer::Abort);
    Importa({"ABC"});

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(Condomini("ABC"), 0);
    const QAbstractItemModel& model = *grid.model();
    QStringList righe;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList celle;
        for (int c = 0; c < model.columnCount(); ++c) celle << model.index(r, c).data().toString();
        righe << celle.join('|');
    }
    const QString avviso = "File danneggiato: SCALA-AA.ABC, record 4: 3 record indicati, 2 presenti";
    // The units' total is 3, the number the file declares, although only 2 are present. The notice
    // row carries no mark and keeps its own figures, 2 of 3, while the undone rows above it count
    // 0.
    EXPECT_EQ(righe, (QStringList{"!|ABC|Condominio|0|1", "!|ABC|Fornitori|0|0", "!|ABC|Tabelle millesimali|0|0",
                                  "!|ABC|Palazzine|0|1", "!|ABC|Scale|0|1", "!|ABC|Unità immobiliari|0|3",
                                  "|ABC|" + avviso + "|2|3"}));

    for (int c = 0; c < imports::Report::Colonne; ++c) EXPECT_EQ(grid.columnWidth(c), larghezze[c]) << c;
    const int normale = grid.verticalHeader()->defaultSectionSize();
    for (int r = 0; r < 6; ++r) EXPECT_EQ(grid.rowHeight(r), normale) << r;
    // The text as the grid lays it in its cell: the column less the item's margins.
    const int margine = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    // The height of 10000 is only room to grow, so the column width alone decides where the text
    // wraps.
    const QRect testo = grid.fontMetrics().boundingRect(
        QRect(0, 0, grid.columnWidth(imports::Report::Descrizione) - 2 * margine, 10000), Qt::TextWordWrap, avviso);
    // Makes sure the notice really needs more than one line; otherwise the height check after it
    // would prove nothing.
    ASSERT_GT(testo.height(), grid.fontMetrics().height());
    EXPECT_GE(grid.rowHeight(6), testo.height());
}

// Two buildings coded A in FRAME, both with a staircase A and so one unit
// file between them: its units are imported once, under the first building,
// and the report says why the second building is not there.
TEST_F(ImportRunTest, ABuildingCodeGivenTwiceImportsItsUnitsOnceAndTheReportSaysWhy) {
    archive_fixture::Dorva5 archivio;
    archive_fixture::CondominioD5 abc{.Codice = "ABC"};
    abc.Palazzine = QList<archive_fixture::PalazzinaD5>{
        {.Codice = 'A', .Nome = "Nord",
         .Scale = {{.Codice = 'A', .Unita = {{.Interno = "1", .Proprietario = {.Nominativo = "ROSSI Mario"}},
                                             {.Interno = "2", .Proprietario = {.Nominativo = "BIANCHI Anna"}}}}}},
        {.Codice = 'A', .Nome = "Sud", .Scale = {{.Codice = 'A', .file = false}}}};
    archivio.Condomini = {abc};
    archive_fixture::Write(Home("DORVA5"), archivio);
    Apri(Tipo::Dorva5, imports::dorva5::Passi());
    Importa({"ABC"});

    EXPECT_TRUE(dialogs.shown().empty());
    // mid(3) skips the condominium, supplier and table rows. Buildings and staircases show 1
    // imported of 2 read, but the units show 2 of 2, because the shared file is counted once.
    EXPECT_EQ(Report().mid(3), (QStringList{"|ABC|Palazzine|1|2", "|ABC|Scale|1|2", "|ABC|Unità immobiliari|2|2",
                                            "|ABC|Palazzina non importata: FRAME.ABC, voce 6: Sud è la seconda "
                                            "palazzina con il codice A del condominio|0|0"}));
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 2);
    EXPECT_EQ(db.count("Hyd_Misuratore"), 2);
    EXPECT_EQ(db.count("Ana_Proprietario"), 2);
}

TEST_F(ImportRunTest, AFailedSearchAsksNothingWritesNothingAndMarksTheRows) {
    ScriviDorva5({"AAA01", "BBB02"});
    imports::PassiImportazione registrati = passi.Passi();
    registrati.ChkExist_Condominio = [&](imports::Importazione& imp, bool elimina) {
        return imp.Codice == "AAA01" ? imports::Esistenza::Fallita : passi.Passi().ChkExist_Condominio(imp, elimina);
    };
    Apri(Tipo::Dorva5, registrati);
    Importa({"AAA01", "BBB02"});
    // With the search failed it is not known whether a copy exists, so there is nothing to ask;
    // the condominium is given up and the next one runs.
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(Condomini("AAA01"), 0);
    EXPECT_EQ(Condomini("BBB02"), 1);
    EXPECT_EQ(Report().mid(0, 6).filter(QRegularExpression("^!\\|AAA01\\|")).size(), 6);
    // The mark says what it means when the pointer rests on it.
    const QAbstractItemModel& grid = *window->fgReport->model();
    for (int riga = 0; riga < grid.rowCount(); ++riga)
        EXPECT_EQ(grid.index(riga, imports::Report::Segno).data(Qt::ToolTipRole).toString(),
                  riga < 6 ? "Importazione annullata: nessun dato del condominio è stato scritto" : QString());
    EXPECT_EQ(window->pbarGenerale->value(), 100);
}

TEST_F(ImportRunTest, InterruptingTheDorva5BuildingsStillRunsTheWaterWritersAndKeepsTheRows) {
    ScriviDorva5({"AAA01", "BBB02"});
    imports::frmHydImporta& w = Apri(Tipo::Dorva5);
    passi.primaDellUnita = [&](int unita) {
        // The unit numbers start again for each condominium, so the code of the latest recorded
        // call limits the click to AAA01.
        if (unita == 2 && passi.chiamate.last().codice == "AAA01") w.cmdInterrompi->click();
    };
    dialogs.answer(Answer::Yes);
    Importa({"AAA01", "BBB02"});
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, "Vuoi interrompere l'elaborazione in corso?");
    EXPECT_EQ(dialogs.shown()[0].buttons, dialogs::Buttons::YesNo);
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Question);
    EXPECT_EQ(dialogs.shown()[0].defaultButton, 1);
    EXPECT_EQ(dialogs.shown()[0].title, "Hydrova");
    EXPECT_EQ(passi.Passi("AAA01"), kDorva5Passi);
    EXPECT_TRUE(passi.Passi("BBB02").isEmpty());
    EXPECT_EQ(Condomini("AAA01"), 1);
    // The hook runs before the unit is written, so a click at unit 2 leaves just unit 1.
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.cmdChiudi->isEnabled());
}

TEST_F(ImportRunTest, InterruptingTheHydrova5BuildingsStopsAtTheNextCheck) {
    ScriviHydrova5({"PIN07"});
    imports::frmHydImporta& w = Apri(Tipo::Hydrova5);
    passi.primaDellUnita = [&](int unita) {
        if (unita == 3) w.cmdInterrompi->click();
    };
    dialogs.answer(Answer::Yes);
    Importa({"PIN07"});
    // Unlike Dorva5, nothing runs after the interrupted buildings step:
    // Importa_MisuratoreGenerale_Scale is missing. The two units written before the click at the
    // third are kept.
    EXPECT_EQ(passi.Passi("PIN07").last(), "Importa_PalazzinaScala");
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 2);
}

// "Importa" is the window's default button: Enter in the list or in the path
// runs the import as a click on it does.
TEST_F(ImportRunTest, EnterPressesImporta) {
    for (const char* where : {"lvwCondominio", "txtPath"}) {
        SCOPED_TRACE(where);
        // Removes what the previous turn imported, so that no question on an earlier copy comes up
        // and the count of 1 belongs to this key press.
        db.db().Execute("DELETE FROM [Ana_Condominio]");
        ScriviDorva5({"AAA01"});
        imports::frmHydImporta& w = Apri(Tipo::Dorva5);
        Spunta({"AAA01"});
        QWidget* focus = w.findChild<QWidget*>(where);
        ASSERT_NE(focus, nullptr);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_EQ(Condomini("AAA01"), 1);
        EXPECT_TRUE(w.fgReport->isVisible());
    }
}

TEST_F(ImportRunTest, TheCloseBoxAndEscAskAndNeverCloseTheWindowMidRun) {
    ScriviDorva5({"AAA01"});
    imports::frmHydImporta& w = Apri(Tipo::Dorva5);
    passi.primaDellUnita = [&](int unita) {
        if (unita == 1) {
            QCloseEvent close;
            // sendEvent delivers at once, inside the hook, so the window handles the close while
            // the import is still in the middle of a unit. The event stays owned by the caller and
            // can live on the stack.
            QApplication::sendEvent(&w, &close);
        }
        if (unita == 2) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // The key goes to the report grid, not to the window, so Esc has to work from the
            // child that may hold the focus.
            QApplication::sendEvent(w.fgReport, &esc);
        }
    };
    dialogs.answer(Answer::No).answer(Answer::No);
    Importa({"AAA01"});
    EXPECT_EQ(dialogs.messages(), (QStringList{"Vuoi interrompere l'elaborazione in corso?",
                                               "Vuoi interrompere l'elaborazione in corso?"}));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 3);
    w.cmdChiudi->click();
    EXPECT_FALSE(w.isVisible());
}

TEST(ImportReport, ARowUpdateCountsSetsAndAddsTotalsAndShowsTheDetail) {
    // A window that is never interrupted and only records the detail percentages it is given. An
    // update without a percentage is stored as -1, to tell it from a real 0.
    struct Finestra : imports::Finestra {
        bool Check() override { return false; }
        bool flagInterrompi() const override { return false; }
        void Aggiorna(std::optional<int> d) override { dettagli << d.value_or(-1); }
        QList<int> dettagli;
    } finestra;
    imports::Archivio archivio(Tipo::Dorva5);
    imports::Report report;
    imports::Importazione imp(archivio, report, finestra);
    imp.righe = report.ReportRighe_Aggiungi(Tipo::Dorva5, "AAA01");
    const int r = imp.righe.RigaScale;
    imp.ReportRiga_Aggiorna(r, true, {}, {}, {}, true);
    EXPECT_THROW(imp.ReportRiga_Aggiorna(r), data::ProgramError);  // a total of 0 with progress asked
    imp.ReportRiga_Aggiorna(r, true, {}, 4);
    imp.ReportRiga_Aggiorna(r, true, {}, {}, 4);
    imp.ReportRiga_Aggiorna(r, false, 6);
    imp.ReportRiga_Aggiorna(r);
    EXPECT_EQ(report.Testo(r, imports::Report::Conteggio), "7");
    EXPECT_EQ(report.Testo(r, imports::Report::Totale), "8");
    // Each percentage is count over total without the fraction: 1 of 4 is 25, 1 of 8 is 12 once 4
    // is added to the total, 6 of 8 is 75 and 7 of 8 is 87. The call that throws leaves no entry.
    EXPECT_EQ(finestra.dettagli, (QList<int>{-1, 25, 12, 75, 87}));
}

// A step that counts thousands of items tells the report's grid of its counts
// at the pace of the progress display, and of the exact count once it ends.
TEST_F(ImportRunTest, TheReportGridIsToldOfTheCountsAtAPaceAndExactlyAtTheEndOfEachStep) {
    constexpr int kUnita = 5000;
    ScriviDorva5({"AAA01"});
    Apri(Tipo::Dorva5);
    // While this is -1 the listener below matches no row; the hook sets the real index once the
    // rows exist.
    int riga = -1;
    QStringList detti;  // the counts of the units row, each time the grid is told
    QObject::connect(&window->report(), &QAbstractItemModel::dataChanged, [&](const QModelIndex& da, const QModelIndex& a) {
        if (riga >= da.row() && riga <= a.row()) detti << window->report().Testo(riga, imports::Report::Conteggio);
    });
    QString allaFine;
    passi.dopo = [&](Passo passo, imports::Importazione& imp) {
        if (passo == Passo::Importa_PalazzinaScala) {
            riga = imp.righe.RigaUnitaImmobiliari;
            imp.ReportRiga_Aggiorna(riga, false, 0, kUnita);
            for (int i = 0; i < kUnita; ++i) imp.ReportRiga_Aggiorna(riga);
        }
        // Keeps the last count the grid was told by the time this later step has run. If it was
        // told nothing, allaFine stays empty and the comparison fails.
        if (passo == Passo::Importa_MisuratoreGenerale && riga >= 0 && !detti.isEmpty()) allaFine = detti.last();
        return true;
    };
    Importa({"AAA01"});
    EXPECT_EQ(allaFine, QString::number(kUnita)) << "the next step starts with the count exact";
    // Fewer than 500 notices for 5000 updates: the pace is checked with a wide margin, as the
    // exact number depends on how fast the loop runs.
    EXPECT_LT(detti.size(), kUnita / 10) << "the grid was told of every item";
    EXPECT_EQ(window->report().Testo(riga, imports::Report::Conteggio), QString::number(kUnita));
}
