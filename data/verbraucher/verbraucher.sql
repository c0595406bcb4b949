-- Load-type catalogue Verbraucher.sqlite: the load types the load dialog offers for a wiring
-- (VERBRAUCHER) and, per type, the defaults of its values and how the dialog shows each field
-- (VERBRAUCHERTAB). Every type names the source of its values in QUELLE; see README.md.
--
-- Field status: 0 hidden, 1 shown and locked, 2 shown and editable.
--
-- FESTLAST 1: nothing the type drives can overload it (resistive heating, lighting, electronic
-- devices), so a commercial cable feeding only such loads may rely on their rated currents instead
-- of overload protection. 0 for every type that may hold a motor (a fan, pump, drum, compressor can
-- stall and draw more than its rating), the general types, socket outlets, capacitors, generators
-- and surge protective devices.

CREATE TABLE VERBRAUCHER (
  ID INTEGER NOT NULL,
  NAME TEXT NOT NULL,
  NETZFORM TEXT NOT NULL,
  LEITERANZ INTEGER NOT NULL,
  SCHUTZLEITER TEXT NOT NULL,
  SYMBOL INTEGER NOT NULL
);

CREATE TABLE VERBRAUCHERTAB (
  ID INTEGER PRIMARY KEY,
  P_Default REAL, P_Status INTEGER NOT NULL,
  Q_Default REAL, Q_Status INTEGER NOT NULL,
  Cos_Default REAL, Cos_Status INTEGER NOT NULL,
  Wirkungsgrad_Default REAL, Wirkungsgrad_Status INTEGER,
  Steckdose_Default INTEGER, Steckdose_Status INTEGER NOT NULL,
  Anlaufstrom_Default REAL, Anlaufstrom_Status INTEGER,
  ANLAUFCOS_Default REAL, ANLAUFCOS_Status INTEGER,
  ANLAUF_Default INTEGER, ANLAUF_Status INTEGER,
  SCHALTER_Default INTEGER, SCHALTER_Status INTEGER,
  ANFORDERUNG_Default TEXT, ANFORDERUNG_Status INTEGER NOT NULL,
  SCHUTZPEGEL_Default REAL, SCHUTZPEGEL_Status INTEGER NOT NULL,
  Symbol INTEGER,
  KONSTLEISTUNG INTEGER,
  STERNPUNKT INTEGER,
  Last INTEGER NOT NULL,
  uess INTEGER NOT NULL,
  Verteilung INTEGER,
  FESTLAST INTEGER NOT NULL DEFAULT 0,
  QUELLE TEXT NOT NULL
);

-- Build helpers, dropped at the end.
-- Wirings a type is offered for: ALLE every wiring (TT without PEN), 1 one outer conductor with
-- neutral, 3N three outer conductors with neutral, 3 three outer conductors with or without neutral.
CREATE TABLE Angebot (Klasse TEXT, NETZFORM TEXT, LEITERANZ INTEGER, SCHUTZLEITER TEXT);
INSERT INTO Angebot VALUES
  ('ALLE','TN',1,'N-PE'), ('ALLE','TN',1,'PE'), ('ALLE','TN',1,'PEN'),
  ('ALLE','TN',2,'N-PE'), ('ALLE','TN',2,'PE'), ('ALLE','TN',2,'PEN'),
  ('ALLE','TN',3,'N-PE'), ('ALLE','TN',3,'PE'), ('ALLE','TN',3,'PEN'),
  ('ALLE','TT',1,'N-PE'), ('ALLE','TT',1,'PE'),
  ('ALLE','TT',2,'N-PE'), ('ALLE','TT',2,'PE'),
  ('ALLE','TT',3,'N-PE'), ('ALLE','TT',3,'PE'),
  ('1','TN',1,'N-PE'), ('1','TN',1,'PEN'), ('1','TT',1,'N-PE'),
  ('3N','TN',3,'N-PE'), ('3N','TN',3,'PEN'), ('3N','TT',3,'N-PE'),
  ('3','TN',3,'N-PE'), ('3','TN',3,'PE'), ('3','TN',3,'PEN'), ('3','TT',3,'N-PE'), ('3','TT',3,'PE');

-- Field statuses per kind of type: L load, M motor, K capacitor, U surge protective device,
-- G generator (negative active power).
CREATE TABLE Muster (Art TEXT, P_S INTEGER, Q_S INTEGER, Cos_S INTEGER, WG_S INTEGER, Steck_S INTEGER,
  AnlI_S INTEGER, AnlCos_S INTEGER, Anl_S INTEGER, Schalter_S INTEGER, Anf_S INTEGER, SP_S INTEGER,
  Last INTEGER, uess INTEGER);
INSERT INTO Muster VALUES
  ('L', 2, 0, 2, 0, 2, 0, 0, 0, 2, 0, 0, 1, 0),
  ('M', 2, 0, 2, 2, 0, 2, 2, 2, 2, 0, 0, 1, 0),
  ('K', 0, 2, 0, 0, 0, 0, 0, 0, 2, 0, 0, 1, 0),
  ('U', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 1),
  ('G', 2, 0, 2, 0, 0, 0, 0, 0, 2, 0, 0, 1, 0);

-- One row per type. P in W, Q in var, WG efficiency in %, ANLI start-up current ratio,
-- ANLCOS start-up power factor, SP protection level in kV; STECKDOSE, STERN (star with neutral
-- point), KONST (constant power) and VERT (board component) 1 = yes.
CREATE TABLE Typ (ID INTEGER, NAME TEXT, SYMBOL INTEGER, ANGEBOT TEXT, ART TEXT, P REAL, Q REAL, COS REAL,
  WG REAL, STECKDOSE INTEGER, ANLI REAL, ANLCOS REAL, STERN INTEGER, KONST INTEGER, ANF TEXT, SP REAL,
  VERT INTEGER, QUELLE TEXT);

-- Types 1 to 46 receive the loads of project files from older versions; their symbol is the old
-- load kind. They are offered for every wiring, because the old loads carry any wiring. The general
-- motor (25) proposes the lowest efficiency of the three-phase motors below (IE3, 4 poles, 0,75 kW):
-- a motor of any size then draws at least its real current until its nameplate value is entered.
INSERT INTO Typ VALUES
  (1, 'Reiheneinbaugerät', 0, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 1, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (2, 'Schaltgerät', 1, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 1, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (3, 'Schaltgerät mit Abgang', 2, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 1, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (4, 'Elektronikgerät', 30, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 1, '', 0, 1, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (5, 'Speicherheizgerät', 23, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 1, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (6, 'Geschirrspüler', 43, 'ALLE', 'L', 3400, 0, 1, 100, 1, 0, 0, 0, 0, '', 0, 0, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen, Tabelle Anschlusswerte): Geschirrspüler bis ca. 3,4 kW'),
  (7, 'Brandmeldezentrale (BMZ)', 27, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 1, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Herstellerangabe'),
  (8, 'Waschmaschine', 12, 'ALLE', 'L', 0, 0, 1, 100, 1, 0, 0, 0, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (9, 'Heißwassergerät', 8, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (10, 'Warmwasserspeicher', 16, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (11, 'Wäschetrockner', 18, 'ALLE', 'L', 0, 0, 1, 100, 1, 0, 0, 0, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (12, 'Leuchte', 3, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 1, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (13, 'Leuchte mit Steckdose', 36, 'ALLE', 'L', 0, 0, 1, 100, 1, 0, 0, 0, 0, '', 0, 1, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (14, 'Leuchte mit Ausleger', 37, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 1, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (15, 'Leuchte mit Eckmarke', 38, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 1, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (16, 'Mikrowellengerät', 19, 'ALLE', 'L', 1900, 0, 1, 100, 1, 0, 0, 0, 1, '', 0, 0, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen, Tabelle Anschlusswerte): Mikrowellengerät bis ca. 1,9 kW'),
  (17, 'Gerät allgemein', 7, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (18, 'Gerät mit Bedienteil', 13, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (19, 'Gerät mit Anschlussteil', 14, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (20, 'Herd (3 Kochplatten)', 9, 'ALLE', 'L', 14500, 0, 1, 100, 0, 0, 0, 1, 0, '', 0, 0, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen, Tabelle Anschlusswerte): Elektroherd bis ca. 14,5 kW'),
  (21, 'Kühlschrank', 11, 'ALLE', 'L', 200, 0, 1, 100, 1, 0, 0, 0, 1, '', 0, 0, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen, Tabelle Anschlusswerte): Kühlschrank ca. 0,2 kW'),
  (22, 'Herd (4 Kochplatten)', 15, 'ALLE', 'L', 14500, 0, 1, 100, 0, 0, 0, 1, 0, '', 0, 0, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen, Tabelle Anschlusswerte): Elektroherd bis ca. 14,5 kW'),
  (23, 'Heizlüfter', 20, 'ALLE', 'L', 0, 0, 1, 100, 1, 0, 0, 0, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (24, 'Kühl-Gefrier-Kombination', 21, 'ALLE', 'L', 200, 0, 1, 100, 1, 0, 0, 0, 1, '', 0, 0, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen, Tabelle Anschlusswerte): Kühl-Gefrierkombination ca. 0,2 kW'),
  (25, 'Motor', 5, 'ALLE', 'M', 0, 0, 0.85, 82.5, 0, 6, 0.2, 0, 1, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild; Wirkungsgrad 82,5 % = kleinster der Drehstrommotoren des Katalogs, IE3 4-polig 0,75 kW (energie.ch/energiesparmotor, Tabelle Wirkungsgradklassen), Typenschildwert eintragen; cos phi ca. 0,85 (elekrechner.com/tabellen/motorstroeme); Direktanlauf 5-7 x In (elekrechner.com/rechner/motor/motorstrom); Anlauf-cos phi typ. 0,2 (industrialmonitordirect.com/blogs/knowledgebase/induction-motor-starting-power-factor-formula-typical-values: IEEE Std 141-1993, NORSOK E-001)'),
  (26, 'Steckdose', 6, 'ALLE', 'L', 3680, 0, 1, 100, 1, 0, 0, 0, 0, '', 0, 1, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen): Steckdosen mit 16 A abgesichert; 16 A x 230 V'),
  (27, 'Heizgerät', 24, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 1, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (28, 'Infrarotstrahler', 25, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (29, 'Durchlauferhitzer', 22, 'ALLE', 'L', 21000, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 0, 'strecker-heizung.de/sanitaertechnik/warmwasser/durchlauferhitzer: Anschlusswerte 18, 21, 24, 27 kW'),
  (30, 'Sicherheitsleuchte', 40, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 1, '', 0, 1, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (31, 'Rauch- und Wärmeabzug (RWA)', 26, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 1, '', 0, 1, 'Übernahme älterer Pläne; Leistung nach Herstellerangabe'),
  (32, 'Einbruchmeldezentrale (EMZ)', 28, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 1, '', 0, 1, 'Übernahme älterer Pläne; Leistung nach Herstellerangabe'),
  (33, 'Gleichrichter', 29, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 1, '', 0, 1, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (34, 'Kaffeeautomat', 35, 'ALLE', 'L', 2700, 0, 1, 100, 1, 0, 0, 0, 0, '', 0, 0, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen, Tabelle Anschlusswerte): Einbau-Kaffeeautomat bis ca. 2,7 kW'),
  (35, 'Leuchtstoffleuchte 1-flammig', 31, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 1, '', 0, 1, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (36, 'Leuchtstoffleuchte 2-flammig', 32, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 1, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (37, 'Leuchtstoffleuchte 3-flammig', 33, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 1, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (38, 'Leuchtstoffleuchte 4-flammig', 34, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 1, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (39, 'Scheinwerfer', 39, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (40, 'Gefriergerät', 17, 'ALLE', 'L', 200, 0, 1, 100, 1, 0, 0, 0, 1, '', 0, 0, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen, Tabelle Anschlusswerte): Gefriergerät ca. 0,2 kW'),
  (41, 'Lüfter', 10, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 1, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (42, 'Waschgerät', 46, 'ALLE', 'L', 0, 0, 1, 100, 1, 0, 0, 0, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (43, 'Wäscheschleuder', 42, 'ALLE', 'L', 0, 0, 1, 100, 1, 0, 0, 0, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (44, 'Klemmenkasten', 4, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (45, 'Backofen', 44, 'ALLE', 'L', 0, 0, 1, 100, 0, 0, 0, 1, 0, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild'),
  (46, 'Dunstabzugshaube', 45, 'ALLE', 'L', 0, 0, 1, 100, 1, 0, 0, 0, 1, '', 0, 0, 'Übernahme älterer Pläne; Leistung nach Typenschild');

-- Board components and generators.
INSERT INTO Typ VALUES
  (50, 'Wechselrichter', 50, '1', 'L', 0, 0, 1, 100, 0, 0, 0, 0, 1, '', 0, 1, 'Leistung nach Typenschild'),
  (51, 'Blockheizkraftwerk (BHKW)', 51, '3N', 'G', -1000, 0, 1, 100, 0, 0, 0, 1, 1, '', 0, 1, 'Platzhalter -1 kW ohne Quelle: Leistung vom Typenschild eintragen; negatives Vorzeichen = Erzeugung'),
  (52, 'Steckdose mit Gerätestecker', 52, '1', 'L', 3680, 0, 1, 100, 1, 0, 0, 0, 0, '', 0, 1, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen): Steckdosen mit 16 A abgesichert; 16 A x 230 V'),
  (200, 'Solaranlage', 49, '1', 'G', -1000, 0, 1, 100, 0, 0, 0, 0, 1, '', 0, 0, 'Platzhalter -1 kW ohne Quelle: Leistung der Anlage (Wechselrichter-Datenblatt) eintragen; negatives Vorzeichen = Erzeugung'),
  (201, 'Solaranlage', 49, '3N', 'G', -1000, 0, 1, 100, 0, 0, 0, 1, 1, '', 0, 0, 'Platzhalter -1 kW ohne Quelle: Leistung der Anlage (Wechselrichter-Datenblatt) eintragen; negatives Vorzeichen = Erzeugung');

-- Household and commercial loads.
INSERT INTO Typ VALUES
  (60, 'Steckdosenstromkreis 16 A', 6, '1', 'L', 3680, 0, 1, 100, 1, 0, 0, 0, 0, '', 0, 0, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen): Steckdosen mit 16 A abgesichert; 16 A x 230 V'),
  (61, 'Drehstromsteckdose 16 A', 6, '3N', 'L', 11040, 0, 1, 100, 1, 0, 0, 1, 0, '', 0, 0, '16 A je Außenleiter (Absicherung nach hea.de/fachwissen/kuechenplanung/elektroinstallationen) x 230 V x 3'),
  (62, 'Elektroherd', 15, '3N', 'L', 14500, 0, 1, 100, 0, 0, 0, 1, 0, '', 0, 0, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen, Tabelle Anschlusswerte): Elektroherd bis ca. 14,5 kW'),
  (63, 'Einbaukochfeld', 9, '3N', 'L', 10000, 0, 1, 100, 0, 0, 0, 1, 0, '', 0, 0, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen, Tabelle Anschlusswerte): Einbaukochmulde/-feld bis ca. 10 kW'),
  (64, 'Geschirrspüler', 43, '1', 'L', 3400, 0, 1, 100, 1, 0, 0, 0, 0, '', 0, 0, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen, Tabelle Anschlusswerte): Geschirrspüler bis ca. 3,4 kW'),
  (65, 'Kühlschrank', 11, '1', 'L', 200, 0, 1, 100, 1, 0, 0, 0, 1, '', 0, 0, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen, Tabelle Anschlusswerte): Kühlschrank ca. 0,2 kW'),
  (66, 'Gefriergerät', 17, '1', 'L', 200, 0, 1, 100, 1, 0, 0, 0, 1, '', 0, 0, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen, Tabelle Anschlusswerte): Gefriergerät ca. 0,2 kW'),
  (67, 'Mikrowellengerät', 19, '1', 'L', 1900, 0, 1, 100, 1, 0, 0, 0, 1, '', 0, 0, 'HEA Küchenplanung (hea.de/fachwissen/kuechenplanung/elektroinstallationen, Tabelle Anschlusswerte): Mikrowellengerät bis ca. 1,9 kW'),
  (68, 'Durchlauferhitzer 18 kW', 22, '3', 'L', 18000, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 0, 'strecker-heizung.de/sanitaertechnik/warmwasser/durchlauferhitzer: Anschlusswerte 18, 21, 24, 27 kW'),
  (69, 'Durchlauferhitzer 21 kW', 22, '3', 'L', 21000, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 0, 'strecker-heizung.de/sanitaertechnik/warmwasser/durchlauferhitzer: Anschlusswerte 18, 21, 24, 27 kW'),
  (70, 'Durchlauferhitzer 24 kW', 22, '3', 'L', 24000, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 0, 'strecker-heizung.de/sanitaertechnik/warmwasser/durchlauferhitzer: Anschlusswerte 18, 21, 24, 27 kW'),
  (71, 'Durchlauferhitzer 27 kW', 22, '3', 'L', 27000, 0, 1, 100, 0, 0, 0, 0, 0, '', 0, 0, 'strecker-heizung.de/sanitaertechnik/warmwasser/durchlauferhitzer: Anschlusswerte 18, 21, 24, 27 kW'),
  (72, 'Waschmaschine', 42, '1', 'L', 0, 0, 1, 100, 1, 0, 0, 0, 0, '', 0, 0, 'hea.de/fachwissen/kuechenplanung/elektroinstallationen: eigener Stromkreis ab 2000 W; Leistung nach Typenschild'),
  (73, 'Wäschetrockner', 44, '1', 'L', 0, 0, 1, 100, 1, 0, 0, 0, 0, '', 0, 0, 'hea.de/fachwissen/kuechenplanung/elektroinstallationen: eigener Stromkreis ab 2000 W; Leistung nach Typenschild'),
  (74, 'Wärmepumpe', 7, '3', 'M', 0, 0, 0.85, 100, 0, 6, 0.2, 0, 1, '', 0, 0, 'Verdichter als Drehstrommotor angenommen: cos phi ca. 0,85 (elekrechner.com/tabellen/motorstroeme); Direktanlauf 5-7 x In (elekrechner.com/rechner/motor/motorstrom); Anlauf-cos phi typ. 0,2 (industrialmonitordirect.com/blogs/knowledgebase/induction-motor-starting-power-factor-formula-typical-values: IEEE Std 141-1993, NORSOK E-001); Leistung nach Herstellerangabe'),
  (75, 'Leuchte LED', 3, '1', 'L', 0, 0, 0.9, 100, 0, 0, 0, 0, 1, '', 0, 0, 'hzymtech.com/en/blog/erp-directive-displacement-factor: VO (EU) 2019/2020 Verschiebungsfaktor >= 0,9 über 25 W; Leistung nach Typenschild'),
  (76, 'Leuchtstoffleuchte 1 x 58 W, KVG', 301, '1', 'L', 58, 0, 0.5, 100, 0, 0, 0, 0, 0, '', 0, 0, 'T8-Lampe 58 W (energieverbraucher.de/de/t5-statt-t8__553); induktives Vorschaltgerät cos phi 0,3 bis 0,5 (trilux.com/de/beleuchtungspraxis/leuchten/betrieb-von-leuchten-fuer-entladungslampen/blindleistungskompensation)'),
  (77, 'Leuchtstoffleuchte 2 x 58 W, KVG', 302, '1', 'L', 116, 0, 0.5, 100, 0, 0, 0, 0, 0, '', 0, 0, 'T8-Lampe 58 W (energieverbraucher.de/de/t5-statt-t8__553); induktives Vorschaltgerät cos phi 0,3 bis 0,5 (trilux.com/de/beleuchtungspraxis/leuchten/betrieb-von-leuchten-fuer-entladungslampen/blindleistungskompensation)'),
  (78, 'Leuchtstoffleuchte 3 x 58 W, KVG', 303, '1', 'L', 174, 0, 0.5, 100, 0, 0, 0, 0, 0, '', 0, 0, 'T8-Lampe 58 W (energieverbraucher.de/de/t5-statt-t8__553); induktives Vorschaltgerät cos phi 0,3 bis 0,5 (trilux.com/de/beleuchtungspraxis/leuchten/betrieb-von-leuchten-fuer-entladungslampen/blindleistungskompensation)'),
  (79, 'Leuchtstoffleuchte 4 x 58 W, KVG', 304, '1', 'L', 232, 0, 0.5, 100, 0, 0, 0, 0, 0, '', 0, 0, 'T8-Lampe 58 W (energieverbraucher.de/de/t5-statt-t8__553); induktives Vorschaltgerät cos phi 0,3 bis 0,5 (trilux.com/de/beleuchtungspraxis/leuchten/betrieb-von-leuchten-fuer-entladungslampen/blindleistungskompensation)'),
  (80, 'Leuchtstoffleuchte 1 x 58 W, KVG kompensiert', 311, '1', 'L', 58, 0, 0.9, 100, 0, 0, 0, 0, 0, '', 0, 0, 'T8-Lampe 58 W (energieverbraucher.de/de/t5-statt-t8__553); parallel kompensiert cos phi ca. 0,9 (dialux4.support-de.dial.de, Schaltungsarten: kompensierte Schaltung)'),
  (81, 'Leuchtstoffleuchte 2 x 58 W, KVG kompensiert', 312, '1', 'L', 116, 0, 0.9, 100, 0, 0, 0, 0, 0, '', 0, 0, 'T8-Lampe 58 W (energieverbraucher.de/de/t5-statt-t8__553); parallel kompensiert cos phi ca. 0,9 (dialux4.support-de.dial.de, Schaltungsarten: kompensierte Schaltung)'),
  (82, 'Leuchtstoffleuchte 3 x 58 W, KVG kompensiert', 313, '1', 'L', 174, 0, 0.9, 100, 0, 0, 0, 0, 0, '', 0, 0, 'T8-Lampe 58 W (energieverbraucher.de/de/t5-statt-t8__553); parallel kompensiert cos phi ca. 0,9 (dialux4.support-de.dial.de, Schaltungsarten: kompensierte Schaltung)'),
  (83, 'Leuchtstoffleuchte 4 x 58 W, KVG kompensiert', 314, '1', 'L', 232, 0, 0.9, 100, 0, 0, 0, 0, 0, '', 0, 0, 'T8-Lampe 58 W (energieverbraucher.de/de/t5-statt-t8__553); parallel kompensiert cos phi ca. 0,9 (dialux4.support-de.dial.de, Schaltungsarten: kompensierte Schaltung)'),
  (84, 'Leuchtstoffleuchte 1 x 58 W, EVG', 321, '1', 'L', 55, 0, 0.9, 100, 0, 0, 0, 0, 1, '', 0, 0, 'T8-Lampe LL58 mit EVG: Systemleistung max. 55 W je Lampe (energieverbraucher.de/de/t5-statt-t8__553); Leuchten-Leistungsfaktor >= 0,9 (trilux.com, Betrieb von Leuchten: Leistungsfaktor)'),
  (85, 'Leuchtstoffleuchte 2 x 58 W, EVG', 322, '1', 'L', 110, 0, 0.9, 100, 0, 0, 0, 0, 1, '', 0, 0, 'T8-Lampe LL58 mit EVG: Systemleistung max. 55 W je Lampe (energieverbraucher.de/de/t5-statt-t8__553); Leuchten-Leistungsfaktor >= 0,9 (trilux.com, Betrieb von Leuchten: Leistungsfaktor)'),
  (86, 'Leuchtstoffleuchte 3 x 58 W, EVG', 323, '1', 'L', 165, 0, 0.9, 100, 0, 0, 0, 0, 1, '', 0, 0, 'T8-Lampe LL58 mit EVG: Systemleistung max. 55 W je Lampe (energieverbraucher.de/de/t5-statt-t8__553); Leuchten-Leistungsfaktor >= 0,9 (trilux.com, Betrieb von Leuchten: Leistungsfaktor)'),
  (87, 'Leuchtstoffleuchte 4 x 58 W, EVG', 324, '1', 'L', 220, 0, 0.9, 100, 0, 0, 0, 0, 1, '', 0, 0, 'T8-Lampe LL58 mit EVG: Systemleistung max. 55 W je Lampe (energieverbraucher.de/de/t5-statt-t8__553); Leuchten-Leistungsfaktor >= 0,9 (trilux.com, Betrieb von Leuchten: Leistungsfaktor)');

-- Three-phase cage induction motors, 4 poles, IE3, direct-on-line start; up to 3 kW star (230/400 V),
-- from 4 kW delta (400/690 V), the size from which star-delta starting is used
-- (elekrechner.com/rechner/motor/motorstrom).
INSERT INTO Typ VALUES
  (100, 'Drehstrommotor 0,75 kW', 5, '3', 'M', 750, 0, 0.85, 82.5, 0, 6, 0.2, 1, 1, '', 0, 0, 'IE3 4-polig 82,5 % (energie.ch/energiesparmotor, Tabelle Wirkungsgradklassen); cos phi ca. 0,85 (elekrechner.com/tabellen/motorstroeme); Direktanlauf 5-7 x In (elekrechner.com/rechner/motor/motorstrom); Anlauf-cos phi typ. 0,2 (industrialmonitordirect.com/blogs/knowledgebase/induction-motor-starting-power-factor-formula-typical-values: IEEE Std 141-1993, NORSOK E-001)'),
  (101, 'Drehstrommotor 1,5 kW', 5, '3', 'M', 1500, 0, 0.85, 85.3, 0, 6, 0.2, 1, 1, '', 0, 0, 'IE3 4-polig 85,3 % (energie.ch/energiesparmotor, Tabelle Wirkungsgradklassen); cos phi ca. 0,85 (elekrechner.com/tabellen/motorstroeme); Direktanlauf 5-7 x In (elekrechner.com/rechner/motor/motorstrom); Anlauf-cos phi typ. 0,2 (industrialmonitordirect.com/blogs/knowledgebase/induction-motor-starting-power-factor-formula-typical-values: IEEE Std 141-1993, NORSOK E-001)'),
  (102, 'Drehstrommotor 2,2 kW', 5, '3', 'M', 2200, 0, 0.85, 86.7, 0, 6, 0.2, 1, 1, '', 0, 0, 'IE3 4-polig 86,7 % (energie.ch/energiesparmotor, Tabelle Wirkungsgradklassen); cos phi ca. 0,85 (elekrechner.com/tabellen/motorstroeme); Direktanlauf 5-7 x In (elekrechner.com/rechner/motor/motorstrom); Anlauf-cos phi typ. 0,2 (industrialmonitordirect.com/blogs/knowledgebase/induction-motor-starting-power-factor-formula-typical-values: IEEE Std 141-1993, NORSOK E-001)'),
  (103, 'Drehstrommotor 3 kW', 5, '3', 'M', 3000, 0, 0.85, 87.7, 0, 6, 0.2, 1, 1, '', 0, 0, 'IE3 4-polig 87,7 % (energie.ch/energiesparmotor, Tabelle Wirkungsgradklassen); cos phi ca. 0,85 (elekrechner.com/tabellen/motorstroeme); Direktanlauf 5-7 x In (elekrechner.com/rechner/motor/motorstrom); Anlauf-cos phi typ. 0,2 (industrialmonitordirect.com/blogs/knowledgebase/induction-motor-starting-power-factor-formula-typical-values: IEEE Std 141-1993, NORSOK E-001)'),
  (104, 'Drehstrommotor 4 kW', 5, '3', 'M', 4000, 0, 0.85, 88.6, 0, 6, 0.2, 0, 1, '', 0, 0, 'IE3 4-polig 88,6 % (energie.ch/energiesparmotor, Tabelle Wirkungsgradklassen); cos phi ca. 0,85 (elekrechner.com/tabellen/motorstroeme); Direktanlauf 5-7 x In (elekrechner.com/rechner/motor/motorstrom); Anlauf-cos phi typ. 0,2 (industrialmonitordirect.com/blogs/knowledgebase/induction-motor-starting-power-factor-formula-typical-values: IEEE Std 141-1993, NORSOK E-001)'),
  (105, 'Drehstrommotor 5,5 kW', 5, '3', 'M', 5500, 0, 0.85, 89.6, 0, 6, 0.2, 0, 1, '', 0, 0, 'IE3 4-polig 89,6 % (energie.ch/energiesparmotor, Tabelle Wirkungsgradklassen); cos phi ca. 0,85 (elekrechner.com/tabellen/motorstroeme); Direktanlauf 5-7 x In (elekrechner.com/rechner/motor/motorstrom); Anlauf-cos phi typ. 0,2 (industrialmonitordirect.com/blogs/knowledgebase/induction-motor-starting-power-factor-formula-typical-values: IEEE Std 141-1993, NORSOK E-001)'),
  (106, 'Drehstrommotor 7,5 kW', 5, '3', 'M', 7500, 0, 0.85, 90.4, 0, 6, 0.2, 0, 1, '', 0, 0, 'IE3 4-polig 90,4 % (energie.ch/energiesparmotor, Tabelle Wirkungsgradklassen); cos phi ca. 0,85 (elekrechner.com/tabellen/motorstroeme); Direktanlauf 5-7 x In (elekrechner.com/rechner/motor/motorstrom); Anlauf-cos phi typ. 0,2 (industrialmonitordirect.com/blogs/knowledgebase/induction-motor-starting-power-factor-formula-typical-values: IEEE Std 141-1993, NORSOK E-001)'),
  (107, 'Drehstrommotor 11 kW', 5, '3', 'M', 11000, 0, 0.85, 91.4, 0, 6, 0.2, 0, 1, '', 0, 0, 'IE3 4-polig 91,4 % (energie.ch/energiesparmotor, Tabelle Wirkungsgradklassen); cos phi ca. 0,85 (elekrechner.com/tabellen/motorstroeme); Direktanlauf 5-7 x In (elekrechner.com/rechner/motor/motorstrom); Anlauf-cos phi typ. 0,2 (industrialmonitordirect.com/blogs/knowledgebase/induction-motor-starting-power-factor-formula-typical-values: IEEE Std 141-1993, NORSOK E-001)'),
  (108, 'Drehstrommotor 15 kW', 5, '3', 'M', 15000, 0, 0.85, 92.1, 0, 6, 0.2, 0, 1, '', 0, 0, 'IE3 4-polig 92,1 % (energie.ch/energiesparmotor, Tabelle Wirkungsgradklassen); cos phi ca. 0,85 (elekrechner.com/tabellen/motorstroeme); Direktanlauf 5-7 x In (elekrechner.com/rechner/motor/motorstrom); Anlauf-cos phi typ. 0,2 (industrialmonitordirect.com/blogs/knowledgebase/induction-motor-starting-power-factor-formula-typical-values: IEEE Std 141-1993, NORSOK E-001)'),
  (109, 'Drehstrommotor 22 kW', 5, '3', 'M', 22000, 0, 0.85, 93.0, 0, 6, 0.2, 0, 1, '', 0, 0, 'IE3 4-polig 93,0 % (energie.ch/energiesparmotor, Tabelle Wirkungsgradklassen); cos phi ca. 0,85 (elekrechner.com/tabellen/motorstroeme); Direktanlauf 5-7 x In (elekrechner.com/rechner/motor/motorstrom); Anlauf-cos phi typ. 0,2 (industrialmonitordirect.com/blogs/knowledgebase/induction-motor-starting-power-factor-formula-typical-values: IEEE Std 141-1993, NORSOK E-001)'),
  (110, 'Drehstrommotor 30 kW', 5, '3', 'M', 30000, 0, 0.85, 93.6, 0, 6, 0.2, 0, 1, '', 0, 0, 'IE3 4-polig 93,6 % (energie.ch/energiesparmotor, Tabelle Wirkungsgradklassen); cos phi ca. 0,85 (elekrechner.com/tabellen/motorstroeme); Direktanlauf 5-7 x In (elekrechner.com/rechner/motor/motorstrom); Anlauf-cos phi typ. 0,2 (industrialmonitordirect.com/blogs/knowledgebase/induction-motor-starting-power-factor-formula-typical-values: IEEE Std 141-1993, NORSOK E-001)'),
  (111, 'Drehstrommotor 45 kW', 5, '3', 'M', 45000, 0, 0.85, 94.2, 0, 6, 0.2, 0, 1, '', 0, 0, 'IE3 4-polig 94,2 % (energie.ch/energiesparmotor, Tabelle Wirkungsgradklassen); cos phi ca. 0,85 (elekrechner.com/tabellen/motorstroeme); Direktanlauf 5-7 x In (elekrechner.com/rechner/motor/motorstrom); Anlauf-cos phi typ. 0,2 (industrialmonitordirect.com/blogs/knowledgebase/induction-motor-starting-power-factor-formula-typical-values: IEEE Std 141-1993, NORSOK E-001)'),
  (112, 'Drehstrommotor 55 kW', 5, '3', 'M', 55000, 0, 0.85, 94.6, 0, 6, 0.2, 0, 1, '', 0, 0, 'IE3 4-polig 94,6 % (energie.ch/energiesparmotor, Tabelle Wirkungsgradklassen); cos phi ca. 0,85 (elekrechner.com/tabellen/motorstroeme); Direktanlauf 5-7 x In (elekrechner.com/rechner/motor/motorstrom); Anlauf-cos phi typ. 0,2 (industrialmonitordirect.com/blogs/knowledgebase/induction-motor-starting-power-factor-formula-typical-values: IEEE Std 141-1993, NORSOK E-001)');

-- Compensation capacitors (reactive power delivered: negative), commercial plans only (symbol 48).
INSERT INTO Typ VALUES
  (120, 'Kompensationskondensator 10 kvar', 48, '3', 'K', 0, -10000, 0, 100, 0, 0, 0, 0, 0, '', 0, 0, 'Einzelkompensation 10 kvar für einen 30-kW-Motor (energie.ch/blindstrom); Bemessungsleistung nach Typenschild'),
  (121, 'Kompensationskondensator 25 kvar', 48, '3', 'K', 0, -25000, 0, 100, 0, 0, 0, 0, 0, '', 0, 0, 'Beispielstufe 25 kvar ohne Quelle; Bemessungsleistung nach Typenschild eintragen'),
  (122, 'Kompensationskondensator 50 kvar', 48, '3', 'K', 0, -50000, 0, 100, 0, 0, 0, 0, 0, '', 0, 0, 'Beispielstufe 50 kvar ohne Quelle; Bemessungsleistung nach Typenschild eintragen');

-- Surge protective devices (symbol 47, count fixed at 1); requirement classes of the older
-- scheme A, B (type 1), C (type 2), Kombi (type 1 + 2).
INSERT INTO Typ VALUES
  (1000, 'Blitzstromableiter (B)', 47, 'ALLE', 'U', 0, 0, 0, 100, 0, 0, 0, 0, 0, 'B', 4.0, 1, 'Typ 1 (früher Klasse B) begrenzt auf 1,3 bis 6 kV (dikraft.de/glossary/ueberspannungsschutzgeraete-typ-1, tipp-zum-bau.de/ableiter); 4 kV = Stehstoßspannung der Installation (new.abb.com/low-voltage/de/produkte/installationsgeraete/ueberspannungsschutz/tipps/tipp-3)'),
  (1001, 'Überspannungsableiter (C)', 47, 'ALLE', 'U', 0, 0, 0, 100, 0, 0, 0, 0, 0, 'C', 1.5, 1, 'Typ 2 (früher Klasse C) begrenzt auf 0,6 bis 2 kV (tipp-zum-bau.de/ableiter); Schutzpegel 1,5 kV in der Verteilung (new.abb.com/low-voltage/de/produkte/installationsgeraete/ueberspannungsschutz/tipps/tipp-3)'),
  (1002, 'Kombiableiter (B+C)', 47, 'ALLE', 'U', 0, 0, 0, 100, 0, 0, 0, 0, 0, 'Kombi', 1.5, 1, 'Typ 1+2 = VDE Klasse B+C, erfüllt erste und zweite Schutzstufe (ueba.elkonet.de, Blitzstrom-/Überspannungsableiter-Kombination); Schutzpegel der zweiten Stufe 1,5 kV wie Typ 2'),
  (1003, 'Freileitungsableiter (A)', 47, 'ALLE', 'U', 0, 0, 0, 100, 0, 0, 0, 0, 0, 'A', 4.0, 0, 'Klasse A ohne Quelle: Schutzpegel 4 kV wie Klasse B angenommen, nach Herstellerangabe eintragen');

INSERT INTO VERBRAUCHER (ID, NAME, NETZFORM, LEITERANZ, SCHUTZLEITER, SYMBOL)
  SELECT t.ID, t.NAME, a.NETZFORM, a.LEITERANZ, a.SCHUTZLEITER, t.SYMBOL
  FROM Typ t JOIN Angebot a ON a.Klasse = t.ANGEBOT
  ORDER BY t.ID, a.NETZFORM, a.LEITERANZ, a.SCHUTZLEITER;

INSERT INTO VERBRAUCHERTAB (ID, P_Default, P_Status, Q_Default, Q_Status, Cos_Default, Cos_Status,
    Wirkungsgrad_Default, Wirkungsgrad_Status, Steckdose_Default, Steckdose_Status, Anlaufstrom_Default,
    Anlaufstrom_Status, ANLAUFCOS_Default, ANLAUFCOS_Status, ANLAUF_Default, ANLAUF_Status, SCHALTER_Default,
    SCHALTER_Status, ANFORDERUNG_Default, ANFORDERUNG_Status, SCHUTZPEGEL_Default, SCHUTZPEGEL_Status, Symbol,
    KONSTLEISTUNG, STERNPUNKT, Last, uess, Verteilung, QUELLE)
  SELECT t.ID, t.P, m.P_S, t.Q, m.Q_S, t.COS, m.Cos_S, t.WG, m.WG_S, t.STECKDOSE, m.Steck_S, t.ANLI, m.AnlI_S,
         t.ANLCOS, m.AnlCos_S, 0, m.Anl_S, 1, m.Schalter_S, t.ANF, m.Anf_S, t.SP, m.SP_S, t.SYMBOL,
         t.KONST, t.STERN, m.Last, m.uess, t.VERT, t.QUELLE
  FROM Typ t JOIN Muster m ON m.Art = t.ART;

-- The types that take the fixed-load waiver: electronic devices (4, 7, 32, 33, the inverter 50),
-- resistive heating and cooking (5, 9, 10, 20, 22, 27, 28, 29, 45, 62, 63, 68-71) and
-- lighting without socket outlet (12, 14, 15, 30, 35-39, 75-87).
UPDATE VERBRAUCHERTAB SET FESTLAST = 1 WHERE ID IN (4, 5, 7, 9, 10, 12, 14, 15, 20, 22, 27, 28, 29, 30, 32, 33,
  35, 36, 37, 38, 39, 45, 50, 62, 63, 68, 69, 70, 71, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87);

-- A load of an upgraded project keeps its own symbol: old kind 41 becomes type 30 but draws 41.
-- Type 30 itself carries the symbol 40.

DROP TABLE Typ;
DROP TABLE Muster;
DROP TABLE Angebot;
