// What the apportionment window asks before data that would give a wrong
// bill are computed or stored, run as a user runs it: the operation option
// clicked, then Enter in the selection tree. Each case starts from the
// two-unit condominium of the fixture (l0, then l1 with an invoice).
#include "RipartizioneFixture.h"

#include "platform/forms/TreeView.h"

#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace reports;
using dialogs::Answer;

namespace {

const QString kNessunaLibera = QStringLiteral("nessuna fascia senza coefficiente");
const QString kNessunImpegno = QStringLiteral("nessuna fascia con impegno minimo");
const QString kEntrambi = kNessunaLibera + QStringLiteral(" e ") + kNessunImpegno;

class DomandeBase : protected RipartizioneFixture {
protected:
    // The operation option clicked and the run started with Enter in the tree.
    static void Esegui(frmHydRptRipartizione& window, int operazione) {
        QRadioButton* option = window.optionTipoOperazione[operazione];
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));  // on its circle
        ASSERT_TRUE(window.optionTipoOperazione[operazione]->isChecked());
        QTest::keyClick(window.tvwRpt, Qt::Key_Return);
    }
    static QString nodo(frmHydRptRipartizione& window, const QString& lettura) {
        return window.tvwRpt->Node(chiave(lettura))->text(0);
    }
    // "<building> <staircase> (<codes>) - Interno: <interno>", as the questions name a unit.
    QString nomeUnita(const QString& idUnita) const {
        return database
            .value(QStringLiteral(
                       "SELECT Ana_Palazzina.Palazzina & ' ' & Ana_Scala.Scala & ' (' & Ana_Palazzina.[Codice palazzina] & "
                       "Ana_Scala.[Codice scala] & ') - Interno: ' & [Ana_Unità immobiliare].Interno"
                       " FROM (Ana_Palazzina INNER JOIN Ana_Scala ON Ana_Palazzina.[Id Palazzina] = Ana_Scala.[Id Palazzina])"
                       " INNER JOIN [Ana_Unità immobiliare] ON Ana_Scala.[Id Scala] = [Ana_Unità immobiliare].[Id Scala]"
                       " WHERE [Ana_Unità immobiliare].[Id Unità immobiliare] = ") +
                   idUnita)
            .toString();
    }
    // The reading's question: its node's text, then the engine's.
    static QString domanda(frmHydRptRipartizione& window, const QString& lettura, const QString& testo) {
        return nodo(window, lettura) + QStringLiteral("\r\n") + testo;
    }
    static QString elenco(const QStringList& righe) {
        QString testo;
        for (const QString& r : righe) testo += QStringLiteral("    ") + r + QStringLiteral("\r\n");
        return testo;
    }
    static void SoloSiNo(const ScriptedDialogs& dialogs) {
        for (const auto& box : dialogs.shown()) {
            EXPECT_EQ(box.buttons, dialogs::Buttons::YesNo);
            EXPECT_EQ(box.icon, dialogs::Icon::Question);
            EXPECT_EQ(box.defaultButton, 1) << "a slip confirmed by Enter would be billed";
        }
    }
};

template <typename Caso>
class Domande : public ::testing::TestWithParam<Caso>, protected DomandeBase {
protected:
    void SetUp() override { Prepara(); }
};

const auto kNome = [](const auto& info) { return std::string(info.param.nome); };

// ----- a tariff that leaves water uncharged

struct Banda {
    double costo;
    bool impegno;
    double minimo;
    double coefficiente;
};

struct CasoTariffa {
    const char* nome;
    std::vector<Banda> bande;  // the supplier's, in order
    QString motivo;            // empty: no question
    Answer risposta;
};

void PrintTo(const CasoTariffa& c, std::ostream* out) { *out << c.nome; }

class TariffaTest : public Domande<CasoTariffa> {};

// Reported for each reading before it is computed; No leaves the reading as
// it was and prints nothing of it; Yes computes as before.
TEST_P(TariffaTest, IsReportedBeforeComputing) {
    const CasoTariffa& caso = GetParam();
    esegui(QStringLiteral("DELETE FROM Hyd_Fascia"));
    int progressivo = 0;
    for (const Banda& b : caso.bande) fascia(++progressivo, b.costo, b.impegno, b.minimo, b.coefficiente);
    auto window = apri();
    QStringList attese;
    if (!caso.motivo.isEmpty()) {
        for (const QString& lettura : {l0, l1})
            attese << domanda(*window, lettura,
                              QStringLiteral("Le fasce del fornitore ACEA non addebitano tutto il consumo: ") + caso.motivo +
                                  QStringLiteral(". Continuare la ripartizione?"));
        dialogs.answer(caso.risposta).answer(caso.risposta);
    }
    Esegui(*window, 0);
    EXPECT_EQ(dialogs.messages(), attese);
    SoloSiNo(dialogs);
    const bool calcolata = caso.risposta == Answer::Yes;
    for (const QString& lettura : {l0, l1}) {
        EXPECT_EQ(importi(lettura).size(), calcolata ? 2 : 0) << lettura.toStdString();
        EXPECT_EQ(operazioni(lettura).isEmpty(), !calcolata) << lettura.toStdString();
    }
    EXPECT_EQ(testi(*window).contains(QStringLiteral("TOTALI GENERALI")), calcolata);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, TariffaTest,
    ::testing::Values(
        CasoTariffa{"ThreeMultiplyingBandsWithoutCommitmentRefused", {{1, false, 0, 1}, {2, false, 0, 2}, {3, false, 0, 99}},
                    kEntrambi, Answer::No},
        CasoTariffa{"ThreeMultiplyingBandsWithoutCommitmentComputedAsAsked",
                    {{1, false, 0, 1}, {2, false, 0, 2}, {3, false, 0, 99}}, kEntrambi, Answer::Yes},
        CasoTariffa{"CommittedBandsOnly", {{0.5, true, 10, 0}, {1, true, 20, 0}}, kNessunaLibera, Answer::No},
        CasoTariffa{"ACommitmentAndAMultiplyingBandNoneOpen", {{0.5, true, 10, 0}, {1, false, 0, 2}}, kNessunaLibera,
                    Answer::No},
        CasoTariffa{"AMultiplyingBandWithoutCommitmentBeforeAnOpenOne", {{0.5, false, 0, 2}, {1, false, 0, 0}},
                    kNessunImpegno, Answer::No},
        CasoTariffa{"ACommitmentAMultiplyingAndAnOpenBand", {{0.5, true, 10, 0}, {1, false, 0, 2}, {2, false, 0, 0}},
                    QString(), Answer::Yes},
        CasoTariffa{"OneOpenBand", {{1, false, 0, 0}}, QString(), Answer::Yes}),
    kNome);

class DomandeTest : public ::testing::Test, protected DomandeBase {
protected:
    void SetUp() override { Prepara(); }
};

// The hand-worked tariff of the fixture asks nothing; once it is spoiled, a
// No after the recomputation's own question leaves what the earlier run stored.
TEST_F(DomandeTest, ANoToTheTariffQuestionKeepsTheEarlierResults) {
    auto window = apri();
    Esegui(*window, 0);
    ASSERT_TRUE(dialogs.shown().empty());
    const QString prima = risultati();
    esegui(QStringLiteral("DELETE FROM Hyd_Fascia"));
    fascia(1, 1, false, 0, 1);
    window = apri();
    dialogs.answer(Answer::Yes).answer(Answer::No);  // the recomputation of l0, then the tariff
    dialogs.answer(Answer::Yes).answer(Answer::No);  // the same for l1
    Esegui(*window, 0);
    ASSERT_EQ(dialogs.shown().size(), 4u);
    EXPECT_TRUE(dialogs.shown()[1].text.endsWith(kEntrambi + QStringLiteral(". Continuare la ripartizione?")));
    EXPECT_EQ(risultati(), prima);
}

// ----- units left out of a reading

enum class NonLette { UnaLettaSoloPrima, DueLetteSoloPrima, MaiLetta, UnoDeiDueMisuratoriLetto, SenzaMisuratore };

struct CasoUnita {
    const char* nome;
    NonLette situazione;
    int nominate;  // units named at l1: the ones added, in order
    Answer risposta;
};

void PrintTo(const CasoUnita& c, std::ostream* out) { *out << c.nome; }

class UnitaNonLetteTest : public Domande<CasoUnita> {};

// Units whose meters have values at other readings but none at this one take
// no part: they are named, in one question, before the reading is computed.
TEST_P(UnitaNonLetteTest, AreNamedBeforeComputing) {
    const CasoUnita& caso = GetParam();
    QStringList aggiunte;  // names of the units added
    switch (caso.situazione) {
    case NonLette::UnaLettaSoloPrima:
    case NonLette::DueLetteSoloPrima:
        for (int i = 0; i < (caso.situazione == NonLette::UnaLettaSoloPrima ? 1 : 2); ++i) {
            const QString u = unita(s, 3 + i);
            valore(l0, misuratore(u), 50 + i);
            if (i == 1) proprietario(u, QStringLiteral("Verdi"));
            aggiunte << nomeUnita(u) + (i == 1 ? QStringLiteral(" - Verdi") : QString());
        }
        break;
    case NonLette::MaiLetta: misuratore(unita(s, 3)); break;
    case NonLette::UnoDeiDueMisuratoriLetto: valore(l0, misuratore(u2), 10); break;
    case NonLette::SenzaMisuratore: unita(s, 3); break;
    }
    auto window = apri();
    QStringList attese;
    if (caso.nominate > 0) {
        attese << domanda(*window, l1,
                          QStringLiteral("Le seguenti unità non hanno letture e non parteciperanno alla ripartizione: \r\n") +
                              elenco(aggiunte.mid(0, caso.nominate)) + QStringLiteral("Continuare la ripartizione?"));
        dialogs.answer(caso.risposta);
    }
    Esegui(*window, 0);
    EXPECT_EQ(dialogs.messages(), attese);
    SoloSiNo(dialogs);
    EXPECT_FALSE(importi(l0).isEmpty()) << "l0 reads every unit";
    const bool calcolata = caso.risposta == Answer::Yes;
    EXPECT_EQ(importi(l1).isEmpty(), !calcolata);
    EXPECT_EQ(operazioni(l1).isEmpty(), !calcolata);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, UnitaNonLetteTest,
    ::testing::Values(CasoUnita{"AUnitReadOnlyAtThePreviousReadingComputedAsAsked", NonLette::UnaLettaSoloPrima, 1, Answer::Yes},
                      CasoUnita{"TwoUnitsReadOnlyAtThePreviousReadingRefused", NonLette::DueLetteSoloPrima, 2, Answer::No},
                      CasoUnita{"AMeterNeverReadTakesPartWithNothingConsumed", NonLette::MaiLetta, 0, Answer::Yes},
                      CasoUnita{"AUnitWithOneOfItsTwoMetersReadTakesPart", NonLette::UnoDeiDueMisuratoriLetto, 0,
                                Answer::Yes},
                      CasoUnita{"AUnitWithoutAMeterIsNotAsked", NonLette::SenzaMisuratore, 0, Answer::Yes}),
    kNome);

// ----- amounts a reprint would change

enum class Cambiamento { Nessuno, ImpegnoTolto, ImportoToccato };

struct CasoImporti {
    const char* nome;
    Cambiamento cambiamento;
    QStringList righeL0, righeL1;  // "<unit>: da <stored> a <new>", %1 unit 1 and %2 unit 2
    Answer risposta;
};

void PrintTo(const CasoImporti& c, std::ostream* out) { *out << c.nome; }

class ImportiTest : public Domande<CasoImporti> {};

// "Solo stampa " recomputes from the frozen tariff and today's data: amounts
// that would change are listed before they replace the stored ones; No keeps
// the stored amounts and prints nothing of that reading. Computed first with
// a commitment of 20 m3 for unit 1 (to pay at l0 100,00 and 215,00, at l1
// 33,00 and 71,00), the difference not charged.
TEST_P(ImportiTest, AreShownBeforePrintingOnlyStoresThem) {
    const CasoImporti& caso = GetParam();
    impegno(u1, f1, 20);
    auto window = apri();
    Esegui(*window, 0);
    ASSERT_TRUE(dialogs.shown().empty());
    ASSERT_EQ(importi(l1), (QStringList{u1 + QStringLiteral(":33"), u2 + QStringLiteral(":71")}));
    if (caso.cambiamento == Cambiamento::ImpegnoTolto) esegui(QStringLiteral("DELETE FROM [Hyd_Impegno minimo]"));
    if (caso.cambiamento == Cambiamento::ImportoToccato)
        esegui(QStringLiteral("UPDATE Hyd_Ripartizione SET Importo = 40 WHERE [Id Lettura] = %1 AND [Id Unità immobiliare] = %2")
                   .arg(l1, u2));
    const QStringList prima0 = importi(l0), prima1 = importi(l1);

    window = apri();
    ASSERT_TRUE(window->optionTipoOperazione[1]->isEnabled());
    QStringList attese;
    for (const auto& [lettura, righe] : {std::pair{l0, caso.righeL0}, std::pair{l1, caso.righeL1}}) {
        if (righe.isEmpty()) continue;
        QStringList nomi;
        for (QString r : righe) nomi << r.replace(QStringLiteral("%1"), nomeUnita(u1)).replace(QStringLiteral("%2"), nomeUnita(u2));
        attese << domanda(*window, lettura,
                          QStringLiteral("Gli importi ricalcolati sono diversi da quelli memorizzati: \r\n") + elenco(nomi) +
                              QStringLiteral("Memorizzare i nuovi importi e continuare la stampa?"));
        dialogs.answer(caso.risposta);
    }
    Esegui(*window, 1);
    EXPECT_EQ(dialogs.messages(), attese);
    SoloSiNo(dialogs);
    const bool rifiutata = caso.risposta == Answer::No;
    EXPECT_EQ(importi(l0) == prima0, rifiutata || caso.righeL0.isEmpty());
    EXPECT_EQ(importi(l1) == prima1, rifiutata || caso.righeL1.isEmpty());
    EXPECT_EQ(testi(*window).contains(riga(QDate(2024, 6, 10))), !rifiutata || caso.righeL1.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Casi, ImportiTest,
    ::testing::Values(
        CasoImporti{"NothingChanged", Cambiamento::Nessuno, {}, {}, Answer::Yes},
        CasoImporti{"ACommitmentDeletedSinceRefused", Cambiamento::ImpegnoTolto, {QStringLiteral("%1: da 100,00 a 105,00")},
                    {QStringLiteral("%1: da 33,00 a 38,00")}, Answer::No},
        CasoImporti{"ACommitmentDeletedSinceStoredAsAsked", Cambiamento::ImpegnoTolto,
                    {QStringLiteral("%1: da 100,00 a 105,00")}, {QStringLiteral("%1: da 33,00 a 38,00")}, Answer::Yes},
        CasoImporti{"AStoredAmountEditedOutside", Cambiamento::ImportoToccato, {}, {QStringLiteral("%2: da 40,00 a 71,00")},
                    Answer::Yes}),
    kNome);

}  // namespace
