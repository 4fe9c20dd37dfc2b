#include "StepsFixture.h"

#include <QDir>
#include <QFile>

using archive_fixture::CondominioD5;
using archive_fixture::UnitaD5;
using archive_fixture::UnitaH5;
using dialogs::Answer;

namespace {

// A damaged file of an archive, and what the import reports of it and leaves
// written after the answer given to its error box.
struct CasoDanno {
    const char* nome;
    ArchivioDiProva archivio;
    archive_fixture::Options opzioni;
    QByteArray frame;  // written over the condominium's FRAME when not empty
    Answer risposta;
    QString avviso;  // the report's notice, "text|count|total"
    QString errore;  // what the error box says of it
    int palazzine, unita;
};

void PrintTo(const CasoDanno& c, std::ostream* out) { *out << c.nome; }

class DannoTest : public StepsTest, public ::testing::WithParamInterface<CasoDanno> {
protected:
    DannoTest() : StepsTest(TipoDi(GetParam().archivio)) {}
};

const QList<UnitaH5> kDueH5 = {{.Interno = "1", .NominativoProprietario = "ROSSI Mario"},
                               {.Interno = "2", .NominativoProprietario = "BIANCHI Anna"}};
const QList<UnitaD5> kDueD5 = {{.Interno = "1", .Proprietario = {.Nominativo = "ROSSI Mario"}},
                               {.Interno = "2", .Proprietario = {.Nominativo = "BIANCHI Anna"}}};

archive_fixture::Hydrova5 H5() { return {.Condomini = {UnaScala(kDueH5)}}; }

archive_fixture::Dorva5 D5() {
    return {.Amministratori = std::nullopt,
            .Condomini = {CondominioD5{.Codice = "ABC", .Palazzine = QList<archive_fixture::PalazzinaD5>{
                                                            {.Codice = 'A', .Scale = {{.Codice = 'A', .Unita = kDueD5}}}}}}};
}

// Codes "A", a control byte and "B": building A with staircase A, then two
// buildings without staircases.
QByteArray Frame(char controllo) {
    return QByteArray("\"A") + controllo + QByteArray("B\"\r\n\"A\"\r\n\"Palazzina A\"\r\n\"Scala A\"\r\n\"\"\r\n\"\"\r\n"
                                                  "\"\"\r\n\"\"\r\n");
}
const QByteArray kFrame = Frame('\x01');

}  // namespace

// The file and the record (or item) are named in the report and in the error
// box; Ignora imports what can be read, Termina undoes the condominium.
TEST_P(DannoTest, IsNamedInTheReportAndTheErrorBoxAndTheAnswerDecides) {
    const CasoDanno& caso = GetParam();
    Scrivi(caso.archivio, caso.opzioni);
    if (!caso.frame.isEmpty()) {
        QFile frame(QDir(home.path()).filePath("DORVA5/DATI/ABC/FRAME.ABC"));
        ASSERT_TRUE(frame.open(QIODevice::WriteOnly | QIODevice::Truncate));
        frame.write(caso.frame);
    }
    dialogs.answer(caso.risposta);
    Importa({"ABC"});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(caso.errore)) << dialogs.messages().first().toStdString();
    EXPECT_TRUE(Report().contains("|ABC|" + caso.avviso)) << Report().join('\n').toStdString();
    EXPECT_EQ(db.count("Ana_Palazzina"), caso.palazzine);
    EXPECT_EQ(db.count("Ana_Unità immobiliare"), caso.unita);
    EXPECT_EQ(db.count("Ana_Condominio"), caso.risposta == Answer::Abort ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DannoTest,
    ::testing::Values(
        CasoDanno{"UnitFileShortIgnora", H5(), {.extraCount = 2}, {}, Answer::Ignore,
                  "File danneggiato: ARC1AA.ABC, record 4: 4 record indicati, 2 presenti|2|4",
                  "Input oltre la fine del file: ARC1AA.ABC, record 4: 4 record indicati, 2 presenti", 1, 2},
        CasoDanno{"UnitFileCutTermina", H5(), {.cutBytes = 10}, {}, Answer::Abort,
                  "File danneggiato: ARC1AA.ABC, record 3: 2 record indicati, 1 presenti|1|2", "ARC1AA.ABC, record 3", 0, 0},
        CasoDanno{"StaircaseFileShortIgnora", D5(), {.extraCount = 1}, {}, Answer::Ignore,
                  "File danneggiato: SCALA-AA.ABC, record 4: 3 record indicati, 2 presenti|2|3",
                  "SCALA-AA.ABC, record 4: 3 record indicati, 2 presenti", 1, 2},
        CasoDanno{"ControlByteInACodeIgnora", D5(), {}, kFrame, Answer::Ignore,
                  "File danneggiato: FRAME.ABC, voce 1: codice con il carattere di controllo 1|0|0",
                  "321 Formato di file non valido: FRAME.ABC, voce 1: codice con il carattere di controllo 1", 3, 2},
        // DEL, and the bytes the code page leaves unassigned, are control bytes too.
        CasoDanno{"DelInACodeIgnora", D5(), {}, Frame('\x7f'), Answer::Ignore,
                  "File danneggiato: FRAME.ABC, voce 1: codice con il carattere di controllo 127|0|0",
                  "321 Formato di file non valido: FRAME.ABC, voce 1: codice con il carattere di controllo 127", 3, 2},
        CasoDanno{"UnassignedByteInACodeIgnora", D5(), {}, Frame('\x90'), Answer::Ignore,
                  "File danneggiato: FRAME.ABC, voce 1: codice con il carattere di controllo 144|0|0",
                  "321 Formato di file non valido: FRAME.ABC, voce 1: codice con il carattere di controllo 144", 3, 2},
        CasoDanno{"ControlByteInACodeTermina", D5(), {}, kFrame, Answer::Abort,
                  "File danneggiato: FRAME.ABC, voce 1: codice con il carattere di controllo 1|0|0", "FRAME.ABC, voce 1", 0,
                  0}),
    [](const auto& info) { return std::string(info.param.nome); });
