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
-- the millesimal tables show under every criterion.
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
 'SELECT "Tabelle millesimali" AS Chiave, "[Id Condominio]=" & [Id Condominio] AS Relativo, '
 || '"Tabelle millesimali" AS Testo, Null AS Criterio '
 || 'FROM [Ana_Condominio] WHERE [Id Condominio] & "" = "%IdCondominio%";',
 NULL, 0, 0),
(0, 6, 2,
 'SELECT "[Id Tabella millesimale]=" & [Id Tabella millesimale] AS Chiave, "Tabelle millesimali" AS Relativo, '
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
