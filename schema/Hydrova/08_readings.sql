-- Readings of the general meters, the register value of every unit meter at
-- each reading, the supplier's invoices and the log of operations done on a
-- reading.
--
-- Text sizes
--   Lettura, Nota, Fattura, Operazione .................... 255
--   Numero fattura ........................................ 30
--   SysUtente ............................................. 50
--
-- Numbers
--   Costo del servizio and Importo of an invoice are money; register values
--   (Lettura attuale, Lettura dal/al (Mc)) are whole numbers of at most nine
--   digits.
--
-- Deleting
--   a general meter takes its readings and its invoices;
--   a reading takes its register values and its log (and, with the
--   apportionment, its frozen tariff and stored amounts), while an invoice
--   that refers to it stays, unlinked;
--   a unit meter takes its register values.

CREATE TABLE [Hyd_Lettura] (
    [Id Lettura]              INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Misuratore generale]  LONG NOT NULL,
    [Lettura]                 TEXT(255) COLLATE HYDTEXT,
    [Data]                    DATETIME,
    [Costo del servizio]      CURRENCY,
    [Nota]                    TEXT(255) COLLATE HYDTEXT,
    [SysUtente]               TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]              DATETIME,
    FOREIGN KEY ([Id Misuratore generale]) REFERENCES [Hyd_Misuratore generale] ([Id Misuratore generale])
        ON DELETE CASCADE
);
-- Not unique: one reading per meter and day is the reading window's rule.
CREATE INDEX [Hyd_Lettura: Id Misuratore generale, Data]
    ON [Hyd_Lettura] ([Id Misuratore generale], [Data]);

CREATE TABLE [Hyd_Consumo] (
    [Id Lettura]       LONG NOT NULL,
    [Id Misuratore]    LONG NOT NULL,
    [Lettura attuale]  LONG,
    [Nota]             TEXT(255) COLLATE HYDTEXT,
    [SysUtente]        TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]       DATETIME,
    PRIMARY KEY ([Id Lettura], [Id Misuratore]),
    FOREIGN KEY ([Id Lettura]) REFERENCES [Hyd_Lettura] ([Id Lettura])
        ON DELETE CASCADE,
    FOREIGN KEY ([Id Misuratore]) REFERENCES [Hyd_Misuratore] ([Id Misuratore])
        ON DELETE CASCADE
);
CREATE INDEX [Hyd_Consumo: Id Misuratore, Id Lettura]
    ON [Hyd_Consumo] ([Id Misuratore], [Id Lettura]);

CREATE TABLE [Hyd_Fattura] (
    [Id Fattura]              INTEGER PRIMARY KEY AUTOINCREMENT,
    [Id Misuratore generale]  LONG NOT NULL,
    [Id Lettura]              LONG,
    [Fattura]                 TEXT(255) COLLATE HYDTEXT,
    [Numero fattura]          TEXT(30) COLLATE HYDTEXT,
    [Data emissione]          DATETIME,
    [Data scadenza]           DATETIME,
    [Importo]                 CURRENCY,
    [Nota]                    TEXT(255) COLLATE HYDTEXT,
    [Lettura dal (Data)]      DATETIME,
    [Lettura dal (Mc)]        LONG,
    [Lettura al (Data)]       DATETIME,
    [Lettura al (Mc)]         LONG,
    [SysUtente]               TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]              DATETIME,
    FOREIGN KEY ([Id Misuratore generale]) REFERENCES [Hyd_Misuratore generale] ([Id Misuratore generale])
        ON DELETE CASCADE,
    FOREIGN KEY ([Id Lettura]) REFERENCES [Hyd_Lettura] ([Id Lettura])
        ON DELETE SET NULL
);
CREATE INDEX [Hyd_Fattura: Id Lettura]
    ON [Hyd_Fattura] ([Id Lettura]);
CREATE INDEX [Hyd_Fattura: Id Misuratore generale, Data emissione]
    ON [Hyd_Fattura] ([Id Misuratore generale], [Data emissione]);

CREATE TABLE [Hyd_Lettura/Operazione] (
    [Id Lettura]   LONG NOT NULL,
    [Progressivo]  LONG NOT NULL,
    [Operazione]   TEXT(255) COLLATE HYDTEXT,
    [Data]         DATETIME,
    [SysUtente]    TEXT(50) COLLATE HYDTEXT,
    [SysDataOra]   DATETIME,
    PRIMARY KEY ([Id Lettura], [Progressivo]),
    FOREIGN KEY ([Id Lettura]) REFERENCES [Hyd_Lettura] ([Id Lettura])
        ON DELETE CASCADE
);
