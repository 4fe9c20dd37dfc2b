-- Registry of suppliers and their links to condominiums, the cadastral
-- classification of units, and the millesimal tables with the value of each
-- unit.
--
-- Text sizes
--   Ragione sociale, Fornitore, Cognome, Nome, Indirizzo,
--   Indirizzo presso, Comune, Stato ....................... 255
--   Titolo ................................................ 50  (imports write at most 20)
--   CAP ................................................... 5
--   Provincia ............................................. 2
--   Numero telefonico, Numero cellulare, Numero Fax,
--   Cerca persone ......................................... 40  (imports write at most 40)
--   E-Mail ................................................ 100
--   Pagina Web ............................................ 255
--   Partita IVA ........................................... 11
--   Codice fiscale ........................................ 16
--   Codice Gruppo catastale ............................... 10
--   Gruppo catastale, Categoria catastale ................. 255
--   Codice tabella millesimale ............................ 10  (imports write one letter)
--   Tabella millesimale ................................... 255
--   Nota of a cadastral group or category ................. 255
--   SysUtente, SysD5Key ................................... 50
--   Nota of a supplier .................................... memo
--   A memo is declared LONGTEXT, the engine's other name for it, whose
--   storage keeps any text as typed ("007" stays "007", not the number 7).
--
-- Deleting
--   a supplier takes its links to condominiums and its water record (and
--   through that its fees, bands and general meters) with it, so the
--   supplier's link and registry row can go before its water record;
--   a condominium takes its supplier links and millesimal tables;
--   a millesimal table or a unit takes its millesimal values;
--   a cadastral group that still has categories is refused.

CREATE TABLE [Ana_Fornitore] (
    [Id Fornitore]       INTEGER PRIMARY KEY AUTOINCREMENT,
    [Codice fornitore]   LONG,
    [Ragione sociale]    TEXT(255) COLLATE HYDTEXT,
    [Fornitore]          TEXT(255) COLLATE HYDTEXT,
    [Titolo]             TEXT(50) COLLATE HYDTEXT,
    [Cognome]            TEXT(255) COLLATE HYDTEXT,
    [Nome]               TEXT(255) COLLATE HYDTEXT,
    [Indirizzo]          TEXT(255) COLLATE HYDTEXT,
    [Indirizzo presso]   TEXT(255) COLLATE HYDTEXT,
    [Comune]             TEXT(255) COLLATE HYDTEXT,
    [Provincia]          TEXT(2) COLLATE HYDTEXT,
    [Stato]              TEXT(255) COLLATE HYDTEXT,
    [CAP]                TEXT(5) COLLATE HYDTEXT,
    [Numero telefonico]  TEXT(40) COLLATE HYDTEXT,
    [Numero cellulare]   TEXT(40) COLLATE HYDTEXT,
    [Numero Fax]         TEXT(40) COLLATE HYDTEXT,
    [Cerca persone]      TEXT(40) COLLATE HYDTEXT,
    [E-Mail]             TEXT(100) COLLATE HYDTEXT,
    [Pagina Web]         TEXT(255) COLLATE HYDTEXT,
    [Partita IVA]        TEXT(11) COLLATE HYDTEXT,
    [Codice fiscale]     TEXT(16) COLLATE HYDTEXT,
    [Nota]               LONGTEXT COLLATE HYDTEXT,
    [SysUtente]          TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]         DATETIME
);
CREATE INDEX [Ana_Fornitore: Ragione sociale]
    ON [Ana_Fornitore] ([Ragione sociale]);

CREATE TABLE [Ana_Fornitore/Condominio] (
    [Id Condominio]  LONG NOT NULL,
    [Id Fornitore]   LONG NOT NULL,
    [SysD5Key]       TEXT(50) COLLATE HYDTEXT,
    [SysUtente]      TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]     DATETIME,
    PRIMARY KEY ([Id Condominio], [Id Fornitore]),
    FOREIGN KEY ([Id Condominio]) REFERENCES [Ana_Condominio] ([Id Condominio])
        ON DELETE CASCADE,
    FOREIGN KEY ([Id Fornitore]) REFERENCES [Ana_Fornitore] ([Id Fornitore])
        ON DELETE CASCADE
);
CREATE INDEX [Ana_Fornitore/Condominio: Id Fornitore]
    ON [Ana_Fornitore/Condominio] ([Id Fornitore]);

CREATE TABLE [Ana_Gruppo catastale] (
    [Id Gruppo catastale]      INTEGER PRIMARY KEY AUTOINCREMENT,
    [Codice Gruppo catastale]  TEXT(10) COLLATE HYDTEXT,
    [Gruppo catastale]         TEXT(255) COLLATE HYDTEXT,
    [Nota]                     TEXT(255) COLLATE HYDTEXT,
    [SysUtente]                TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]               DATETIME
);

CREATE TABLE [Ana_Categoria catastale] (
    [Id Categoria catastale]      INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Gruppo catastale]         LONG NOT NULL,
    [Codice Categoria catastale]  LONG,
    [Categoria catastale]         TEXT(255) COLLATE HYDTEXT,
    [Nota]                        TEXT(255) COLLATE HYDTEXT,
    [SysUtente]                   TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]                  DATETIME,
    FOREIGN KEY ([Id Gruppo catastale]) REFERENCES [Ana_Gruppo catastale] ([Id Gruppo catastale])
        ON DELETE NO ACTION
);
CREATE INDEX [Ana_Categoria catastale: Id Gruppo catastale, Codice Categoria catastale]
    ON [Ana_Categoria catastale] ([Id Gruppo catastale], [Codice Categoria catastale]);

CREATE TABLE [Ana_Tabella millesimale] (
    [Id Tabella millesimale]      INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Condominio]               LONG NOT NULL,
    [Codice tabella millesimale]  TEXT(10) COLLATE HYDTEXT,
    [Tabella millesimale]         TEXT(255) COLLATE HYDTEXT,
    [SysD5Key]                    TEXT(50) COLLATE HYDTEXT,
    [SysUtente]                   TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]                  DATETIME,
    FOREIGN KEY ([Id Condominio]) REFERENCES [Ana_Condominio] ([Id Condominio])
        ON DELETE CASCADE
);
CREATE INDEX [Ana_Tabella millesimale: Id Condominio, Codice tabella millesimale]
    ON [Ana_Tabella millesimale] ([Id Condominio], [Codice tabella millesimale]);

CREATE TABLE [Ana_Millesimo] (
    [Id Unità immobiliare]    LONG NOT NULL,
    [Id Tabella millesimale]  LONG NOT NULL,
    [Valore]                  DOUBLE,
    [SysUtente]               TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]              DATETIME,
    PRIMARY KEY ([Id Unità immobiliare], [Id Tabella millesimale]),
    FOREIGN KEY ([Id Unità immobiliare]) REFERENCES [Ana_Unità immobiliare] ([Id Unità immobiliare])
        ON DELETE CASCADE,
    FOREIGN KEY ([Id Tabella millesimale]) REFERENCES [Ana_Tabella millesimale] ([Id Tabella millesimale])
        ON DELETE CASCADE
);
CREATE INDEX [Ana_Millesimo: Id Tabella millesimale]
    ON [Ana_Millesimo] ([Id Tabella millesimale]);
