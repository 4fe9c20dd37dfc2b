#pragma once
#include "platform/forms/RecordsetModel.h"

#include <QIcon>

namespace shell {

// The key of a condominium in the list: this, then its id.
inline const QString kKeyPrefix = QStringLiteral("[Id Condominio]=");

// The chooser's list of condominiums: every field of the query but the ids and
// the audit fields, the first column with the picture of a block of flats.
class CondominiumList : public forms::RecordsetModel {
    Q_OBJECT
public:
    explicit CondominiumList(QObject* parent = nullptr);

    // The text of a row's first column, "" for no row.
    QString ItemText(int row) const;
    // The key of a row: kKeyPrefix and its id.
    QString ItemKey(int row) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QIcon icon_;
};

// A field the list shows: none of the ids, SysDataOra or SysUtente.
bool IsListedField(const QString& name);

}  // namespace shell
