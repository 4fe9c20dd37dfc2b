/*
 * Maps the data layer's error numbers to their Italian texts and throws them as DaoError. Raise
 * looks the number up through ErrorText and throws, so a caller names just a number and, if it
 * wishes, the object at fault. Code that has a more precise message, such as one naming the table
 * that was not found, constructs DaoError itself and uses neither function.
 */
#include "platform/dao/DaoError.h"

#include <QHash>

namespace dao {

QString ErrorText(long number) {
    // Built once, on the first call, and only read afterwards; C++ makes that first initialization
    // safe when several threads arrive together. The texts are fixed and take no arguments: 3061
    // says that one parameter was expected whatever the real count. A constant added to the err
    // namespace needs its entry here as well, since nothing ties the two lists together at compile
    // time.
    static const QHash<long, QString> texts = {
        {err::Overflow, QStringLiteral("Overflow")},
        {err::TypeMismatch, QStringLiteral("Tipo non corrispondente")},
        {err::InvalidUseOfNull, QStringLiteral("Utilizzo non valido di Null")},
        {err::InvalidArgument, QStringLiteral("Argomento non valido.")},
        {err::UpdateWithoutEdit, QStringLiteral("Update o CancelUpdate senza AddNew o Edit.")},
        {err::NoCurrentRecord, QStringLiteral("Nessun record corrente.")},
        {err::DuplicateKey,
         QStringLiteral("Impossibile apportare le modifiche richieste alla tabella: sarebbero stati creati "
                        "valori duplicati nell'indice, nella chiave primaria o nella relazione.")},
        {err::FileNotFound, QStringLiteral("Impossibile trovare il file.")},
        {err::DiskFull, QStringLiteral("Spazio su disco insufficiente.")},
        {err::ReadOnly, QStringLiteral("Impossibile aggiornare. Il database o l'oggetto è di sola lettura.")},
        {err::NoTransaction,
         QStringLiteral("Si è tentato di confermare o annullare una transazione senza averla iniziata.")},
        {err::DiskIo, QStringLiteral("Errore di disco o di rete.")},
        {err::TransactionLost, QStringLiteral("La transazione è stata annullata dopo un errore del disco: "
                                              "nessuna modifica è stata salvata.")},
        {err::FileInUse, QStringLiteral("Impossibile utilizzare il file. File già in uso.")},
        {err::CorruptDatabase,
         QStringLiteral("Impossibile aprire il database. Il file potrebbe non essere un database "
                        "o potrebbe essere danneggiato.")},
        {err::CannotOpenFile, QStringLiteral("Impossibile aprire il file.")},
        {err::TooFewParameters, QStringLiteral("Parametri insufficienti. Previsto 1.")},
        {err::CannotExecuteSelect, QStringLiteral("Impossibile eseguire una query di selezione.")},
        {err::SyntaxError, QStringLiteral("Errore di sintassi nell'espressione della query.")},
        {err::TableNotFound, QStringLiteral("Impossibile trovare la tabella o la query di input.")},
        {err::FieldTooSmall,
         QStringLiteral("Il campo è troppo piccolo per accettare la quantità di dati che si è tentato "
                        "di aggiungere. Provare a inserire o incollare una quantità minore di dati.")},
        {err::FieldNotUpdatable, QStringLiteral("Impossibile aggiornare il campo.")},
        {err::RecordDeleted, QStringLiteral("Il record è stato eliminato.")},
        {err::InvalidBookmark, QStringLiteral("Segnalibro non valido.")},
        {err::ReferencedRecordsExist,
         QStringLiteral("Impossibile eliminare o modificare il record perché la tabella include record correlati.")},
        {err::RelatedRecordRequired,
         QStringLiteral("Impossibile aggiungere o modificare il record. È necessario un record correlato.")},
        {err::InvalidOperation, QStringLiteral("Operazione non valida.")},
        {err::NotSupported, QStringLiteral("Operazione non supportata per questo tipo di oggetto.")},
        {err::RecordLocked, QStringLiteral("Impossibile aggiornare. Attualmente bloccato.")},
        {err::ItemNotFound, QStringLiteral("Elemento non trovato nell'insieme.")},
        {err::FieldRequired, QStringLiteral("Il campo richiede un valore.")},
        {err::ValidationRule, QStringLiteral("Violazione di una o più regole di convalida.")},
        {err::UnrecognizedFormat, QStringLiteral("Formato di database non riconosciuto.")},
        {err::NumericFieldOverflow, QStringLiteral("Overflow di campo numerico.")},
        {err::ObjectClosed, QStringLiteral("Oggetto non valido o non più impostato.")},
        {err::ConversionError, QStringLiteral("Errore di conversione del tipo di dati.")},
        {err::ActionCancelled, QStringLiteral("Questa azione è stata annullata da un oggetto associato.")},
    };
    // A number without an entry gets this general text instead of an empty one, so the lookup
    // itself never fails. The number still reaches the handler unchanged in the DaoError, and
    // handlers decide by that.
    return texts.value(number, QStringLiteral("Errore definito dall'applicazione o dall'oggetto."));
}

// The detail is left empty here, so SQLite's own words are lost to the log on this path; where
// they matter, DaoError has to be constructed directly. Being declared noreturn, it lets functions
// that return a value end a branch with it.
void Raise(long number, const QString& source) {
    throw DaoError(number, ErrorText(number), source);
}

}  // namespace dao
