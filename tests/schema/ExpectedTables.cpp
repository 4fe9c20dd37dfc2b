/*
 * Builds, in code, the description of both databases that a schema check can compare with the real
 * tables. Small helpers make single fields and recurring groups of fields, and the two Build
 * functions combine them into one entry per table with its keys. MainTables and InstallationTables
 * hand out these lists, each built on first use and then shared for the rest of the run.
 * KindAccepts is the other half: it decides whether an actual DAO field type satisfies the kind
 * written in a list, with some kinds accepting one type and others a range.
 */
#include "ExpectedTables.h"

namespace schematest {
namespace {

using K = Kind;
using namespace dao;

// Leaves both text limits at 0, which stands for no demand on the size. It serves the kinds that
// are not sized text, AnyText included.
ExpectedField F(const char* name, Kind kind) { return {name, kind, 0, 0}; }
// A size given here is exact: T("CAP", 5) becomes {Text, size 5, atLeast 0}. Without a size, as in
// T("Cognome"), both limits are 0 and just the text type is asked for.
ExpectedField T(const char* name, int size = 0) { return {name, K::Text, size, 0}; }
// Sets a lower bound and leaves the exact size open: TMin("CAP", 5) becomes {Text, size 0, atLeast
// 5}, so a wider column still fits the description.
ExpectedField TMin(const char* name, int atLeast) { return {name, K::Text, 0, atLeast}; }

// The longest origin key an import writes: condominium code (8), building,
// staircase and unit number (up to 5 digits), joined by "/".
constexpr int kOriginKey = 18;
// The longest name, address line, telephone or town the archives hold.
constexpr int kArchiveText = 40;

// The vectors arrive by value and are moved into the result, so nested calls cost no further copy
// at this step. Names are kept as bare pointers, not copied; they must be string literals or
// something else that lives as long as the lists.
ExpectedTable Table(const char* name, std::vector<const char*> key, std::vector<ExpectedField> fields,
                    std::vector<const char*> unique = {}) {
    return {name, std::move(key), std::move(fields), std::move(unique)};
}

// The pair that closes nearly all the main tables; a table without it simply leaves out the
// surrounding With call.
std::vector<ExpectedField> Audit() { return {T("SysUtente"), F("SysDataOra", K::Date)}; }

// Works on its own copy of the first list and appends the second, so calls can be nested:
// With(With(own, Contacts()), Audit()) gives own fields, contacts, then audit fields. Duplicates
// are not filtered, so a field already in a group must not be listed again by the table.
std::vector<ExpectedField> With(std::vector<ExpectedField> fields, const std::vector<ExpectedField>& more) {
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

// Shared by administrators, condominiums, persons and suppliers. A change here alters what is
// expected of all four tables; the telephone is the one field with a minimum length.
std::vector<ExpectedField> Contacts() {
    return {TMin("Numero telefonico", kArchiveText), T("Numero cellulare"), T("Numero Fax"), T("Cerca persone"),
            T("E-Mail"), T("Pagina Web")};
}

// For tables that carry both keys. Supplier links and millesimal tables list SysD5Key by
// themselves instead. The minimum of 18 adds up as 8 for the condominium, 1 for the building, 1
// for the staircase, 5 for the unit and 3 slashes.
std::vector<ExpectedField> OriginKeys() { return {TMin("SysD5Key", kOriginKey), TMin("SysH5Key", kOriginKey)}; }

// Innermost With calls hold a table's own fields, outer ones add the shared groups. A parent's
// Counter and the child's Long both demand a DAO long, which keeps the two sides of a key alike.
// The (default) tariff tables ask for exactly Integer and Double, the supplier's tariff accepts
// Whole and Decimal, and the copies kept per reading accept any Number. The minimum sizes 46 and
// 53 are the character counts of the two texts quoted beside them, so a longer text needs a larger
// number here.
std::vector<ExpectedTable> BuildMainTables() {
    return {
        Table("Ana_Amministratore", {"Id Amministratore"},
         With(With({F("Id Amministratore", K::Counter), F("Codice amministratore", K::Whole), T("Cognome"),
                    T("Nome"), T("Amministratore", 40), T("Indirizzo"), T("Indirizzo presso"), TMin("CAP", 5),
                    T("Comune"), TMin("Provincia", 2), T("Stato")},
                   Contacts()),
              With({TMin("Codice fiscale", 16), TMin("Partita IVA", 11), F("Nota", K::Memo)}, Audit()))),
        Table("Ana_Condominio", {"Id Condominio"},
         With(With({F("Id Condominio", K::Counter), T("Codice condominio", 8), TMin("Condominio", kArchiveText),
                    F("Id Amministratore", K::Long), TMin("Indirizzo", kArchiveText), T("Indirizzo presso"),
                    T("CAP", 5), TMin("Comune", kArchiveText), T("Provincia", 2), T("Stato")},
                   Contacts()),
              With(With({T("Numero C/C postale", 8), F("Intestazione C/C postale", K::Memo),
                         TMin("Codice fiscale", 16), F("Nota", K::Memo)},
                        OriginKeys()),
                   Audit()))),
        Table("Ana_Palazzina", {"Id Palazzina"},
         With(With({F("Id Palazzina", K::Counter), F("Id Condominio", K::Long), T("Codice palazzina", 1),
                    T("Palazzina")},
                   OriginKeys()),
              Audit())),
        Table("Ana_Scala", {"Id Scala"},
         With(With({F("Id Scala", K::Counter), F("Id Palazzina", K::Long), T("Codice scala", 1), T("Scala")},
                   OriginKeys()),
              Audit())),
        Table("Ana_Unità immobiliare", {"Id Unità immobiliare"},
         With(With({F("Id Unità immobiliare", K::Counter), F("Id Scala", K::Long),
                    F("Codice unità immobiliare", K::Whole), TMin("Interno", 10), F("Progressivo", K::Whole),
                    F("Id Categoria catastale", K::Long), F("Rendita catastale", K::Number),
                    T("Zona censuaria"), T("Classe catastale"), F("Consistenza", K::Number), T("Sezione"),
                    T("Foglio"), T("Numero"), T("Subalterno"), F("Vani", K::Number), F("Superficie", K::Number),
                    F("Data di registrazione", K::Date), T("Numero di registrazione"), T("Numero di repertorio"),
                    F("Data di inizio", K::Date), F("Data di fine", K::Date), F("Nota", K::Memo)},
                   OriginKeys()),
              Audit())),
        Table("Ana_Anagrafica", {"Id Anagrafica"},
         With(With({F("Id Anagrafica", K::Counter), F("Id Condominio", K::Long), F("Codice anagrafica", K::Whole),
                    TMin("Cognome", kArchiveText), T("Nome"), TMin("Nominativo", kArchiveText),
                    TMin("Titolo", 20), TMin("Indirizzo", kArchiveText), TMin("Indirizzo presso", kArchiveText),
                    TMin("CAP", 5), TMin("Comune", kArchiveText), TMin("Provincia", 2), T("Stato")},
                   Contacts()),
              With({TMin("Codice fiscale", 16), TMin("Partita IVA", 11), F("Nota", K::Memo)}, Audit()))),
        Table("Ana_Proprietario", {"Id Proprietario"},
         With({F("Id Proprietario", K::Counter), F("Id Unità immobiliare", K::Long), F("Id Anagrafica", K::Long),
               F("Codice proprietario", K::Whole), F("Proprietario", K::YesNo), F("Residente", K::YesNo),
               F("Percentuale di possesso", K::Decimal), F("Data di inizio", K::Date), F("Data di fine", K::Date),
               T("Nota")},
              Audit()),
         {"Id Unità immobiliare", "Id Anagrafica"}),
        Table("Ana_Fornitore", {"Id Fornitore"},
         With(With({F("Id Fornitore", K::Counter), F("Codice fornitore", K::Whole),
                    TMin("Ragione sociale", kArchiveText), TMin("Fornitore", kArchiveText), TMin("Titolo", 20),
                    T("Cognome"), T("Nome"), TMin("Indirizzo", kArchiveText),
                    TMin("Indirizzo presso", kArchiveText), TMin("Comune", kArchiveText), TMin("Provincia", 2),
                    T("Stato"), TMin("CAP", 5)},
                   Contacts()),
              With({TMin("Partita IVA", 11), TMin("Codice fiscale", 16), F("Nota", K::Memo)}, Audit()))),
        Table("Ana_Fornitore/Condominio", {"Id Condominio", "Id Fornitore"},
         With({F("Id Condominio", K::Long), F("Id Fornitore", K::Long), TMin("SysD5Key", kOriginKey)}, Audit())),
        Table("Ana_Gruppo catastale", {"Id Gruppo catastale"},
         With({F("Id Gruppo catastale", K::Counter), T("Codice Gruppo catastale"), T("Gruppo catastale"),
               T("Nota")},
              Audit())),
        Table("Ana_Categoria catastale", {"Id Categoria catastale"},
         With({F("Id Categoria catastale", K::Counter), F("Id Gruppo catastale", K::Long),
               F("Codice Categoria catastale", K::Whole), T("Categoria catastale"), T("Nota")},
              Audit())),
        Table("Ana_Tabella millesimale", {"Id Tabella millesimale"},
         With({F("Id Tabella millesimale", K::Counter), F("Id Condominio", K::Long),
               TMin("Codice tabella millesimale", 1), T("Tabella millesimale"), TMin("SysD5Key", kOriginKey)},
              Audit())),
        Table("Ana_Millesimo", {"Id Unità immobiliare", "Id Tabella millesimale"},
         With({F("Id Unità immobiliare", K::Long), F("Id Tabella millesimale", K::Long),
               F("Valore", K::Decimal)},
              Audit())),
        Table("Hyd_Ambiente", {"Id Ambiente"}, With({F("Id Ambiente", K::Counter), T("Ambiente", 255)}, Audit())),
        Table("Hyd_Canone (default)", {"Id Canone default"},
         With({F("Id Canone default", K::Counter), F("Progressivo", K::Integer), T("Canone", 255),
               F("Costo canone", K::Double), T("Nota", 255)},
              Audit())),
        Table("Hyd_Fascia (default)", {"Id Fascia default"},
         With({F("Id Fascia default", K::Counter), F("Progressivo", K::Integer), T("Fascia", 255),
               F("Costo fascia", K::Double), F("Richiesta di impegno", K::YesNo), F("Impegno minimo", K::Double),
               F("Coefficiente", K::Double), T("Nota", 255)},
              Audit())),
        Table("Hyd_Fornitore", {"Id Fornitore"}, With({F("Id Fornitore", K::Long), T("Nota")}, Audit())),
        Table("Hyd_Canone", {"Id Canone"},
         With({F("Id Canone", K::Counter), F("Id Fornitore", K::Long), F("Progressivo", K::Whole), T("Canone"),
               F("Costo canone", K::Decimal), T("Nota")},
              Audit())),
        Table("Hyd_Fascia", {"Id Fascia"},
         With({F("Id Fascia", K::Counter), F("Id Fornitore", K::Long), F("Progressivo", K::Whole), T("Fascia"),
               F("Costo fascia", K::Decimal), F("Richiesta di impegno", K::YesNo),
               F("Impegno minimo", K::Decimal), F("Coefficiente", K::Decimal), T("Nota")},
              Audit())),
        Table("Hyd_Misuratore generale", {"Id Misuratore generale"},
         With({F("Id Misuratore generale", K::Counter), F("Id Condominio", K::Long), F("Id Fornitore", K::Long),
               F("Id Ambiente", K::Long), T("Matricola"), F("Numero di cifre intere", K::Whole),
               T("Numero utente"), T("Nota")},
              Audit())),
        Table("Hyd_Misuratore generale/Scala", {"Id Misuratore generale", "Id Scala"},
         With({F("Id Misuratore generale", K::Long), F("Id Scala", K::Long)}, Audit())),
        Table("Hyd_Misuratore", {"Id Misuratore"},
         With({F("Id Misuratore", K::Counter), F("Id Unità immobiliare", K::Long), F("Id Ambiente", K::Long),
               TMin("Matricola", 20), F("Numero di cifre intere", K::Whole), T("Nota", 255)},
              Audit())),
        // The window's default marker "<-- Impegno di default (vedi scheda fornitore)" may be kept as a note.
        Table("Hyd_Impegno minimo", {"Id Unità immobiliare", "Id Fascia", "Id Misuratore generale"},
         With({F("Id Unità immobiliare", K::Long), F("Id Fascia", K::Long), F("Id Misuratore generale", K::Long),
               F("Impegno minimo", K::Decimal), TMin("Nota", 46)},
              Audit())),
        Table("Hyd_Lettura", {"Id Lettura"},
         With({F("Id Lettura", K::Counter), F("Id Misuratore generale", K::Long), T("Lettura"), F("Data", K::Date),
               F("Costo del servizio", K::Money), T("Nota"), F("Id Tipo ripartizione", K::Integer)},
              Audit())),
        Table("Hyd_Consumo", {"Id Lettura", "Id Misuratore"},
         With({F("Id Lettura", K::Long), F("Id Misuratore", K::Long), F("Lettura attuale", K::Number), T("Nota")},
              Audit())),
        Table("Hyd_Fattura", {"Id Fattura"},
         With({F("Id Fattura", K::Counter), F("Id Misuratore generale", K::Long), F("Id Lettura", K::Long),
               T("Fattura"), T("Numero fattura"), F("Data emissione", K::Date), F("Data scadenza", K::Date),
               F("Importo", K::Number), T("Nota"), F("Lettura dal (Data)", K::Date),
               F("Lettura dal (Mc)", K::Number), F("Lettura al (Data)", K::Date), F("Lettura al (Mc)", K::Number)},
              Audit())),
        // "Stampa bollette (ricevuta singola della ripartizione)" is the longest operation logged.
        Table("Hyd_Lettura/Operazione", {"Id Lettura", "Progressivo"},
         With({F("Id Lettura", K::Long), F("Progressivo", K::Whole), TMin("Operazione", 53), F("Data", K::Date)},
              Audit())),
        Table("Hyd_Lettura/Fascia", {"Id Lettura/Fascia"},
         With({F("Id Lettura/Fascia", K::Counter), F("Id Lettura", K::Long), F("Id Fascia", K::Long),
               F("Progressivo", K::Number), T("Fascia"), F("Costo fascia", K::Number),
               F("Richiesta di impegno", K::YesNo), F("Impegno minimo", K::Number),
               F("Coefficiente", K::Number)},
              Audit())),
        Table("Hyd_Lettura/Canone", {"Id Lettura/Canone"},
         With({F("Id Lettura/Canone", K::Counter), F("Id Lettura", K::Long), F("Id Canone", K::Long),
               F("Progressivo", K::Number), T("Canone"), F("Costo canone", K::Number)},
              Audit())),
        Table("Hyd_Ripartizione", {"Id Ripartizione"},
         With({F("Id Ripartizione", K::Counter), F("Id Lettura", K::Long), F("Id Unità immobiliare", K::Long),
               F("Importo", K::Money)},
              Audit()),
         {"Id Lettura", "Id Unità immobiliare"}),
        Table("Hyd_Tipo ripartizione", {"Id Tipo ripartizione"},
         {F("Id Tipo ripartizione", K::Whole), T("Tipo ripartizione")}),
    };
}

// These tables carry no audit fields, and none of their keys is a Counter: the key values have to
// be supplied with the rows. A node is identified by three fields together, so the same Node may
// occur in several trees. The two record source fields may be text or memo.
std::vector<ExpectedTable> BuildInstallationTables() {
    return {
        Table("Tabella", {"Tabella"}, {T("Tabella"), T("Descrizione"), T("Descrizione breve")}),
        Table("TreeView", {"Id TreeView"}, {F("Id TreeView", K::Whole), T("Caption")}),
        Table("TreeView (Node)", {"Id TreeView", "Node", "Progr"},
         {F("Id TreeView", K::Whole), F("Node", K::Number), F("Progr", K::Number), F("RecordSource", K::AnyText),
          F("RecordSourceConParametri", K::AnyText), T("LinkForm"), F("Last", K::YesNo),
          F("SetCombo", K::YesNo)}),
    };
}

}  // namespace

// The function's static is filled on the first call and initialised once even if threads race for
// it. Callers get a reference to that one list, valid until the program ends, so pointers into it
// may be kept.
const std::vector<ExpectedTable>& MainTables() {
    static const std::vector<ExpectedTable> tables = BuildMainTables();
    return tables;
}

// Has a list of its own, so asking for one database's tables does not build the other's.
const std::vector<ExpectedTable>& InstallationTables() {
    static const std::vector<ExpectedTable> tables = BuildInstallationTables();
    return tables;
}

// Sorts out the counter flag first and then compares the type. The kinds overlap on purpose: a
// dbLong satisfies Long, Whole and Number, while a dbCurrency satisfies Money, Decimal and Number.
bool KindAccepts(Kind kind, int type, bool autoIncrement) {
    // Byte counts as a whole number here, but this group is consulted for Number alone; Whole has
    // its own, narrower test below.
    const bool whole = type == dbByte || type == dbInteger || type == dbLong;
    const bool decimal = type == dbSingle || type == dbDouble || type == dbCurrency;
    // The flag must match in both directions. A dbLong that increments by itself is refused for
    // Long, and a plain dbLong is refused for Counter. Past this line the flag needs no further
    // thought, which is why Counter and Long can share a case.
    if (autoIncrement != (kind == K::Counter)) return false;
    switch (kind) {
    case K::Counter:
    case K::Long: return type == dbLong;
    case K::Integer: return type == dbInteger;
    // Takes 16-bit and 32-bit fields but not dbByte, whose range ends at 255.
    case K::Whole: return type == dbInteger || type == dbLong;
    case K::Double: return type == dbDouble;
    // Currency is accepted too, since it stores decimals. A whole-number field is refused because
    // it would lose them: a coefficient of 1.5 could not be stored.
    case K::Decimal: return decimal;
    case K::Money: return type == dbCurrency;
    case K::Number: return whole || decimal;
    case K::Text: return type == dbText;
    case K::AnyText: return type == dbText || type == dbMemo;
    case K::Memo: return type == dbMemo;
    case K::YesNo: return type == dbBoolean;
    case K::Date: return type == dbDate;
    }
    // Reached just by a value outside the enumerators. Having no default in the switch lets
    // compilers warn when a new Kind is added without a case.
    return false;
}

}  // namespace schematest
