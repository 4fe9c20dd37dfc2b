/*
 * Builds the SQL text that reads a tree's levels and filters their rows, and turns each row into a
 * node. Rows must arrive parent first, since a node is added under a key already in the tree.
 */
#include "data/ui/TreeRows.h"

#include "data/Conversions.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/TreeView.h"

namespace data {

QString TreeLevelsSql(const QString& idTreeView, bool onlyCombo) {
    return QStringLiteral("Select DistinctRow [TreeView (Node)].* From [TreeView (Node)] Where [Id TreeView] = ") +
           idTreeView + (onlyCombo ? QStringLiteral("   And [SetCombo] = True") : QString()) +
           QStringLiteral(" Order By [Node], [Progr];");
}

QString CriterionFilter(const QString& criterion) {
    QString quoted = criterion;
    // Doubling keeps a quote inside the Jet string literal: A"B becomes Criterio = "A""B" Or
    // Criterio Is Null.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return QStringLiteral("Criterio = \"") + quoted + QStringLiteral("\" Or Criterio Is Null");
}

QTreeWidgetItem* AddTreeRow(forms::TreeView& tree, dao::Recordset& row, bool checked) {
    // Null is tested first because a root is passed on as an empty parent key.
    const dao::Variant relativo = row.Value("Relativo");
    return tree.Add(relativo.isNull() ? QString() : relativo.toString(), row.Value("Chiave").toString(),
                    CnvNullInStr(row.Value("Testo")), checked);
}

}  // namespace data
