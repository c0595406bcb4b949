/*
 * Keeps copies of network elements and inserts them, under new IDs, at an output of a distribution
 * board. Reset empties the buffer for a new source, and AddObject then takes one element per call,
 * one of which has to be marked as the start. The copies go on naming their neighbours by source
 * ID, so PasteInto first creates every element and notes its new ID, and only then translates
 * device lists and connections through the index from source ID to entry. The start element is
 * joined to the board last.
 */
#include "clsTeilnetzBuffer.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsVerteilung.h"
#include "clsZweig.h"

namespace {

const QString kModul = QStringLiteral("clsTeilnetzBuffer");
const QString kNl = QStringLiteral("\r\n");

// A detected failure of the paste, with the detail the message names.
struct EinfuegeFehler {
    QString Detail;
};

// Ends the current paste step from any nesting depth; the handler in PasteInto catches this type,
// shows the detail and removes what was added.
[[noreturn]] void scheitere(const QString &detail) { throw EinfuegeFehler{detail}; }

// Members of the board and the branch beyond the element protocol; another class does not answer.
qint32 anzahlAbgaenge(const clsNetzElement &o)
{
    const auto *v = dynamic_cast<const clsVerteilung *>(&o);
    if (!v)
        kxp::RaiseMethodeFehlt(kModul, QStringLiteral("AnzahlAbgaenge"));
    return v->AnzahlAbgaenge();
}

void setzeZweigObjekte(clsNetzElement &o, const std::vector<qint32> &ids)
{
    auto *z = dynamic_cast<clsZweig *>(&o);
    if (!z)
        kxp::RaiseMethodeFehlt(kModul, QStringLiteral("Set_ZweigObjects"));
    z->Set_ZweigObjects(ids);
}

} // namespace

clsTeilnetzBuffer::~clsTeilnetzBuffer() { Dispose(); }

// m_lngAnzahl, not the size of the vector, says how many entries are valid, so it goes back to 0
// while one blank slot stays allocated.
void clsTeilnetzBuffer::Leeren()
{
    for (qint32 i = 0; i < m_lngAnzahl && i < static_cast<qint32>(m_eintraege.size()); ++i) {
        m_eintraege[i].Kopie.reset();
        m_eintraege[i].QuellID = -1;
        m_eintraege[i].NeuID = -1;
    }
    m_lngAnzahl = 0;
    m_eintraege.assign(1, Eintrag{});
    m_quellIndex.clear();
    m_oStart.reset();
}

void clsTeilnetzBuffer::Reset(qint32 lngInitProjektID, const QString &strInitProjektname, bool blnInitGewerbeVersion)
{
    Leeren();
    m_lngProjektID = lngInitProjektID;
    m_strProjektname = strInitProjektname;
    m_blnGewerbeVersion = blnInitGewerbeVersion;
}

void clsTeilnetzBuffer::Dispose()
{
    // The destructor runs this too, and an exception leaving a destructor would terminate the
    // program, so errors while releasing the copies are swallowed and the fields below are still
    // reset.
    try {
        Leeren();
    } catch (...) {
    }
    m_lngProjektID = -1;
    m_strProjektname.clear();
    m_blnGewerbeVersion = false;
}

// Fills the slot behind the last valid entry and counts it only once the wiring has been taken
// over as well. A null element is an error, not an empty entry.
void clsTeilnetzBuffer::AddObject(clsNetzElement *oObject, bool blnIsFirst)
{
    if (!oObject)
        kxp::RaiseObjektFehlt(kModul);
    // After Leeren one slot exists, so the first element uses slot 0 without growth; for the
    // second, size 1 <= count 1 enlarges the vector to 2.
    if (static_cast<qint32>(m_eintraege.size()) <= m_lngAnzahl)
        m_eintraege.resize(static_cast<size_t>(m_lngAnzahl) + 1);

    // The copy is made by the network shown in the editor, with the source's ID and without
    // advancing that network's ID counter; it is never registered anywhere.
    clsNetz *oNetz = kxpgrid::AktuellesNetz() ? kxpgrid::AktuellesNetz() : oObject->Net();
    if (!oNetz)
        kxp::RaiseObjektFehlt(kModul);
    clsNetzElementPtr oKopie = oNetz->CreateObject(oObject->ClassID(), oObject->Name(), oObject->ID(), false);
    if (!oKopie)
        kxp::RaiseObjektFehlt(kModul);
    oKopie->CopyParam(*oObject);
    oKopie->Name(oObject->Name());

    Eintrag &e = m_eintraege[static_cast<size_t>(m_lngAnzahl)];
    e.Kopie = oKopie;
    e.QuellID = oKopie->ID();
    e.NeuID = -1;

    // Once a step sets this to false, the loops stop and the element is not counted.
    bool ok = true;
    std::vector<qint32> alngOut, alngKlemme;
    short intPEN = 0;
    LeiterFlags ablnL{};
    switch (oObject->ClassID()) {
    case KlassenID::Verteilung: {
        const qint32 n = anzahlAbgaenge(*oObject);
        // Each new output has to get the number expected for it, 1, 2, 3 for a board with three
        // outputs, because connections are stored by output number.
        for (qint32 k = 1; k <= n && ok; ++k)
            ok = oKopie->AddAbgang_Ende() == k;
        ok = ok && oObject->Get_ConnectionsOUT(alngOut, alngKlemme);
        // Output numbers start at 1 and the vector at 0, hence k - 1. A value of 0 or less marks a
        // free output. The target is entered with its source ID, which PasteInto translates later.
        for (size_t k = 1; ok && k <= alngOut.size(); ++k)
            if (alngOut[k - 1] > 0)
                ok = oKopie->ConnectOUT(alngOut[k - 1], static_cast<qint32>(k));
        if (ok && n >= 1)
            ok = oObject->Get_Verschaltung(intPEN, ablnL, n) && oKopie->Set_Verschaltung(intPEN, ablnL, n);
        break;
    }
    case KlassenID::Zweig: {
        std::vector<qint32> alngID;
        // The device list also keeps the source IDs; they have no meaning in the target network
        // until PasteInto replaces them.
        oObject->Get_ZweigObjects(alngID);
        setzeZweigObjekte(*oKopie, alngID);
        oObject->Get_Verschaltung(intPEN, ablnL, 1);
        oKopie->Set_Verschaltung(intPEN, ablnL, 1);
        oObject->Get_ConnectionsOUT(alngOut, alngKlemme);
        for (size_t k = 1; ok && k <= alngOut.size(); ++k)
            if (alngOut[k - 1] > 0)
                ok = oKopie->ConnectOUT(alngOut[k - 1], static_cast<qint32>(k));
        break;
    }
    case KlassenID::Verbraucher:
        oObject->Get_Verschaltung(intPEN, ablnL, 1);
        oKopie->Set_Verschaltung(intPEN, ablnL, 1);
        break;
    default:
        break;
    }

    if (ok) {
        // Shares ownership with the entry, and a later accepted element marked as first replaces
        // it.
        if (blnIsFirst)
            m_oStart = oKopie;
        // emplace leaves an existing key alone, so if the same ID is added twice, lookups lead to
        // the earlier entry.
        m_quellIndex.emplace(e.QuellID, m_lngAnzahl);
        ++m_lngAnzahl;
    } else {
        // The count stays as it was, so the next call overwrites this slot.
        kxp::MsgBox(QStringLiteral("Fehler AddOBject!") + kNl + oObject->Name(), kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Keins, kxpgrid::KomponentenTitel());
    }
}

// Returns null for an ID that is not in the buffer. The pointer leads into the vector and must not
// be kept across AddObject or Leeren, which can move or drop the entries.
const clsTeilnetzBuffer::Eintrag *clsTeilnetzBuffer::EintragZuQuelle(qint32 lngQuellID) const
{
    const auto it = m_quellIndex.find(lngQuellID);
    return it == m_quellIndex.end() ? nullptr : &m_eintraege[static_cast<size_t>(it->second)];
}

// Needs a board as oConnect, which has to belong to oNetzPaste because Connect receives only its
// ID. The copies are not changed and NeuID is rewritten on each run, so one buffer can be pasted
// repeatedly.
bool clsTeilnetzBuffer::PasteInto(clsNetz &oNetzPaste, clsNetzElement *oConnect, qint32 nKlemme)
{
    if (!oConnect)
        kxp::RaiseObjektFehlt(kModul);
    if (oConnect->ClassID() != KlassenID::Verteilung)
        kxp::RaiseTypenUnvertraeglich(kModul);

    std::vector<qint32> hinzugefuegt; // every element this paste registered in oNetzPaste
    try {
        qint32 lngStartID = -1;
        for (qint32 i = 0; i < m_lngAnzahl; ++i) {
            Eintrag &e = m_eintraege[static_cast<size_t>(i)];
            const clsNetzElement &oKopie = *e.Kopie;
            const qint32 lngNeu = oNetzPaste.AddObject(oKopie.ClassID(), QString(), -1, -1, QString());
            if (lngNeu < 0)
                scheitere(QStringLiteral("1: AddObject"));
            // Noted before any further step, so that a failure in the very next one also removes
            // this element.
            hinzugefuegt.push_back(lngNeu);
            e.NeuID = lngNeu;
            clsNetzElement *oNeu = oNetzPaste.GetObjectByID(lngNeu, true);
            if (!oNeu)
                kxp::RaiseObjektFehlt(kModul);
            oNeu->CopyParam(oKopie);
            // Set after CopyParam, so that -1 stands whatever CopyParam brought along.
            oNeu->VerteilerplanID(-1);
            oNeu->Name(oKopie.Name());
            if (!m_oStart)
                kxp::RaiseObjektFehlt(kModul);
            if (oKopie.ID() == m_oStart->ID())
                lngStartID = lngNeu;

            short intPEN = 0;
            LeiterFlags ablnL{};
            switch (oKopie.ClassID()) {
            case KlassenID::Verteilung: {
                const qint32 n = anzahlAbgaenge(oKopie);
                for (qint32 k = 1; k <= n; ++k)
                    if (oNeu->AddAbgang_Ende() != k)
                        scheitere(QStringLiteral("1: AddAbgang"));
                break;
            }
            case KlassenID::Verbraucher:
            case KlassenID::Zweig: {
                const QString art =
                    oKopie.ClassID() == KlassenID::Verbraucher ? QStringLiteral("Verbraucher") : QStringLiteral("Zweig");
                if (!oKopie.Get_Verschaltung(intPEN, ablnL, 1))
                    scheitere(QStringLiteral("1: Get_Verschaltung/") + art);
                if (!oNeu->Set_Verschaltung(intPEN, ablnL, 1))
                    scheitere(QStringLiteral("1: Set_Verschaltung/") + art);
                break;
            }
            default:
                break;
            }
        }
        // An empty buffer also ends here, since the loop above never ran.
        if (lngStartID == -1)
            scheitere(QStringLiteral("Fehler beim Einfügen!") + kNl + QStringLiteral("Es wurde kein Start-Objekt ermittelt!"));

        // Device lists of the branches, with the new IDs at the same places.
        for (qint32 i = 0; i < m_lngAnzahl; ++i) {
            const Eintrag &e = m_eintraege[static_cast<size_t>(i)];
            if (e.Kopie->ClassID() != KlassenID::Zweig)
                continue;
            std::vector<qint32> alngAlt;
            e.Kopie->Get_ZweigObjects(alngAlt);
            // Places without a device stay -1. With 12 now 40 and 15 now 41, the list 12, 0, 15
            // becomes 40, -1, 41.
            std::vector<qint32> alngNeu(alngAlt.size(), -1);
            for (size_t p = 0; p < alngAlt.size(); ++p) {
                if (alngAlt[p] < 1)
                    continue;
                const Eintrag *g = EintragZuQuelle(alngAlt[p]);
                // A branch can be pasted only together with all its devices.
                if (!g)
                    scheitere(QStringLiteral("2: Zweig-Element-ID nicht gefunden"));
                alngNeu[p] = g->NeuID;
            }
            setzeZweigObjekte(*oNetzPaste.GetObjectByID(e.NeuID, true), alngNeu);
        }

        // Connections of boards and branches, at the same output numbers.
        for (qint32 i = 0; i < m_lngAnzahl; ++i) {
            // Runs after the first pass because a target may stand later in the buffer than the
            // element that feeds it.
            const Eintrag &e = m_eintraege[static_cast<size_t>(i)];
            const short intKlasse = e.Kopie->ClassID();
            if (intKlasse != KlassenID::Verteilung && intKlasse != KlassenID::Zweig)
                continue;
            std::vector<qint32> alngOut, alngKlemme;
            e.Kopie->Get_ConnectionsOUT(alngOut, alngKlemme);
            for (size_t k = 1; k <= alngOut.size(); ++k) {
                if (alngOut[k - 1] <= 0)
                    continue;
                const Eintrag *z = EintragZuQuelle(alngOut[k - 1]);
                // A connection leading out of the copied part fails the paste instead of being
                // dropped.
                if (!z)
                    scheitere(QStringLiteral("3: Zielobjekt Klemme ") + QString::number(k) +
                              QStringLiteral(" nicht gefunden"));
                if (!oNetzPaste.Connect(e.NeuID, z->NeuID, static_cast<qint32>(k)))
                    scheitere(QStringLiteral("3: Übernahme der Verschaltung") + kNl + QStringLiteral("IDvon = ") +
                              QString::number(e.NeuID) + QStringLiteral(" IDnach = ") + QString::number(z->NeuID) +
                              QStringLiteral(" Klemme = ") + QString::number(k));
            }
        }

        // Finally the part at the chosen board output. An occupied output, or one the board
        // refuses, fails the paste: a part left unconnected would stay in the plan unseen.
        std::vector<qint32> alngOut, alngKlemme;
        // The range is tested before the vector is indexed: with four outputs, 1 to 4 pass, while
        // 0 or 5 ends the test without a read outside the vector.
        const bool frei = oConnect->Get_ConnectionsOUT(alngOut, alngKlemme) && nKlemme >= 1 &&
                          nKlemme <= static_cast<qint32>(alngOut.size()) && alngOut[static_cast<size_t>(nKlemme - 1)] <= 0;
        if (!frei || !oNetzPaste.Connect(oConnect->ID(), lngStartID, nKlemme))
            scheitere(QStringLiteral("4: Anschluss an Abgang ") + QString::number(nKlemme) + QStringLiteral(" der Verteilung ") +
                      oConnect->Name() + QStringLiteral(" nicht möglich"));
        return true;
    } catch (const EinfuegeFehler &f) {
        kxp::MsgBox(QStringLiteral("Fehler beim Einfügen der Anlagen-Objekte") + kNl + f.Detail, kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Warnung, kxpgrid::KomponentenTitel());
        // Remove what this paste added; an element already gone with the subtree of an earlier
        // one is not looked up with a message again.
        for (const qint32 lngID : hinzugefuegt) {
            // Guarded one by one, so that an element that cannot be deleted does not keep the
            // remaining ones in the network.
            try {
                if (oNetzPaste.GetObjectByID(lngID, false))
                    oNetzPaste.DelObject(lngID);
            } catch (...) {
            }
        }
        return false;
    }
}
