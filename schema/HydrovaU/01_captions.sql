-- Captions of the tables of the main database, one row per table that a
-- window edits. A window takes its title from "Descrizione"; "Descrizione
-- breve" is the short form. A table without a row keeps the window's own
-- caption.
--
-- Text sizes
--   Tabella ............................................... 64  (a table name)
--   Descrizione ........................................... 255
--   Descrizione breve ..................................... 50

CREATE TABLE [Tabella] (
    [Tabella]            TEXT(64) COLLATE HYDTEXT NOT NULL PRIMARY KEY,
    [Descrizione]        TEXT(255) COLLATE HYDTEXT,
    [Descrizione breve]  TEXT(50) COLLATE HYDTEXT
);

INSERT INTO [Tabella] ([Tabella], [Descrizione], [Descrizione breve]) VALUES
    ('Ana_Amministratore',      'Amministratore di condominio',             'Amministratore'),
    ('Ana_Condominio',          'Condominio',                               'Condominio'),
    ('Ana_Palazzina',           'Palazzina',                                'Palazzina'),
    ('Ana_Scala',               'Scala',                                    'Scala'),
    ('Ana_Unità immobiliare',   'Unità immobiliare',                        'Unità'),
    ('Ana_Anagrafica',          'Anagrafica dei proprietari e inquilini',   'Anagrafica'),
    ('Ana_Fornitore',           'Fornitore',                                'Fornitore'),
    ('Ana_Gruppo catastale',    'Gruppo catastale',                         'Gruppo'),
    ('Ana_Categoria catastale', 'Categoria catastale',                      'Categoria'),
    ('Ana_Tabella millesimale', 'Tabella millesimale',                      'Tabella'),
    ('Ana_Millesimo',           'Millesimi delle unità immobiliari',        'Millesimi'),
    ('Hyd_Ambiente',            'Ambiente (ubicazione dei misuratori)',     'Ambiente'),
    ('Hyd_Canone (default)',    'Canoni predefiniti',                       'Canoni'),
    ('Hyd_Fascia (default)',    'Fasce predefinite',                        'Fasce'),
    ('Hyd_Fornitore',           'Fornitore acqua',                          'Fornitore acqua'),
    ('Hyd_Misuratore generale', 'Misuratore generale',                      'Misuratore generale'),
    ('Hyd_Misuratore',          'Misuratori delle unità immobiliari',       'Misuratori'),
    ('Hyd_Impegno minimo',      'Impegno minimo',                           'Impegno minimo'),
    ('Hyd_Lettura',             'Lettura',                                  'Lettura'),
    ('Hyd_Fattura',             'Fattura',                                  'Fattura');
