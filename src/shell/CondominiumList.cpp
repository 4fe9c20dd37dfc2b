/*
 * Presents condominiums through a recordset model. The constructor hands the field filter to the
 * base class, and data() adds a picture to the first column while the base answers the rest. The
 * picture is painted once, at construction, and then only handed back.
 */
#include "shell/CondominiumList.h"

#include <QPainter>
#include <QPixmap>

namespace shell {

namespace {

QIcon Building() {
    QIcon icon;
    // One drawing on a 16-unit grid serves both sizes: at 32 pixels u is 2, so the 10 by 13 body
    // becomes 20 by 26 pixels.
    for (int size : {16, 32}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        const double u = size / 16.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x8d, 0x6e, 0x63));
        painter.drawRect(QRectF(3 * u, 2 * u, 10 * u, 13 * u));
        painter.setBrush(QColor(0xff, 0xf5, 0x9d));
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 3; ++col)
                painter.drawRect(QRectF((4.5 + col * 3) * u, (3.5 + row * 2.6) * u, 1.6 * u, 1.4 * u));
        // The door is painted last because it overlaps the middle window of the bottom row, which
        // ends at 12.7 units while the door starts at 12.5.
        painter.setBrush(QColor(0x4e, 0x34, 0x2e));
        painter.drawRect(QRectF(7 * u, 12.5 * u, 2 * u, 2.5 * u));
        icon.addPixmap(picture);
    }
    return icon;
}

}  // namespace

bool IsListedField(const QString& name) {
    return !name.startsWith(QStringLiteral("Id "), Qt::CaseInsensitive) &&
           name.compare(QStringLiteral("SysDataOra"), Qt::CaseInsensitive) != 0 &&
           name.compare(QStringLiteral("SysUtente"), Qt::CaseInsensitive) != 0;
}

CondominiumList::CondominiumList(QObject* parent) : RecordsetModel(parent), icon_(Building()) {
    AddFieldColumns(IsListedField);
}

QString CondominiumList::ItemText(int row) const { return data(index(row, 0)).toString(); }

QString CondominiumList::ItemKey(int row) const {
    // Read by field name, since IsListedField keeps the ids out of the columns.
    return kKeyPrefix + Value(row, QStringLiteral("Id Condominio")).toString();
}

QVariant CondominiumList::data(const QModelIndex& index, int role) const {
    if (role == Qt::DecorationRole && index.isValid() && index.column() == 0) return icon_;
    return RecordsetModel::data(index, role);
}

}  // namespace shell
