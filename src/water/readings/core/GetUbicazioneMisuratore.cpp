/*
 * Joins the parts that are given; with a serial alone, the trim removes the blank before
 * MATRICOLA.
 */
#include "water/readings/core/Hyd.h"

namespace water::readings {

QString GetUbicazioneMisuratore(const QString& Ambiente, const QString& Matricola) {
    QString text;
    if (!Ambiente.isEmpty()) text += QStringLiteral("UBICATO IN ") + Ambiente;
    if (!Matricola.isEmpty()) text += QStringLiteral(" MATRICOLA: ") + Matricola;
    return text.trimmed();
}

}  // namespace water::readings
