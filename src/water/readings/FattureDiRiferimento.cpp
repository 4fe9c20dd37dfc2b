#include "water/readings/FattureDiRiferimento.h"

#include "data/ui/GridCosmetics.h"
#include "data/ui/WindowRegistry.h"
#include "platform/forms/DbGrid.h"
#include "platform/forms/GridColumn.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace water::readings {

FattureDiRiferimento::FattureDiRiferimento(QWidget* parent)
    : QWidget(parent), dbgFatturaRiferimento(new forms::DbGrid(this)),
      cmdApriFattura(new QPushButton(QStringLiteral("..."), this)) {
    setObjectName(QStringLiteral("tabFatturaRiferimento"));
    dbgFatturaRiferimento->setObjectName(QStringLiteral("dbgFatturaRiferimento"));
    for (const char* field : {"Id Misuratore generale", "Id Lettura", "Id Fattura", "Fattura", "Numero fattura",
                              "Data emissione", "Data scadenza", "Importo", "Nota"})
        dbgFatturaRiferimento->AddColumn(QString::fromUtf8(field), QString::fromUtf8(field));
    for (int key : {ColIdMisuratoreGenerale, ColIdLettura, ColIdFattura})
        dbgFatturaRiferimento->Columns(key)->setVisible(false);
    dbgFatturaRiferimento->Columns(ColImporto)->setNumberFormat(QStringLiteral("#,##0.00"));
    xarrFatturaRiferimento.ReDim(0, -1, 0, dbgFatturaRiferimento->ColumnCount() - 1);
    dbgFatturaRiferimento->setArray(&xarrFatturaRiferimento);
    data::DbGrid_Initialize(*dbgFatturaRiferimento);

    cmdApriFattura->setObjectName(QStringLiteral("cmdApriFattura"));
    cmdApriFattura->setToolTip(QStringLiteral("Apri: FATTURA"));
    cmdApriFattura->setFixedWidth(24);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 30, 4);
    layout->addWidget(dbgFatturaRiferimento);

    connect(cmdApriFattura, &QPushButton::clicked, this, [this] { cmdApriFattura_Click(); });
    connect(dbgFatturaRiferimento, &forms::DbGrid::RowColChange, this, [this](int, int) { MoveButton(); });
    connect(dbgFatturaRiferimento, &forms::DbGrid::Scrolled, this, [this] { MoveButton(); });
}

void FattureDiRiferimento::FatturaRiferimento_Refresh() {
    xarrFatturaRiferimento.Clear();
    dbgFatturaRiferimento->ReBind();
}

void FattureDiRiferimento::EnableSavedReading(bool enabled) {
    dbgFatturaRiferimento->setEnabled(enabled);
    cmdApriFattura->setEnabled(enabled);
}

void FattureDiRiferimento::cmdApriFattura_Click() {
    const int row = dbgFatturaRiferimento->Row();
    const bool onRow = row >= 0 && row < dbgFatturaRiferimento->RowCount();
    const QString invoice = onRow ? dbgFatturaRiferimento->CellText(row, ColIdFattura).trimmed() : QString();
    data::Presets presets;
    if (!invoice.isEmpty()) presets.append({data::kDataFindFirstCriteria, QStringLiteral("[Id Fattura]=") + invoice});
    data::Windows().Open(QStringLiteral("frmHydFattura"), data::OpenKind::ShowDirect, presets);
}

void FattureDiRiferimento::MoveButton() {
    data::DbGridButton_Move(*cmdApriFattura, *dbgFatturaRiferimento);
    cmdApriFattura->move(dbgFatturaRiferimento->geometry().right() + 2, cmdApriFattura->y());
}

}  // namespace water::readings
