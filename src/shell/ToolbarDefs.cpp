/*
 * Turns a flat table of short text marks into the ordered list that the toolbar is built from.
 * Build() walks the table once, ToolbarDefinition() keeps its result for the rest of the run, and
 * the two key helpers split a key at its first dot into group and caption.
 */
#include "shell/ToolbarDefs.h"

namespace shell {

namespace {

// The table as designed: "S" is a separator after the entry before it, "P:" a
// placeholder followed by its key and the control's name.
const char* const kTable[] = {
    "File.Anteprima di stampa", "File.Stampa", "S",
    "Record.Nuovo", "S", "Record.Salva", "Record.Elimina", "Record.Annulla", "S",
    "Record.Vai al primo", "Record.Vai al precedente", "Record.Vai al successivo", "Record.Vai all'ultimo", "S",
    "Record.Trova", "Record.Visualizza elenco", "Record.Invia a Excel", "S",
    "Ordinamento rapido.Imposta campi", "Ordinamento rapido.Crescente", "Ordinamento rapido.Decrescente", "S",
    "Albero.Ricostruisci", "S", "Albero.Espandi un livello", "Albero.Espandi ramo", "Albero.Espandi Tutto",
    "Albero.Comprimi un livello", "S", "Albero.Taglia", "Albero.Copia", "Albero.Incolla", "Albero.Elimina", "S",
    "Albero.Richiama maschera dati", "S",
    "P:Anteprima.Tipo carattere:cmbFontName", "S", "Anteprima.Ingrandisci carattere",
    "P:Anteprima.Percentuale carattere:txtFontSizePerc", "Anteprima.Riduci carattere", "S",
    "Anteprima.Colore testo", "Anteprima.Colore intestazione e piè di pagina", "S", "Anteprima.Trova", "S",
};

QList<ToolbarButtonDef> Build() {
    QList<ToolbarButtonDef> defs;
    for (const char* entry : kTable) {
        const QString text = QString::fromUtf8(entry);
        if (text == QLatin1String("S")) {
            // Needs an entry before it, so the table cannot begin with "S". After "File.Stampa" it
            // gives "File.Stampa.Separator".
            defs.append({defs.last().Key + kSeparatorSuffix, tbrSeparator, {}});
        } else if (text.startsWith(QLatin1String("P:"))) {
            // "P:Anteprima.Tipo carattere:cmbFontName" loses its first two characters and splits
            // at the colon into key and control name; both parts must be there.
            const QStringList parts = text.mid(2).split(QLatin1Char(':'));
            defs.append({parts[0], tbrPlaceholder, parts[1]});
        } else {
            defs.append({text, tbrDefault, {}});
        }
    }
    return defs;
}

}  // namespace

const QList<ToolbarButtonDef>& ToolbarDefinition() {
    static const QList<ToolbarButtonDef> defs = Build();
    return defs;
}

QString Toolbar_GetCaption(const QString& Key) {
    const qsizetype dot = Key.indexOf(QLatin1Char('.'));
    return dot < 0 ? Key : Key.mid(dot + 1);
}

// A separator keeps the group of its entry: "Record.Salva.Separator" gives "Record", so hiding a
// group by its root takes its separators too.
QString Toolbar_GetRoot(const QString& Key) {
    const qsizetype dot = Key.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : Key.left(dot);
}

}  // namespace shell
