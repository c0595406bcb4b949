#include "modHeliox.h"
#include "modVerbraucherKatalog.h"

#include "Fehler.h"
#include "HelioxDatei.h"
#include "IKabelmodul.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsLeitung.h"
#include "clsNetz.h"
#include "clsQZSchutz.h"
#include "clsQZSchutzkennlinie.h"
#include "clsSicherung.h"
#include "clsVerbraucher.h"
#include "clsZaehler.h"
#include "clsZweig.h"
#include "SicherungWahl.h"
#include "modVTGlobal.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kxpheliox {

namespace {

const QString kModul = QStringLiteral("modRQNetz");
const QString kProc = QStringLiteral("Import_Heliox");

// Load types of the catalogue: single-phase and three-phase solar inverter; symbol "Solar".
constexpr qint32 kTypEinphasig = 200;
constexpr qint32 kTypDreiphasig = 201;
constexpr qint32 kSymbolSolar = 49;

VerbraucherKatalogOeffner &Oeffner()
{
    static VerbraucherKatalogOeffner o;
    return o;
}

// The catalogue as the load dialog opens it (read-only, with its message when it cannot be opened).
bool StandardKatalog(kxp::DbVerbindung &cnn)
{
    return kxpgrid::OpenVerbraucherDB(cnn);
}

void Meldung(const QString &text, const QString &titel)
{
    kxp::MsgBox(text, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, titel);
}

template <class T>
T &Als(clsNetzElement *o)
{
    T *t = dynamic_cast<T *>(o);
    if (!t)
        kxp::RaiseObjektFehlt(kModul);
    return *t;
}

// The import in its numbered steps; every step runs under the error continuation of the
// component, and a step that ends the import with a message sets `ende`.
class Import {
public:
    Import(clsNetz &netz, qint32 lngVerteilungID, qint32 lngKlemme, const QString &strDatei)
        : n(netz), m_lngVerteilungID(lngVerteilungID), m_lngKlemme(lngKlemme), m_strDatei(strDatei)
    {
    }

    bool Ausfuehren(HelioxHinweise &hinweise);

private:
    template <class F>
    void Schritt(F &&f)
    {
        if (m_ende)
            return;
        if (kxp::FehlerSchritt(kxpgrid::ErrPtnr(), kModul, kProc, f) == kxp::SchrittErgebnis::Verlassen)
            m_ende = true;
    }
    void Ende(const QString &text, const QString &titel)
    {
        Meldung(text, titel);
        m_ende = true;
    }
    // Adds an element of the class through the network's add-object; below 1 on failure.
    qint32 Hinzufuegen(short intKlasse, const QString &name)
    {
        const qint32 id = n.AddObject(intKlasse, name, -1, -1, QString());
        if (id >= 1)
            m_gebaut.push_back(id);
        return id;
    }
    // Creates a series device and inserts it; its ID, or -1 when the insert failed.
    qint32 Geraet(short intKlasse)
    {
        clsNetzElementPtr o = n.CreateObject(intKlasse, QString(), -1, true);
        if (!o)
            return -1;
        const qint32 r = n.InsertObject(o);
        if (r < 0)
            return -1;
        m_gebaut.push_back(o->ID());
        return o->ID();
    }
    clsNetzElement *Element(qint32 id) { return n.GetObjectByID(id, true); }
    void Rueckbau();

    clsNetz &n;
    const qint32 m_lngVerteilungID, m_lngKlemme;
    const QString m_strDatei;
    bool m_ende = false;
    std::vector<qint32> m_gebaut;
};

bool Import::Ausfuehren(HelioxHinweise &hinweise)
{
    const QString titel = kxp::AppTitel(), ohneTitel = kxpgrid::KomponentenTitel();
    HelioxWerte w;
    QString strAnlage = w.Anlagenname();
    short intPEN = 0;
    LeiterFlags ablnL{};
    qint32 lngZweig = -1, lngEnde = -1, lngLast = -1, lngSicherung = -1, lngZaehler = -1, lngLeitung = -1;
    QString strBauart;
    LeiterFlags neu{};
    qint32 lngVerbraucherID = kTypEinphasig;
    bool blnErgebnis = false;

    // 1. The keys of the file and the plant name.
    Schritt([&] {
        const HelioxLesung l = LiesHelioxDatei(m_strDatei);
        if (!l.blnGueltig)
            return Ende(HelioxAblehnungsText(m_strDatei, l), titel);
        w = l.werte;
        strAnlage = w.Anlagenname();
    });
    // 2. The board and the wiring at its output.
    Schritt([&] {
        clsNetzElement *oVerteilung = Element(m_lngVerteilungID);
        if (!oVerteilung)
            kxp::RaiseObjektFehlt(kModul);
        oVerteilung->Get_Verschaltung(intPEN, ablnL, m_lngKlemme);
    });
    // 3. and 4. The branch at the board's output.
    Schritt([&] {
        lngZweig = Hinzufuegen(KlassenID::Zweig, QString());
        if (lngZweig < 1)
            Ende(QStringLiteral("Fehler: Das Zweigobjekt konnte nicht erstellt werden!"), titel);
    });
    Schritt([&] {
        if (!n.Connect(m_lngVerteilungID, lngZweig, m_lngKlemme))
            Ende(QStringLiteral("Fehler: Das Zweigobjekt konnte nicht an die Verteilung angeschlossen werden!"),
                 titel);
    });
    // 5. and 6. The end board with one output, behind the branch.
    Schritt([&] {
        lngEnde = Hinzufuegen(KlassenID::Verteilung, QStringLiteral("Solarnalage"));
        if (lngEnde < 1)
            return Ende(QStringLiteral("Fehler: Verteilung am Ende des Zweiges konnte nicht erstellt werden!"), titel);
        if (clsNetzElement *o = Element(lngEnde))
            o->AddAbgang_Ende();
        else
            kxp::RaiseObjektFehlt(kModul);
    });
    Schritt([&] {
        if (!n.Connect(lngZweig, lngEnde, 1))
            Ende(QStringLiteral("Fehler: Verteilung am Ende des Zweiges konnte nicht angeschlossen werden!"), titel);
    });
    // 7. The load for the inverters.
    Schritt([&] {
        lngLast = Hinzufuegen(KlassenID::Verbraucher, QString());
        if (lngLast < 1)
            Ende(QStringLiteral("Fehler: Heliox-Verbraucher konnte nicht erstellt werden!"), titel);
    });
    // 8. The defaults of the single-phase inverter type of the load-type catalogue.
    Schritt([&] {
        kxp::DbVerbindung cnn;
        if (!OeffneVerbraucherKatalog(cnn))
            return;
        const auto rs = kxp::OeffneRecordset(cnn, QStringLiteral("VERBRAUCHERTAB"), QStringLiteral("*"),
                                             kxp::Bedingung(QStringLiteral("ID = ?"), {kTypEinphasig}));
        if (!rs)
            kxp::Raise(3078, kModul, QStringLiteral("Die Tabelle 'VERBRAUCHERTAB' kann nicht gelesen werden."));
        if (rs->IsEOF())
            kxp::Raise(3021, kModul, QStringLiteral("Kein aktueller Datensatz."));
        auto zahl = [&](const char *feld) { return kxp::FeldZahl(rs->Feld(QString::fromLatin1(feld)), 0); };
        auto wahr = [&](const char *feld) { return kxp::FeldBool(rs->Feld(QString::fromLatin1(feld))); };
        auto &v = Als<clsVerbraucher>(Element(lngLast));
        v.Set_PNenn(zahl("P_Default"));
        v.Set_QNenn(zahl("Q_Default"));
        v.Set_Steckdose(wahr("Steckdose_Default"));
        v.Set_Cos(zahl("Cos_Default"));
        v.Set_AnlaufStrom(zahl("Anlaufstrom_Default"));
        v.Set_AnlaufCos(zahl("ANLAUFCOS_Default"));
        v.Set_Anlauf(wahr("ANLAUF_Default"));
        v.Set_Anforderung(kxp::FeldText(rs->Feld(QStringLiteral("ANFORDERUNG_Default"))).trimmed());
        v.Set_Schutzpegel(zahl("SCHUTZPEGEL_Default"));
        v.Set_KonstLeistung(wahr("KONSTLEISTUNG"));
        v.Set_Sternpunkt(wahr("STERNPUNKT"));
        v.Set_Last(wahr("Last"));
        v.Set_Uess(wahr("uess"));
    });
    // 9. and 10. Name, title, count and power.
    Schritt([&] {
        auto &v = Als<clsVerbraucher>(Element(lngLast));
        v.Name(strAnlage);
        v.Set_Titel(QStringLiteral("Solaranlage"));
        v.Set_Anzahl(static_cast<short>(w.lngWechselrichter));
        if (w.intTyp == 2)
            v.Set_PNenn(230 * w.dblImax);
        else if (w.intTyp == 3)
            v.Set_PNenn(std::sqrt(3.0) * 400 * w.dblImax);
    });
    // 11. The load at the end board.
    Schritt([&] {
        if (!n.Connect(lngEnde, lngLast, 1))
            Ende(QStringLiteral("Fehler: Heliox-Verbraucher konnte nicht an die Verteilung angeschlossen werden!"),
                 ohneTitel);
    });
    // 12. The fuse; it is sized once the plant is built (below).
    Schritt([&] {
        lngSicherung = Geraet(KlassenID::Sicherung);
        if (lngSicherung < 0)
            Ende(QStringLiteral("Fehler: die Sicherung konnte dem Netz nicht hinzugefügt werden!"), ohneTitel);
    });
    // 14. The utility meter.
    Schritt([&] {
        lngZaehler = Geraet(KlassenID::Zaehler);
        if (lngZaehler < 0)
            return Ende(QStringLiteral("Fehler: Zähler konnte dem Netz nicht hinzugefügt werden!"), ohneTitel);
        Als<clsZaehler>(Element(lngZaehler)).intTyp = 0;
    });
    // 15. and 16. The cable and its catalogue type.
    Schritt([&] {
        lngLeitung = Geraet(KlassenID::Leitung);
        if (lngLeitung < 0)
            Ende(QStringLiteral("Fehler: Leitung konnte dem Netz nicht hinzugefügt werden!"), ohneTitel);
    });
    Schritt([&] {
        if (IKabelmodul *kabel = kxpgrid::Kabelmodul())
            kabel->HELIOXGetKabelBauart(w.strKabelTyp, w.intAdern, w.dblQuerschnitt, strBauart);
    });
    // 17. and 18. The branch's devices in order: fuse, meter, cable.
    Schritt([&] {
        w.lngLeitungen = std::min(w.lngLeitungen, qint32(13));
        Als<clsZweig>(Element(lngZweig)).Set_ZweigObjects({lngSicherung, lngZaehler, lngLeitung});
    });
    // 19. and 20. Conductors, load type and symbol. The file's Typ says how an inverter is
    // connected: three-phase inverters (3) feed L1, L2 and L3, single-phase ones (2) the first line
    // conductor of the output. Adern is the cable's core count (a five-core cable carries L1-L3, N
    // and PE, a three-core one L, N and PE); it decides only for a file without a known Typ, where
    // 3 cores stand for a three-phase connection.
    bool blnDreiphasig = false, blnLeiterFehlen = false;
    Schritt([&] {
        int anzahl = 0, erster = 0;
        for (int i = 3; i >= 1; --i)
            if (ablnL[static_cast<size_t>(i)]) {
                ++anzahl;
                erster = i;
            }
        neu = LeiterFlags{};
        blnDreiphasig = w.intTyp == 3 || (w.intTyp != 2 && w.intAdern == 3);
        if (blnDreiphasig) {
            neu[1] = neu[2] = neu[3] = true;
            lngVerbraucherID = kTypDreiphasig;
            blnLeiterFehlen = anzahl < 3;
            if (blnLeiterFehlen)
                kxp::MsgBox(QStringLiteral("Die Zuordnung der Leiteranschlüsse ist fehlerhaft. Überprüfen und Ändern "
                                           "Sie die Anschlüsse des übergeordneten Zweiges."),
                            kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, titel);
        } else {
            lngVerbraucherID = kTypEinphasig;
            if (erster == 0)
                kxp::RaiseIndexAusserhalb(kModul);
            neu[static_cast<size_t>(erster)] = true;
            if (anzahl > 1)
                kxp::MsgBox(QStringLiteral("Die Zuordnung der Leiteranschlüsse ist nicht eindeutig. Anschluss L%1 "
                                           "wird benutzt. Sie können die Anschlusszuordnung in der Dialogbox des "
                                           "Zweiges ändern.")
                                .arg(erster),
                            kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, titel);
        }
        auto &v = Als<clsVerbraucher>(Element(lngLast));
        v.Set_VerbraucherID(lngVerbraucherID);
        v.Set_SymbolID(kSymbolSolar);
    });
    // 21. The wiring of branch and load.
    Schritt([&] {
        Als<clsZweig>(Element(lngZweig)).Set_Verschaltung(intPEN, neu, 1);
        Als<clsVerbraucher>(Element(lngLast)).Set_Verschaltung(intPEN, neu, 1);
    });
    // 22. to 25. The cable's data from the cable component, without its window.
    Schritt([&] {
        hinweise.strKabelTyp = w.strKabelTyp;
        hinweise.blnKeinKabeltyp = true;
        QString strVerlegeArt = w.strVA_RV;
        const short intLeiter = static_cast<short>(neu[1] + neu[2] + neu[3]);
        const qint16 intBetriebsart = intLeiter == 1 ? 2 : intLeiter;
        auto &l = Als<clsLeitung>(Element(lngLeitung));
        double dblR = 0, dblX = 0, dblR0 = 0, dblX0 = 0, dblStromZul = 0;
        // The ambient temperature is the one the new cable got when it was created. The parallel
        // cables lie together: each counts as a grouped circuit.
        QString strNeuVerlegeArt;
        qint32 lngTempUmg = 0, lngStromkreise = 1, lngAnordnung = 0;
        double dblNeuStromZul = 0;
        l.Get_Parameter2(strNeuVerlegeArt, lngTempUmg, lngStromkreise, lngAnordnung, dblNeuStromZul);
        lngStromkreise = w.lngLeitungen;
        lngAnordnung = 0;
        double dblQuerschnitt = w.dblQuerschnitt, dblLaenge = w.dblLaenge;
        qint32 lngAnzahl = w.lngLeitungen;
        if (IKabelmodul *kabel = kxpgrid::Kabelmodul()) {
            const bool blnDaten = kabel->FormularKabelparamauswahl(
                strBauart, dblQuerschnitt, dblLaenge, dblR, dblX, dblR0, dblX0, strVerlegeArt, lngTempUmg,
                lngStromkreise, lngAnordnung, dblStromZul, lngAnzahl, intBetriebsart, -1, true);
            hinweise.blnKeinKabeltyp = strBauart.isEmpty() || !blnDaten;
        }
        l.Set_Parameter(dblR, dblX, dblR0, dblX0);
        l.Set_Leitungtyp(strBauart, dblQuerschnitt, dblLaenge, lngAnzahl);
        l.Set_Parameter2(strVerlegeArt, lngTempUmg, lngStromkreise, 0, dblStromZul);
    });
    // 13. The fuse, as the fuse dialog leaves a device chosen from the catalogue: of the first gL
    // design of the kind (by its code) that has a rating not below the current, its smallest such
    // rating; one pole per line conductor of the branch, one device, the dialog's default mounting
    // width for that device. The current is the larger of what the inverters feed at most (Anzahl x
    // Imax on each of their line conductors: an inverter is current-limited, whatever the voltage)
    // and what the load flow gives the branch with the plant built (the inverters draw their power
    // at the voltage there, a little more than Imax below nominal voltage). Without a load flow there
    // is no current to size it for: it stays unchosen and the caller is told.
    Schritt([&] {
        hinweise.blnKeineSicherung = true;
        hinweise.blnKeinLastfluss = true;
        hinweise.dblStrom = 0;
        if (blnLeiterFehlen || !n.Berechnung())
            return;
        hinweise.blnKeinLastfluss = false;
        auto &zweig = Als<clsZweig>(Element(lngZweig));
        hinweise.dblStrom = std::max(w.lngWechselrichter * w.dblImax, zweig.ILast_Max());
        auto &s = Als<clsSicherung>(Element(lngSicherung));
        _clsQZSchutz *schutz = kxpgrid::Schutz();
        _clsQZSchutzkennlinie *k = schutz ? schutz->oSchutzkennlinien() : nullptr;
        if (!k || !k->OpenKennlinienDatabase())
            return;
        SicherungWerte werte = s.Werte();
        if (kxpguard::SicherungFuerStrom(*k, s.Geraetekennung(), hinweise.dblStrom, QStringLiteral("gL"), werte)) {
            werte.intAnzahlPole = static_cast<qint16>(neu[1] + neu[2] + neu[3]);
            werte.intAnzahlGerate = 1;
            werte.sngPLE = static_cast<float>(kxpguard::PLEVorgabe(s.Geraetekennung(), werte.strBauform,
                                                                   werte.dblNennstrom, werte.intAnzahlPole));
            s.Uebernehmen(werte);
            hinweise.blnKeineSicherung = false;
        }
        k->CloseKennlinienDatabase();
    });
    // 26.
    Schritt([&] { blnErgebnis = true; });
    if (!blnErgebnis)
        Rueckbau();
    return blnErgebnis;
}

void Import::Rueckbau()
{
    // The branch first: taking it off the board frees the output and removes what hangs on it.
    for (const qint32 id : m_gebaut)
        if (n.colObjects.Contains(id))
            n.DelObject(id);
}

} // namespace

void SetzeVerbraucherKatalog(VerbraucherKatalogOeffner oeffner)
{
    Oeffner() = std::move(oeffner);
}

bool OeffneVerbraucherKatalog(kxp::DbVerbindung &cnn)
{
    return Oeffner() ? Oeffner()(cnn) : StandardKatalog(cnn);
}

bool Import_Heliox(qint32 lngVerteilungID, qint32 lngKlemme, const QString &strDatei, HelioxHinweise *hinweise)
{
    HelioxHinweise h;
    clsNetz *netz = kxpgrid::AktuellesNetz();
    bool ok = false;
    if (netz)
        ok = Import(*netz, lngVerteilungID, lngKlemme, strDatei).Ausfuehren(h);
    else
        kxp::FehlerSchritt(kxpgrid::ErrPtnr(), kModul, kProc, [] { kxp::RaiseObjektFehlt(kModul); });
    if (hinweise)
        *hinweise = ok ? h : HelioxHinweise{};
    return ok;
}

} // namespace kxpheliox
