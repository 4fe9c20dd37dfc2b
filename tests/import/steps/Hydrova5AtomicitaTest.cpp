/*
 * Checks that an import stopped by a refused write leaves nothing behind. Each case names a table
 * and a condition, and Rifiuta turns them into a database trigger that refuses the matching
 * insert. The test imports once with the trigger, compares the table counts with those taken
 * before, then drops the trigger and imports the same archive again. The second run has to
 * complete, which shows that no remains of the first stand in its way.
 */
#include "StepsFixture.h"

#include "platform/dao/Connection.h"
#include "platform/dao/Database.h"

using archive_fixture::UnitaH5;
using dialogs::Answer;

namespace {

struct CasoRifiuto {
    const char* nome;
    QString tabella;
    QString quando;  // the trigger's condition on NEW
    // The writer whose name the error box must show in single quotes.
    QString procedura;
};

void PrintTo(const CasoRifiuto& c, std::ostream* out) { *out << c.nome; }

class RifiutoH5Test : public Hydrova5Test, public ::testing::WithParamInterface<CasoRifiuto> {
protected:
    // The base SetUp comes first, as the rows and the archive need its database and home.
    void SetUp() override {
        Hydrova5Test::SetUp();
        // Without a band that asks for a commitment no row would be written to [Hyd_Impegno
        // minimo], and the trigger of the Commitment case would not fire.
        db.insert("Hyd_Fascia (default)", {"Fascia", "Progressivo", "Richiesta di impegno"},
                  {dao::Variant("Base"), dao::Variant(1), dao::Variant(true)});
        QList<UnitaH5> unita;
        for (const char* nome : {"ROSSI Mario", "BIANCHI Luca", "VERDI Ugo"})
            unita.append({.NominativoProprietario = nome, .LetturaPrecedente = 1, .LetturaAttuale = 2, .Importo = 1000});
        Scrivi({UnaScala(unita)});
    }
    // RAISE(ABORT) takes back the refused statement alone and leaves earlier writes of the
    // transaction in place, so undoing the condominium is up to the import. Call it with true
    // before false: the trigger has to exist to be dropped.
    void Rifiuta(bool rifiuta) {
        db.db().connection().exec(rifiuta ? QStringLiteral("CREATE TRIGGER [refuse] BEFORE INSERT ON [%1] WHEN %2 "
                                                           "BEGIN SELECT RAISE(ABORT, 'no'); END;")
                                                .arg(GetParam().tabella, GetParam().quando)
                                          : QStringLiteral("DROP TRIGGER [refuse];"));
    }
};

// The second unit of the file: the one whose code is 2.
const QString kSecondaUnita = QStringLiteral(
    "(SELECT [Codice unità immobiliare] FROM [Ana_Unità immobiliare] WHERE [Id Unità immobiliare] = "
    "NEW.[Id Unità immobiliare]) = 2");

}  // namespace

// A refused write ended with "Termina" fails its procedure and every caller up
// to the run, which undoes the condominium: no unit is left written against a
// reading or meter that is missing.
TEST_P(RifiutoH5Test, ARefusedWriteUndoesTheCondominiumAndTheSameImportThenSucceeds) {
    // Taken before the trigger and the import, as the state the undo must restore.
    const QList<int> prima = Conteggi();
    Rifiuta(true);
    dialogs.answer(Answer::Abort);
    Importa({"ABC"});
    // One box alone: the callers that fail in turn must not report the same error again.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains("'" + GetParam().procedura + "'"));
    EXPECT_EQ(Conteggi(), prima);
    EXPECT_TRUE(Report().last().startsWith("!|ABC|"));

    // No answer is scripted for this run, since an undone condominium leaves no earlier import to
    // ask about.
    Rifiuta(false);
    Importa({"ABC"});
    EXPECT_TRUE(Report().last().startsWith("|ABC|"));
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), 3);
    // Three units at two readings each give 6 register values; with one band and one amount per
    // unit the other tables hold 3.
    EXPECT_EQ(db.count("Hyd_Consumo"), 6);
    EXPECT_EQ(db.count("Hyd_Impegno minimo"), 3);
    EXPECT_EQ(db.count("Hyd_Ripartizione"), 3);
}

// A condition of 1 refuses the first insert into the table. The conditions on the second unit let
// the first be written, so there is something to undo. A register value carries only its meter's
// key, so that case reaches the unit through Hyd_Misuratore.
INSTANTIATE_TEST_SUITE_P(
    Cases, RifiutoH5Test,
    ::testing::Values(CasoRifiuto{"SecondReading", "Hyd_Lettura", "NEW.Lettura = 'Lettura'", "Importa_Lettura"},
                      CasoRifiuto{"RegisterValue", "Hyd_Consumo",
                                  "(SELECT [Codice unità immobiliare] FROM [Ana_Unità immobiliare] INNER JOIN Hyd_Misuratore "
                                  "ON [Ana_Unità immobiliare].[Id Unità immobiliare] = Hyd_Misuratore.[Id Unità "
                                  "immobiliare] WHERE [Id Misuratore] = NEW.[Id Misuratore]) = 2",
                                  "Importa_PalazzinaScala_ScriviUIConsumo"},
                      CasoRifiuto{"Commitment", "Hyd_Impegno minimo", kSecondaUnita,
                                  "Importa_PalazzinaScala_ScriviUIImpegno"},
                      CasoRifiuto{"Amount", "Hyd_Ripartizione", kSecondaUnita,
                                  "Importa_PalazzinaScala_ScriviUIRipartizione"},
                      CasoRifiuto{"Meter", "Hyd_Misuratore", kSecondaUnita, "Importa_PalazzinaScala_ScriviUIMisuratore"},
                      CasoRifiuto{"Staircase", "Ana_Scala", "1", "Importa_PalazzinaScala_ScriviScala"},
                      CasoRifiuto{"Supplier", "Ana_Fornitore", "1", "Importa_Fornitore"},
                      CasoRifiuto{"GeneralMeter", "Hyd_Misuratore generale", "1", "Importa_MisuratoreGenerale"},
                      CasoRifiuto{"Link", "Hyd_Misuratore generale/Scala", "1", "Importa_MisuratoreGenerale_Scale"}),
    [](const auto& info) { return std::string(info.param.nome); });
