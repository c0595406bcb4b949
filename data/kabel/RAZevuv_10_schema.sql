-- Cable catalogue: base tables and the views the cable component reads.
-- Every view carries the country column Land; the component binds the country code as its value.
-- VIEW_TempFaktoren2 carries Bezugstemp as well (the reference temperature of the factor table).

CREATE TABLE IsoMaterial (
  IsoMaterialID INTEGER PRIMARY KEY,
  TempLeiter REAL NOT NULL,           -- maximum conductor temperature in °C
  Inaktiv INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IsoMaterialText (
  IsoMaterialID INTEGER NOT NULL REFERENCES IsoMaterial(IsoMaterialID),
  Land TEXT NOT NULL,
  Bezeichnung TEXT NOT NULL,
  Erlaeuterung TEXT,
  PRIMARY KEY (IsoMaterialID, Land)
);
CREATE TABLE Leitungsart (
  LeitungsartID INTEGER PRIMARY KEY
);
CREATE TABLE LeitungsartText (
  LeitungsartID INTEGER NOT NULL REFERENCES Leitungsart(LeitungsartID),
  Land TEXT NOT NULL,
  Bezeichnung TEXT NOT NULL,
  PRIMARY KEY (LeitungsartID, Land)
);
-- The same for every country. The rowid is the id, so the table reads in id order (Cu = 1 first).
CREATE TABLE Leitermaterial (
  LeitermaterialID INTEGER PRIMARY KEY,
  Bezeichnung TEXT NOT NULL
);
CREATE TABLE Betriebsart (
  BetriebsartID INTEGER NOT NULL,     -- number of loaded conductors
  Land TEXT NOT NULL,
  BetriebsartBez TEXT NOT NULL,
  PRIMARY KEY (BetriebsartID, Land)
);
CREATE TABLE Bauart (
  BauartID TEXT NOT NULL PRIMARY KEY,
  Land TEXT NOT NULL,
  Sortierung INTEGER NOT NULL,        -- order of the types in lists
  BauartBez TEXT NOT NULL,
  BauartU TEXT NOT NULL,
  BauartErl TEXT,
  IsoMaterialID INTEGER NOT NULL REFERENCES IsoMaterial(IsoMaterialID),
  LeitungsartID INTEGER NOT NULL REFERENCES Leitungsart(LeitungsartID),
  LeitermaterialID INTEGER NOT NULL REFERENCES Leitermaterial(LeitermaterialID),
  BetriebsartID INTEGER,
  Leiteranzahl INTEGER NOT NULL
);
CREATE TABLE LtgParameter (
  BauartID TEXT NOT NULL REFERENCES Bauart(BauartID),
  Querschnitt REAL NOT NULL,          -- mm²
  RStrich REAL NOT NULL,              -- Ohm/km at 20 °C
  XStrich REAL NOT NULL,              -- Ohm/km
  Inaktiv INTEGER NOT NULL DEFAULT 0,
  -- The conductor the current of an earth fault and the neutral current of a PEN wiring return
  -- through, where the type has one of its own (NYCWY's concentric conductor): its cross-section
  -- (mm²) and resistance (Ohm/km at 20 °C). NULL: it is a core like the line conductors.
  QuerschnittRueck REAL,
  RStrichRueck REAL,
  PRIMARY KEY (BauartID, Querschnitt)
);
CREATE TABLE RefVA (
  RefVAID TEXT NOT NULL,
  Land TEXT NOT NULL,
  RefVAErl TEXT,
  RefVAErl2 TEXT,
  RefVABild TEXT,
  RefVABild2 TEXT,
  Bezugstemperatur INTEGER NOT NULL,  -- reference ambient temperature in °C
  PRIMARY KEY (RefVAID, Land)
);
-- Which cable kinds a reference installation method is tabulated for.
CREATE TABLE RefVALeitungsart (
  RefVAID TEXT NOT NULL,
  LeitungsartID INTEGER NOT NULL REFERENCES Leitungsart(LeitungsartID),
  PRIMARY KEY (RefVAID, LeitungsartID)
);
CREATE TABLE Verlegeart (
  VerlegeartID TEXT NOT NULL,         -- text of a whole number
  Land TEXT NOT NULL,
  VerlegeartErl TEXT,
  VerlegeartErl2 TEXT,
  RefVAID TEXT NOT NULL,
  PRIMARY KEY (VerlegeartID, Land)
);
CREATE TABLE Anordnung (
  AnordnungID INTEGER NOT NULL,
  Land TEXT NOT NULL,
  Erlaeuterung TEXT,
  Erlaeuterung2 TEXT,
  Bild TEXT,
  PRIMARY KEY (AnordnungID, Land)
);
CREATE TABLE Haeufungsfaktor (
  Land TEXT NOT NULL,
  RefVAID TEXT NOT NULL,
  AnordnungID INTEGER NOT NULL,
  Stromkreise INTEGER NOT NULL,
  Faktor REAL NOT NULL,
  PRIMARY KEY (Land, RefVAID, AnordnungID, Stromkreise)
);
CREATE TABLE Gleichzeitigkeitsfaktor (
  Land TEXT NOT NULL,
  Stromkreise INTEGER NOT NULL,
  Faktor REAL NOT NULL,
  PRIMARY KEY (Land, Stromkreise)
);
CREATE TABLE TempUmg (
  TempUmgID INTEGER PRIMARY KEY       -- ambient temperature in °C
);
CREATE TABLE TempFaktor (
  Land TEXT NOT NULL,
  Bezugstemp INTEGER NOT NULL,        -- reference temperature of the table in °C
  IsoMaterialID INTEGER NOT NULL REFERENCES IsoMaterial(IsoMaterialID),
  TempUmg INTEGER NOT NULL REFERENCES TempUmg(TempUmgID),
  TempFaktor REAL NOT NULL,
  PRIMARY KEY (Land, Bezugstemp, IsoMaterialID, TempUmg)
);
-- Tabulated capacities per reference method; a method's rows hold for every cable kind listed for it
-- in RefVALeitungsart.
CREATE TABLE Belastbarkeit (
  Land TEXT NOT NULL DEFAULT 'D',
  RefVAID TEXT NOT NULL,
  BetriebsartID INTEGER NOT NULL,
  IsoMaterialID INTEGER NOT NULL REFERENCES IsoMaterial(IsoMaterialID),
  LeitermaterialID INTEGER NOT NULL REFERENCES Leitermaterial(LeitermaterialID),
  Querschnitt REAL NOT NULL,
  Imax30 REAL NOT NULL,
  PRIMARY KEY (Land, RefVAID, BetriebsartID, IsoMaterialID, LeitermaterialID, Querschnitt)
);
CREATE TABLE Anordnungen2_D (
  RefVAID TEXT NOT NULL,
  AnordnungId INTEGER NOT NULL,
  Erlaeuterung TEXT,
  PRIMARY KEY (RefVAID, AnordnungId)
);
-- Cable types of the other planning product's export files mapped to catalogue types; ranges inclusive.
CREATE TABLE HELIOX2RAZEVUV (
  Typ TEXT NOT NULL,
  Adern INTEGER NOT NULL,
  Qmin REAL NOT NULL,
  Qmax REAL NOT NULL,
  BauartID TEXT REFERENCES Bauart(BauartID)
);

CREATE VIEW VIEW_Bauarten AS
SELECT b.BauartID, b.BauartBez, b.BauartU, b.BauartErl,
       b.IsoMaterialID, it.Bezeichnung AS IsoMaterialBez,
       b.LeitungsartID, lt.Bezeichnung AS LeitungsartBez,
       b.LeitermaterialID, lm.Bezeichnung AS LeitermaterialBez,
       b.BetriebsartID, i.TempLeiter, b.Leiteranzahl, b.Land, b.Sortierung
FROM Bauart b
JOIN IsoMaterial i ON i.IsoMaterialID = b.IsoMaterialID
LEFT JOIN IsoMaterialText it ON it.IsoMaterialID = b.IsoMaterialID AND it.Land = b.Land
LEFT JOIN LeitungsartText lt ON lt.LeitungsartID = b.LeitungsartID AND lt.Land = b.Land
LEFT JOIN Leitermaterial lm ON lm.LeitermaterialID = b.LeitermaterialID;

CREATE VIEW VIEW_LtgParameter AS
SELECT p.BauartID, p.Querschnitt, p.RStrich, p.XStrich, b.Land, p.QuerschnittRueck
FROM LtgParameter p JOIN Bauart b ON b.BauartID = p.BauartID
WHERE p.Inaktiv = 0;

CREATE VIEW VIEW_Strombelastbarkeit AS
SELECT k.RefVAID, k.BetriebsartID, k.IsoMaterialID, r.LeitungsartID, k.LeitermaterialID,
       k.Querschnitt, k.Imax30, k.Land
FROM Belastbarkeit k JOIN RefVALeitungsart r ON r.RefVAID = k.RefVAID;

CREATE VIEW VIEW_RefVA AS
SELECT RefVAID, RefVAErl, RefVAErl2, RefVABild, RefVABild2, Bezugstemperatur, Land FROM RefVA;

CREATE VIEW VIEW_Verlegearten AS
SELECT v.VerlegeartID, v.VerlegeartErl, v.VerlegeartErl2, v.RefVAID, r.RefVAErl, r.RefVAErl2, v.Land
FROM Verlegeart v LEFT JOIN RefVA r ON r.RefVAID = v.RefVAID AND r.Land = v.Land;

CREATE VIEW VIEW_VA_Bauarten AS
SELECT VerlegeartID, VerlegeartErl, RefVAID, Land FROM Verlegeart;

CREATE VIEW VIEW_Betriebsarten AS
SELECT BetriebsartID, BetriebsartBez, Land FROM Betriebsart;

CREATE VIEW VIEW_Anordnungen AS
SELECT CAST(AnordnungID AS TEXT) AS AnordnungID, Erlaeuterung, Erlaeuterung2, Bild, Land,
       AnordnungID AS Sortierung
FROM Anordnung;

CREATE VIEW VIEW_Haeufungsfaktoren AS
SELECT RefVAID, CAST(AnordnungID AS TEXT) AS AnordnungID, Stromkreise, Faktor, Land FROM Haeufungsfaktor;

CREATE VIEW VIEW_Gleichzeitigkeitsfaktoren AS
SELECT Stromkreise, Faktor, Land FROM Gleichzeitigkeitsfaktor;

CREATE VIEW VIEW_TempFaktoren2 AS
SELECT IsoMaterialID, TempUmg, TempFaktor, Land, Bezugstemp FROM TempFaktor;
