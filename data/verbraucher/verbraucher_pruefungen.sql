-- Validation of the load-type catalogue: every rule the load dialog and the upgrade of older
-- project files rely on. Each check must return no row.

-- CHECK: every type of VERBRAUCHER has exactly one VERBRAUCHERTAB row and every row a type
SELECT v.ID FROM (SELECT DISTINCT ID FROM VERBRAUCHER) v
WHERE (SELECT count(*) FROM VERBRAUCHERTAB t WHERE t.ID = v.ID) <> 1
UNION ALL
SELECT t.ID FROM VERBRAUCHERTAB t WHERE NOT EXISTS (SELECT 1 FROM VERBRAUCHER v WHERE v.ID = t.ID);

-- CHECK: one name and one symbol per type
SELECT ID FROM VERBRAUCHER GROUP BY ID HAVING count(DISTINCT NAME) > 1 OR count(DISTINCT SYMBOL) > 1;

-- CHECK: IDs fit a 16-bit signed number and the fixed IDs 1-46, 50-52, 200, 201, 1000, 1001 exist
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 46),
     fest(ID) AS (SELECT i FROM n UNION ALL VALUES (50), (51), (52), (200), (201), (1000), (1001))
SELECT ID FROM fest WHERE ID NOT IN (SELECT ID FROM VERBRAUCHERTAB)
UNION ALL
SELECT ID FROM VERBRAUCHERTAB WHERE ID < -32768 OR ID > 32767;

-- CHECK: the status columns that must not be Null hold 0, 1 or 2; the yes/no columns 0 or 1
SELECT ID FROM VERBRAUCHERTAB
WHERE P_Status NOT IN (0, 1, 2) OR Q_Status NOT IN (0, 1, 2) OR Cos_Status NOT IN (0, 1, 2)
   OR Steckdose_Status NOT IN (0, 1, 2) OR ANFORDERUNG_Status NOT IN (0, 1, 2)
   OR SCHUTZPEGEL_Status NOT IN (0, 1, 2) OR Last NOT IN (0, 1) OR uess NOT IN (0, 1)
   OR ifnull(Verteilung, 0) NOT IN (0, 1);

-- CHECK: only symbols the load element draws (41 draws nothing and is never given)
SELECT ID, Symbol FROM VERBRAUCHERTAB
WHERE NOT (Symbol BETWEEN 0 AND 40 OR Symbol BETWEEN 42 AND 52 OR Symbol BETWEEN 301 AND 304
           OR Symbol BETWEEN 311 AND 314 OR Symbol BETWEEN 321 AND 324 OR Symbol IN (401, 421))
UNION ALL
SELECT v.ID, v.SYMBOL FROM VERBRAUCHER v JOIN VERBRAUCHERTAB t ON t.ID = v.ID WHERE v.SYMBOL <> t.Symbol;

-- CHECK: types 1-46 carry the symbol the upgrade gives their loads (the old load kind)
WITH alt(ID, Symbol) AS (VALUES (1,0),(2,1),(3,2),(12,3),(44,4),(25,5),(26,6),(17,7),(9,8),(20,9),
  (41,10),(21,11),(8,12),(18,13),(19,14),(22,15),(10,16),(40,17),(11,18),(16,19),(23,20),(24,21),(29,22),
  (5,23),(27,24),(28,25),(31,26),(7,27),(32,28),(33,29),(4,30),(35,31),(36,32),(37,33),(38,34),(34,35),
  (13,36),(14,37),(15,38),(39,39),(30,40),(43,42),(6,43),(45,44),(46,45),(42,46))
SELECT a.ID FROM alt a LEFT JOIN VERBRAUCHERTAB t ON t.ID = a.ID WHERE t.Symbol IS NOT a.Symbol;

-- CHECK: the board components the upgrade marks have Verteilung yes
SELECT ID FROM VERBRAUCHERTAB
WHERE ID IN (1,2,3,4,12,13,14,15,26,30,31,32,33,35,50,51,52,1001,1000) AND ifnull(Verteilung, 0) <> 1;

-- CHECK: wirings are TN or TT, 1 to 3 outer conductors, N-PE, PE or PEN; no PEN in TT
SELECT ID FROM VERBRAUCHER
WHERE NETZFORM NOT IN ('TN', 'TT') OR LEITERANZ NOT IN (1, 2, 3) OR SCHUTZLEITER NOT IN ('N-PE', 'PE', 'PEN')
   OR (NETZFORM = 'TT' AND SCHUTZLEITER = 'PEN');

-- CHECK: no wiring lists a type twice
SELECT ID FROM VERBRAUCHER GROUP BY ID, NETZFORM, LEITERANZ, SCHUTZLEITER HAVING count(*) > 1;

-- CHECK: the upgraded types 1-46 are offered for every wiring
SELECT ID FROM VERBRAUCHER WHERE ID BETWEEN 1 AND 46 GROUP BY ID HAVING count(*) <> 15;

-- CHECK: the solar plants 200 (one, three outer conductors for 201) draw symbol 49 and generate
SELECT ID FROM VERBRAUCHERTAB WHERE ID IN (200, 201) AND (Symbol <> 49 OR P_Default >= 0)
UNION ALL
SELECT ID FROM VERBRAUCHER WHERE (ID = 200 AND LEITERANZ <> 1) OR (ID = 201 AND LEITERANZ <> 3);

-- CHECK: requirement classes are A, B, C or Kombi; surge protective devices draw symbol 47
SELECT ID FROM VERBRAUCHERTAB
WHERE trim(ifnull(ANFORDERUNG_Default, '')) NOT IN ('', 'A', 'B', 'C', 'Kombi')
   OR (uess = 1 AND (Symbol <> 47 OR trim(ifnull(ANFORDERUNG_Default, '')) = '' OR SCHUTZPEGEL_Default <= 0));

-- CHECK: shown power factors lie in 0..1 and shown efficiencies in 0.1..100 %
SELECT ID FROM VERBRAUCHERTAB
WHERE (Cos_Status > 0 AND NOT Cos_Default BETWEEN 0 AND 1)
   OR (ifnull(Wirkungsgrad_Status, 0) <> 0 AND NOT ifnull(Wirkungsgrad_Default, 100) BETWEEN 0.1 AND 100);

-- CHECK: the general motor (25) proposes no higher efficiency than the least efficient three-phase
-- motor of the catalogue (100-112), so that no motor is proposed with less than its current
SELECT ID FROM VERBRAUCHERTAB
WHERE ID = 25 AND (Wirkungsgrad_Status IS NULL OR Wirkungsgrad_Status = 0
                   OR Wirkungsgrad_Default > (SELECT min(Wirkungsgrad_Default) FROM VERBRAUCHERTAB
                                              WHERE ID BETWEEN 100 AND 112));

-- CHECK: every type names the source of its values
SELECT ID FROM VERBRAUCHERTAB WHERE trim(ifnull(QUELLE, '')) = '';

-- CHECK: only loads take the fixed-load waiver, never a motor, capacitor, surge protective device,
-- generator, nor a type whose default is a socket outlet
SELECT ID FROM VERBRAUCHERTAB
WHERE FESTLAST NOT IN (0, 1)
   OR (FESTLAST = 1 AND (ANLAUF_Status > 0 OR Q_Status > 0 OR uess = 1 OR Steckdose_Default = 1
                         OR P_Default < 0));
