-- Transformer catalogue RQTrafo.sqlite: standard distribution transformers with a 400 V low-voltage
-- side. Rated powers and short-circuit voltages: uk 4 % up to 630 kVA, 6 % from 630 kVA. Load
-- losses: load-loss class Ak (EN 50588-1) as given by a maker for its Ecodesign 2021 (tier 2)
-- oil transformers, range Minera A0Ak, 20 kV / 410 V, listed in the open catalogue
-- github.com/RoseauTechnologies/Roseau_Load_Flow, roseau/load_flow/data/transformers/Catalogue.csv
-- (column psc in W; pull request 199 adds these "EcoDesign 2021 transformers"). The row of each
-- rating names the figure it was read from; the same list gives uk 4 % up to 630 kVA and 6 % from
-- 800 kVA. The 630 kVA, 6 % transformer is the default.

CREATE TABLE NSTrafo (
  ID INTEGER PRIMARY KEY,
  Us_V REAL NOT NULL,
  Sr_kVA REAL NOT NULL,
  uk_proz REAL NOT NULL,
  PCu_kW REAL NOT NULL,
  Standard INTEGER NOT NULL,
  Quelle TEXT NOT NULL
);

-- The list of the catalogue window, in the order of the rows.
CREATE VIEW VIEW_NSTrafos AS
  SELECT Us_V, Sr_kVA, uk_proz, PCu_kW, Standard AS "Default" FROM NSTrafo ORDER BY ID;

INSERT INTO NSTrafo VALUES
  (1, 400, 50, 4, 0.75, 0, 'Klasse Ak: Roseau_Load_Flow transformers/Catalogue.csv, SE_Minera_A0Ak_50kVA psc 750 W'),
  (2, 400, 100, 4, 1.25, 0, 'Klasse Ak: Roseau_Load_Flow transformers/Catalogue.csv, SE_Minera_A0Ak_100kVA psc 1250 W'),
  (3, 400, 160, 4, 1.75, 0, 'Klasse Ak: Roseau_Load_Flow transformers/Catalogue.csv, SE_Minera_AA0Ak_160kVA psc 1750 W (A0Ak-Ausführung 1700 W)'),
  (4, 400, 250, 4, 2.35, 0, 'Klasse Ak: Roseau_Load_Flow transformers/Catalogue.csv, SE_Minera_A0Ak_250kVA psc 2350 W'),
  (5, 400, 315, 4, 2.8, 0, 'Klasse Ak: Roseau_Load_Flow transformers/Catalogue.csv, SE_Minera_A0Ak_315kVA psc 2800 W'),
  (6, 400, 400, 4, 3.25, 0, 'Klasse Ak: Roseau_Load_Flow transformers/Catalogue.csv, SE_Minera_A0Ak_400kVA psc 3250 W'),
  (7, 400, 500, 4, 3.9, 0, 'Klasse Ak: Roseau_Load_Flow transformers/Catalogue.csv, SE_Minera_A0Ak_500kVA psc 3900 W'),
  (8, 400, 630, 4, 4.6, 0, 'Klasse Ak: Roseau_Load_Flow transformers/Catalogue.csv, SE_Minera_A0Ak_630kVA psc 4600 W'),
  (9, 400, 630, 6, 4.6, 1, 'Klasse Ak: Roseau_Load_Flow transformers/Catalogue.csv, SE_Minera_A0Ak_630kVA psc 4600 W (dort uk 4 %; uk 6 % nach Vorgabe)'),
  (10, 400, 800, 6, 6.0, 0, 'Klasse Ak: Roseau_Load_Flow transformers/Catalogue.csv, SE_Minera_A0Ak_800kVA psc 6000 W'),
  (11, 400, 1000, 6, 7.6, 0, 'Klasse Ak: Roseau_Load_Flow transformers/Catalogue.csv, SE_Minera_A0Ak_1000kVA psc 7600 W'),
  (12, 400, 1250, 6, 9.5, 0, 'Klasse Ak: Roseau_Load_Flow transformers/Catalogue.csv, SE_Minera_A0Ak_1250kVA psc 9500 W'),
  (13, 400, 1600, 6, 12.0, 0, 'Klasse Ak: Roseau_Load_Flow transformers/Catalogue.csv, SE_Minera_A0Ak_1600kVA psc 12000 W'),
  (14, 400, 2000, 6, 15.0, 0, 'Klasse Ak: Roseau_Load_Flow transformers/Catalogue.csv, SE_Minera_A0Ak_2000kVA psc 15000 W'),
  (15, 400, 2500, 6, 18.5, 0, 'Klasse Ak: Roseau_Load_Flow transformers/Catalogue.csv, SE_Minera_A0Ak_2500kVA psc 18500 W');

-- CHECK: Default is 0 or 1 in every row and 1 in exactly one row, the 630 kVA, 6 % transformer
SELECT count(*) <> 1 FROM VIEW_NSTrafos WHERE "Default" = 1
UNION ALL
SELECT 1 FROM VIEW_NSTrafos WHERE "Default" NOT IN (0, 1) OR ("Default" = 1 AND (Sr_kVA <> 630 OR uk_proz <> 6));

-- CHECK: every value is a positive number and the voltage side is 400 V
SELECT ID FROM NSTrafo WHERE Us_V <> 400 OR Sr_kVA <= 0 OR uk_proz <= 0 OR PCu_kW <= 0;

-- CHECK: uk 4 % up to 630 kVA, 6 % from 630 kVA; no rating listed twice with the same uk
SELECT ID FROM NSTrafo WHERE (Sr_kVA < 630 AND uk_proz <> 4) OR (Sr_kVA > 630 AND uk_proz <> 6)
UNION ALL
SELECT min(ID) FROM NSTrafo GROUP BY Sr_kVA, uk_proz HAVING count(*) > 1;

-- CHECK: every row names the source of its values
SELECT ID FROM NSTrafo WHERE trim(Quelle) = '';
