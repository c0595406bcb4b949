// The calculation module's shared state, the check list, the record copies and the module's
// error handler.
#include "modRQCalc.h"

#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "clsNetz.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>

namespace modRQCalc {

namespace {

const QString kModul = QStringLiteral("modRQCalc");

std::function<void()> &NetzZeichnenRueckruf()
{
    static std::function<void()> fn;
    return fn;
}

// Whether this module has put the hourglass up (it is put up once and taken down once).
bool &SanduhrAktiv()
{
    static bool aktiv = false;
    return aktiv;
}

} // namespace

udtZustand &Zustand()
{
    static udtZustand z;
    return z;
}

void PruefungHinzufuegen(short &intZaehler, const QString &strBezeichnung, bool blnPruefen, bool blnFehler)
{
    if (intZaehler < 0 || intZaehler >= kPruefungPlaetze)
        kxp::RaiseIndexAusserhalb(kModul);
    udtPruefungEintrag &e = Zustand().udtPruefung[static_cast<size_t>(intZaehler)];
    e.strBezeichnung = strBezeichnung;
    e.blnPruefen = blnPruefen;
    e.blnFehler = blnFehler;
    ++intZaehler;
}

void InitBerechnung()
{
    short n = 0;
    PruefungHinzufuegen(n, QStringLiteral("Leiterzuordnung"), true, true);
    PruefungHinzufuegen(n, QStringLiteral("Zulässiger Spannungsfall"), true, true);
    PruefungHinzufuegen(n, QStringLiteral("Staffelung der Schutzorgane"), true, true);
    PruefungHinzufuegen(n, QStringLiteral("Überstromschutz der Kabel und Leitungen"), true, true);
    PruefungHinzufuegen(n, QStringLiteral("Ausreichende Versorgung der Verbraucher"), true, true);
    PruefungHinzufuegen(n, QStringLiteral("Abschaltbedingung bei Kurzschluss"), true, true);
    PruefungHinzufuegen(n, QStringLiteral("Schutzorgane: Leiterzuordnung/Pole"), false, true);
    PruefungHinzufuegen(n, QStringLiteral("Ausreichende Versorgung aller Lasten"), true, true);
    PruefungHinzufuegen(n, QStringLiteral("Selektivität"), true, false);
    PruefungHinzufuegen(n, QStringLiteral("Adernanzahl"), true, true);
    Zustand().intPruefungMax = static_cast<short>(n - 1);
}

bool PruefungGewaehlt(short intIndex)
{
    const udtZustand &z = Zustand();
    return intIndex >= 0 && intIndex <= z.intPruefungMax && z.udtPruefung[static_cast<size_t>(intIndex)].blnPruefen;
}

void RechendatenLaden(qint32 lngAnzKnoten, qint32 lngAnzZweige, qint32 lngAnzVerbraucher,
                      const std::vector<udtKnoten> &aKnoten, const std::vector<udtZweig> &aZweige,
                      const std::vector<udtVerbraucher> &aVerbraucher)
{
    udtZustand &z = Zustand();
    // A count never names more records than its array holds.
    z.lngAnzahlKnoten = std::clamp<qint32>(lngAnzKnoten, 0, static_cast<qint32>(aKnoten.size()));
    z.lngAnzahlZweige = std::clamp<qint32>(lngAnzZweige, 0, static_cast<qint32>(aZweige.size()));
    z.lngAnzahlVerbraucher = std::clamp<qint32>(lngAnzVerbraucher, 0, static_cast<qint32>(aVerbraucher.size()));
    // Record by record with their inner lists (std::vector copies deeply; element references shared).
    z.aKnoten = aKnoten;
    z.aZweige = aZweige;
    z.aVerbraucher = aVerbraucher;
    z.blnLastflussStroeme = false;
    z.aBetriebsStroeme.clear();
    z.blnBetriebsStroeme = false;
}

void SetzeNetzZeichnen(std::function<void()> fnNetzZeichnen)
{
    NetzZeichnenRueckruf() = std::move(fnNetzZeichnen);
}

void NetzZeichnen()
{
    if (NetzZeichnenRueckruf())
        NetzZeichnenRueckruf()();
}

void MausSanduhr()
{
    if (SanduhrAktiv() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    SanduhrAktiv() = true;
}

void MausNormal()
{
    if (!SanduhrAktiv())
        return;
    QGuiApplication::restoreOverrideCursor();
    SanduhrAktiv() = false;
}

IVTRQErrPtnr *ErrPtnr()
{
    return kxpgrid::ErrPtnr();
}

clsNetz &Netz()
{
    clsNetz *o = kxpgrid::AktuellesNetz();
    if (!o)
        kxp::RaiseObjektFehlt(kModul);
    return *o;
}

} // namespace modRQCalc
