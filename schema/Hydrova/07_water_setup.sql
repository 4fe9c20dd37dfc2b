-- Water set-up: meter locations, default and supplier tariffs, water
-- suppliers, general meters with the staircases they serve, unit meters and
-- minimum commitments.
--
-- Text sizes
--   Ambiente, Canone, Fascia, Nota ........................ 255
--   Matricola, Numero utente .............................. 20
--   SysUtente ............................................. 50
--
-- Deleting
--   a meter location still used by a meter is refused;
--   a water supplier takes its fees, bands and general meters with it (the
--   registry supplier takes its water record in the same way);
--   a band takes the minimum commitments charged through it;
--   a condominium takes its general meters, a general meter its staircase
--   links, readings, invoices and minimum commitments;
--   a staircase takes its links to general meters;
--   a unit takes its water meters and minimum commitments;
--   a unit meter takes its register values.
-- The default fees and bands are a template that nothing refers to.

CREATE TABLE [Hyd_Ambiente] (
    [Id Ambiente]  INTEGER PRIMARY KEY AUTOINCREMENT,
    [Ambiente]     TEXT(255) COLLATE HYDTEXT,
    [SysUtente]    TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]   DATETIME
);

CREATE TABLE [Hyd_Canone (default)] (
    [Id Canone default]  INTEGER PRIMARY KEY AUTOINCREMENT,
    [Progressivo]        INTEGER,
    [Canone]             TEXT(255) COLLATE HYDTEXT,
    [Costo canone]       DOUBLE,
    [Nota]               TEXT(255) COLLATE HYDTEXT,
    [SysUtente]          TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]         DATETIME
);

CREATE TABLE [Hyd_Fascia (default)] (
    [Id Fascia default]     INTEGER PRIMARY KEY AUTOINCREMENT,
    [Progressivo]           INTEGER,
    [Fascia]                TEXT(255) COLLATE HYDTEXT,
    [Costo fascia]          DOUBLE,
    [Richiesta di impegno]  BIT DEFAULT 0,
    [Impegno minimo]        DOUBLE,
    [Coefficiente]          DOUBLE,
    [Nota]                  TEXT(255) COLLATE HYDTEXT,
    [SysUtente]             TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]            DATETIME
);

-- The water record of a registry supplier: same key, one to one.
CREATE TABLE [Hyd_Fornitore] (
    [Id Fornitore]  LONG NOT NULL PRIMARY KEY,
    [Nota]          TEXT(255) COLLATE HYDTEXT,
    [SysUtente]     TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]    DATETIME,
    FOREIGN KEY ([Id Fornitore]) REFERENCES [Ana_Fornitore] ([Id Fornitore])
        ON DELETE CASCADE
);

CREATE TABLE [Hyd_Canone] (
    [Id Canone]     INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Fornitore]  LONG NOT NULL,
    [Progressivo]   INTEGER,
    [Canone]        TEXT(255) COLLATE HYDTEXT,
    [Costo canone]  DOUBLE,
    [Nota]          TEXT(255) COLLATE HYDTEXT,
    [SysUtente]     TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]    DATETIME,
    FOREIGN KEY ([Id Fornitore]) REFERENCES [Hyd_Fornitore] ([Id Fornitore])
        ON DELETE CASCADE
);
CREATE INDEX [Hyd_Canone: Id Fornitore, Progressivo]
    ON [Hyd_Canone] ([Id Fornitore], [Progressivo]);

CREATE TABLE [Hyd_Fascia] (
    [Id Fascia]             INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Fornitore]          LONG NOT NULL,
    [Progressivo]           INTEGER,
    [Fascia]                TEXT(255) COLLATE HYDTEXT,
    [Costo fascia]          DOUBLE,
    [Richiesta di impegno]  BIT DEFAULT 0,
    [Impegno minimo]        DOUBLE,
    [Coefficiente]          DOUBLE,
    [Nota]                  TEXT(255) COLLATE HYDTEXT,
    [SysUtente]             TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]            DATETIME,
    FOREIGN KEY ([Id Fornitore]) REFERENCES [Hyd_Fornitore] ([Id Fornitore])
        ON DELETE CASCADE
);
CREATE INDEX [Hyd_Fascia: Id Fornitore, Progressivo]
    ON [Hyd_Fascia] ([Id Fornitore], [Progressivo]);

CREATE TABLE [Hyd_Misuratore generale] (
    [Id Misuratore generale]  INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Condominio]           LONG NOT NULL,
    [Id Fornitore]            LONG NOT NULL,
    [Id Ambiente]             LONG,
    [Matricola]               TEXT(20) COLLATE HYDTEXT,
    [Numero di cifre intere]  INTEGER,
    [Numero utente]           TEXT(20) COLLATE HYDTEXT,
    [Nota]                    TEXT(255) COLLATE HYDTEXT,
    [SysUtente]               TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]              DATETIME,
    FOREIGN KEY ([Id Condominio]) REFERENCES [Ana_Condominio] ([Id Condominio])
        ON DELETE CASCADE,
    FOREIGN KEY ([Id Fornitore]) REFERENCES [Hyd_Fornitore] ([Id Fornitore])
        ON DELETE CASCADE,
    FOREIGN KEY ([Id Ambiente]) REFERENCES [Hyd_Ambiente] ([Id Ambiente])
        ON DELETE NO ACTION
);
CREATE INDEX [Hyd_Misuratore generale: Id Condominio, Id Fornitore]
    ON [Hyd_Misuratore generale] ([Id Condominio], [Id Fornitore]);
CREATE INDEX [Hyd_Misuratore generale: Id Fornitore]
    ON [Hyd_Misuratore generale] ([Id Fornitore]);
CREATE INDEX [Hyd_Misuratore generale: Id Ambiente]
    ON [Hyd_Misuratore generale] ([Id Ambiente]);

CREATE TABLE [Hyd_Misuratore generale/Scala] (
    [Id Misuratore generale]  LONG NOT NULL,
    [Id Scala]                LONG NOT NULL,
    [SysUtente]               TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]              DATETIME,
    PRIMARY KEY ([Id Misuratore generale], [Id Scala]),
    FOREIGN KEY ([Id Misuratore generale]) REFERENCES [Hyd_Misuratore generale] ([Id Misuratore generale])
        ON DELETE CASCADE,
    FOREIGN KEY ([Id Scala]) REFERENCES [Ana_Scala] ([Id Scala])
        ON DELETE CASCADE
);
CREATE INDEX [Hyd_Misuratore generale/Scala: Id Scala]
    ON [Hyd_Misuratore generale/Scala] ([Id Scala]);

CREATE TABLE [Hyd_Misuratore] (
    [Id Misuratore]           INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Unità immobiliare]    LONG NOT NULL,
    [Id Ambiente]             LONG,
    [Matricola]               TEXT(20) COLLATE HYDTEXT,
    [Numero di cifre intere]  INTEGER,
    [Nota]                    TEXT(255) COLLATE HYDTEXT,
    [SysUtente]               TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]              DATETIME,
    FOREIGN KEY ([Id Unità immobiliare]) REFERENCES [Ana_Unità immobiliare] ([Id Unità immobiliare])
        ON DELETE CASCADE,
    FOREIGN KEY ([Id Ambiente]) REFERENCES [Hyd_Ambiente] ([Id Ambiente])
        ON DELETE NO ACTION
);
CREATE INDEX [Hyd_Misuratore: Id Unità immobiliare]
    ON [Hyd_Misuratore] ([Id Unità immobiliare]);
CREATE INDEX [Hyd_Misuratore: Id Ambiente]
    ON [Hyd_Misuratore] ([Id Ambiente]);

CREATE TABLE [Hyd_Impegno minimo] (
    [Id Unità immobiliare]    LONG NOT NULL,
    [Id Fascia]               LONG NOT NULL,
    [Id Misuratore generale]  LONG NOT NULL,
    [Impegno minimo]          DOUBLE,
    [Nota]                    TEXT(255) COLLATE HYDTEXT,
    [SysUtente]               TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]              DATETIME,
    PRIMARY KEY ([Id Unità immobiliare], [Id Fascia], [Id Misuratore generale]),
    FOREIGN KEY ([Id Unità immobiliare]) REFERENCES [Ana_Unità immobiliare] ([Id Unità immobiliare])
        ON DELETE CASCADE,
    FOREIGN KEY ([Id Fascia]) REFERENCES [Hyd_Fascia] ([Id Fascia])
        ON DELETE CASCADE,
    FOREIGN KEY ([Id Misuratore generale]) REFERENCES [Hyd_Misuratore generale] ([Id Misuratore generale])
        ON DELETE CASCADE
);
CREATE INDEX [Hyd_Impegno minimo: Id Fascia]
    ON [Hyd_Impegno minimo] ([Id Fascia]);
CREATE INDEX [Hyd_Impegno minimo: Id Misuratore generale]
    ON [Hyd_Impegno minimo] ([Id Misuratore generale]);
