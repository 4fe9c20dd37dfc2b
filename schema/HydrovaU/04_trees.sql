-- Tree definitions: one row per tree in "TreeView", one row per query of a
-- tree in "TreeView (Node)", run in "Node", "Progr" order. "RecordSource" is
-- the query for the condominium that was current when the tree was last
-- opened; "RecordSourceConParametri" is its template with "%IdCondominio%".
-- The rows ship with the trees and the report windows that use them; a tree
-- may have query rows without a row of its own in "TreeView".
--
-- Text sizes
--   Caption ............................................... 255
--   LinkForm .............................................. 64  (a window name)
--   RecordSource, RecordSourceConParametri ................ memo
--   A memo is declared LONGTEXT, the engine's other name for it, whose
--   storage keeps any text as typed ("007" stays "007", not the number 7).

CREATE TABLE [TreeView] (
    [Id TreeView]  LONG NOT NULL PRIMARY KEY,
    [Caption]      TEXT(255) COLLATE HYDTEXT
);

CREATE TABLE [TreeView (Node)] (
    [Id TreeView]               LONG NOT NULL,
    [Node]                      LONG NOT NULL,
    [Progr]                     LONG NOT NULL,
    [RecordSource]              LONGTEXT COLLATE HYDTEXT,
    [RecordSourceConParametri]  LONGTEXT COLLATE HYDTEXT,
    [LinkForm]                  TEXT(64) COLLATE HYDTEXT,
    [Last]                      BIT DEFAULT 0,
    [SetCombo]                  BIT DEFAULT 0,
    PRIMARY KEY ([Id TreeView], [Node], [Progr])
);

-- Tree 0: the current condominium, opened by "Vista ad albero per... >
-- Condominio". Under the condominium: its buildings, their staircases and
-- units; its persons; its millesimal tables with each unit's value. Each key
-- is a condition that finds the node's record in the window its row links to;
-- the condominium's id is compared as text, so that a template run with no
-- current condominium gives no rows rather than a syntax error. Every node
-- under a building carries that building as its criterion, and the buildings'
-- row fills the criteria combo; the condominium, the groups, the persons and
-- the millesimal tables show under every criterion. The node "Tabelle
-- millesimali" opens the tables window on the condominium's first table, or on
-- a new one when it has none yet: a condominium made by the wizard has none,
-- and the tree is the way to the first. Each value leaf opens the values
-- window on its table, staircase and unit.
INSERT INTO [TreeView] ([Id TreeView], [Caption]) VALUES (0, 'Vista ad albero del condominio');

INSERT INTO [TreeView (Node)]
    ([Id TreeView], [Node], [Progr], [RecordSourceConParametri], [LinkForm], [Last], [SetCombo]) VALUES
(0, 1, 1,
 'SELECT "[Id Condominio]=" & [Id Condominio] AS Chiave, Null AS Relativo, '
 || '"Condominio " & [Codice condominio] & " - " & [Condominio] AS Testo, Null AS Criterio '
 || 'FROM [Ana_Condominio] WHERE [Id Condominio] & "" = "%IdCondominio%";',
 'frmAnaCondominio', 0, 0),
(0, 2, 1,
 'SELECT "[Id Palazzina]=" & [Id Palazzina] AS Chiave, "[Id Condominio]=" & [Id Condominio] AS Relativo, '
 || '"Palazzina " & [Codice palazzina] AS Testo, "Palazzina " & [Codice palazzina] AS Criterio '
 || 'FROM [Ana_Palazzina] WHERE [Id Condominio] & "" = "%IdCondominio%" ORDER BY [Codice palazzina];',
 'frmAnaPalazzina', 0, -1),
(0, 3, 1,
 'SELECT "[Id Scala]=" & [Ana_Scala].[Id Scala] AS Chiave, "[Id Palazzina]=" & [Ana_Scala].[Id Palazzina] AS Relativo, '
 || '"Scala " & [Codice scala] & IIf(IsNull([Scala]), "", " - " & [Scala]) AS Testo, '
 || '"Palazzina " & [Codice palazzina] AS Criterio '
 || 'FROM [Ana_Palazzina] INNER JOIN [Ana_Scala] ON [Ana_Palazzina].[Id Palazzina] = [Ana_Scala].[Id Palazzina] '
 || 'WHERE [Ana_Palazzina].[Id Condominio] & "" = "%IdCondominio%" ORDER BY [Codice palazzina], [Codice scala];',
 'frmAnaScala', 0, 0),
(0, 4, 1,
 'SELECT "[Id Unità immobiliare]=" & [Ana_Unità immobiliare].[Id Unità immobiliare] AS Chiave, '
 || '"[Id Scala]=" & [Ana_Unità immobiliare].[Id Scala] AS Relativo, "Interno " & [Interno] AS Testo, '
 || '"Palazzina " & [Codice palazzina] AS Criterio '
 || 'FROM ([Ana_Palazzina] INNER JOIN [Ana_Scala] ON [Ana_Palazzina].[Id Palazzina] = [Ana_Scala].[Id Palazzina]) '
 || 'INNER JOIN [Ana_Unità immobiliare] ON [Ana_Scala].[Id Scala] = [Ana_Unità immobiliare].[Id Scala] '
 || 'WHERE [Ana_Palazzina].[Id Condominio] & "" = "%IdCondominio%" '
 || 'ORDER BY [Codice palazzina], [Codice scala], [Progressivo];',
 'frmAnaUnitaImmobiliareFull', -1, 0),
(0, 5, 1,
 'SELECT "Proprietari e inquilini" AS Chiave, "[Id Condominio]=" & [Id Condominio] AS Relativo, '
 || '"Proprietari e inquilini" AS Testo, Null AS Criterio '
 || 'FROM [Ana_Condominio] WHERE [Id Condominio] & "" = "%IdCondominio%";',
 NULL, 0, 0),
(0, 5, 2,
 'SELECT "[Id Anagrafica]=" & [Id Anagrafica] AS Chiave, "Proprietari e inquilini" AS Relativo, '
 || 'IIf(IsNull([Nominativo]), [Cognome] & " " & [Nome], [Nominativo]) AS Testo, Null AS Criterio '
 || 'FROM [Ana_Anagrafica] WHERE [Id Condominio] & "" = "%IdCondominio%" ORDER BY [Cognome], [Nome], [Nominativo];',
 'frmAnaAnagrafica', -1, 0),
(0, 6, 1,
 'SELECT "[Ana_Tabella millesimale].[Id Condominio]=" & [Id Condominio] AS Chiave, '
 || '"[Id Condominio]=" & [Id Condominio] AS Relativo, '
 || '"Tabelle millesimali" AS Testo, Null AS Criterio '
 || 'FROM [Ana_Condominio] WHERE [Id Condominio] & "" = "%IdCondominio%";',
 'frmAnaTabellaMillesimale', 0, 0),
(0, 6, 2,
 'SELECT "[Id Tabella millesimale]=" & [Id Tabella millesimale] AS Chiave, '
 || '"[Ana_Tabella millesimale].[Id Condominio]=" & [Id Condominio] AS Relativo, '
 || '[Codice tabella millesimale] & " - " & [Tabella millesimale] AS Testo, Null AS Criterio '
 || 'FROM [Ana_Tabella millesimale] WHERE [Id Condominio] & "" = "%IdCondominio%" '
 || 'ORDER BY [Codice tabella millesimale];',
 'frmAnaTabellaMillesimale', 0, 0),
(0, 7, 1,
 'SELECT "[Id Tabella millesimale]=" & [Ana_Millesimo].[Id Tabella millesimale] '
 || '& " AND [Id Unità immobiliare]=" & [Ana_Millesimo].[Id Unità immobiliare] AS Chiave, '
 || '"[Id Tabella millesimale]=" & [Ana_Millesimo].[Id Tabella millesimale] AS Relativo, '
 || '"Palazzina " & [Codice palazzina] & " scala " & [Codice scala] & " interno " & [Interno] '
 || '& ": " & [Valore] AS Testo, "Palazzina " & [Codice palazzina] AS Criterio '
 || 'FROM (([Ana_Palazzina] INNER JOIN [Ana_Scala] ON [Ana_Palazzina].[Id Palazzina] = [Ana_Scala].[Id Palazzina]) '
 || 'INNER JOIN [Ana_Unità immobiliare] ON [Ana_Scala].[Id Scala] = [Ana_Unità immobiliare].[Id Scala]) '
 || 'INNER JOIN [Ana_Millesimo] ON [Ana_Unità immobiliare].[Id Unità immobiliare] = [Ana_Millesimo].[Id Unità immobiliare] '
 || 'WHERE [Ana_Palazzina].[Id Condominio] & "" = "%IdCondominio%" '
 || 'ORDER BY [Ana_Millesimo].[Id Tabella millesimale], [Codice palazzina], [Codice scala], [Progressivo];',
 'frmAnaMillesimi', -1, 0);

-- Until a window first opens the tree, its queries are those of no condominium.
UPDATE [TreeView (Node)] SET [RecordSource] = replace([RecordSourceConParametri], '%IdCondominio%', '')
WHERE [Id TreeView] = 0;

-- Trees 20, 25 and 30: the selection trees of the report windows. Their root
-- level fills the criteria combo as well, so each root's Testo is its own
-- Criterio and every node below carries its root's. Keys are the conditions
-- the report runs put into their queries; levels with children come first,
-- and no node above the leaves is left without children (it would count as a
-- ticked leaf). A general meter counts only when its supplier has its water
-- record. The condominium's id is compared as text, so that a template run
-- with no current condominium gives no rows rather than a syntax error.
--
-- Tree 20 (reading sheet, apportionment): a root per reading, in date order,
-- then the staircases its general meter serves, then a leaf per unit meter of
-- those staircases.
INSERT INTO [TreeView (Node)]
    ([Id TreeView], [Node], [Progr], [RecordSourceConParametri], [LinkForm], [Last], [SetCombo]) VALUES
(20, 1, 1,
 'SELECT "[Id Lettura] = " & [Hyd_Lettura].[Id Lettura] AS Chiave, Null AS Relativo, '
 || 'Format([Hyd_Lettura].[Data], "dd/mm/yyyy") & IIf(IsNull([Hyd_Lettura].[Lettura]), "", " - " & [Hyd_Lettura].[Lettura]) '
 || '& " - " & Nz([Ana_Fornitore].[Fornitore], [Ana_Fornitore].[Ragione sociale]) & " (n. " & [Hyd_Lettura].[Id Lettura] & ")" AS Testo, '
 || 'Format([Hyd_Lettura].[Data], "dd/mm/yyyy") & IIf(IsNull([Hyd_Lettura].[Lettura]), "", " - " & [Hyd_Lettura].[Lettura]) '
 || '& " - " & Nz([Ana_Fornitore].[Fornitore], [Ana_Fornitore].[Ragione sociale]) & " (n. " & [Hyd_Lettura].[Id Lettura] & ")" AS Criterio '
 || 'FROM [Ana_Fornitore] INNER JOIN ([Hyd_Fornitore] INNER JOIN ([Hyd_Misuratore generale] INNER JOIN [Hyd_Lettura] '
 || 'ON [Hyd_Misuratore generale].[Id Misuratore generale] = [Hyd_Lettura].[Id Misuratore generale]) '
 || 'ON [Hyd_Fornitore].[Id Fornitore] = [Hyd_Misuratore generale].[Id Fornitore]) '
 || 'ON [Ana_Fornitore].[Id Fornitore] = [Hyd_Fornitore].[Id Fornitore] '
 || 'WHERE [Hyd_Misuratore generale].[Id Condominio] & "" = "%IdCondominio%" '
 || 'AND Exists (SELECT * FROM [Hyd_Misuratore generale/Scala] INNER JOIN ([Ana_Unità immobiliare] INNER JOIN [Hyd_Misuratore] '
 || 'ON [Ana_Unità immobiliare].[Id Unità immobiliare] = [Hyd_Misuratore].[Id Unità immobiliare]) '
 || 'ON [Hyd_Misuratore generale/Scala].[Id Scala] = [Ana_Unità immobiliare].[Id Scala] '
 || 'WHERE [Hyd_Misuratore generale/Scala].[Id Misuratore generale] = [Hyd_Lettura].[Id Misuratore generale]) '
 || 'ORDER BY [Hyd_Lettura].[Data], [Hyd_Lettura].[Id Lettura];',
 NULL, 0, -1),
(20, 2, 1,
 'SELECT "[Id Lettura] = " & [Hyd_Lettura].[Id Lettura] & " AND [Id Scala] = " & [Ana_Scala].[Id Scala] AS Chiave, '
 || '"[Id Lettura] = " & [Hyd_Lettura].[Id Lettura] AS Relativo, '
 || '"Palazzina " & [Ana_Palazzina].[Codice palazzina] & " - Scala " & [Ana_Scala].[Codice scala] '
 || '& IIf(IsNull([Ana_Scala].[Scala]), "", " - " & [Ana_Scala].[Scala]) AS Testo, '
 || 'Format([Hyd_Lettura].[Data], "dd/mm/yyyy") & IIf(IsNull([Hyd_Lettura].[Lettura]), "", " - " & [Hyd_Lettura].[Lettura]) '
 || '& " - " & Nz([Ana_Fornitore].[Fornitore], [Ana_Fornitore].[Ragione sociale]) & " (n. " & [Hyd_Lettura].[Id Lettura] & ")" AS Criterio '
 || 'FROM [Ana_Palazzina] INNER JOIN ([Ana_Scala] INNER JOIN ([Hyd_Misuratore generale/Scala] INNER JOIN '
 || '([Ana_Fornitore] INNER JOIN ([Hyd_Fornitore] INNER JOIN ([Hyd_Misuratore generale] INNER JOIN [Hyd_Lettura] '
 || 'ON [Hyd_Misuratore generale].[Id Misuratore generale] = [Hyd_Lettura].[Id Misuratore generale]) '
 || 'ON [Hyd_Fornitore].[Id Fornitore] = [Hyd_Misuratore generale].[Id Fornitore]) '
 || 'ON [Ana_Fornitore].[Id Fornitore] = [Hyd_Fornitore].[Id Fornitore]) '
 || 'ON [Hyd_Misuratore generale/Scala].[Id Misuratore generale] = [Hyd_Misuratore generale].[Id Misuratore generale]) '
 || 'ON [Ana_Scala].[Id Scala] = [Hyd_Misuratore generale/Scala].[Id Scala]) '
 || 'ON [Ana_Palazzina].[Id Palazzina] = [Ana_Scala].[Id Palazzina] '
 || 'WHERE [Hyd_Misuratore generale].[Id Condominio] & "" = "%IdCondominio%" '
 || 'AND Exists (SELECT * FROM [Ana_Unità immobiliare] INNER JOIN [Hyd_Misuratore] '
 || 'ON [Ana_Unità immobiliare].[Id Unità immobiliare] = [Hyd_Misuratore].[Id Unità immobiliare] '
 || 'WHERE [Ana_Unità immobiliare].[Id Scala] = [Ana_Scala].[Id Scala]) '
 || 'ORDER BY [Hyd_Lettura].[Data], [Hyd_Lettura].[Id Lettura], [Ana_Palazzina].[Codice palazzina], [Ana_Scala].[Codice scala];',
 NULL, 0, 0),
(20, 3, 1,
 'SELECT "[Id Lettura] = " & [Hyd_Lettura].[Id Lettura] & " AND [Id Misuratore] = " & [Hyd_Misuratore].[Id Misuratore] AS Chiave, '
 || '"[Id Lettura] = " & [Hyd_Lettura].[Id Lettura] & " AND [Id Scala] = " & [Ana_Unità immobiliare].[Id Scala] AS Relativo, '
 || '"Unità " & [Ana_Unità immobiliare].[Progressivo] & IIf(IsNull([Ana_Unità immobiliare].[Interno]), "", " - int. " & [Ana_Unità immobiliare].[Interno]) '
 || '& IIf(IsNull([Hyd_Misuratore].[Matricola]), "", " - matr. " & [Hyd_Misuratore].[Matricola]) AS Testo, '
 || 'Format([Hyd_Lettura].[Data], "dd/mm/yyyy") & IIf(IsNull([Hyd_Lettura].[Lettura]), "", " - " & [Hyd_Lettura].[Lettura]) '
 || '& " - " & Nz([Ana_Fornitore].[Fornitore], [Ana_Fornitore].[Ragione sociale]) & " (n. " & [Hyd_Lettura].[Id Lettura] & ")" AS Criterio '
 || 'FROM [Hyd_Misuratore] INNER JOIN ([Ana_Unità immobiliare] INNER JOIN ([Hyd_Misuratore generale/Scala] INNER JOIN '
 || '([Ana_Fornitore] INNER JOIN ([Hyd_Fornitore] INNER JOIN ([Hyd_Misuratore generale] INNER JOIN [Hyd_Lettura] '
 || 'ON [Hyd_Misuratore generale].[Id Misuratore generale] = [Hyd_Lettura].[Id Misuratore generale]) '
 || 'ON [Hyd_Fornitore].[Id Fornitore] = [Hyd_Misuratore generale].[Id Fornitore]) '
 || 'ON [Ana_Fornitore].[Id Fornitore] = [Hyd_Fornitore].[Id Fornitore]) '
 || 'ON [Hyd_Misuratore generale/Scala].[Id Misuratore generale] = [Hyd_Misuratore generale].[Id Misuratore generale]) '
 || 'ON [Ana_Unità immobiliare].[Id Scala] = [Hyd_Misuratore generale/Scala].[Id Scala]) '
 || 'ON [Hyd_Misuratore].[Id Unità immobiliare] = [Ana_Unità immobiliare].[Id Unità immobiliare] '
 || 'WHERE [Hyd_Misuratore generale].[Id Condominio] & "" = "%IdCondominio%" '
 || 'ORDER BY [Hyd_Lettura].[Data], [Hyd_Lettura].[Id Lettura], [Ana_Unità immobiliare].[Progressivo], [Hyd_Misuratore].[Id Misuratore];',
 NULL, 0, 0);

-- Tree 25 (summary per year): a root per year and general meter that has
-- stored amounts, then a leaf per staircase the meter serves.
INSERT INTO [TreeView (Node)]
    ([Id TreeView], [Node], [Progr], [RecordSourceConParametri], [LinkForm], [Last], [SetCombo]) VALUES
(25, 1, 1,
 'SELECT "Year([Data]) = " & Year([Hyd_Lettura].[Data]) & " AND [Hyd_Misuratore generale].[Id Misuratore generale] = " '
 || '& [Hyd_Misuratore generale].[Id Misuratore generale] AS Chiave, Null AS Relativo, '
 || 'Year([Hyd_Lettura].[Data]) & " - " & Nz([Ana_Fornitore].[Fornitore], [Ana_Fornitore].[Ragione sociale]) '
 || '& " (contatore " & [Hyd_Misuratore generale].[Id Misuratore generale] & ")" AS Testo, '
 || 'Year([Hyd_Lettura].[Data]) & " - " & Nz([Ana_Fornitore].[Fornitore], [Ana_Fornitore].[Ragione sociale]) '
 || '& " (contatore " & [Hyd_Misuratore generale].[Id Misuratore generale] & ")" AS Criterio '
 || 'FROM [Ana_Fornitore] INNER JOIN ([Hyd_Fornitore] INNER JOIN ([Hyd_Misuratore generale] INNER JOIN [Hyd_Lettura] '
 || 'ON [Hyd_Misuratore generale].[Id Misuratore generale] = [Hyd_Lettura].[Id Misuratore generale]) '
 || 'ON [Hyd_Fornitore].[Id Fornitore] = [Hyd_Misuratore generale].[Id Fornitore]) '
 || 'ON [Ana_Fornitore].[Id Fornitore] = [Hyd_Fornitore].[Id Fornitore] '
 || 'WHERE [Hyd_Misuratore generale].[Id Condominio] & "" = "%IdCondominio%" '
 || 'AND Exists (SELECT * FROM [Hyd_Ripartizione] WHERE [Hyd_Ripartizione].[Id Lettura] = [Hyd_Lettura].[Id Lettura]) '
 || 'AND Exists (SELECT * FROM [Hyd_Misuratore generale/Scala] '
 || 'WHERE [Hyd_Misuratore generale/Scala].[Id Misuratore generale] = [Hyd_Misuratore generale].[Id Misuratore generale]) '
 || 'GROUP BY Year([Hyd_Lettura].[Data]), [Hyd_Misuratore generale].[Id Misuratore generale], '
 || '[Ana_Fornitore].[Fornitore], [Ana_Fornitore].[Ragione sociale] '
 || 'ORDER BY Year([Hyd_Lettura].[Data]), [Hyd_Misuratore generale].[Id Misuratore generale];',
 NULL, 0, -1),
(25, 2, 1,
 'SELECT "Year([Data]) = " & Year([Hyd_Lettura].[Data]) & " AND [Hyd_Misuratore generale].[Id Misuratore generale] = " '
 || '& [Hyd_Misuratore generale].[Id Misuratore generale] & " AND [Id Scala] = " & [Ana_Scala].[Id Scala] AS Chiave, '
 || '"Year([Data]) = " & Year([Hyd_Lettura].[Data]) & " AND [Hyd_Misuratore generale].[Id Misuratore generale] = " '
 || '& [Hyd_Misuratore generale].[Id Misuratore generale] AS Relativo, '
 || '"Palazzina " & [Ana_Palazzina].[Codice palazzina] & " - Scala " & [Ana_Scala].[Codice scala] AS Testo, '
 || 'Year([Hyd_Lettura].[Data]) & " - " & Nz([Ana_Fornitore].[Fornitore], [Ana_Fornitore].[Ragione sociale]) '
 || '& " (contatore " & [Hyd_Misuratore generale].[Id Misuratore generale] & ")" AS Criterio '
 || 'FROM [Ana_Palazzina] INNER JOIN ([Ana_Scala] INNER JOIN ([Hyd_Misuratore generale/Scala] INNER JOIN '
 || '([Ana_Fornitore] INNER JOIN ([Hyd_Fornitore] INNER JOIN ([Hyd_Misuratore generale] INNER JOIN [Hyd_Lettura] '
 || 'ON [Hyd_Misuratore generale].[Id Misuratore generale] = [Hyd_Lettura].[Id Misuratore generale]) '
 || 'ON [Hyd_Fornitore].[Id Fornitore] = [Hyd_Misuratore generale].[Id Fornitore]) '
 || 'ON [Ana_Fornitore].[Id Fornitore] = [Hyd_Fornitore].[Id Fornitore]) '
 || 'ON [Hyd_Misuratore generale/Scala].[Id Misuratore generale] = [Hyd_Misuratore generale].[Id Misuratore generale]) '
 || 'ON [Ana_Scala].[Id Scala] = [Hyd_Misuratore generale/Scala].[Id Scala]) '
 || 'ON [Ana_Palazzina].[Id Palazzina] = [Ana_Scala].[Id Palazzina] '
 || 'WHERE [Hyd_Misuratore generale].[Id Condominio] & "" = "%IdCondominio%" '
 || 'AND Exists (SELECT * FROM [Hyd_Ripartizione] WHERE [Hyd_Ripartizione].[Id Lettura] = [Hyd_Lettura].[Id Lettura]) '
 || 'GROUP BY Year([Hyd_Lettura].[Data]), [Hyd_Misuratore generale].[Id Misuratore generale], [Ana_Scala].[Id Scala], '
 || '[Ana_Palazzina].[Codice palazzina], [Ana_Scala].[Codice scala], [Ana_Fornitore].[Fornitore], [Ana_Fornitore].[Ragione sociale] '
 || 'ORDER BY Year([Hyd_Lettura].[Data]), [Hyd_Misuratore generale].[Id Misuratore generale], '
 || '[Ana_Palazzina].[Codice palazzina], [Ana_Scala].[Codice scala];',
 NULL, 0, 0);

-- Tree 30 (summary of selected readings): a root per general meter with
-- stored amounts, then a leaf per reading of it that has stored amounts.
INSERT INTO [TreeView (Node)]
    ([Id TreeView], [Node], [Progr], [RecordSourceConParametri], [LinkForm], [Last], [SetCombo]) VALUES
(30, 1, 1,
 'SELECT "[Hyd_Misuratore generale].[Id Misuratore generale] = " & [Hyd_Misuratore generale].[Id Misuratore generale] AS Chiave, '
 || 'Null AS Relativo, Nz([Ana_Fornitore].[Fornitore], [Ana_Fornitore].[Ragione sociale]) '
 || '& " (contatore " & [Hyd_Misuratore generale].[Id Misuratore generale] & ")" AS Testo, '
 || 'Nz([Ana_Fornitore].[Fornitore], [Ana_Fornitore].[Ragione sociale]) '
 || '& " (contatore " & [Hyd_Misuratore generale].[Id Misuratore generale] & ")" AS Criterio '
 || 'FROM [Ana_Fornitore] INNER JOIN ([Hyd_Fornitore] INNER JOIN [Hyd_Misuratore generale] '
 || 'ON [Hyd_Fornitore].[Id Fornitore] = [Hyd_Misuratore generale].[Id Fornitore]) '
 || 'ON [Ana_Fornitore].[Id Fornitore] = [Hyd_Fornitore].[Id Fornitore] '
 || 'WHERE [Hyd_Misuratore generale].[Id Condominio] & "" = "%IdCondominio%" '
 || 'AND Exists (SELECT * FROM [Hyd_Lettura] INNER JOIN [Hyd_Ripartizione] ON [Hyd_Lettura].[Id Lettura] = [Hyd_Ripartizione].[Id Lettura] '
 || 'WHERE [Hyd_Lettura].[Id Misuratore generale] = [Hyd_Misuratore generale].[Id Misuratore generale]) '
 || 'ORDER BY [Hyd_Misuratore generale].[Id Misuratore generale];',
 NULL, 0, -1),
(30, 2, 1,
 'SELECT "[Hyd_Lettura].[Id Lettura] = " & [Hyd_Lettura].[Id Lettura] AS Chiave, '
 || '"[Hyd_Misuratore generale].[Id Misuratore generale] = " & [Hyd_Misuratore generale].[Id Misuratore generale] AS Relativo, '
 || 'Format([Hyd_Lettura].[Data], "dd/mm/yyyy") & IIf(IsNull([Hyd_Lettura].[Lettura]), "", " - " & [Hyd_Lettura].[Lettura]) AS Testo, '
 || 'Nz([Ana_Fornitore].[Fornitore], [Ana_Fornitore].[Ragione sociale]) '
 || '& " (contatore " & [Hyd_Misuratore generale].[Id Misuratore generale] & ")" AS Criterio '
 || 'FROM [Ana_Fornitore] INNER JOIN ([Hyd_Fornitore] INNER JOIN ([Hyd_Misuratore generale] INNER JOIN [Hyd_Lettura] '
 || 'ON [Hyd_Misuratore generale].[Id Misuratore generale] = [Hyd_Lettura].[Id Misuratore generale]) '
 || 'ON [Hyd_Fornitore].[Id Fornitore] = [Hyd_Misuratore generale].[Id Fornitore]) '
 || 'ON [Ana_Fornitore].[Id Fornitore] = [Hyd_Fornitore].[Id Fornitore] '
 || 'WHERE [Hyd_Misuratore generale].[Id Condominio] & "" = "%IdCondominio%" '
 || 'AND Exists (SELECT * FROM [Hyd_Ripartizione] WHERE [Hyd_Ripartizione].[Id Lettura] = [Hyd_Lettura].[Id Lettura]) '
 || 'ORDER BY [Hyd_Misuratore generale].[Id Misuratore generale], [Hyd_Lettura].[Data], [Hyd_Lettura].[Id Lettura];',
 NULL, 0, 0);
