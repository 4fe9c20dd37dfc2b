/*
 * Checks the texts that go around a printed page: the address block of the condominium, the header
 * and footer with their sections, and the font size scaling. The report functions take no ids;
 * they use the ones held by the registry forms, so the fixture creates the rows, puts their ids
 * there and clears them afterwards. Tests change single fields of the condominium row and compare
 * the resulting text.
 */
#include "support/ProgramDatabase.h"

#include "platform/printer/Document.h"
#include "registry/state/CurrentIds.h"
#include "reports/PageHeader.h"

#include <QDateTime>
#include <gtest/gtest.h>

using reports::AumentaPercentuale;

namespace {

class PageHeaderTest : public ::testing::Test {
protected:
    // The order of these members matters: they are initialized as declared, and each one uses
    // those above it.
    ProgramDatabase db;
    QString admin = db.addAdministrator(1, QStringLiteral("Mario Rossi"));
    QString condo = db.addCondominio(admin, QStringLiteral("C01"), QStringLiteral("Condominio Uno"));

    void SetUp() override {
        registry::frmAnaCondominio().IdCondominio = condo;
        registry::frmAnaAmministratore().IdAmministratore = admin;
    }
    // The registry forms outlive the test, so ids left here would point the next one at rows of a
    // database that is gone.
    void TearDown() override {
        registry::frmAnaCondominio().IdCondominio.clear();
        registry::frmAnaAmministratore().IdAmministratore.clear();
    }
    void setCondominio(const QString& field, const dao::Variant& value) {
        // A column name cannot be bound as a parameter, so it is written into the statement, in
        // brackets because some names hold spaces. The value is bound.
        db.db().Execute(QStringLiteral("UPDATE Ana_Condominio SET [%1] = ? WHERE [Id Condominio] = %2;").arg(field, condo),
                        {value});
    }
};

// One row of address fields and the block expected from them; a null pointer stands for a database
// NULL.
struct AddressCase {
    const char* indirizzo;
    const char* presso;
    const char* cap;
    const char* comune;
    const char* provincia;
    const char* block;
};

// Street and "presso" take a line each, while postcode, town and province share the last one.
// Separators appear only between parts that are filled: a town alone gives "Milano" with no
// leading space, a province alone "(MI)", and no fields at all leave just the name without a
// trailing line break.
TEST_F(PageHeaderTest, CondominiumBlockHasOnlyTheLinesItsFieldsFill) {
    const AddressCase cases[] = {
        {"Via Roma 1", nullptr, "20100", "Milano", "MI", "Condominio Uno\r\nVia Roma 1\r\n20100 Milano (MI)"},
        {nullptr, nullptr, nullptr, "Milano", nullptr, "Condominio Uno\r\nMilano"},
        {nullptr, nullptr, nullptr, nullptr, "MI", "Condominio Uno\r\n(MI)"},
        {nullptr, nullptr, nullptr, nullptr, nullptr, "Condominio Uno"},
        {"Via Roma 1", "c/o Bianchi", "20100", nullptr, nullptr, "Condominio Uno\r\nVia Roma 1\r\nc/o Bianchi\r\n20100"},
        {nullptr, "c/o Bianchi", nullptr, nullptr, nullptr, "Condominio Uno\r\nc/o Bianchi"},
    };
    for (const AddressCase& c : cases) {
        const auto text = [](const char* v) { return v ? dao::Variant(QString::fromUtf8(v)) : dao::Variant::Null(); };
        // All five fields are written for every case, since the cases reuse one row and a field
        // not set would keep its earlier value.
        setCondominio(QStringLiteral("Indirizzo"), text(c.indirizzo));
        setCondominio(QStringLiteral("Indirizzo presso"), text(c.presso));
        setCondominio(QStringLiteral("CAP"), text(c.cap));
        setCondominio(QStringLiteral("Comune"), text(c.comune));
        setCondominio(QStringLiteral("Provincia"), text(c.provincia));
        EXPECT_EQ(reports::GetIndirizzoCondominio(), QString::fromUtf8(c.block)) << c.block;
    }
}

// Covers two ways of having no row: an id that matches nothing and an id that is empty.
TEST_F(PageHeaderTest, NoRowGivesAnEmptyBlock) {
    registry::frmAnaCondominio().IdCondominio = QStringLiteral("999");
    EXPECT_EQ(reports::GetIndirizzoCondominio(), QString());
    registry::frmAnaAmministratore().IdAmministratore.clear();
    EXPECT_EQ(reports::GetIndirizzoAmministratore(), QString());
}

// The character "|" separates the sections of a header or footer, so one inside an address or a
// note must stay text and not push the rest into the next section.
TEST_F(PageHeaderTest, HeaderAndFooterKeepTheirSectionsWhateverTheNoteHolds) {
    setCondominio(QStringLiteral("Indirizzo"), QStringLiteral("Via A|B 1"));
    printer::Document doc;
    doc.setFontName(QStringLiteral("Liberation Serif"));
    // A size far from 10 shows that the header takes the font name of the document but not its
    // size.
    doc.setFontSize(30);
    // The footer holds the time to the minute, and the minute may turn during the call. The time
    // is taken before and after, and either is accepted.
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));

    reports::ImpostaPaginaStampa(doc, QString());
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    EXPECT_TRUE(doc.Footer() == before + QStringLiteral("||%d") || doc.Footer() == after + QStringLiteral("||%d"))
        << doc.Footer().toStdString();
    EXPECT_EQ(doc.HdrFontName(), QStringLiteral("Liberation Serif"));
    EXPECT_FLOAT_EQ(doc.HdrFontSize(), 10) << "the header is not scaled";
    EXPECT_TRUE(doc.HdrFontBold());
    EXPECT_FALSE(doc.HdrFontItalic() || doc.HdrFontUnderline() || doc.HdrFontStrikethru());

    reports::ImpostaPaginaStampa(doc, QStringLiteral("a|b"));
    // The sections are checked on a finished page, where the footer's %d has become the page
    // number, so something has to be printed first.
    doc.StartDoc();
    doc.Paragraph(QStringLiteral("corpo"));
    doc.EndDoc();
    const printer::Page& page = doc.page(0);
    EXPECT_EQ(page.footer.sections[1], QStringLiteral("a|b"));
    EXPECT_EQ(page.footer.sections[2], QStringLiteral("1"));
    EXPECT_TRUE(page.header.sections[0].startsWith(QStringLiteral("Condominio Uno\r\nVia A|B 1\r\n")))
        << page.header.sections[0].toStdString();
    EXPECT_EQ(page.header.sections[1], QString());
    EXPECT_EQ(page.header.sections[2], QStringLiteral("Mario Rossi"));
}

// The result is size + size * percent / 100: 9 with 50 gives 9 + 4.5 = 13.5, and 10 with 500 gives
// 10 + 50 = 60. A percentage of -100 brings the size to 0.
TEST(AumentaPercentuale, ScalesBySizeTimesPercent) {
    EXPECT_DOUBLE_EQ(AumentaPercentuale(9, 0), 9);
    EXPECT_DOUBLE_EQ(AumentaPercentuale(9, 50), 13.5);
    EXPECT_DOUBLE_EQ(AumentaPercentuale(12, -100), 0);
    EXPECT_DOUBLE_EQ(AumentaPercentuale(10, 500), 60);
}

}  // namespace
