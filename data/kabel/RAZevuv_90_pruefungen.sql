-- Rules the cable component relies on. Each check must find no row.

-- CHECK: the cable kind 3 (default when no cable type is given) must exist with a text for "D"
SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM Leitungsart l JOIN LeitungsartText t ON t.LeitungsartID = l.LeitungsartID
                           WHERE l.LeitungsartID = 3 AND t.Land = 'D');

-- CHECK: Leitermaterial must read copper (id 1) first and exactly one other material after it
SELECT 1 WHERE (SELECT LeitermaterialID FROM Leitermaterial ORDER BY rowid LIMIT 1) IS NOT 1
            OR (SELECT COUNT(*) FROM Leitermaterial) <> 2;

-- CHECK: the ambient temperatures 20 °C and 30 °C must be offered
SELECT 1 WHERE (SELECT COUNT(*) FROM TempUmg WHERE TempUmgID IN (20, 30)) <> 2;

-- CHECK: every temperature factor must belong to an offered ambient temperature
SELECT TempUmg FROM TempFaktor WHERE TempUmg NOT IN (SELECT TempUmgID FROM TempUmg);

-- CHECK: the factor 1 must hold at the reference temperature of every factor table
SELECT Land, Bezugstemp, IsoMaterialID FROM TempFaktor WHERE TempUmg = Bezugstemp AND TempFaktor <> 1;

-- CHECK: every reference method must have temperature factors for its reference temperature
SELECT r.RefVAID FROM RefVA r
WHERE NOT EXISTS (SELECT 1 FROM TempFaktor f WHERE f.Land = r.Land AND f.Bezugstemp = r.Bezugstemperatur);

-- CHECK: the circuit counts of every grouping table must run from 1 without gaps
SELECT Land, RefVAID, AnordnungID FROM Haeufungsfaktor
GROUP BY Land, RefVAID, AnordnungID
HAVING MIN(Stromkreise) <> 1 OR MAX(Stromkreise) <> COUNT(*);

-- CHECK: grouping factors must not grow with the number of circuits
SELECT a.RefVAID, a.AnordnungID, a.Stromkreise FROM Haeufungsfaktor a JOIN Haeufungsfaktor b
  ON b.Land = a.Land AND b.RefVAID = a.RefVAID AND b.AnordnungID = a.AnordnungID AND b.Stromkreise = a.Stromkreise + 1
WHERE b.Faktor > a.Faktor;

-- CHECK: the arrangements allowed per method must be those with grouping factors
SELECT RefVAID, AnordnungId FROM Anordnungen2_D a
WHERE NOT EXISTS (SELECT 1 FROM Haeufungsfaktor h WHERE h.RefVAID = a.RefVAID AND h.AnordnungID = a.AnordnungId);

-- CHECK: at most 20 distinct active cross-sections (the cross-section dialog shows 20)
SELECT 1 WHERE (SELECT COUNT(DISTINCT Querschnitt) FROM LtgParameter WHERE Inaktiv = 0) > 20;

-- CHECK: the import mapping ranges must not overlap for the same type text and core count
SELECT a.Typ, a.Adern FROM HELIOX2RAZEVUV a JOIN HELIOX2RAZEVUV b
  ON b.Typ = a.Typ AND b.Adern = a.Adern AND b.rowid > a.rowid AND b.Qmin <= a.Qmax AND a.Qmin <= b.Qmax;

-- CHECK: the import mapping must name existing cable types and valid ranges
SELECT Typ FROM HELIOX2RAZEVUV WHERE Qmin > Qmax OR BauartID NOT IN (SELECT BauartID FROM Bauart);

-- CHECK: every active cross-section of every cable type needs a capacity row for 2 and 3 loaded conductors
SELECT p.BauartID, p.Querschnitt, m.BetriebsartID FROM LtgParameter p
JOIN Bauart b ON b.BauartID = p.BauartID
JOIN Betriebsart m ON m.Land = b.Land
WHERE p.Inaktiv = 0 AND NOT EXISTS (
  SELECT 1 FROM VIEW_Strombelastbarkeit s
  WHERE s.Land = b.Land AND s.BetriebsartID = m.BetriebsartID AND s.IsoMaterialID = b.IsoMaterialID
    AND s.LeitungsartID = b.LeitungsartID AND s.LeitermaterialID = b.LeitermaterialID
    AND ABS(s.Querschnitt - p.Querschnitt) < 0.001);

-- CHECK: within one combination the capacity must grow with the cross-section
SELECT a.RefVAID, a.BetriebsartID, a.IsoMaterialID, a.LeitermaterialID, a.Querschnitt FROM Belastbarkeit a
JOIN Belastbarkeit b ON b.Land = a.Land AND b.RefVAID = a.RefVAID AND b.BetriebsartID = a.BetriebsartID
  AND b.IsoMaterialID = a.IsoMaterialID AND b.LeitermaterialID = a.LeitermaterialID AND b.Querschnitt > a.Querschnitt
WHERE b.Imax30 <= a.Imax30;

-- CHECK: three loaded conductors must never carry more than two
SELECT a.RefVAID, a.IsoMaterialID, a.LeitermaterialID, a.Querschnitt FROM Belastbarkeit a
JOIN Belastbarkeit b ON b.Land = a.Land AND b.RefVAID = a.RefVAID AND b.IsoMaterialID = a.IsoMaterialID
  AND b.LeitermaterialID = a.LeitermaterialID AND b.Querschnitt = a.Querschnitt
WHERE a.BetriebsartID = 3 AND b.BetriebsartID = 2 AND a.Imax30 > b.Imax30;

-- CHECK: every capacity row must belong to a known reference method and operating mode
SELECT RefVAID, BetriebsartID FROM Belastbarkeit k
WHERE NOT EXISTS (SELECT 1 FROM RefVA r WHERE r.RefVAID = k.RefVAID AND r.Land = k.Land)
   OR NOT EXISTS (SELECT 1 FROM Betriebsart m WHERE m.BetriebsartID = k.BetriebsartID AND m.Land = k.Land);

-- CHECK: VerlegeartID must be the text of a whole number
SELECT VerlegeartID FROM Verlegeart WHERE CAST(CAST(VerlegeartID AS INTEGER) AS TEXT) <> VerlegeartID;

-- CHECK: every installation method must belong to a known reference method
SELECT VerlegeartID FROM Verlegeart v WHERE NOT EXISTS (SELECT 1 FROM RefVA r WHERE r.RefVAID = v.RefVAID AND r.Land = v.Land);

-- CHECK: reference method ids must carry no surrounding blanks
SELECT RefVAID FROM RefVA WHERE RefVAID <> TRIM(RefVAID) OR RefVAID = '';

-- CHECK: a return conductor of its own is at most as large as the line conductors, and its resistance is the type's own copper value of its cross-section
SELECT p.BauartID, p.Querschnitt FROM LtgParameter p
WHERE (p.QuerschnittRueck IS NULL) <> (p.RStrichRueck IS NULL)
   OR (p.QuerschnittRueck IS NOT NULL AND (p.QuerschnittRueck > p.Querschnitt OR NOT EXISTS (
         SELECT 1 FROM LtgParameter c WHERE c.BauartID = p.BauartID AND c.Querschnitt = p.QuerschnittRueck
                                        AND c.RStrich = p.RStrichRueck)));

-- CHECK: every cross-section of a type whose id marks a reduced conductor ("..") names that conductor
SELECT BauartID, Querschnitt FROM LtgParameter WHERE instr(BauartID, '..') > 0 AND QuerschnittRueck IS NULL;
