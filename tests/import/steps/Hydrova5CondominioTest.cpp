/*
 * Checks the condominium row that the import writes and how it treats a condominium already there
 * under the same code. The first test compares the row with the archive's list record; the
 * parameterised one puts an old condominium in place, answers Yes and checks that nothing of it
 * remains. The last test looks at the set of steps without running an import.
 */
#include "StepsFixture.h"

#include "import/steps/Hydrova5.h"

using archive_fixture::CondominioH5;
using dialogs::Answer;

TEST_F(Hydrova5Test, TheListRecordGivesTheRowWithSysH5KeyAndNoPostalAccount) {
    Scrivi({CondominioH5{.Codice = "ABC", .Denominazione = "Condominio dei Giardini Fioriti", .Indirizzo = "Via Roma 1",
             .CapComuneProvincia = "20121 Milano MI", .CodiceFiscale = "12345678903"}});
    Importa({"ABC"});
    // The name comes out cut to its first 25 characters, and the single address line is split into
    // CAP, Comune and Provincia.
    EXPECT_EQ(Valore("SELECT [Codice condominio] & '|' & SysH5Key & '|' & Condominio & '|' & Indirizzo & '|' & CAP & '|' & "
                     "Comune & '|' & Provincia & '|' & [Codice fiscale] FROM Ana_Condominio"),
              "ABC|ABC|Condominio dei Giardini F|Via Roma 1|20121|Milano|MI|12345678903");
    EXPECT_EQ(db.count("Ana_Condominio", "SysD5Key Is Null AND [Numero C/C postale] Is Null AND "
                                         "[Intestazione C/C postale] Is Null"),
              1);
    EXPECT_EQ(Report().first(), "|ABC|Condominio|1|1");
}

namespace {

struct CasoPrecedente {
    const char* nome;
    QString SysD5Key;  // "" for a condominium typed by hand
};

void PrintTo(const CasoPrecedente& c, std::ostream* out) { *out << c.nome; }

class PrecedenteTest : public Hydrova5Test, public ::testing::WithParamInterface<CasoPrecedente> {};

}  // namespace

// The origin keys play no part: the code under the current administrator is
// an earlier import, whoever wrote it.
TEST_P(PrecedenteTest, TheSameCodeIsAnEarlierImportAndSiReplacesItWhole) {
    // The lower case code is deliberate: "abc" must count as the same code as the archive's "ABC".
    const QString vecchio = db.addCondominio(idAmministratore, "abc", "Vecchio");
    // Building and staircase Z mark the old contents, so the checks below can tell them from the
    // imported ones.
    db.addScala(db.addPalazzina(vecchio, "Z"), "Z");
    if (!GetParam().SysD5Key.isEmpty())
        db.db().Execute("UPDATE Ana_Condominio SET SysD5Key = '" + GetParam().SysD5Key + "';");
    Scrivi({UnaScala({{.NominativoProprietario = "ROSSI Mario"}})});
    dialogs.answer(Answer::Yes);
    Importa({"ABC"});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains("<ABC>"));
    // The key one above the old one shows a new row, not an update of the old. SysD5Key must be
    // empty even where the old row had it.
    EXPECT_EQ(Valore("SELECT [Id Condominio] & '|' & SysH5Key & '|' & SysD5Key FROM Ana_Condominio"),
              QString::number(vecchio.toInt() + 1) + "|ABC|");
    EXPECT_EQ(db.count("Ana_Palazzina", "[Codice palazzina] = 'Z'"), 0);
    EXPECT_EQ(db.count("Ana_Scala"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrecedenteTest,
                         ::testing::Values(CasoPrecedente{"FromDorva5", "ABC"}, CasoPrecedente{"TypedByHand", ""}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A plain TEST, as it needs neither home nor database. A step left out shows here instead of in
// the middle of an import.
TEST(Hydrova5PassiTest, EveryStepTheRunCallsIsThere) {
    EXPECT_TRUE(imports::Completi(imports::Tipo::Hydrova5, imports::hydrova5::Passi()));
}
