-- Catalogue content for country "D". Sources of every table: README.md in this folder.

INSERT INTO IsoMaterial (IsoMaterialID, TempLeiter, Inaktiv) VALUES
  (1, 70, 0),
  (2, 90, 0);
INSERT INTO IsoMaterialText (IsoMaterialID, Land, Bezeichnung, Erlaeuterung) VALUES
  (1, 'D', 'PVC', 'Polyvinylchlorid, zulässige Betriebstemperatur am Leiter 70 °C'),
  (2, 'D', 'VPE', 'vernetztes Polyethylen, zulässige Betriebstemperatur am Leiter 90 °C');

-- Cable kinds: 3 is the kind used when no cable type is given.
INSERT INTO Leitungsart (LeitungsartID) VALUES (1), (3);
INSERT INTO LeitungsartText (LeitungsartID, Land, Bezeichnung) VALUES
  (1, 'D', 'Aderleitung / einadrig'),
  (3, 'D', 'mehradrig');

INSERT INTO Leitermaterial (LeitermaterialID, Bezeichnung) VALUES
  (1, 'Kupfer'),
  (2, 'Aluminium');

-- The operating mode is the number of loaded conductors.
INSERT INTO Betriebsart (BetriebsartID, Land, BetriebsartBez) VALUES
  (2, 'D', 'Wechselstrom (2 belastete Adern)'),
  (3, 'D', 'Drehstrom (3 belastete Adern)');

INSERT INTO Bauart (BauartID, Land, Sortierung, BauartBez, BauartU, BauartErl, IsoMaterialID, LeitungsartID, LeitermaterialID, BetriebsartID, Leiteranzahl) VALUES
  ('NYM-J 3x',   'D',  1, 'NYM-J 3x',   '300/500', 'PVC-Mantelleitung, DIN VDE 0250-204', 1, 3, 1, NULL, 3),
  ('NYM-J 5x',   'D',  2, 'NYM-J 5x',   '300/500', 'PVC-Mantelleitung, DIN VDE 0250-204', 1, 3, 1, NULL, 5),
  ('NYIF-J 3x',  'D',  3, 'NYIF-J 3x',  '230/400', 'Stegleitung im oder unter Putz, DIN VDE 0250-201', 1, 3, 1, NULL, 3),
  ('NYY-J 3x',   'D',  4, 'NYY-J 3x',   '600/1000', 'PVC-Kabel, DIN VDE 0276-603', 1, 3, 1, NULL, 3),
  ('NYY-J 4x',   'D',  5, 'NYY-J 4x',   '600/1000', 'PVC-Kabel, DIN VDE 0276-603', 1, 3, 1, NULL, 4),
  ('NYY-J 5x',   'D',  6, 'NYY-J 5x',   '600/1000', 'PVC-Kabel, DIN VDE 0276-603', 1, 3, 1, NULL, 5),
  ('NYCWY 3x..', 'D',  7, 'NYCWY 3x',   '600/1000', 'PVC-Kabel mit konzentrischem Leiter, DIN VDE 0276-603', 1, 3, 1, NULL, 4),
  ('N2XY-J 4x',  'D',  8, 'N2XY-J 4x',  '600/1000', 'VPE-Kabel, DIN VDE 0276-603', 2, 3, 1, NULL, 4),
  ('NAYY-J 4x',  'D',  9, 'NAYY-J 4x',  '600/1000', 'PVC-Kabel mit Aluminiumleiter, DIN VDE 0276-603', 1, 3, 2, NULL, 4),
  ('NA2XY-J 4x', 'D', 10, 'NA2XY-J 4x', '600/1000', 'VPE-Kabel mit Aluminiumleiter, DIN VDE 0276-603', 2, 3, 2, NULL, 4),
  ('H07V-U 1x',  'D', 11, 'H07V-U',     '450/750', 'PVC-Aderleitung, eindrähtig, DIN EN 50525-2-31', 1, 1, 1, NULL, 1),
  ('H07V-R 1x',  'D', 12, 'H07V-R',     '450/750', 'PVC-Aderleitung, mehrdrähtig, DIN EN 50525-2-31', 1, 1, 1, NULL, 1),
  ('H07V-K 1x',  'D', 13, 'H07V-K',     '450/750', 'PVC-Aderleitung, feindrähtig, DIN EN 50525-2-31', 1, 1, 1, NULL, 1);

-- Reference installation methods. Air methods refer to 30 °C, the ground method to 20 °C.
INSERT INTO RefVA (RefVAID, Land, RefVAErl, RefVAErl2, RefVABild, RefVABild2, Bezugstemperatur) VALUES
  ('A1', 'D', 'Verlegung in wärmegedämmten Wänden', 'Aderleitungen oder einadrige Leitungen im Elektroinstallationsrohr in einer wärmegedämmten Wand', 'RefVA_A1.svg', NULL, 30),
  ('A2', 'D', 'Verlegung in wärmegedämmten Wänden', 'Mehradrige Leitung im Elektroinstallationsrohr in einer wärmegedämmten Wand', 'RefVA_A2.svg', NULL, 30),
  ('B1', 'D', 'Verlegung in Elektroinstallationsrohren', 'Aderleitungen oder einadrige Leitungen im Elektroinstallationsrohr auf einer Wand', 'RefVA_B1.svg', NULL, 30),
  ('B2', 'D', 'Verlegung in Elektroinstallationsrohren', 'Mehradrige Leitung im Elektroinstallationsrohr auf einer Wand', 'RefVA_B2.svg', NULL, 30),
  ('C',  'D', 'Direkte Verlegung', 'Ein- oder mehradrige Leitung auf einer Wand, Abstand weniger als 0,3 x Leitungsdurchmesser', 'RefVA_C.svg', 'RefVA_C_Decke.svg', 30),
  ('D',  'D', 'Verlegung im Erdreich', 'Mehradriges Kabel im Schutzrohr oder Kabelkanal im Erdreich', 'RefVA_D.svg', NULL, 20);

INSERT INTO RefVALeitungsart (RefVAID, LeitungsartID) VALUES
  ('A1', 1), ('B1', 1), ('C', 1),
  ('A2', 3), ('B2', 3), ('C', 3), ('D', 3);

-- Single installation methods with their reference method (numbered as in IEC 60364-5-52 Table A.52.3).
INSERT INTO Verlegeart (VerlegeartID, Land, VerlegeartErl, VerlegeartErl2, RefVAID) VALUES
  ('1',  'D', 'Aderleitungen im Rohr in wärmegedämmter Wand', 'Die Innenseite der Wand hat einen Wärmedurchgangskoeffizienten von mindestens 10 W/(m²K)', 'A1'),
  ('2',  'D', 'Mehradrige Leitung im Rohr in wärmegedämmter Wand', 'Die Innenseite der Wand hat einen Wärmedurchgangskoeffizienten von mindestens 10 W/(m²K)', 'A2'),
  ('3',  'D', 'Mehradrige Leitung direkt in wärmegedämmter Wand', 'Wie Verlegeart 1 bewertet', 'A1'),
  ('4',  'D', 'Aderleitungen im Rohr auf einer Holz- oder Mauerwerkswand', 'Abstand des Rohres zur Wand weniger als 0,3 x Rohrdurchmesser', 'B1'),
  ('5',  'D', 'Mehradrige Leitung im Rohr auf einer Holz- oder Mauerwerkswand', 'Abstand des Rohres zur Wand weniger als 0,3 x Rohrdurchmesser', 'B2'),
  ('20', 'D', 'Ein- oder mehradrige Leitung auf einer Holz- oder Mauerwerkswand', 'Befestigt oder mit Abstand weniger als 0,3 x Leitungsdurchmesser', 'C'),
  ('70', 'D', 'Mehradriges Kabel im Schutzrohr im Erdreich', 'Spezifischer Wärmewiderstand des Erdreichs 2,5 K·m/W, Verlegetiefe 0,7 m', 'D');

-- Grouping arrangements.
INSERT INTO Anordnung (AnordnungID, Land, Erlaeuterung, Erlaeuterung2, Bild) VALUES
  (1, 'D', 'Gebündelt direkt auf der Wand, dem Fußboden, im Rohr oder Kanal', 'Gilt für die Referenzverlegearten A1 bis C', 'Anordnung_1.svg'),
  (2, 'D', 'Einlagig auf der Wand oder dem Fußboden, sich berührend', 'Gilt für die Referenzverlegeart C', 'Anordnung_2.svg'),
  (3, 'D', 'Einlagig unter der Decke, sich berührend', 'Gilt für die Referenzverlegeart C', 'Anordnung_3.svg'),
  (6, 'D', 'Mehradrige Kabel in Schutzrohren im Erdreich, sich berührend', 'Gilt für die Referenzverlegeart D', NULL);

INSERT INTO Anordnungen2_D (RefVAID, AnordnungId, Erlaeuterung) VALUES
  ('A1', 1, 'Gebündelt direkt auf der Wand, dem Fußboden, im Rohr oder Kanal'),
  ('A2', 1, 'Gebündelt direkt auf der Wand, dem Fußboden, im Rohr oder Kanal'),
  ('B1', 1, 'Gebündelt direkt auf der Wand, dem Fußboden, im Rohr oder Kanal'),
  ('B2', 1, 'Gebündelt direkt auf der Wand, dem Fußboden, im Rohr oder Kanal'),
  ('C',  1, 'Gebündelt direkt auf der Wand, dem Fußboden, im Rohr oder Kanal'),
  ('C',  2, 'Einlagig auf der Wand oder dem Fußboden, sich berührend'),
  ('C',  3, 'Einlagig unter der Decke, sich berührend'),
  ('D',  6, 'Mehradrige Kabel in Schutzrohren im Erdreich, sich berührend');

-- Ambient temperatures offered (°C).
INSERT INTO TempUmg (TempUmgID) VALUES
  (10), (15), (20), (25), (30), (35), (40), (45), (50), (55), (60), (65), (70), (75), (80);

-- No simultaneity factors are shipped: no public table exists (README.md). Missing rows make the
-- factor members answer -1 and the grids use 1.

-- Mapping of the other planning product's type texts (ranges inclusive, no overlaps per text and cores).
INSERT INTO HELIOX2RAZEVUV (Typ, Adern, Qmin, Qmax, BauartID) VALUES
  ('NYM', 3, 1.5, 35, 'NYM-J 3x'),
  ('NYM', 5, 1.5, 35, 'NYM-J 5x'),
  ('NYM-J', 3, 1.5, 35, 'NYM-J 3x'),
  ('NYM-J', 5, 1.5, 35, 'NYM-J 5x'),
  ('NYIF', 3, 1.5, 4, 'NYIF-J 3x'),
  ('NYY', 3, 1.5, 50, 'NYY-J 3x'),
  ('NYY', 4, 1.5, 240, 'NYY-J 4x'),
  ('NYY', 5, 1.5, 50, 'NYY-J 5x'),
  ('NYY-J', 3, 1.5, 50, 'NYY-J 3x'),
  ('NYY-J', 4, 1.5, 240, 'NYY-J 4x'),
  ('NYY-J', 5, 1.5, 50, 'NYY-J 5x'),
  ('NYCWY', 3, 1.5, 240, 'NYCWY 3x..'),
  ('NYCWY', 4, 1.5, 240, 'NYCWY 3x..'),
  ('N2XY', 4, 1.5, 240, 'N2XY-J 4x'),
  ('NAYY', 4, 25, 240, 'NAYY-J 4x'),
  ('NA2XY', 4, 25, 240, 'NA2XY-J 4x'),
  ('H07V-U', 1, 1.5, 10, 'H07V-U 1x'),
  ('H07V-R', 1, 6, 240, 'H07V-R 1x'),
  ('H07V-K', 1, 1.5, 240, 'H07V-K 1x');
