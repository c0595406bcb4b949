// The calculation as the network calls it (IBerechnung), and the entry of the plant check.
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "modRQCalc.h"

namespace modRQCalc {

namespace {

// Held in a function-local static, so it is constructed on first use. SetzeAnlagenplanPruefung can
// therefore run during another file's static initialisation, whatever order the files are
// initialised in.
AnlagenplanPruefungAblauf &Ablauf()
{
    static AnlagenplanPruefungAblauf fn;
    return fn;
}

// The adapter holds no state of its own: the flag and the marks are read from and written to
// Zustand().
class clsRQCalc final : public IBerechnung {
public:
    bool Berechnung(const QString &strTitel, qint32 lngAnzKnoten, qint32 lngAnzZweige, qint32 lngAnzVerbraucher,
                    std::vector<udtKnoten> &aKnoten, std::vector<udtZweig> &aZweige,
                    std::vector<udtVerbraucher> &aVerbraucher) override
    {
        return modRQCalc::Berechnung(strTitel, lngAnzKnoten, lngAnzZweige, lngAnzVerbraucher, aKnoten, aZweige,
                                     aVerbraucher);
    }
    bool AnlagenplanPruefung(const QString &strTitel, qint32 lngAnzKnoten, qint32 lngAnzZweige,
                             qint32 lngAnzVerbraucher, std::vector<udtKnoten> &aKnoten, std::vector<udtZweig> &aZweige,
                             std::vector<udtVerbraucher> &aVerbraucher) override
    {
        // The module's flag answers for this call alone: a call that fails before the check begins
        // leaves it False.
        Zustand().blnPruefungDurchgelaufen = false;
        return modRQCalc::AnlagenplanPruefung(strTitel, lngAnzKnoten, lngAnzZweige, lngAnzVerbraucher, aKnoten,
                                              aZweige, aVerbraucher);
    }
    bool PruefungDurchgelaufen() const override { return Zustand().blnPruefungDurchgelaufen; }
    std::vector<bool> PruefungAuswahl() const override
    {
        const udtZustand &z = Zustand();
        std::vector<bool> a;
        // intPruefungMax is the highest valid index, not a count, hence <=: a value of 4 gives
        // five entries.
        for (short i = 0; i <= z.intPruefungMax; ++i)
            a.push_back(z.udtPruefung[static_cast<size_t>(i)].blnPruefen);
        return a;
    }
    void PruefungAuswahl(const std::vector<bool> &ablnAuswahl) override
    {
        udtZustand &z = Zustand();
        // The shorter side ends the loop. With intPruefungMax 4 and three values given, marks 0 to
        // 2 are set while 3 and 4 keep what they held; surplus values are ignored.
        for (short i = 0; i <= z.intPruefungMax && static_cast<size_t>(i) < ablnAuswahl.size(); ++i)
            z.udtPruefung[static_cast<size_t>(i)].blnPruefen = ablnAuswahl[static_cast<size_t>(i)];
    }
};

// The library installs its calculation when it is loaded.
const bool kInstalliert = [] {
    // Runs during static initialisation; the constant exists only for this side effect.
    InstalliereBerechnung();
    return true;
}();

} // namespace

IBerechnung &Schnittstelle()
{
    static clsRQCalc o;
    return o;
}

void InstalliereBerechnung()
{
    // The pointer stays valid until the statics are destroyed at program end, and repeated calls
    // hand over the same object.
    kxpgrid::SetzeBerechnung(&Schnittstelle());
}

void SetzeAnlagenplanPruefung(AnlagenplanPruefungAblauf fnAblauf)
{
    // Replaces whatever was installed before; an empty procedure makes the next check report a
    // missing object.
    Ablauf() = std::move(fnAblauf);
}

bool AnlagenplanPruefung(const QString &strTitel, qint32 lngAnzKnoten, qint32 lngAnzZweige, qint32 lngAnzVerbraucher,
                         std::vector<udtKnoten> &aKnoten, std::vector<udtZweig> &aZweige,
                         std::vector<udtVerbraucher> &aVerbraucher)
{
    return Prozedur(QStringLiteral("AnlagenplanPruefung"), false, [&] {
        // Tested before the call, so that a missing procedure is reported by name instead of an
        // empty one being called.
        if (!Ablauf())
            kxp::RaiseObjektFehlt(QStringLiteral("modRQCalc"), QStringLiteral("Anlagenplanprüfung"));
        return Ablauf()(strTitel, lngAnzKnoten, lngAnzZweige, lngAnzVerbraucher, aKnoten, aZweige, aVerbraucher);
    });
}

} // namespace modRQCalc
