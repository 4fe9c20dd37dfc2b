/*
 * Checks how the supplier records of an archive become rows of Ana_Fornitore and ties to the
 * imported condominium. The parameterised cases call Importa_Fornitore on its own, over a registry
 * filled by Registrato, and look at which supplier the condominium ends up tied to. The other
 * tests write an archive with Scrivi, run the whole import with Importa, then read back the
 * tables, the report rows and the dialogs shown.
 */
#include "StepsFixture.h"

#include "import/steps/Dorva5.h"

using archive_fixture::CondominioD5;
using archive_fixture::FornitoreD5;
using dialogs::Answer;

namespace {

// The last letter is the check letter that fits the rest; the test of the invalid code changes it
// alone, to X.
const QString kCF = QStringLiteral("RSSMRA85T10A562S");
const QString kPIVA = QStringLiteral("01234567897");

CondominioD5 ConFornitori(const QList<FornitoreD5>& fornitori) {
    return {.Codice = "ABC", .Fornitori = fornitori};
}

// A supplier of the registry tied to another condominium; its key.
QString Registrato(ProgramDatabase& db, const QString& idCondominio, const QString& nome, const QString& piva,
                   const QString& cf) {
    // Code 7 marks the rows seeded here, so a test can tell them from a supplier the import adds.
    // A missing code is stored as Null, not as an empty string.
    const QString id = db.insert("Ana_Fornitore", {"Codice fornitore", "Ragione sociale", "Partita IVA", "Codice fiscale"},
                                 {dao::Variant(7), dao::Variant(nome), piva.isEmpty() ? dao::Variant::Null() : dao::Variant(piva),
                                  cf.isEmpty() ? dao::Variant::Null() : dao::Variant(cf)});
    db.insert("Ana_Fornitore/Condominio", {"Id Condominio", "Id Fornitore"},
              {dao::Variant(idCondominio.toInt()), dao::Variant(id.toInt())});
    return id;
}

struct CasoIdentita {
    const char* nome;
    FornitoreD5 fornitore;
    QString trovato;  // the registry supplier found by name, "" for a new one
};

// GoogleTest finds this by the argument's type and prints the case name in failures instead of the
// raw bytes.
void PrintTo(const CasoIdentita& c, std::ostream* out) { *out << c.nome; }

class IdentitaTest : public Dorva5Test, public ::testing::WithParamInterface<CasoIdentita> {};

}  // namespace

// The registry holds "ACQUA SPA" without codes, "Idro" with both codes and
// "Solo IVA" with the VAT number alone.
TEST_P(IdentitaTest, ASupplierIsFoundByItsExactCodesOrNameAndTiedUnchanged) {
    // The registry suppliers belong to another administrator's condominium, so a tie to ABC can
    // come from the step alone.
    const QString altro = db.addCondominio(db.addAdministrator(2, "Luigi Bianchi"), "ZZZ");
    Registrato(db, altro, "ACQUA SPA", {}, {});
    Registrato(db, altro, "Idro", kPIVA, kCF);
    Registrato(db, altro, "Solo IVA", kPIVA, {});
    Scrivi({ConFornitori({GetParam().fornitore})});
    // The step runs without the rest of the import, so the condominium row it ties to has to be
    // added by hand and its key put in the context before the call.
    imports::Importazione imp = Contesto("ABC");
    imp.IdCondominio = db.addCondominio(idAmministratore, "ABC");
    ASSERT_TRUE(imports::dorva5::Importa_Fornitore(imp));
    const QString legato = Valore("SELECT [Ragione sociale] FROM [Ana_Fornitore] WHERE [Id Fornitore] IN "
                                  "(SELECT [Id Fornitore] FROM [Ana_Fornitore/Condominio] WHERE [Id Condominio] = " +
                                  imp.IdCondominio + ")");
    const QString trovato = GetParam().trovato;
    // A found supplier keeps the registry's spelling: "acqua spa" in the archive leaves "ACQUA
    // SPA" in the table. A new one takes the name of the record.
    EXPECT_EQ(legato, trovato.isEmpty() ? GetParam().fornitore.Dati.Nominativo : trovato);
    // Three rows are seeded, so a match leaves 3 and a new supplier makes 4; the new one must not
    // take code 7 either.
    EXPECT_EQ(db.count("Ana_Fornitore"), trovato.isEmpty() ? 4 : 3);
    EXPECT_EQ(db.count("Ana_Fornitore", "[Codice fornitore] = 7"), 3);
    EXPECT_EQ(Valore("SELECT SysD5Key FROM [Ana_Fornitore/Condominio] WHERE [Id Condominio] = " + imp.IdCondominio), "ABC/1");
}

// Two registry rows share the VAT number; a record without a tax code goes to the row whose tax
// code is Null. Taken as wildcards, the star and the question mark would match "ACQUA SPA", so
// these names must give new suppliers. In the last case name and tax code agree with a row, but
// the record lacks its VAT number, so it is no match.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentitaTest,
    ::testing::Values(
        CasoIdentita{"BothCodes", {.Dati = {.Nominativo = "Altro nome"}, .PartitaIva = kPIVA, .CodiceFiscale = kCF}, "Idro"},
        CasoIdentita{"VatAloneNotTheRowWithATaxCode", {.Dati = {.Nominativo = "X"}, .PartitaIva = kPIVA}, "Solo IVA"},
        CasoIdentita{"NameInAnotherCase", {.Dati = {.Nominativo = "acqua spa"}}, "ACQUA SPA"},
        CasoIdentita{"StarIsACharacter", {.Dati = {.Nominativo = "ACQUA*"}}, ""},
        CasoIdentita{"QuestionMarkIsACharacter", {.Dati = {.Nominativo = "ACQUA SP?"}}, ""},
        CasoIdentita{"TaxCodeOfAnother", {.Dati = {.Nominativo = "Idro"}, .CodiceFiscale = kCF}, ""}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Dorva5Test, TwoRecordsOfOneSupplierGiveOneSupplierWithTheNextCodeAndOneTie) {
    const FornitoreD5 acqua{.Dati = {.Nominativo = "Acquedotto Pugliese", .Titolo = "Spett.", .Telefono = "080 123",
                                     .Indirizzo = "Via Cognetti 36", .CapComuneProvincia = "70121 Bari BA",
                                     .Nota = "Servizio idrico"},
                            .PartitaIva = kPIVA,
                            .CodiceFiscale = kCF};
    // The same record twice: the second has to find the supplier the first one added, and the tie
    // keeps the first record's key, ABC/1.
    Scrivi({ConFornitori({acqua, acqua})});
    Importa({"ABC"});
    EXPECT_EQ(Valore("SELECT [Codice fornitore] & '|' & Fornitore & '|' & [Ragione sociale] & '|' & Titolo & '|' & "
                     "[Numero telefonico] & '|' & Indirizzo & '|' & CAP & '|' & Comune & '|' & Provincia & '|' & Nota & "
                     "'|' & [Partita IVA] & '|' & [Codice fiscale] FROM Ana_Fornitore WHERE [Ragione sociale] <> 'ACEA'"),
              "1|Acquedotto Pugliese|Acquedotto Pugliese|Spett.|080 123|Via Cognetti 36|70121|Bari|BA|Servizio idrico|" +
                  kPIVA + "|" + kCF);
    EXPECT_EQ(db.count("Ana_Fornitore/Condominio", "SysD5Key Is Not Null"), 1);
    EXPECT_EQ(Valore("SELECT SysD5Key FROM [Ana_Fornitore/Condominio] WHERE SysD5Key Is Not Null"), "ABC/1");
    // The report counts records read, 2 of 2, although they gave a single supplier.
    EXPECT_TRUE(Report().contains("|ABC|Fornitori|2|2"));
}

// The invalid code is stored as Null, and the second import does not match that row although the
// name is the same. The first supplier outlives the replacement of its condominium, hence 2 rows.
TEST_F(Dorva5Test, ASupplierWithAnInvalidTaxCodeIsAddedAgainOnEveryImport) {
    Scrivi({ConFornitori({{.Dati = {.Nominativo = "Idraulica"}, .CodiceFiscale = "RSSMRA85T10A562X"}})});
    Importa({"ABC"});
    // Answers the question about the earlier import of ABC, which exists from the second run on.
    dialogs.answer(Answer::Yes);
    Importa({"ABC"});
    EXPECT_EQ(db.count("Ana_Fornitore", "[Ragione sociale] = 'Idraulica' AND [Codice fiscale] Is Null"), 2);
}

TEST_F(Dorva5Test, NoSupplierRecordsIsZeroOfZeroWithoutABox) {
    Scrivi({ConFornitori({}), {.Codice = "DEF"}});
    Importa({"ABC", "DEF"});
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(db.count("Ana_Fornitore", "[Ragione sociale] <> 'ACEA'"), 0);
    EXPECT_TRUE(Report().contains("|ABC|Fornitori|0|0"));
    EXPECT_TRUE(Report().contains("|DEF|Fornitori|0|0"));
}

// A count below 0 promises no supplier: the total stays at 0, as a negative
// unit count leaves the unit total.
TEST_F(Dorva5Test, ANegativeSupplierCountReadsNoSupplierAndLeavesTheTotalAtZero) {
    // The archive does hold a supplier record; it goes unread because the option of -5 brings the
    // declared count below 0.
    Scrivi(archive_fixture::Dorva5{.Amministratori = std::nullopt,
                                   .Condomini = {ConFornitori({{.Dati = {.Nominativo = "Idraulica"}, .CodiceFiscale = {}}})}},
           {.extraCount = -5});
    Importa({"ABC"});
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(db.count("Ana_Fornitore", "[Ragione sociale] <> 'ACEA'"), 0);
    EXPECT_TRUE(Report().contains("|ABC|Fornitori|0|0"));
}
