#!/usr/bin/env python3
"""Writes schutzmodul_daten.sql: the devices, design tables and support points of the
protective-device catalogue. The build uses the committed output; run this script by hand after
changing a band (python3 erzeuge_schutzmodul.py > schutzmodul_daten.sql).

Every curve is built from the points a standard fixes (gates, conventional currents and times,
instantaneous ranges, residual-current break times), plus intermediate points on straight lines in
the log-log plane. The limits of fuses, miniature and selective main circuit breakers lie on the
standard's value, moved by a relative 1e-6 to the side the standard requires: the upper band
(operating) trips at the limit, the lower band (no trip) does not. Between 2.55 In and the
instantaneous limit of a miniature circuit breaker the upper band is the constant-I2t line through
the 2.55 In point. Where a standard fixes no value the point is a typical value and says so in the
device's source column (see README.md).

The program reads a curve through a cubic spline over its points. Points are added on the straight
stretches next to the corners until the spline, read as the program reads it, stays on the lines
(`begradigen`). The upper band that the disconnection checks read (fuses, selective main circuit
breakers, residual-current devices) never runs below the curve it had before the points were
added: where that ran above a line, the band keeps to it (`huelle`).
"""
import math

# Relative shift of a limit point off the standard's value: the lower band's no-trip limits move
# up (it does not trip at the limit), the upper band's trip limits move down (it trips there).
EPS = 1e-6
UNTEN = 1 + EPS
OBEN = 1 - EPS

# --- fuses gG ("gL"): IEC 60269-1 gates, in A: Imin(10 s), Imax(5 s), Imin(0.1 s), Imax(0.1 s)
# (IEC 60269-2/-3 for 2-10 A; 10 A: Imax(5 s) = 46.5 A, Imin(0.1 s) = 58 A = 5.8 In, as for the 12 A
# and 13 A rows).
GG_TORE = {
    2: (3.7, 9.2, 6.0, 23.0), 4: (7.8, 18.5, 14.0, 47.0), 6: (11.0, 28.0, 26.0, 72.0),
    10: (22.0, 46.5, 58.0, 110.0), 16: (33.0, 65.0, 85.0, 150.0), 20: (42.0, 85.0, 110.0, 200.0),
    25: (52.0, 110.0, 150.0, 260.0), 32: (75.0, 150.0, 200.0, 350.0), 40: (95.0, 190.0, 260.0, 450.0),
    50: (125.0, 250.0, 350.0, 610.0), 63: (160.0, 320.0, 450.0, 820.0), 80: (215.0, 425.0, 610.0, 1100.0),
    100: (290.0, 580.0, 820.0, 1450.0), 125: (355.0, 715.0, 1100.0, 1910.0),
    160: (460.0, 950.0, 1450.0, 2590.0), 200: (610.0, 1250.0, 1910.0, 3420.0),
    250: (750.0, 1650.0, 2590.0, 4500.0), 315: (1050.0, 2200.0, 3420.0, 6000.0),
    400: (1420.0, 2840.0, 4500.0, 8060.0), 500: (1780.0, 3800.0, 6000.0, 10600.0),
    630: (2200.0, 5100.0, 8060.0, 14140.0),
}
# 35 A (DIN series) has no gate row in the tables found. Its band lies between those of its
# neighbours: the lower limits (no melting) of the 32 A row, the upper limits (clearing) of the
# 40 A row. Every gate of the standard's neighbouring rows then holds for it.
GG_TORE[35] = (GG_TORE[32][0], GG_TORE[40][1], GG_TORE[32][2], GG_TORE[40][3])


def gg_konventionell(In):
    """Conventional non-fusing and fusing current (multiples of In) and time in s."""
    if In <= 4:
        inf, i_f = 1.5, 2.1
    elif In < 16:
        inf, i_f = 1.5, 1.9
    else:
        inf, i_f = 1.25, 1.6
    if In <= 63:
        tc = 3600.0
    elif In <= 160:
        tc = 7200.0
    elif In <= 400:
        tc = 10800.0
    else:
        tc = 14400.0
    return inf, i_f, tc


def log_zwischen(p, q, t):
    """Current at time t on the straight log-log line through p=(I, t) and q=(I, t)."""
    f = math.log(p[1] / t) / math.log(p[1] / q[1])
    return math.exp(math.log(p[0]) + f * (math.log(q[0]) - math.log(p[0])))


def zahl(v):
    # Fifteen digits keep the relative shift of the limits (1e-6) and the points next to a corner
    # (down to 1e-10 decades apart) apart.
    return f"{v:.15g}"


def log_gerastet(v):
    """log10 as the program takes it: within 1e-8 of a whole number it snaps onto it."""
    r = math.log10(v)
    return float(round(r)) if abs(r - round(r)) < 1e-8 else r


def natuerlicher_spline(T, y):
    """Coefficients b, c, d of the natural cubic spline through (T[i], y[i]), as the program
    computes them (tridiagonal system without pivoting)."""
    n = len(T) - 1
    h = [T[i + 1] - T[i] for i in range(n)]
    b, c, d = [0.0] * (n + 1), [0.0] * (n + 1), [0.0] * (n + 1)
    m = n - 1
    diag = [2 * (h[i] + h[i + 1]) for i in range(m)]
    r = [3 / h[i + 1] * (y[i + 2] - y[i + 1]) - 3 / h[i] * (y[i + 1] - y[i]) for i in range(m)]
    beta, gamma, z = [0.0] * m, [0.0] * m, [0.0] * m
    for i in range(m):
        beta[i] = diag[i] - (h[i] * gamma[i - 1] if i > 0 else 0.0)
        if i < m - 1:
            gamma[i] = h[i + 1] / beta[i]
        z[i] = (r[i] - (h[i] * z[i - 1] if i > 0 else 0.0)) / beta[i]
    x = [0.0] * m
    for i in range(m - 1, -1, -1):
        x[i] = z[i] - (gamma[i] * x[i + 1] if i < m - 1 else 0.0)
    for i in range(1, n):
        c[i] = x[i - 1]
    for i in range(n - 1):
        b[i] = (y[i + 1] - y[i]) / h[i] - h[i] / 3 * (2 * c[i] + c[i + 1])
        d[i] = (c[i + 1] - c[i]) / 3 / h[i]
    b[n - 1] = (y[n] - y[n - 1]) / h[n - 1] - 2 * h[n - 1] / 3 * c[n - 1]
    d[n - 1] = -c[n - 1] / 3 / h[n - 1]
    return b, c, d


class Kurve:
    """A curve as the program loads and reads it: the points as written (fifteen digits), sorted by
    current up and time down, log-log with snapped logarithms, chord-length parameter, natural
    cubic splines of log I and log t; read at a current (t) or a time (i) on the segment whose ends
    enclose the key."""

    def __init__(self, punkte):
        self.P = sorted([(float(zahl(i)), float(zahl(t))) for i, t in punkte], key=lambda q: (q[0], -q[1]))
        self.LI = [log_gerastet(q[0]) for q in self.P]
        self.LT = [log_gerastet(q[1]) for q in self.P]
        self.S = [0.0]
        for k in range(1, len(self.P)):
            self.S.append(self.S[-1] + math.hypot(self.LI[k] - self.LI[k - 1], self.LT[k] - self.LT[k - 1]))
        self.kI = natuerlicher_spline(self.S, self.LI)
        self.kT = natuerlicher_spline(self.S, self.LT)

    def _lies(self, L, nach_strom):
        K, V = (self.LI, self.LT) if nach_strom else (self.LT, self.LI)
        (bK, cK, dK), (bV, cV, dV) = (self.kI, self.kT) if nach_strom else (self.kT, self.kI)
        n = len(self.S) - 1
        if K[n] >= K[0]:
            k = next((i for i in range(n - 1) if L < K[i + 1]), n - 1)
            if (k == 0 and L < K[0]) or (k == n - 1 and k > 0 and L > K[n]):
                return V[0] if k == 0 else V[n]
        else:
            k = next((i for i in range(n - 1, 0, -1) if L < K[i]), 0)
            if (k == 0 and L > K[0]) or (k == n - 1 and k > 0 and L < K[n]):
                return V[0] if k == 0 else V[n]
        f = lambda u: ((dK[k] * u + cK[k]) * u + bK[k]) * u + K[k] - L
        lo, hi = 0.0, self.S[k + 1] - self.S[k]
        flo, fhi = f(lo), f(hi)
        if abs(flo) * 1e-15 > abs(fhi):
            u = hi
        elif abs(fhi) * 1e-15 > abs(flo) or flo * fhi > 0:
            u = 0.0
        else:
            for _ in range(200):
                mitte = 0.5 * (lo + hi)
                fm = f(mitte)
                if (fm < 0) == (flo < 0):
                    lo, flo = mitte, fm
                else:
                    hi = mitte
                if hi - lo < 1e-16:
                    break
            u = 0.5 * (lo + hi)
        return V[k] + u * (bV[k] + u * (cV[k] + u * dV[k]))

    def t(self, strom):
        return 10 ** self._lies(log_gerastet(strom), True)

    def i(self, zeit):
        return 10 ** self._lies(log_gerastet(zeit), False)


# A curve read through its spline must stay on the straight log-log line between neighbouring
# points: within a factor in time where the points differ by more than 0.1 % in current, and within
# a relative deviation of the current on the steeper stretches. The generator keeps a margin to
# what the test program holds the catalogue to (1.25 and 1e-5).
STEIL = 1.001
FAKTOR = 1.2
RELATIV = 2e-6
ANTEILE = [k / 10 for k in range(1, 10)]


def abweichungen(punkte):
    """Indices of the stretches (between neighbouring sorted points) where the curve leaves its line."""
    k = Kurve(punkte)
    schlecht = []
    for j, (a, b) in enumerate(zip(k.P, k.P[1:])):
        if b[0] / a[0] > STEIL:
            if any(not 1 / FAKTOR <= k.t(a[0] * (b[0] / a[0]) ** f) / (a[1] * (b[1] / a[1]) ** f) <= FAKTOR
                   for f in ANTEILE):
                schlecht.append(j)
        elif a[1] != b[1]:
            if any(abs(k.i(a[1] * (b[1] / a[1]) ** f) / (a[0] * (b[0] / a[0]) ** f) - 1) > RELATIV for f in ANTEILE):
                schlecht.append(j)
    return schlecht


def verfeinern(punkte, abstand, r=3.0, boegen=None):
    """The polyline with points added on its straight log-log stretches next to the corners: at a
    corner i with abstand[i] = h, at h, 3h, 9h, ... decades of chord length from it, up to half the
    stretch. A stretch i in `boegen` is no line but an arc of a curve read before (`Bogen`): its
    points lie on the arc, graded from its ends in the same way and never more than BOGEN_SCHRITT
    apart. Returns the points and, for each point after the first, the stretch it lies on."""
    boegen = boegen or {}
    out, stueck = [punkte[0]], []
    for i in range(len(punkte) - 1):
        a, b = punkte[i], punkte[i + 1]
        la = (math.log10(a[0]), math.log10(a[1]))
        lb = (math.log10(b[0]), math.log10(b[1]))
        bogen = boegen.get(i)
        laenge = bogen.laenge if bogen else math.hypot(lb[0] - la[0], lb[1] - la[1])
        abstaende = set()
        for am_ende, ecke in ((False, i), (True, i + 1)):
            d = abstand.get(ecke)
            while d is not None and d < laenge / 2:
                abstaende.add(laenge - d if am_ende else d)
                d *= r
        if bogen:
            # No gap on the arc wider than BOGEN_SCHRITT: the spline follows the arc between.
            stuetzen = sorted(abstaende | {0.0, laenge})
            for u, v in zip(stuetzen, stuetzen[1:]):
                n = math.ceil((v - u) / BOGEN_SCHRITT)
                abstaende.update(u + (v - u) * k / n for k in range(1, n))
        for d in sorted(abstaende):
            f = d / laenge
            if bogen:
                p = bogen.punkt(f)
            else:
                p = (10 ** (la[0] + f * (lb[0] - la[0])), 10 ** (la[1] + f * (lb[1] - la[1])))
            # A point the program would read on top of its neighbour (logarithms snapped onto a
            # whole decade) is left out.
            if gelesen(p) != gelesen(out[-1]):
                out.append(p)
                stueck.append(i)
        if len(out) > 1 and stueck[-1] == i and gelesen(b) == gelesen(out[-1]):
            out.pop()
            stueck.pop()
        out.append(b)
        stueck.append(i)
    return out, stueck


def gelesen(p):
    """A point as the program takes it: written with fifteen digits, logarithms snapped."""
    return log_gerastet(float(zahl(p[0]))), log_gerastet(float(zahl(p[1])))


# Distances of the first added point from a corner, in decades, step by step.
STUFEN = [1e-2, 1e-4, 1e-6, 1e-8, 1e-10]


def begradigen(punkte, erste_stufe=0, vorher=()):
    """The polyline with points next to every corner, starting STUFEN[erste_stufe] decades from it;
    a stretch on which the spline still leaves the line gets its rows started 100 times closer to
    both its corners, round by round, until every stretch holds. Two curves sharing a run of
    corners share their points there; started close enough (gG fuses: 1e-6 decades), their splines
    agree there within 1e-7 (gG 35 A and its neighbours between the gates).

    `vorher`: curves the band was read through before (`Kurve`), the first its own. Where one of
    them ran above a stretch's line, the band keeps to it (`huelle`), and no time read at a current
    falls below the own curve's by more than VORHER_TOLERANZ (`unter_vorher`)."""
    punkte, boegen = huelle(punkte, vorher)
    # Where the band meets a curve read before it bends: rows of ratio 2 (not 3) keep the spline
    # within VORHER_TOLERANZ of that curve up to the bend.
    r = 2.0 if vorher else 3.0
    stufe = {e: erste_stufe for e in range(1, len(punkte) - 1)}
    while True:
        neu, stueck = verfeinern(punkte, {e: STUFEN[s] for e, s in stufe.items()}, r=r, boegen=boegen)
        schlecht = abweichungen(neu)
        if not schlecht and vorher:
            schlecht = unter_vorher(neu, vorher[0])
        if not schlecht:
            return neu
        weiter = False
        for j in schlecht:
            for e in (stueck[j], stueck[j] + 1):
                if 0 < e < len(punkte) - 1 and stufe.get(e, -1) < len(STUFEN) - 1:
                    stufe[e] = stufe.get(e, -1) + 1
                    weiter = True
        if not weiter:
            raise SystemExit(f"the spline leaves the line of {punkte} on stretches {schlecht}")


# --- the band the disconnection checks read never runs below the one they read before
# Fuses, selective main circuit breakers and residual-current devices are read from their upper
# band by the checks. Through its few points the spline of the band as it was bulged above the
# straight lines in places; there the band keeps to that curve, so that no check reads a shorter
# time or a smaller trip current than before. The curve read before is rebuilt from the same points
# (`Kurve`, as the program reads it). A stretch's arc is the segment of that curve between the
# stretch's two points; where it runs above the line, the band follows it, from where it crosses
# the line to where it crosses back.
BOGEN_SCHRITT = 0.02      # widest gap between points on an arc, decades of chord length
VORHER_TOLERANZ = 1e-7    # the checks' readings may fall by no more (the test holds 1e-6)
BOGEN_SCHWELLE = 1e-9     # an arc less than this above its line (decades of time) is left to the line


class Bogen:
    """The arc of curve `kurve` on its segment k between parameters s0 and s1 (chord length)."""

    def __init__(self, kurve, k, s0, s1):
        self.kurve, self.k, self.s0, self.s1 = kurve, k, s0, s1
        self.laenge = s1 - s0

    def punkt(self, f):
        x, y = segment_punkt(self.kurve, self.k, self.s0 + f * self.laenge)
        return 10 ** x, 10 ** y


def segment_punkt(kurve, k, s):
    """log I and log t of curve `kurve` at parameter s on its segment k."""
    (bI, cI, dI), (bT, cT, dT) = kurve.kI, kurve.kT
    return (kurve.LI[k] + s * (bI[k] + s * (cI[k] + s * dI[k])),
            kurve.LT[k] + s * (bT[k] + s * (cT[k] + s * dT[k])))


def huelle(punkte, vorher):
    """The corners of the band and the stretches between them that are arcs (index -> Bogen): the
    polyline `punkte`, on each stretch (not the drops at one current) replaced by the arc of a
    curve in `vorher` with the same two points wherever the arc runs above the line. Of several
    such curves the highest on the stretch is taken (it must lie above the others throughout)."""
    if not vorher:
        return punkte, {}
    ecken, boegen = [punkte[0]], {}
    for a, b in zip(punkte, punkte[1:]):
        ka, kb = gelesen(a), gelesen(b)
        stuecke = []
        if kb[0] > ka[0]:
            kandidaten = []
            for kurve in vorher:
                knoten = list(zip(kurve.LI, kurve.LT))
                k = next((j for j in range(len(knoten) - 1) if knoten[j] == ka and knoten[j + 1] == kb), None)
                if k is not None:
                    kandidaten.append((kurve, k))
            stuecke = bogenstuecke(ka, kb, kandidaten)
        for kurve, k, s0, s1 in stuecke:
            x0, y0 = segment_punkt(kurve, k, s0)
            if s0 > 0:
                ecken.append((10 ** x0, 10 ** y0))
            boegen[len(ecken) - 1] = Bogen(kurve, k, s0, s1)
            x1, y1 = segment_punkt(kurve, k, s1)
            if s1 < kurve.S[k + 1] - kurve.S[k]:
                ecken.append((10 ** x1, 10 ** y1))
        ecken.append(b)
    return ecken, boegen


def bogenstuecke(ka, kb, kandidaten, n=400):
    """The parts (kurve, k, s0, s1) of the highest candidate's segment between the logarithmic
    points ka and kb that run above the straight line between them."""
    def ueber(kurve, k, s):
        x, y = segment_punkt(kurve, k, s)
        return y - (ka[1] + (x - ka[0]) / (kb[0] - ka[0]) * (kb[1] - ka[1]))
    if not kandidaten:
        return []
    if len(kandidaten) > 1:
        # The highest candidate: at every current its time is the largest.
        def hoehe(kurve, k, x):
            lo, hi = 0.0, kurve.S[k + 1] - kurve.S[k]
            for _ in range(100):
                m = 0.5 * (lo + hi)
                lo, hi = (m, hi) if segment_punkt(kurve, k, m)[0] < x else (lo, m)
            return segment_punkt(kurve, k, lo)[1]
        xs = [ka[0] + (kb[0] - ka[0]) * j / 50 for j in range(1, 50)]
        hoechste = [c for c in kandidaten
                    if all(hoehe(*c, x) >= max(hoehe(*d, x) for d in kandidaten) - 1e-12 for x in xs)]
        if not hoechste:
            raise SystemExit(f"no curve lies above the others between {ka} and {kb}")
        kandidaten = hoechste[:1]
    kurve, k = kandidaten[0]
    laenge = kurve.S[k + 1] - kurve.S[k]
    s = [laenge * j / n for j in range(n + 1)]
    d = [ueber(kurve, k, v) for v in s]
    d[0] = d[-1] = 0.0
    stuecke, j = [], 1
    while j < n:
        if d[j] <= 0:
            j += 1
            continue
        anfang = j
        while j < n and d[j] > 0:
            j += 1
        ende = j
        # Where it crosses the line, to the rounding of the parameter.
        def kreuzung(lo, hi):
            flo = ueber(kurve, k, lo)
            for _ in range(200):
                m = 0.5 * (lo + hi)
                if (ueber(kurve, k, m) > 0) == (flo > 0):
                    lo = m
                else:
                    hi = m
            return lo if ueber(kurve, k, lo) > 0 else hi
        s0 = 0.0 if anfang == 1 else kreuzung(s[anfang - 1], s[anfang])
        s1 = laenge if ende == n else kreuzung(s[ende], s[ende - 1])
        if max(d[anfang:ende]) > BOGEN_SCHWELLE:
            stuecke.append((kurve, k, s0, s1))
    return stuecke


def unter_vorher(punkte, alt):
    """Indices of the stretches (between neighbouring points) on which a time read at a current
    falls below the one read through the curve `alt` by more than VORHER_TOLERANZ; read on a grid
    of 0.002 decades and from 1e-9 to 0.1 decades on both sides of every point."""
    k = Kurve(punkte)
    lx = sorted(set(k.LI))
    xs = set()
    x = lx[0]
    while x < lx[-1]:
        xs.add(x)
        x += 0.002
    for p in lx:
        for e in range(1, 10):
            xs.update((p - 10.0 ** -e, p + 10.0 ** -e))
    schlecht = set()
    for x in sorted(xs):
        if lx[0] <= x <= lx[-1] and k.t(10 ** x) < alt.t(10 ** x) * (1 - VORHER_TOLERANZ):
            j = max(0, min(len(k.LI) - 2, next((i for i in range(len(k.LI)) if k.LI[i] > x), len(k.LI)) - 1))
            schlecht.add(j)
    return sorted(schlecht)


def schwanz(p, q, n=3):
    """n points between p and q on the straight log-log line (currents geometrically spaced).
    They keep the spline of a long short-circuit tail from swinging below its end."""
    return [(p[0] * (q[0] / p[0]) ** (k / (n + 1)), p[1] * (q[1] / p[1]) ** (k / (n + 1))) for k in range(1, n + 1)]


def sicherung_gg(In):
    imin10, imax5, imin01, imax01 = GG_TORE[In]
    inf, i_f, tc = gg_konventionell(In)
    # Lower band: no melting at the non-fusing current within the conventional time, nor at the
    # gates Imin(10 s) and Imin(0.1 s).
    a = (inf * In * UNTEN, tc * UNTEN)
    b = (imin10 * UNTEN, 10.0)
    c = (imin01 * UNTEN, 0.1)
    tmin = [a, (log_zwischen(a, b, 100.0), 100.0), b, (math.sqrt(b[0] * c[0]), 1.0), c,
            (c[0] * math.sqrt(10.0), 0.01), (c[0] * 5.0, 0.004)]
    # Upper band: clears at the fusing current within the conventional time and at the gates
    # Imax(5 s) and Imax(0.1 s).
    a = (1.04 * inf * In, 2.0 * tc)
    a2 = (i_f * In, tc * OBEN)
    b = (imax5 * OBEN, 5.0)
    c = (imax01 * OBEN, 0.1)
    tmax = [a, a2, (log_zwischen(a2, b, 100.0), 100.0), b, (math.sqrt(b[0] * c[0]), 0.7), c,
            (c[0] * math.sqrt(10.0), 0.01), (c[0] * 5.0, 0.004)]
    return tmin, tmax


# --- miniature circuit breakers, IEC 60898-1: thermal 1.13/1.45/2.55 In, instantaneous ranges
LS_SOFORT = {"B": (3.0, 5.0), "C": (5.0, 10.0), "D": (10.0, 20.0)}
LS_ICN = 6000.0


def leitungsschutz(In, charakteristik):
    kl, ku = LS_SOFORT[charakteristik]
    t255max = 60.0 if In <= 32 else 120.0   # 2.55 In: 1 s .. 60 s (In <= 32 A) or 120 s
    # Lower band: no trip at 1.13 In within 1 h, none at 2.55 In within 1 s, no instantaneous trip
    # below kl x In.
    kmin = kl * UNTEN
    t_end = max(0.2, (2.55 / kmin) ** 2)
    tmin = [(1.13 * In, 3600.0 * UNTEN), (1.6 * In, 150.0), (2.55 * In, UNTEN), (kmin * In, t_end),
            (kmin * In, 0.01)] + schwanz((kmin * In, 0.01), (LS_ICN, 0.004)) + [(LS_ICN, 0.004)]
    # Upper band: trips at 1.45 In within 1 h, at 2.55 In within 60 s (120 s), instantaneously
    # (within 0.1 s) from ku x In. Between 2.55 In and ku x In the standard fixes nothing; a thermal
    # release heats with I2t, so once it trips at 2.55 In within the 2.55 In time it trips at a
    # larger current within the time of the same I2t: the constant-I2t line through the 2.55 In
    # point, down to ku x In, where the instantaneous release takes over (0.02 s).
    kmax = ku * OBEN
    t255 = t255max * OBEN
    tmax = [(1.13 * In, 5000.0), (1.45 * In, 3600.0 * OBEN), (2.55 * In, t255),
            (kmax * In, t255 * (2.55 / kmax) ** 2),
            (kmax * In, 0.02)] + schwanz((kmax * In, 0.02), (LS_ICN, 0.01)) + [(LS_ICN, 0.01)]
    return tmin, tmax


# --- selective main circuit breakers, DIN VDE 0641-21: non-tripping, tripping, delayed and
# short-time delayed tripping current (multiples of In)
SHLS_KENNWERTE = {"E": (1.05, 1.2, 5.0, 6.25), "Cs": (1.13, 1.45, 6.5, 10.0)}
SHLS_ICN = 25000.0


def selektiv(In, charakteristik):
    nicht, ausl, verz, kurz = SHLS_KENNWERTE[charakteristik]
    tc = 3600.0 if In <= 63 else 7200.0
    # Lower band: no trip at the non-tripping current within the conventional time, no
    # short-time delayed trip below the delayed tripping current.
    kmin = verz * UNTEN
    tmin = [(nicht * In, tc * UNTEN), (1.5 * In, 200.0), (3.0 * In, 10.0), (kmin * In, 3.0),
            (kmin * In, 0.03)] + schwanz((kmin * In, 0.03), (SHLS_ICN, 0.01)) + [(SHLS_ICN, 0.01)]
    # Upper band: trips at the tripping current within the conventional time and from the
    # short-time delayed tripping current within the delay.
    kmax = kurz * OBEN
    tmax = [(nicht * In, 2.0 * tc), (ausl * In, tc * OBEN), (2.0 * In, 500.0), (4.0 * In, 60.0),
            (kmax * In, 25.0), (kmax * In, 0.3)] + schwanz((kmax * In, 0.3), (SHLS_ICN, 0.1)) + [(SHLS_ICN, 0.1)]
    return tmin, tmax


# --- residual-current devices, IEC 61008-1 / 61009-1 (current axis: residual current)
def fehlerstrom(idn, selektiv_typ):
    if selektiv_typ:
        tmin = [(0.52, 100.0), (0.52, 0.2), (1.0, 0.14), (2.0, 0.065), (5.0, 0.052), (10.0, 0.05)]
        tmax = [(0.98, 100.0), (0.98, 0.48), (1.96, 0.19), (4.9, 0.14), (10.0, 0.13)]
    else:
        tmin = [(0.52, 100.0), (0.52, 0.02), (2.0, 0.012), (5.0, 0.01), (10.0, 0.008)]
        tmax = [(0.98, 100.0), (0.98, 0.28), (1.96, 0.14), (4.9, 0.038), (10.0, 0.03)]
    return [(k * idn, t) for k, t in tmin], [(k * idn, t) for k, t in tmax]


QUELLE_GG = "IEC 60269-1: gG-Tore, konventionelle Ströme und Zeiten; Zwischenpunkte log-log"
QUELLE_GG35 = ("IEC 60269-1 (35 A: untere Grenzen der Zeile 32 A, obere der Zeile 40 A); "
               "Zwischenpunkte log-log")
QUELLE_LS = ("IEC 60898-1: 1,13/1,45/2,55 In, Sofortauslösung {kl:g}-{ku:g} In (obere Grenze von 2,55 In "
             "bis {ku:g} In auf der I²t-Linie durch 2,55 In); Icn 6 kA")
QUELLE_FI = "IEC 61008-1/61009-1: Nichtauslösen unter 0,5 IΔn, Ausschaltzeiten bei 1/2/5 IΔn ({typ})"
QUELLE_SHLS = ("DIN VDE 0641-21: Kennströme {k}; Zeiten der Kurzzeitverzögerung typisch (0,03 s / 0,3 s); "
               "Icn 25 kA")

NH_BAUFORMEN = [
    ("NH000", [2, 4, 6, 10, 16, 20, 25, 32, 35, 40, 50, 63, 80, 100]),
    ("NH00", [6, 10, 16, 20, 25, 32, 35, 40, 50, 63, 80, 100, 125, 160]),
    ("NH0", [6, 10, 16, 20, 25, 32, 35, 40, 50, 63, 80, 100, 125, 160]),
    ("NH1", [16, 20, 25, 32, 35, 40, 50, 63, 80, 100, 125, 160, 200, 250]),
    ("NH2", [35, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400]),
    ("NH3", [200, 250, 315, 400, 500, 630]),
    ("DII", [2, 4, 6, 10, 16, 20, 25]),
    ("DIII", [35, 50, 63]),
    ("D01", [2, 4, 6, 10, 16]),
    ("D02", [20, 25, 35, 50, 63]),
    ("D03", [80, 100]),
]

ARTEN = {
    "F": [b for b, _ in NH_BAUFORMEN],
    "HAK": ["NH00", "NH1", "NH2"],
    "FLT": ["NH000", "NH00", "NH1", "NH2", "NH3"],
    "FI": ["FI"],
    "LS": ["LS"],
    "LSFI": ["LSFI"],
    "SHLS": ["SHLS"],
}

LS_STROEME = [6, 10, 13, 16, 20, 25, 32, 40, 50, 63]
LSFI_STROEME = [6, 10, 13, 16, 20, 25, 32, 40]
SHLS_STROEME = [16, 20, 25, 35, 40, 50, 63, 80, 100]
# Residual-current devices: id, rated residual current in A, selective
FI_GERAETE = [(67, 0.03, False), (68, 0.01, False), (69, 0.3, False), (61, 0.1, False), (62, 0.5, False),
              (63, 0.1, True), (64, 0.3, True), (65, 0.5, True)]
LSFI_TEILE = [68, 67, 61, 69]  # residual-current parts offered with a combined device


def pruefe_kurve(gid, punkte):
    """As the program reads a curve (logarithms within 1e-8 of a whole number snap onto it), two
    neighbouring points must not fall together: that would be a zero chord length."""
    def log_gerastet(v):
        r = math.log10(float(zahl(v)))
        return round(r) if abs(r - round(r)) < 1e-8 else r
    for p, q in zip(punkte, punkte[1:]):
        if (log_gerastet(p[0]), log_gerastet(p[1])) == (log_gerastet(q[0]), log_gerastet(q[1])):
            raise SystemExit(f"device {gid}: points {p} and {q} fall together")


_begradigt = {}


def begradigt(punkte, erste_stufe, vorher=()):
    """begradigen, once for each curve (a combined device has the curve of its breaker); `vorher`:
    the points of the curves read before (see begradigen)."""
    schluessel = (tuple(punkte), erste_stufe, tuple(tuple(v) for v in vorher))
    if schluessel not in _begradigt:
        _begradigt[schluessel] = begradigen(punkte, erste_stufe, tuple(Kurve(v) for v in vorher))
    return _begradigt[schluessel]


def text(s):
    return "'" + s.replace("'", "''") + "'"


def main():
    geraete = []   # (id, bauform, charakteristik, In, id2, in2, char2, quelle)
    kurven = {}    # id -> (tmin, tmax)

    for idx, (bauform, stroeme) in enumerate(NH_BAUFORMEN):
        for j, In in enumerate(stroeme):
            gid = 1001 + 100 * idx + j
            geraete.append((gid, bauform, "gL", In, None, None, None, QUELLE_GG35 if In == 35 else QUELLE_GG))
            kurven[gid] = sicherung_gg(In)

    for idx, ch in enumerate(["B", "C", "D"]):
        for j, In in enumerate(LS_STROEME):
            gid = 201 + 10 * idx + j
            kl, ku = LS_SOFORT[ch]
            geraete.append((gid, "LS", ch, In, None, None, None, QUELLE_LS.format(kl=kl, ku=ku)))
            kurven[gid] = leitungsschutz(In, ch)

    fi_strom = {gid: idn for gid, idn, _ in FI_GERAETE}
    for gid, idn, sel in FI_GERAETE:
        geraete.append((gid, "FI", "S" if sel else "FI", idn, None, None, None,
                        QUELLE_FI.format(typ="selektiv" if sel else "allgemein")))
        kurven[gid] = fehlerstrom(idn, sel)

    for idx, ch in enumerate(["B", "C"]):
        for j, In in enumerate(LSFI_STROEME):
            gid = 301 + 10 * idx + j
            kl, ku = LS_SOFORT[ch]
            for teil in LSFI_TEILE:
                geraete.append((gid, "LSFI", ch, In, teil, fi_strom[teil], "FI",
                                "IEC 61009-1, Überstromteil nach " + QUELLE_LS.format(kl=kl, ku=ku)))
            kurven[gid] = leitungsschutz(In, ch)

    for idx, ch in enumerate(["E", "Cs"]):
        for j, In in enumerate(SHLS_STROEME):
            gid = 401 + 10 * idx + j
            nicht, ausl, verz, kurz = SHLS_KENNWERTE[ch]
            k = f"{nicht:g}/{ausl:g}/{verz:g}/{kurz:g} In".replace(".", ",")
            geraete.append((gid, "SHLS", ch, In, None, None, None, QUELLE_SHLS.format(k=k)))
            kurven[gid] = selektiv(In, ch)

    # Devices whose upper band the checks read, with its points as the band had them before.
    vorher_oben = {gid: k[1] for gid, k in kurven.items() if not (201 <= gid < 400)}
    gg40 = {gid for gid, b, ch, In, *_ in geraete if ch == "gL" and In == 40}

    out = []
    out.append("-- Generated by erzeuge_schutzmodul.py; do not edit by hand. Sources: README.md.")
    out.append("")
    out.append("-- Device kinds and the design forms allowed for them.")
    for art, bauformen in ARTEN.items():
        for b in bauformen:
            out.append(f"INSERT INTO SCHALTGERAETE_BAUFORM (GERAETEKENNUNG, BAUFORM) VALUES ({text(art)}, {text(b)});")
    out.append("")
    out.append("-- One row per device (combined devices: one row per residual-current part offered).")
    for gid, b, ch, In, id2, in2, ch2, quelle in geraete:
        werte = [str(gid), text(b), text(ch), zahl(In), "NULL" if id2 is None else str(id2),
                 "NULL" if in2 is None else zahl(in2), "NULL" if ch2 is None else text(ch2), text(quelle)]
        out.append("INSERT INTO SICHERUNG (ID, BAUFORMKENNUNG, CHARAKTERISTIK, IBEMESSUNG, ID2, IBEMESSUNG2, "
                   "CHARAKTERISTIK2, QUELLE) VALUES (" + ", ".join(werte) + ");")
    out.append("")
    out.append("-- Support points: tMin rows (minimum curve) and tMax rows (maximum curve) of each device.")
    for gid in sorted(kurven):
        erste_stufe = 2 if gid > 1000 else 0  # gG fuses: ids from 1001
        tmin = begradigt(kurven[gid][0], erste_stufe)
        # The checks read the upper band of every device but the miniature breakers (whose
        # guaranteed values they count): it keeps to the curve read before where that ran higher.
        # gG 40 A also to that of 35 A, which shares its points from 5 s down (the upper limits of
        # the 40 A row) and ran higher from 0.7 s to 5 s, so that 35 A stays between its neighbours.
        vorher = ()
        if gid in vorher_oben:
            vorher = (vorher_oben[gid],) + ((sicherung_gg(35)[1],) if gid in gg40 else ())
        tmax = begradigt(kurven[gid][1], erste_stufe, vorher)
        pruefe_kurve(gid, sorted(tmin, key=lambda p: (p[0], -p[1])))
        pruefe_kurve(gid, sorted(tmax, key=lambda p: (p[0], -p[1])))
        zeilen = [f"({gid}, {zahl(i)}, {zahl(t)}, NULL)" for i, t in tmin]
        zeilen += [f"({gid}, {zahl(i)}, NULL, {zahl(t)})" for i, t in tmax]
        out.append(f"-- device {gid}")
        out.append("INSERT INTO Stuetzpunkt (SicherungID, I, tMin, tMax) VALUES\n  " + ",\n  ".join(zeilen) + ";")
    print("\n".join(out))


if __name__ == "__main__":
    main()
