-- Registry of the condominium structure: administrators, condominiums,
-- buildings, staircases, real-estate units, persons and their ties to units.
--
-- Text sizes
--   Cognome, Nome, Nominativo, Condominio, Palazzina, Scala,
--   Indirizzo, Indirizzo presso, Comune, Stato ........... 255 (the wizard's boxes take 255)
--   Amministratore (short name) ........................... 40  (the wizard takes 40)
--   Codice condominio ..................................... 8   (the archive folder name)
--   CAP ................................................... 5
--   Provincia ............................................. 2
--   Codice palazzina, Codice scala ........................ 1
--   Interno ............................................... 20  (imports write at most 10)
--   Titolo ................................................ 50  (imports write at most 20)
--   Numero telefonico, Numero cellulare, Numero Fax,
--   Cerca persone ......................................... 40  (imports write at most 40)
--   E-Mail ................................................ 100
--   Pagina Web ............................................ 255
--   Codice fiscale ........................................ 16
--   Partita IVA ........................................... 11
--   Numero C/C postale .................................... 8
--   Zona censuaria, Classe catastale, Sezione, Foglio,
--   Numero, Subalterno .................................... 10
--   Numero di registrazione, Numero di repertorio ......... 30
--   Nota of a tie ......................................... 255
--   SysUtente, SysD5Key, SysH5Key ......................... 50
--   Nota (several lines), Intestazione C/C postale ........ memo
--   A memo is declared LONGTEXT, the engine's other name for it, whose
--   storage keeps any text as typed ("007" stays "007", not the number 7).
--
-- Deleting
--   an administrator still used by a condominium is refused;
--   a condominium takes its buildings, persons, supplier links, millesimal
--   tables and general meters with it, and through them everything below;
--   a building takes its staircases, a staircase its units and its links to
--   general meters, a unit its ties, millesimal values, water meters,
--   minimum commitments and stored amounts;
--   a person that still has ties is refused (the ties must go first), but
--   goes with its condominium, whose units take the ties along;
--   a cadastral category still used by a unit is refused.
-- A refused delete is checked when the statement ends (NO ACTION), so rows
-- that the same statement removes through another relation do not count.

CREATE TABLE [Ana_Amministratore] (
    [Id Amministratore]      INTEGER PRIMARY KEY AUTOINCREMENT,
    [Codice amministratore]  LONG,
    [Cognome]                TEXT(255) COLLATE HYDTEXT,
    [Nome]                   TEXT(255) COLLATE HYDTEXT,
    [Amministratore]         TEXT(40) COLLATE HYDTEXT,
    [Indirizzo]              TEXT(255) COLLATE HYDTEXT,
    [Indirizzo presso]       TEXT(255) COLLATE HYDTEXT,
    [CAP]                    TEXT(5) COLLATE HYDTEXT,
    [Comune]                 TEXT(255) COLLATE HYDTEXT,
    [Provincia]              TEXT(2) COLLATE HYDTEXT,
    [Stato]                  TEXT(255) COLLATE HYDTEXT,
    [Numero telefonico]      TEXT(40) COLLATE HYDTEXT,
    [Numero cellulare]       TEXT(40) COLLATE HYDTEXT,
    [Numero Fax]             TEXT(40) COLLATE HYDTEXT,
    [Cerca persone]          TEXT(40) COLLATE HYDTEXT,
    [E-Mail]                 TEXT(100) COLLATE HYDTEXT,
    [Pagina Web]             TEXT(255) COLLATE HYDTEXT,
    [Codice fiscale]         TEXT(16) COLLATE HYDTEXT,
    [Partita IVA]            TEXT(11) COLLATE HYDTEXT,
    [Nota]                   LONGTEXT COLLATE HYDTEXT,
    [SysUtente]              TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]             DATETIME
);

CREATE TABLE [Ana_Condominio] (
    [Id Condominio]             INTEGER PRIMARY KEY AUTOINCREMENT,
    [Codice condominio]         TEXT(8) COLLATE HYDTEXT,
    [Condominio]                TEXT(255) COLLATE HYDTEXT,
    [Id Amministratore]         LONG NOT NULL,
    [Indirizzo]                 TEXT(255) COLLATE HYDTEXT,
    [Indirizzo presso]          TEXT(255) COLLATE HYDTEXT,
    [CAP]                       TEXT(5) COLLATE HYDTEXT,
    [Comune]                    TEXT(255) COLLATE HYDTEXT,
    [Provincia]                 TEXT(2) COLLATE HYDTEXT,
    [Stato]                     TEXT(255) COLLATE HYDTEXT,
    [Numero telefonico]         TEXT(40) COLLATE HYDTEXT,
    [Numero cellulare]          TEXT(40) COLLATE HYDTEXT,
    [Numero Fax]                TEXT(40) COLLATE HYDTEXT,
    [Cerca persone]             TEXT(40) COLLATE HYDTEXT,
    [E-Mail]                    TEXT(100) COLLATE HYDTEXT,
    [Pagina Web]                TEXT(255) COLLATE HYDTEXT,
    [Numero C/C postale]        TEXT(8) COLLATE HYDTEXT,
    [Intestazione C/C postale]  LONGTEXT COLLATE HYDTEXT,
    [Codice fiscale]            TEXT(16) COLLATE HYDTEXT,
    [Nota]                      LONGTEXT COLLATE HYDTEXT,
    [SysD5Key]                  TEXT(50) COLLATE HYDTEXT,
    [SysH5Key]                  TEXT(50) COLLATE HYDTEXT,
    [SysUtente]                 TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]                DATETIME,
    FOREIGN KEY ([Id Amministratore]) REFERENCES [Ana_Amministratore] ([Id Amministratore])
        ON DELETE NO ACTION
);
CREATE INDEX [Ana_Condominio: Id Amministratore, Codice condominio]
    ON [Ana_Condominio] ([Id Amministratore], [Codice condominio]);

CREATE TABLE [Ana_Palazzina] (
    [Id Palazzina]      INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Condominio]     LONG NOT NULL,
    [Codice palazzina]  TEXT(1) COLLATE HYDTEXT,
    [Palazzina]         TEXT(255) COLLATE HYDTEXT,
    [SysD5Key]          TEXT(50) COLLATE HYDTEXT,
    [SysH5Key]          TEXT(50) COLLATE HYDTEXT,
    [SysUtente]         TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]        DATETIME,
    FOREIGN KEY ([Id Condominio]) REFERENCES [Ana_Condominio] ([Id Condominio])
        ON DELETE CASCADE
);
CREATE INDEX [Ana_Palazzina: Id Condominio, Codice palazzina]
    ON [Ana_Palazzina] ([Id Condominio], [Codice palazzina]);

CREATE TABLE [Ana_Scala] (
    [Id Scala]      INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Palazzina]  LONG NOT NULL,
    [Codice scala]  TEXT(1) COLLATE HYDTEXT,
    [Scala]         TEXT(255) COLLATE HYDTEXT,
    [SysD5Key]      TEXT(50) COLLATE HYDTEXT,
    [SysH5Key]      TEXT(50) COLLATE HYDTEXT,
    [SysUtente]     TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]    DATETIME,
    FOREIGN KEY ([Id Palazzina]) REFERENCES [Ana_Palazzina] ([Id Palazzina])
        ON DELETE CASCADE
);
CREATE INDEX [Ana_Scala: Id Palazzina, Codice scala]
    ON [Ana_Scala] ([Id Palazzina], [Codice scala]);

CREATE TABLE [Ana_Unità immobiliare] (
    [Id Unità immobiliare]      INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Scala]                  LONG NOT NULL,
    [Codice unità immobiliare]  LONG,
    [Interno]                   TEXT(20) COLLATE HYDTEXT,
    [Progressivo]               LONG,
    [Id Categoria catastale]    LONG,
    [Rendita catastale]         DOUBLE,
    [Zona censuaria]            TEXT(10) COLLATE HYDTEXT,
    [Classe catastale]          TEXT(10) COLLATE HYDTEXT,
    [Consistenza]               DOUBLE,
    [Sezione]                   TEXT(10) COLLATE HYDTEXT,
    [Foglio]                    TEXT(10) COLLATE HYDTEXT,
    [Numero]                    TEXT(10) COLLATE HYDTEXT,
    [Subalterno]                TEXT(10) COLLATE HYDTEXT,
    [Vani]                      DOUBLE,
    [Superficie]                DOUBLE,
    [Data di registrazione]     DATETIME,
    [Numero di registrazione]   TEXT(30) COLLATE HYDTEXT,
    [Numero di repertorio]      TEXT(30) COLLATE HYDTEXT,
    [Data di inizio]            DATETIME,
    [Data di fine]              DATETIME,
    [Nota]                      LONGTEXT COLLATE HYDTEXT,
    [SysD5Key]                  TEXT(50) COLLATE HYDTEXT,
    [SysH5Key]                  TEXT(50) COLLATE HYDTEXT,
    [SysUtente]                 TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]                DATETIME,
    FOREIGN KEY ([Id Scala]) REFERENCES [Ana_Scala] ([Id Scala])
        ON DELETE CASCADE,
    FOREIGN KEY ([Id Categoria catastale]) REFERENCES [Ana_Categoria catastale] ([Id Categoria catastale])
        ON DELETE NO ACTION
);
-- Not unique: the reordering window exchanges two values one row at a time.
CREATE INDEX [Ana_Unità immobiliare: Id Scala, Progressivo]
    ON [Ana_Unità immobiliare] ([Id Scala], [Progressivo]);
CREATE INDEX [Ana_Unità immobiliare: Id Categoria catastale]
    ON [Ana_Unità immobiliare] ([Id Categoria catastale]);

CREATE TABLE [Ana_Anagrafica] (
    [Id Anagrafica]      INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Condominio]      LONG NOT NULL,
    [Codice anagrafica]  LONG,
    [Cognome]            TEXT(255) COLLATE HYDTEXT,
    [Nome]               TEXT(255) COLLATE HYDTEXT,
    [Nominativo]         TEXT(255) COLLATE HYDTEXT,
    [Titolo]             TEXT(50) COLLATE HYDTEXT,
    [Indirizzo]          TEXT(255) COLLATE HYDTEXT,
    [Indirizzo presso]   TEXT(255) COLLATE HYDTEXT,
    [CAP]                TEXT(5) COLLATE HYDTEXT,
    [Comune]             TEXT(255) COLLATE HYDTEXT,
    [Provincia]          TEXT(2) COLLATE HYDTEXT,
    [Stato]              TEXT(255) COLLATE HYDTEXT,
    [Numero telefonico]  TEXT(40) COLLATE HYDTEXT,
    [Numero cellulare]   TEXT(40) COLLATE HYDTEXT,
    [Numero Fax]         TEXT(40) COLLATE HYDTEXT,
    [Cerca persone]      TEXT(40) COLLATE HYDTEXT,
    [E-Mail]             TEXT(100) COLLATE HYDTEXT,
    [Pagina Web]         TEXT(255) COLLATE HYDTEXT,
    [Codice fiscale]     TEXT(16) COLLATE HYDTEXT,
    [Partita IVA]        TEXT(11) COLLATE HYDTEXT,
    [Nota]               LONGTEXT COLLATE HYDTEXT,
    [SysUtente]          TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]         DATETIME,
    FOREIGN KEY ([Id Condominio]) REFERENCES [Ana_Condominio] ([Id Condominio])
        ON DELETE CASCADE
);
CREATE INDEX [Ana_Anagrafica: Id Condominio, Nominativo]
    ON [Ana_Anagrafica] ([Id Condominio], [Nominativo]);
-- The next person code of a condominium is its highest plus one: read from
-- the end of this index, not by walking every person of the condominium.
CREATE INDEX [Ana_Anagrafica: Id Condominio, Codice anagrafica]
    ON [Ana_Anagrafica] ([Id Condominio], [Codice anagrafica]);

-- A condominium deleted with its units and persons passes, since its units
-- take the ties along in the same statement; a person deleted on its own while
-- ties are left is refused.
CREATE TABLE [Ana_Proprietario] (
    [Id Proprietario]          INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Unità immobiliare]     LONG NOT NULL,
    [Id Anagrafica]            LONG NOT NULL,
    [Codice proprietario]      LONG,
    [Proprietario]             BIT DEFAULT 0,
    [Residente]                BIT DEFAULT 0,
    [Percentuale di possesso]  DOUBLE,
    [Data di inizio]           DATETIME,
    [Data di fine]             DATETIME,
    [Nota]                     TEXT(255) COLLATE HYDTEXT,
    [SysUtente]                TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]               DATETIME,
    UNIQUE ([Id Unità immobiliare], [Id Anagrafica]),
    FOREIGN KEY ([Id Unità immobiliare]) REFERENCES [Ana_Unità immobiliare] ([Id Unità immobiliare])
        ON DELETE CASCADE,
    FOREIGN KEY ([Id Anagrafica]) REFERENCES [Ana_Anagrafica] ([Id Anagrafica])
        ON DELETE NO ACTION
);
CREATE INDEX [Ana_Proprietario: Id Anagrafica]
    ON [Ana_Proprietario] ([Id Anagrafica]);
