/*
 * Builds the report lines from plain texts and dates, without touching the database or the
 * printer, so turning Null into empty text is left to the callers.
 */
#include "reports/print/Testi.h"

namespace reports::print {

QString TestoGestore(const QString& fornitore, const QString& numeroUtente, const QString& matricola,
                     const QString& ambiente) {
    QString testo = QStringLiteral("Gestore: ") + fornitore;
    // Each part brings its own leading comma, so a missing one leaves no gap: supplier "F" and
    // place "Cantina" alone give "Gestore: F, Ubicato in Cantina".
    if (!numeroUtente.isEmpty()) testo += QStringLiteral(", Numero utente: ") + numeroUtente;
    if (!matricola.isEmpty()) testo += QStringLiteral(", Misuratore: ") + matricola;
    if (!ambiente.isEmpty()) testo += QStringLiteral(", Ubicato in ") + ambiente;
    return testo.trimmed();
}

QString TestoLettura(const QString& lettura, const QDate& data) {
    // Nothing is trimmed here: without name and date the result is "Lettura del " with its last
    // blank.
    return (lettura.isEmpty() ? QStringLiteral("Lettura") : lettura) + QStringLiteral(" del ") +
           (data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

QString DescrizioneScala(const QString& palazzina, const QString& scala, const QString& codicePalazzina,
                         const QString& codiceScala) {
    return palazzina + QLatin1Char(' ') + scala + QStringLiteral(" (") + codicePalazzina + codiceScala + QLatin1Char(')');
}

// The 'g' format drops needless zeros: 16.0 gives "16".
QString TestoMisura(double centimetri) { return QString::number(centimetri, 'g', 15); }

}  // namespace reports::print
