// The rows the two databases ship with, and the sizes of the fields that
// receive copies of other fields.
#include "SchemaDb.h"
#include "TableInfo.h"

#include "platform/dao/Constants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDefs.h"

#include <gtest/gtest.h>

#include <set>

namespace schematest {
namespace {

// The tables whose windows take their caption from "Tabella".
const char* const kWindowTables[] = {
    "Ana_Amministratore", "Ana_Condominio", "Ana_Palazzina", "Ana_Scala", "Ana_Unità immobiliare",
    "Ana_Anagrafica", "Ana_Fornitore", "Ana_Gruppo catastale", "Ana_Categoria catastale",
    "Ana_Tabella millesimale", "Hyd_Ambiente", "Hyd_Canone (default)", "Hyd_Fascia (default)", "Hyd_Fornitore",
    "Hyd_Misuratore generale", "Hyd_Impegno minimo", "Hyd_Lettura", "Hyd_Fattura"};

TEST(ShippedRows, EveryWindowTableHasACaptionFoundWhateverTheCaseOfItsName) {
    SchemaDb captions(QStringLiteral("HydrovaU.Mdb"));
    SchemaDb main(QStringLiteral("Hydrova.MDB"));
    const dao::TableDefs mainTables(main.connection());
    dao::Database database(captions.sharedConnection());
    auto rs = database.OpenRecordset(QStringLiteral("Tabella"), dao::dbOpenSnapshot);
    for (const char* table : kWindowTables) {
        SCOPED_TRACE(table);
        // The lookup of a caption is written "[Tabella] = '<name>'".
        rs->FindFirst(QStringLiteral("[Tabella] = '%1'").arg(QString::fromUtf8(table).toUpper()));
        ASSERT_FALSE(rs->NoMatch());
        EXPECT_FALSE(rs->Value(QStringLiteral("Descrizione")).toString().trimmed().isEmpty());
        EXPECT_FALSE(rs->Value(QStringLiteral("Descrizione breve")).toString().trimmed().isEmpty());
    }
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        EXPECT_TRUE(mainTables.Contains(rs->Value(QStringLiteral("Tabella")).toString()))
            << rs->Value(QStringLiteral("Tabella")).toString().toStdString();
}

// The caption of the type chosen is written to the log of the reading.
TEST(ShippedRows, TheThreeApportionmentTypesHaveDistinctCaptionsThatFitTheLog) {
    SchemaDb db(QStringLiteral("Hydrova.MDB"));
    const QStringList rows =
        db.rows(QStringLiteral("SELECT [Id Tipo ripartizione], [Tipo ripartizione] FROM [Hyd_Tipo ripartizione] "
                               "ORDER BY [Id Tipo ripartizione]"));
    ASSERT_EQ(rows.size(), 3);
    const dao::TableDefs tables(db.connection());
    const auto& log = tables[QStringLiteral("Hyd_Lettura/Operazione")];
    const int logSize = log.Fields[log.FieldIndex(QStringLiteral("Operazione"))].Size;
    std::set<QString> captions;
    for (int type = 0; type < 3; ++type) {
        const QString caption = rows[type].section(QLatin1Char('|'), 1);
        EXPECT_EQ(rows[type].section(QLatin1Char('|'), 0, 0), QString::number(type));
        EXPECT_FALSE(caption.trimmed().isEmpty());
        EXPECT_LE(caption.size(), logSize) << caption.toStdString();
        captions.insert(caption.toLower());
    }
    EXPECT_EQ(captions.size(), 3u);
}

int SizeOf(const dao::TableDefs& tables, const char* table, const char* field) {
    const dao::TableDef& def = tables[QString::fromUtf8(table)];
    const int index = def.FieldIndex(QString::fromUtf8(field));
    if (index < 0) return -1;
    const dao::FieldDef& f = def.Fields[index];
    return f.Type == dao::dbMemo ? 65535 : f.Size;
}

// Values copied from one field into another always fit: a person created from
// an owners grid or by the wizard takes the condominium's address, a supplier's
// short name copies its company name, a new supplier copies the default fees
// and bands, a computed reading freezes the supplier's bands and fees, and the
// type's caption goes into the reading's log.
TEST(ShippedRows, CopiedValuesFitTheFieldsTheyAreCopiedInto) {
    SchemaDb db(QStringLiteral("Hydrova.MDB"));
    const dao::TableDefs tables(db.connection());
    const struct {
        const char* fromTable;
        const char* fromField;
        const char* toTable;
        const char* toField;
    } copies[] = {
        {"Ana_Condominio", "Indirizzo", "Ana_Anagrafica", "Indirizzo"},
        {"Ana_Condominio", "CAP", "Ana_Anagrafica", "CAP"},
        {"Ana_Condominio", "Comune", "Ana_Anagrafica", "Comune"},
        {"Ana_Condominio", "Provincia", "Ana_Anagrafica", "Provincia"},
        {"Ana_Condominio", "Stato", "Ana_Anagrafica", "Stato"},
        {"Ana_Fornitore", "Ragione sociale", "Ana_Fornitore", "Fornitore"},
        {"Hyd_Canone (default)", "Canone", "Hyd_Canone", "Canone"},
        {"Hyd_Canone (default)", "Nota", "Hyd_Canone", "Nota"},
        {"Hyd_Fascia (default)", "Fascia", "Hyd_Fascia", "Fascia"},
        {"Hyd_Fascia (default)", "Nota", "Hyd_Fascia", "Nota"},
        {"Hyd_Fascia", "Fascia", "Hyd_Lettura/Fascia", "Fascia"},
        {"Hyd_Fascia", "SysUtente", "Hyd_Lettura/Fascia", "SysUtente"},
        {"Hyd_Canone", "Canone", "Hyd_Lettura/Canone", "Canone"},
        {"Hyd_Canone", "SysUtente", "Hyd_Lettura/Canone", "SysUtente"},
        {"Hyd_Tipo ripartizione", "Tipo ripartizione", "Hyd_Lettura/Operazione", "Operazione"},
    };
    for (const auto& c : copies) {
        const int from = SizeOf(tables, c.fromTable, c.fromField);
        const int to = SizeOf(tables, c.toTable, c.toField);
        EXPECT_GT(from, 0) << c.fromTable << "." << c.fromField;
        EXPECT_GE(to, from) << c.fromTable << "." << c.fromField << " into " << c.toTable << "." << c.toField;
    }
}

}  // namespace
}  // namespace schematest
