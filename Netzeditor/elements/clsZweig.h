#pragma once
// Branch (class 9, "#"): joins a feeding node (feed-in or board output) to the board it feeds and
// holds the series devices of that path in physical order (slot 1 next to the feeding node). It
// carries the path's phase wiring and load-flow currents and draws a connecting line in the network
// diagram and the conductors in the circuit diagram.
#include "KXPGrid4_export.h"
#include "clsMFPic.h"
#include "clsNetzElement.h"
#include "modKomplex.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

class _clsQZSchutzkennlinie;
class clsLeistungsschalter;
namespace kxp {
class DbVerbindung;
}

class KXPGRID4_EXPORT clsZweig : public clsNetzElement {
public:
    // Number of devices accepted by the last Set_ZweigObjects.
    qint32 nObjects = 0;

    // Only six diagram columns exist: slots above 6 have no diagram position.
    static constexpr int kSpalten = 6;

    clsZweig();
    ~clsZweig() override;

    short ClassID() const override { return KlassenID::Zweig; }
    QString BMK_KeyArt() const override { return QStringLiteral("#"); }

    // Check status text of the branch, its devices and the fed board; "nicht geprüft" until a plan
    // check has completed, "Ok" when nothing is wrong. A cable that passed the overload check only
    // on its fixed loads adds "ok (Verbraucher-Prüfung)": in place of "Ok", or as a further line
    // after the texts of the faults. "Nicht selektiv!" follows every other text (in place of "Ok")
    // where the selectivity check failed a protective device of the branch.
    QString Fehlerstatus() const;
    // Copies the status, nObjects and the equipment identifier.
    void CopyParam(const clsNetzElement &oSrc) override;

    // ---- links ----
    bool ConnectIN(qint32 lngConnectID, qint32 lngConnectKlemme) override;
    // Only the branch's own terminal 1.
    bool ConnectOUT(qint32 lngConnectID, qint32 lngMeineKlemme) override;
    bool DisconnectIN(qint32 lngDisconnectID) override;
    bool DisconnectOUT(qint32 lngDisconnectID) override;
    bool Get_ConnectionIN(qint32 &lngIN, qint32 &lngKlemme) const override;
    bool Get_ConnectionsOUT(std::vector<qint32> &alngOut, std::vector<qint32> &alngKlemme) const override;

    // ---- phase wiring (terminal 1 only) ----
    bool Set_Verschaltung(short intPEN, const LeiterFlags &ablnL, qint32 lngKlemme) override;
    bool Get_Verschaltung(short &intPEN, LeiterFlags &ablnL, qint32 lngKlemme) const override;
    bool hasPELeiter() const { return m_intPEN == 0 || m_intPEN == 1; }
    short Get_AnzahlLeiter() const;
    bool Get_Drehstrom() const { return m_ablnL[1] && m_ablnL[2] && m_ablnL[3]; }
    // Loaded conductors the wiring needs; -1 for an invalid wiring.
    short GetLeiterNotwendig() const;
    // Cores a cable of this wiring needs: the loaded conductors and the protective conductor (PE,
    // or the PEN that carries both), so single-phase N+PE 3, three-phase N+PE 5, three-phase PE or
    // PEN 4; -1 for an invalid wiring. The core-count check and the bill of materials count by it.
    short GetAdernNotwendig() const;

    // ---- devices (slot 1 at index 0; -1 marks an empty slot) ----
    // Replaces the whole list; IDs <= 0 and IDs the network does not hold leave the slot empty.
    // Every accepted device takes the branch's ID as ZweigID. Returns nObjects.
    qint32 Set_ZweigObjects(const std::vector<qint32> &alngID);
    qint32 Get_ZweigObjects(std::vector<qint32> &alngID) const override;
    // The same without a copy.
    const std::vector<qint32> &ZweigObjekte() const { return m_alngObjekte; }
    short AnzahlObjekte() const { return static_cast<short>(m_alngObjekte.size()); }
    // The first cable in list order; -1 when there is none.
    qint32 Get_LeitungID() const;
    // The first device of the class in list order; 0 when there is none.
    qint32 FindClassID(clsNetz *oNetz, short intClassID) const;
    // Hands the branch's board plan to its devices; a cable longer than 0 m keeps its own.
    void Set_VerteilerplanID_Zweigobjekte() override;

    // ---- positions ----
    // Slot lngZusatz (1..AnzahlObjekte): the row and that slot's column; other slots are ignored.
    void Set_Position(float sngX, float sngY, qint32 lngZusatz) override;
    void Get_Position(float &sngX, float &sngY, qint32 &lngZusatz) const override;
    // Row closed at both ends, column half-open; the first slot hit wins.
    bool IsGridPosition(float sngX, float sngY, qint32 &lngZusatz) override;
    void Set_ParamSLP(bool blnAbgangZweig) { m_blnAbgangZweig = blnAbgangZweig; }
    void Get_ParamSLP(bool &blnAbgangZweig) const { blnAbgangZweig = m_blnAbgangZweig; }

    // ---- symbols ----
    clsMFPic *Metafile() override { return m_mf.get(); }
    QImage Pic(short intTyp) override;
    void MetafileSymbolToPb(short intTyp, QPaintDevice &pb) override;
    using clsNetzElement::DrawMetafile;
    // With a size or without a network into that rectangle; otherwise into one diagram cell less
    // the drawing origin (no sheet test).
    void DrawMetafile(short intTyp, QPainter &dc, float sngX0, float sngY0, qint32 lngWidth = -1,
                      qint32 lngHeight = -1) override;
    // The conductors of the branch into the circuit-diagram cell at the raster position, when the
    // window shows it; True when drawn. lngKlemme is not used.
    bool DrawMetafile_SLPBuffer(float sngRasterPosX, float sngRasterPosY, qint32 lngKlemme, QPainter &dc,
                                qint32 lngRasterWidth, qint32 lngRasterHeight);
    const clsMFPic *MetafileSLP() const { return m_mfSLP.get(); }

    // ---- load-flow currents (0 = N, 1..3 = L1..L3) ----
    void Set_I(short Index, double dblIre, double dblIim);
    // All four conductors at once (the load flow's results).
    void StroemeSetzen(const KomplexLeiter &i) { m_I = i; }
    void Get_I(short Index, double &dblIre, double &dblIim) override;
    // Largest magnitude of the line currents L1..L3.
    double ILast_Max() const;

    // ---- impedances, voltage drop, disconnection (clsZweig_Berechnung.cpp) ----
    // The cable's resistance and reactance for every conductor (0 = N .. 3 = L3); zeros without one.
    // The neutral (0) is the cable's return conductor (r0, x0) where the wiring is PEN, else a core
    // like the line conductors (r, x).
    void Get_Impedanzen(clsNetz *oNetz, std::array<double, 4> &dblR, std::array<double, 4> &dblX) override;
    // The cable's four values unchanged (r0: its return conductor); zeros without a cable. Always True.
    bool GetImpedanzen(clsNetz *oNetz, double &dblR, double &dblX, double &dblR0, double &dblX0) const;
    // The short-circuit impedances of the cable (KurzschlussImpedanzen); zeros without a cable.
    // Always True.
    bool GetKurzschlussImpedanzen(clsNetz *oNetz, double &dblR, double &dblX, double &dblR0, double &dblX0,
                                  double dblKTemp) const;
    // The short-circuit impedances (R, X, R0, X0) of a cable's values (r, x, r0, x0) at the
    // resistance factor k, r0 being the return conductor's resistance: R = k r, X = x,
    // R0 = k (r + 3 r0), X0 = 4 x0. With the fourth conductor the only return, the loop
    // (Z(1) + Z(2) + Z(0)) / 3 = k (r + r0) + j 2 x is line and return conductor as made; where
    // r0 = r this is R0 = 4 k r0, computed so, bit for bit as ever.
    static std::array<double, 4> KurzschlussImpedanzen(const std::array<double, 4> &aKabel, double dblKTemp);
    // The cable's protective (return) conductor at the resistance factor: k r0 + j x0. The
    // protective conductor of the disconnection checks (Zs, Z_PE, R_PE) sums these.
    static udtKomplex SchutzleiterImpedanz(const std::array<double, 4> &aKabel, double dblKTemp);
    // The fed board's current limit (kept in the branch as well); False when no board is fed.
    bool GetStrombegrenzung(double &dblStrombegrenzung);
    // Stores the limit in the fed board; False when no board is fed.
    bool StrombegrenzungSetzen(double dblStrombgrenzung);
    // Voltage drop in % at the current limit, as computed (the voltage-drop check sums these).
    double Spannungsfall(clsNetz *oNetz);
    // The same rounded to intRound decimals (halves to even).
    double GetSpannungsfall(clsNetz *oNetz, short intRound);
    // Shortest disconnection time of the branch's protection at the current; True when a device
    // gave one (blnFI_Abschaltung then tells whether it was a residual-current part), otherwise
    // False with -1. Times of 0 or less count as no time, but for a circuit breaker's definite-time
    // stage without delay that has picked up: it trips at once and gives 0 s. Miniature breakers and the
    // overcurrent part of combined devices give their guaranteed time (kxpguard::LSGarantie),
    // other catalogue devices the upper edge of their band.
    bool Get_Abschaltzeit(double dblKurzschlussstrom_min, double &dblAbschaltzeit_max, bool &blnFI_Abschaltung);
    // The same; blnOhneKennlinie becomes True when a catalogue device of the branch gave no time
    // because its characteristic could not be loaded (or it has no catalogue entry), so that a
    // missing time is not mistaken for a device that does not trip. A current that is not a
    // finite number gives no time.
    bool Get_Abschaltzeit(double dblKurzschlussstrom_min, double &dblAbschaltzeit_max, bool &blnFI_Abschaltung,
                          bool &blnOhneKennlinie);
    // Smallest current that trips the branch's protection within dblZeit seconds (5 s unless
    // asked); False with -1 without one. Fuses and selective main circuit breakers answer with the
    // upper edge of their catalogue band at that time (none without a curve that reaches the time:
    // no stand-in), miniature breakers and the overcurrent part of combined devices with their
    // guaranteed instantaneous current from 0.1 s to 5 s (kxpguard::LSGarantie; below 0.1 s with
    // their band); residual-current devices and the residual-current part of a
    // combined device with their rated residual current; circuit breakers with the smallest
    // current that certainly trips one of their stages within the time
    // (clsLeistungsschalter::Ausloesestrom), motor protection with its short-circuit release.
    bool Get_Ausloesestrom(double &dblIa_min);
    // The same; blnOhneKennlinie becomes True when the current of a device is unknown (a fuse or
    // miniature or selective main circuit breaker without a curve, or with a curve that never
    // reaches the time) or the device does not trip within the time (a circuit breaker whose
    // stages all wait longer, a motor protection without short-circuit release).
    bool Get_Ausloesestrom(double &dblIa_min, bool &blnOhneKennlinie, double dblZeit = 5);
    // Smallest rated residual current of the branch's residual-current devices (kind 8, and the
    // residual-current part of kind 18); False with -1 when the branch holds none.
    bool Get_Bemessungsfehlerstrom(double &dblIdn_min);
    // Everything Get_Ausloesestrom and Get_Bemessungsfehlerstrom read of one device (zero where
    // they read nothing): two branches whose lists are equal give the same trip currents at any
    // time and the same rated residual current.
    struct Ausloesegeraet {
        short klasse = 0;
        qint32 sicherungID = 0;  // catalogue key of a fuse, miniature or selective main breaker
        double nennstrom = 0;    // rated residual current of a residual-current device
        double nennstromX = 0;   // rated residual current of a combined device's residual-current part
        double ausloesestrom = 0; // short-circuit release of a motor protection
        const clsLeistungsschalter *leistungsschalter = nullptr; // a circuit breaker, by its settings
        bool operator<(const Ausloesegeraet &o) const;
        bool operator==(const Ausloesegeraet &o) const = default;
    };
    // The branch's devices that the trip-current members read, in place order.
    std::vector<Ausloesegeraet> Ausloesegeraete();
    // Gives every device of the branch whose trip current within dblZeit seconds cannot be found
    // although the catalogue holds its curve (a selective main breaker whose delay is longer than
    // the time) status 24, so that the check list and the info panel name it and why the board
    // behind it fails; a device already marked with another finding keeps it ("Nicht selektiv!"
    // gives way). True when the branch holds such a device.
    bool FehlendeAusloesestroemeMelden(double dblZeit);

    // ---- grading and selectivity (clsZweig_Selektivitaet.cpp) ----
    // True when a device of the grading set (6, 7, 10, 11, 12, 13, 17, 18) is in the branch.
    bool isUeberstromschutz() const;
    // Walks the protective devices from the fed board towards the feeding node with the values the
    // caller carries from branch to branch; False (status 5 on the walk's first device) when a
    // rated current is smaller than the one met before it.
    bool StaffelungSchutzorganePruefung(clsNetz *oNetz, double &dblStrom, double &dblStromMin, qint32 &lngIDStart);
    // Rates every protective device against the one before it (lngIDStart, carried by the caller)
    // by the characteristics and then by the selectivity table on cnn; writes SelektivitaetStatus
    // and status 16. A pair with a catalogue device without its curve is not selective. False when
    // any pair of the branch is not shown selective.
    bool SelektivitaetPruefung(clsNetz *oNetz, qint32 &lngIDStart, kxp::DbVerbindung &cnn);

    // Gives every catalogue device of the branch whose curve the catalogue does not hold (its own,
    // or that of a combined device's residual-current part) status 23, so that the result list and
    // the info panel name it and why no check passes it; a device already marked with another
    // finding keeps it ("Nicht selektiv!" gives way). True when the branch holds such a device.
    bool FehlendeKennlinienMelden();

    // The members of the grading set.
    static bool IstSchutzorgan(short intClassID);
    // The fault current of the downstream device's pair: the largest maximum short-circuit current
    // of the board feeding the device's branch that fits the branch's phase count.
    static double Fehlerstrom(clsNetz &oNetz, clsNetzElement &oGeraet);
    // Selectivity of downstream oD against upstream oU by the time-current characteristics at
    // currents from 1.3 In(D) in steps of 0.5 % up to dblIk: selective when at least one sample
    // has both times within 0.005 s .. 1000 s and none has the downstream time at or above the
    // upstream one. Any failure answers False.
    static bool KennlinienSelektiv(clsNetzElement &oD, clsNetzElement &oU, double dblIk);
    // While an object of this class lives, KennlinienSelektiv keeps how far it has compared each
    // pair of catalogue devices (class, catalogue key and rated current of each), and the
    // selectivity table's limit current per pair of keys, and answers a repeated pair from them,
    // comparing only samples above the currents already compared; the catalogues do not change
    // meanwhile. Pairs with a circuit breaker or a motor protection are always compared afresh by
    // their characteristics.
    class KXPGRID4_EXPORT KennlinienVergleichMerken {
    public:
        KennlinienVergleichMerken();
        ~KennlinienVergleichMerken();
        KennlinienVergleichMerken(const KennlinienVergleichMerken &) = delete;
        KennlinienVergleichMerken &operator=(const KennlinienVergleichMerken &) = delete;

    private:
        bool m_eigen = false; // this object started the keeping (an inner one leaves it alone)
    };

    // The device as the class whose members are asked; another class raises error 438 (member
    // not answered), as a call by member name would.
    template <class T>
    static T &Als(clsNetzElement &o)
    {
        T *t = dynamic_cast<T *>(&o);
        if (!t)
            NichtBeantwortetVon(o);
        return *t;
    }

private:
    [[noreturn]] static void NichtBeantwortetVon(const clsNetzElement &o);
    // What the trip-current members read of a device; none for a device they read nothing of.
    static std::optional<Ausloesegeraet> AusloesegeraetVon(clsNetzElement &o);
    // The currents of one device that trip it within dblZeit seconds (0: none): strom of the
    // device or its overcurrent part, stromX of a combined device's residual-current part;
    // unbekannt when the overcurrent part's current cannot be found (no curve, or a curve that
    // never reaches the time) or the device does not trip within the time.
    struct Ausloesestroeme {
        double strom = 0;
        double stromX = 0;
        bool unbekannt = false;
    };
    static Ausloesestroeme AusloesestromVon(const Ausloesegeraet &g, double dblZeit);
    // The comparison of KennlinienSelektiv itself.
    static bool KennlinienVergleich(clsNetzElement &oD, clsNetzElement &oU, double dblIk);
    // True for a catalogue device (fuse family) whose curve the catalogue does not hold: no
    // catalogue key, or a key without its support points. Asked without a report.
    static bool KennlinieFehlt(clsNetzElement &o);
    // The characteristics object of the protective-device component.
    static _clsQZSchutzkennlinie &Kennlinien();
    // The element behind a device slot or link; a missing one raises error 91 after the lookup message.
    clsNetzElement &Element(clsNetz &oNetz, qint32 lngID) const;
    clsNetzElement *Leitung(clsNetz &oNetz) const;
    bool TabelleSelektiv(clsNetzElement &oD, clsNetzElement &oU, double dblIk, bool blnIkBekannt,
                         kxp::DbVerbindung &cnn) const;

    void BuildSymbol();
    void BuildSymbol_SLP();
    clsNetz &Netz() const;
    static size_t LeiterIndex(short Index);

    std::vector<qint32> m_alngObjekte;
    qint32 m_lngIn = -1, m_lngInKlemme = 0;
    qint32 m_lngOut = -1, m_lngOutKlemme = 0;
    short m_intPEN = 0;
    LeiterFlags m_ablnL{};
    KomplexLeiter m_I{};
    double m_dblStrombegrenzung = 0;
    float m_sngZeile = 0;
    std::array<float, kSpalten> m_sngSpalten{};
    bool m_blnAbgangZweig = false;
    short m_intSymbolTyp = 0;
    std::unique_ptr<clsMFPic> m_mf;
    std::unique_ptr<clsMFPic> m_mfSLP;
};
