-- What an apportionment leaves behind: the tariff frozen for a reading, the
-- amount each unit must pay, and the three ways of splitting the difference
-- between the invoices and the computed amounts.
--
-- Text sizes
--   Fascia, Canone ........................................ 255
--   Tipo ripartizione ..................................... 100
--   SysUtente ............................................. 50
--
-- The frozen bands and fees keep the key of the supplier's row they were
-- copied from without referring to it: changing or deleting the supplier's
-- tariff later must not touch a reading already computed. They go with their
-- reading; the amounts go with their reading and with their unit.

CREATE TABLE [Hyd_Tipo ripartizione] (
    [Id Tipo ripartizione]  INTEGER NOT NULL PRIMARY KEY,
    [Tipo ripartizione]     TEXT(100) COLLATE HYDTEXT
);

INSERT INTO [Hyd_Tipo ripartizione] ([Id Tipo ripartizione], [Tipo ripartizione]) VALUES
    (0, 'Differenza non addebitata alle unità immobiliari'),
    (1, 'Differenza ripartita in proporzione all''importo delle fasce'),
    (2, 'Differenza ripartita in parti uguali tra le unità immobiliari');

-- The way the last computation of a reading split the difference.
ALTER TABLE [Hyd_Lettura] ADD COLUMN [Id Tipo ripartizione] INTEGER
    REFERENCES [Hyd_Tipo ripartizione] ([Id Tipo ripartizione]) ON DELETE NO ACTION;
CREATE INDEX [Hyd_Lettura: Id Tipo ripartizione]
    ON [Hyd_Lettura] ([Id Tipo ripartizione]);

CREATE TABLE [Hyd_Lettura/Fascia] (
    [Id Lettura/Fascia]     INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Lettura]            LONG NOT NULL,
    [Id Fascia]             LONG,
    [Progressivo]           INTEGER,
    [Fascia]                TEXT(255) COLLATE HYDTEXT,
    [Costo fascia]          DOUBLE,
    [Richiesta di impegno]  BIT DEFAULT 0,
    [Impegno minimo]        DOUBLE,
    [Coefficiente]          DOUBLE,
    [SysUtente]             TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]            DATETIME,
    FOREIGN KEY ([Id Lettura]) REFERENCES [Hyd_Lettura] ([Id Lettura])
        ON DELETE CASCADE
);
CREATE INDEX [Hyd_Lettura/Fascia: Id Lettura, Progressivo]
    ON [Hyd_Lettura/Fascia] ([Id Lettura], [Progressivo]);

CREATE TABLE [Hyd_Lettura/Canone] (
    [Id Lettura/Canone]  INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Lettura]         LONG NOT NULL,
    [Id Canone]          LONG,
    [Progressivo]        INTEGER,
    [Canone]             TEXT(255) COLLATE HYDTEXT,
    [Costo canone]       DOUBLE,
    [SysUtente]          TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]         DATETIME,
    FOREIGN KEY ([Id Lettura]) REFERENCES [Hyd_Lettura] ([Id Lettura])
        ON DELETE CASCADE
);
CREATE INDEX [Hyd_Lettura/Canone: Id Lettura, Progressivo]
    ON [Hyd_Lettura/Canone] ([Id Lettura], [Progressivo]);

CREATE TABLE [Hyd_Ripartizione] (
    [Id Ripartizione]       INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Lettura]            LONG NOT NULL,
    [Id Unità immobiliare]  LONG NOT NULL,
    [Importo]               CURRENCY,
    [SysUtente]             TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]            DATETIME,
    UNIQUE ([Id Lettura], [Id Unità immobiliare]),
    FOREIGN KEY ([Id Lettura]) REFERENCES [Hyd_Lettura] ([Id Lettura])
        ON DELETE CASCADE,
    FOREIGN KEY ([Id Unità immobiliare]) REFERENCES [Ana_Unità immobiliare] ([Id Unità immobiliare])
        ON DELETE CASCADE
);
CREATE INDEX [Hyd_Ripartizione: Id Unità immobiliare]
    ON [Hyd_Ripartizione] ([Id Unità immobiliare]);
