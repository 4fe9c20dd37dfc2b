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
