/*
 * Sets up the building and staircase that the unit tests share and drives the unit window for
 * them. The constructor stores both ids, which open and addUnit then use; typeOwner fills the grid
 * as a user would, and tie reads back what a save has written.
 */
#include "UnitFixture.h"

#include "platform/forms/GridColumn.h"

using registry::windows::frmAnaUnitaImmobiliareFull;

UnitTest::UnitTest() {
    palazzina = database.addPalazzina(condominio, QStringLiteral("A"));
    scala = database.addScala(palazzina, QStringLiteral("B"));
}

frmAnaUnitaImmobiliareFull& UnitTest::open(const QString& unit) {
    data::Presets presets{{QStringLiteral("IdScala"), scala}, {QStringLiteral("IdUnitaImmobiliare"), QStringLiteral("*")}};
    // For unit "7" the criterion reads [Id Unità immobiliare]=7 and the window lands on that
    // record; an empty unit adds no criterion.
    if (!unit.isEmpty()) presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Unità immobiliare]=") + unit});
    return RegistryTest::open<frmAnaUnitaImmobiliareFull>(QStringLiteral("frmAnaUnitaImmobiliareFull"),
                                                         data::OpenKind::ShowDirect, presets);
}

void UnitTest::typeOwner(frmAnaUnitaImmobiliareFull& window, const Owner& owner) {
    forms::DbGrid& grid = *window.dbgProprietario;
    // Row numbers start at 0, so the row count is the index of the new-row line: with two ties
    // stored, the typing goes to row 2.
    const int row = grid.RowCount();
    grid.setRow(row);
    grid.cellEdited(row, ColCognome, dao::Variant(owner.cognome));
    if (!owner.nome.isEmpty()) grid.cellEdited(row, ColNome, dao::Variant(owner.nome));
    // -1 is True in Visual Basic and DAO.
    if (owner.owner) grid.setCellValue(row, ColProprietario, dao::Variant(-1));
    if (owner.resident) grid.setCellValue(row, ColResidente, dao::Variant(-1));
    if (!owner.share.isEmpty()) grid.cellEdited(row, ColPossesso, dao::Variant(owner.share));
    if (!owner.start.isEmpty()) grid.cellEdited(row, ColDataDiInizio, dao::Variant(owner.start));
}

QString UnitTest::addUnit(int code, const QString& interno) {
    const QString unit = database.addUnit(scala, code);
    database.db().Execute(QStringLiteral("UPDATE [Ana_Unità immobiliare] SET [Interno] = ? WHERE [Id Unità immobiliare] = ?;"),
                          {dao::Variant(interno), dao::Variant(unit.toInt())});
    return unit;
}

// The surname belongs to the person, not to the tie, hence the join.
dao::Variant UnitTest::tie(const QString& unit, const QString& cognome, const QString& field) const {
    return database.value(QStringLiteral("SELECT P.[%1] FROM Ana_Proprietario AS P INNER JOIN Ana_Anagrafica AS A ON "
                                         "A.[Id Anagrafica] = P.[Id Anagrafica] WHERE P.[Id Unità immobiliare] = %2 AND "
                                         "A.[Cognome] = '%3';")
                              .arg(field, unit, cognome));
}
