/*
 * Checks the import step that fills the Ana_Condominio row, and how a whole import deals with a
 * condominium that is already there. Some tests call Importa_Condominio directly on a context from
 * Contesto, which gives them the row's id in imp.IdCondominio; others run Importa, which also
 * looks for an earlier import, asks before replacing it and undoes a failed condominium. Dialog
 * answers are queued before the run that needs them, in the order the boxes appear.
 */
#include "StepsFixture.h"

#include "import/steps/Dorva5.h"
#include "registry/state/CurrentIds.h"

using archive_fixture::CondominioD5;
using dialogs::Answer;

namespace {

// The last character is a check character: the TownAlone case ends the same code in X and expects
// no tax code in the row.
const QString kCF = QStringLiteral("RSSMRA85T10A562S");
const QString kPIVA = QStringLiteral("01234567897");

// An archive condominium of that code, with its list record.
CondominioD5 Condominio(const QString& codice) {
    return {.Codice = codice, .Denominazione = "Condominio Aurora", .Indirizzo = "Via Roma 1"};
}

struct CasoRecord {
    const char* nome;
    QString capComuneProvincia, codiceFiscale;
    QString CAP, Comune, Provincia, CodiceFiscale;  // "" for Null
};

void PrintTo(const CasoRecord& c, std::ostream* out) { *out << c.nome; }

class RecordTest : public Dorva5Test, public ::testing::WithParamInterface<CasoRecord> {};

struct CasoConto {
    const char* nome;
    std::optional<QString> conto;  // no INTESCCP without it
    QStringList righe;             // lines 6 to 8
    QString Numero, Intestazione;  // "" for Null
};

void PrintTo(const CasoConto& c, std::ostream* out) { *out << c.nome; }

class ContoTest : public Dorva5Test, public ::testing::WithParamInterface<CasoConto> {};

}  // namespace

TEST_P(RecordTest, TheRecordGivesTheRowWithTheCodeAsOriginKey) {
    const CasoRecord& c = GetParam();
    CondominioD5 abc = Condominio("ABC");
    abc.CapComuneProvincia = c.capComuneProvincia;
    abc.CodiceFiscale = c.codiceFiscale;
    Scrivi({abc});
    imports::Importazione imp = Contesto("ABC");
    ASSERT_TRUE(imports::dorva5::Importa_Condominio(imp));
    const QString riga = " FROM [Ana_Condominio] WHERE [Id Condominio] = " + imp.IdCondominio;
    EXPECT_EQ(Valore("SELECT [Codice condominio] & '|' & SysD5Key & '|' & [Id Amministratore] & '|' & Condominio & '|' & "
                     "Indirizzo & '|' & SysUtente" + riga),
              "ABC|ABC|" + idAmministratore + "|Condominio Aurora|Via Roma 1|admin");
    EXPECT_EQ(db.value("SELECT SysDataOra" + riga).toDate(), kAdesso);
    EXPECT_EQ(Valore("SELECT CAP" + riga), c.CAP);
    EXPECT_EQ(Valore("SELECT Comune" + riga), c.Comune);
    EXPECT_EQ(Valore("SELECT Provincia" + riga), c.Provincia);
    EXPECT_EQ(Valore("SELECT [Codice fiscale]" + riga), c.CodiceFiscale);
    // An empty first cell marks success, where a failed condominium has an exclamation mark; then
    // come code, text, count and total.
    EXPECT_EQ(Report().first(), "|ABC|Condominio|1|1");
}

// Postcode, town and province are split from one text, a town alone leaves the other two empty,
// and an 11-digit VAT number is accepted as tax code.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordTest,
    ::testing::Values(CasoRecord{"Milano", "20121 Milano MI", kCF, "20121", "Milano", "MI", kCF},
                      CasoRecord{"TownAlone", "Milano", "RSSMRA85T10A562X", "", "Milano", "", ""},
                      CasoRecord{"VatNumberAsTaxCode", "", kPIVA, "", "", "", kPIVA}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_P(ContoTest, ThePostalAccountFileGivesNumberAndHeading) {
    const CasoConto& c = GetParam();
    CondominioD5 abc = Condominio("ABC");
    abc.ContoCorrente = c.conto;
    abc.Intestazione = c.righe;
    Scrivi({abc});
    imports::Importazione imp = Contesto("ABC");
    ASSERT_TRUE(imports::dorva5::Importa_Condominio(imp));
    const QString riga = " FROM [Ana_Condominio] WHERE [Id Condominio] = " + imp.IdCondominio;
    EXPECT_EQ(Valore("SELECT [Numero C/C postale]" + riga), c.Numero);
    EXPECT_EQ(Valore("SELECT [Intestazione C/C postale]" + riga), c.Intestazione);
    // Valore shows Null as empty text, so this query tells whether the number is really Null.
    EXPECT_EQ(Valore("SELECT Count(*) FROM [Ana_Condominio] WHERE [Numero C/C postale] Is Null AND [Id Condominio] = " +
                     imp.IdCondominio),
              c.Numero.isEmpty() ? "1" : "0");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContoTest,
    ::testing::Values(CasoConto{"SixAndSeven", "12345678", {"L6", "L7", ""}, "12345678", "L6\r\nL7\r\n"},
                      CasoConto{"EightAlone", "12345678", {"", " ", " L8 "}, "12345678", "L8"},
                      CasoConto{"QuotesGo", "12345678", {"Ditta \"Aurora\"", "", ""}, "12345678", "Ditta Aurora\r\n"},
                      CasoConto{"NumberAlone", "12345678", {}, "12345678", ""},
                      CasoConto{"NoFile", std::nullopt, {}, "", ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Dorva5Test, ANineCharacterAccountNumberIsLeftOutOnIgnoraAndUndoesTheCondominiumOnTermina) {
    CondominioD5 abc = Condominio("ABC");
    abc.ContoCorrente = "123456789";
    abc.Intestazione = {"L6"};
    Scrivi({abc});
    // Ignore drops the number alone: the row is written with an empty number and the heading L6.
    dialogs.answer(Answer::Ignore);
    imports::Importazione imp = Contesto("ABC");
    ASSERT_TRUE(imports::dorva5::Importa_Condominio(imp));
    EXPECT_TRUE(dialogs.messages().first().contains("'Importa_Condominio'"));
    EXPECT_EQ(Valore("SELECT [Numero C/C postale] & '|' & [Intestazione C/C postale] FROM Ana_Condominio"), "|L6\r\n");

    // Without this row the second import finds no earlier one and asks nothing, so the queued
    // Abort goes to the error box.
    db.db().Execute("DELETE FROM Ana_Condominio;");
    const QList<int> prima = Conteggi();
    dialogs.answer(Answer::Abort);
    Importa({"ABC"});
    EXPECT_EQ(Conteggi(), prima);
    EXPECT_TRUE(Report().last().startsWith("!|ABC|"));
}

// A code counts as already imported only under the current administrator, so no question appears
// and a second ABC row is added.
TEST_F(Dorva5Test, TheSameCodeUnderAnotherAdministratorIsNoEarlierImport) {
    const QString altro = db.addAdministrator(2, "Luigi Bianchi");
    db.addCondominio(altro, "ABC");
    Scrivi({Condominio("ABC")});
    Importa({"ABC"});
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(db.count("Ana_Condominio", "[Codice condominio] = 'ABC'"), 2);
    EXPECT_EQ(db.count("Ana_Condominio", "[Id Amministratore] = " + idAmministratore), 1);
    EXPECT_EQ(attesa.pause, QList<std::chrono::milliseconds>{std::chrono::seconds(5)});
}

TEST_F(Dorva5Test, ARowOfTheCondominiumStillThereIsEditedInPlace) {
    const QString id = db.addCondominio(idAmministratore, "ABC", "Vecchio nome");
    // The code differs from the stored ABC in case alone, so the step must find the row, keep its
    // id and overwrite its code with abc.
    Scrivi({Condominio("abc")});
    imports::Importazione imp = Contesto("abc");
    ASSERT_TRUE(imports::dorva5::Importa_Condominio(imp));
    EXPECT_EQ(imp.IdCondominio, id);
    EXPECT_EQ(db.count("Ana_Condominio"), 1);
    EXPECT_EQ(Valore("SELECT Condominio & '|' & [Codice condominio] FROM Ana_Condominio"), "Condominio Aurora|abc");
}

TEST_F(Dorva5Test, ASearchLeftByTerminaFailsTheCondominiumWithoutAQuestionOrAWrite) {
    Scrivi({Condominio("ABC")});
    // This text is no single id, so the search in ChkExist_Condominio fails with an error box.
    // Only that box may appear: the question about replacing must not follow a search without a
    // result.
    registry::frmAnaAmministratore().IdAmministratore = "1 OR 1=1";
    const QList<int> prima = Conteggi();
    dialogs.answer(Answer::Abort);
    Importa({"ABC"});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains("'ChkExist_Condominio'"));
    EXPECT_EQ(Conteggi(), prima);
    EXPECT_TRUE(Report().first().startsWith("!|ABC|"));
}

TEST_F(Dorva5Test, ACondominiumTypedByHandIsAnEarlierImportAndSiReplacesItWhole) {
    const QString aMano = db.addCondominio(idAmministratore, "AB1");
    // Building Z exists only in the hand-typed condominium, so its absence later shows that the
    // old data went with the row.
    db.addUnit(db.addScala(db.addPalazzina(aMano, "Z"), "Z"), 1);
    CondominioD5 ab1 = Condominio("ab1");
    ab1.Fornitori = {{.Dati = {.Nominativo = "Acqua Spa"}, .PartitaIva = kPIVA, .CodiceFiscale = kCF}};
    ab1.Tabelle = QStringList{"Generale"};
    ab1.Palazzine = {{.Codice = 'A', .Scale = {{.Codice = 'A', .Unita = {{.Proprietario = {.Nominativo = "ROSSI Mario"}}}}}}};
    Scrivi({ab1});
    dialogs.answer(Answer::Yes);
    Importa({"ab1"});
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join("\n---\n").toStdString();
    // The question shows the code as stored, AB1, not the folder's ab1.
    EXPECT_TRUE(dialogs.messages().first().contains("Il condominio    <AB1>    è già stato"));
    EXPECT_EQ(db.count("Ana_Condominio", "[Id Condominio] = " + aMano), 0);
    EXPECT_EQ(db.count("Ana_Palazzina", "[Codice palazzina] = 'Z'"), 0);
    const QList<int> dopoLaPrima = Conteggi();
    EXPECT_EQ(dopoLaPrima, (QList<int>{1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));

    // Importing over the result must replace it and not add to it, so the counts stay equal.
    dialogs.answer(Answer::Yes);
    Importa({"ab1"});
    EXPECT_EQ(Conteggi(), dopoLaPrima);
    EXPECT_EQ(Valore("SELECT SysD5Key FROM Ana_Condominio"), "ab1");
}

TEST_F(Dorva5Test, FoldersNamedWithPatternCharactersAreCodesLikeAnyOther) {
    db.addCondominio(idAmministratore, "AB1");
    db.addCondominio(idAmministratore, "XYZ");
    // As Access Like patterns all three would match AB1: * stands for any text, # for one digit
    // and ? for one character. No question may appear, and the two old rows plus three new ones
    // make five.
    Scrivi({Condominio("*"), Condominio("AB#"), Condominio("AB?")});
    Importa({"*", "AB#", "AB?"});
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(db.count("Ana_Condominio"), 5);
    for (const QString codice : {"AB1", "XYZ", "*", "AB#", "AB?"})
        EXPECT_EQ(db.count("Ana_Condominio", "[Codice condominio] = '" + codice + "'"), 1) << codice.toStdString();
}
