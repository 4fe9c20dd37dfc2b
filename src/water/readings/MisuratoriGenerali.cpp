/*
 * Supplies the pieces that the reading and invoice windows share for choosing a general meter: the
 * query, a hidden data control and the combo row. A window makes its list with NewList, passes it
 * to MisuratoreGeneraleRow to build the row, and then has MisuratoriGenerali_Initialize load the
 * condominium's meters into both.
 */
#include "water/readings/MisuratoriGenerali.h"

#include "data/ui/DbComboLookups.h"
#include "platform/forms/DataControl.h"

namespace water::readings {

// One join after the other: a join nested in brackets is read as a subquery
// whose shared fields get other names.
QString MisuratoriGenerali_Sql(const QString& condominio) {
    // The left join keeps a meter that has no location, while the inner joins drop one without a
    // supplier. The IIf tests leave out the label of a Null part. The criterion is pasted straight
    // after the field name, so it must bring its own operator: "Like 3" works, a bare "3" would
    // not be valid SQL.
    return QStringLiteral("SELECT [Hyd_Misuratore generale].[Id Misuratore generale], [Fornitore] & ' ' & "
                          "IIf(IsNull([Numero utente]),'','UTENZA: ' & [Numero utente] & ' - ') & "
                          "IIf(IsNull([Ambiente]),'',', UBICATO IN ' & [Ambiente]) & "
                          "IIf(IsNull([Matricola]),'',', MATRICOLA: ' & [Matricola]) AS Descrizione"
                          " FROM (([Hyd_Misuratore generale] LEFT JOIN Hyd_Ambiente"
                          " ON Hyd_Ambiente.[Id Ambiente] = [Hyd_Misuratore generale].[Id Ambiente])"
                          " INNER JOIN Hyd_Fornitore ON Hyd_Fornitore.[Id Fornitore] = [Hyd_Misuratore generale].[Id Fornitore])"
                          " INNER JOIN Ana_Fornitore ON Ana_Fornitore.[Id Fornitore] = Hyd_Fornitore.[Id Fornitore]"
                          " WHERE [Hyd_Misuratore generale].[Id Condominio] ") +
           condominio + QStringLiteral(" ORDER BY Ana_Fornitore.Fornitore, [Numero utente], [Ambiente], [Matricola];");
}

forms::DataControl* NewList(QWidget* window, const QString& name, const QString& caption) {
    // The window is the control's Qt parent and deletes it, so callers do not.
    auto* list = new forms::DataControl(window);
    list->setObjectName(name);
    list->setCaption(caption);
    list->setVisible(false);
    return list;
}

setup::LookupRow MisuratoreGeneraleRow(QWidget& body, forms::DataControl& list, forms::DataControl& data) {
    return setup::MakeLookupRow(body, list, data,
                                {QStringLiteral("dbcmbMisuratoreGenerale"), QStringLiteral("Descrizione"),
                                 QStringLiteral("Id Misuratore generale"), QStringLiteral("Misuratore generale"),
                                 QStringLiteral("cmdApriMisuratoreGenerale"), QStringLiteral("Apri:  MISURATORE GENERALE")});
}

void MisuratoriGenerali_Initialize(forms::DataControl& list, forms::DbCombo& combo, const QString& database,
                                   const QString& condominio) {
    // The database is named before the SQL is handed over, so that the list has a source to read
    // from when it is filled.
    list.setDatabaseName(database);
    list.setTag(QStringLiteral("Hyd_Misuratore generale"));
    data::SetDataDbComboSql(list, combo, MisuratoriGenerali_Sql(condominio));
}

}  // namespace water::readings
