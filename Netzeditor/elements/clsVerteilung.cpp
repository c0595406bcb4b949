/*
 * Implements a distribution board of the network: one feeding element and a list of outputs
 * numbered from 1, each with its own link and positions. Links are stored as element IDs and
 * resolved through Net() at each use, so a negative ID means free and an unresolved ID has to be
 * tolerated. Results reach the board through setters, and the text methods turn them into readable
 * conditions. A draw call first stores the terminal in m_lngAktKlemme, then a BuildSymbol method
 * records a picture from that state and the wiring of the neighbours, and the picture is played
 * into its cell.
 */
#include "clsVerteilung.h"
#include "ElementFabrik.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsMFPic.h"
#include "clsNetz.h"
#include "modRQNetz.h"
#include "modRunden.h"
#include "modWertTexte.h"
#include "modAPIDeclare.h"
#include "modVTGlobal.h"

#include <cmath>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {

// The object exists for its constructor, which ties the class ID to a creator of empty boards. It
// must stay even though nothing here refers to it by name.
const ElementKlasse registrierung({KlassenID::Verteilung}, [] { return std::make_shared<clsVerteilung>(); });

const QString kModul = QStringLiteral("clsVerteilung");

// Does not return, so the callers can index straight after their range test.
[[noreturn]] void IndexFehler()
{
    kxp::RaiseIndexAusserhalb(kModul);
}

// Accepts 0 to 3. Entries 1 to 3 are the phases, and entry 0 is the conductor whose voltage Get_PQ
// subtracts from theirs.
void PruefeLeiterIndex(short Index)
{
    if (Index < 0 || Index > 3)
        IndexFehler();
}

// Colour of a phase stroke that the output does not carry.
constexpr qint32 kFarbeFehlenderLeiter = kxp::FarbeRGB(180, 180, 180);
// Colour of the board's name in the circuit diagram.
constexpr qint32 kFarbeName = kxp::FarbeRGB(170, 170, 170);
// The board name's type in the circuit diagram: 7 pt bold.
constexpr qint32 kNamensGroesse = 7;

} // namespace

void clsVerteilung::Linie(clsMFPic &mf, float x0, float y0, float x1, float y1)
{
    mf.mfMoveTo(x0, y0);
    mf.mfLineTo(x1, y1);
}

// Gives access to board members through the general element type. An element of another class
// raises an error naming the member, so the returned reference is always to a real board.
// Ownership stays with the caller.
clsVerteilung &AlsVerteilung(clsNetzElement &o, const char *member)
{
    auto *v = dynamic_cast<clsVerteilung *>(&o);
    if (!v)
        kxp::RaiseMethodeFehlt(QStringLiteral("KXPGrid4"), QLatin1String(member));
    return *v;
}

clsVerteilung::clsVerteilung()
{
    ID(-1);
    VerteilerplanID(-1);
    // The list holds one entry from the start, before any output is counted, so Abgang(1) can be
    // read on an empty board. DelAbgang keeps this minimum.
    m_abgaenge.resize(1);
}

clsVerteilung::~clsVerteilung() = default;

qint32 clsVerteilung::LineColorByStatus(bool blnSelected, short intStatus)
{
    return FarbeNachStatus(blnSelected, intStatus);
}

// Translates the output number, which counts from 1, to the vector index, which counts from 0. The
// limit is the size of the vector, not nAbgang, so output 1 passes even while nAbgang is 0. Other
// numbers outside the list raise an index error.
clsVerteilung::udtAbgang &clsVerteilung::Abgang(qint32 k)
{
    if (k < 1 || k > static_cast<qint32>(m_abgaenge.size()))
        IndexFehler();
    return m_abgaenge[static_cast<size_t>(k - 1)];
}

const clsVerteilung::udtAbgang &clsVerteilung::Abgang(qint32 k) const
{
    if (k < 1 || k > static_cast<qint32>(m_abgaenge.size()))
        IndexFehler();
    return m_abgaenge[static_cast<size_t>(k - 1)];
}

// ---- identity ------------------------------------------------------------------------------------

QString clsVerteilung::Name_Verbraucher() const
{
    // Only a board with exactly one output can stand for its consumer. With several outputs the
    // name would be ambiguous, so the result is empty.
    if (nAbgang != 1 || !Net())
        return QString();
    const qint32 lngID = m_abgaenge[0].Verbindung.lngID;
    if (lngID < 0)
        return QString();
    clsNetzElement *o = Net()->GetObjectByID(lngID, false);
    if (!o || o->ClassID() != KlassenID::Verbraucher)
        return QString();
    return o->Name();
}

// Takes over status and BMK only. Links, outputs, positions and results of this board stay as they
// are.
void clsVerteilung::CopyParam(const clsNetzElement &oSrc)
{
    intStatus = oSrc.intStatus;
    BMK(oSrc.BMK());
}

// ---- output list ---------------------------------------------------------------------------------

qint32 clsVerteilung::AddAbgang_Ende()
{
    nAbgang += 1;
    // The vector may already be long enough: on the first output nAbgang goes from 0 to 1 while
    // one entry exists, so nothing is resized.
    if (static_cast<qint32>(m_abgaenge.size()) < nAbgang)
        m_abgaenge.resize(static_cast<size_t>(nAbgang));
    return nAbgang;
}

// Inserts a free output behind lngHinterPos and returns its number. lngHinterPos is also an
// output: it comes back limited to the existing range, or as 0 if the board had no outputs. As
// values below 1 become 1, a new output never lands in front of an existing output 1.
qint32 clsVerteilung::AddAbgang_Pos(qint32 &lngHinterPos)
{
    if (nAbgang < 1) {
        // No output yet: the new output becomes output 1, behind none.
        AddAbgang_Ende();
        lngHinterPos = 0;
        return 1;
    }
    if (lngHinterPos > nAbgang)
        lngHinterPos = nAbgang;
    if (lngHinterPos < 1)
        lngHinterPos = 1;

    // Runs from the end downwards so that no link is overwritten before it has been copied. With 3
    // outputs and lngHinterPos 1, link 3 moves to 4, link 2 moves to 3, and output 2 becomes free.
    // Only the links move; the positions stay with the output numbers.
    nAbgang += 1;
    m_abgaenge.resize(static_cast<size_t>(nAbgang));
    for (qint32 i = nAbgang; i >= lngHinterPos + 2; --i) {
        Abgang(i).Verbindung = Abgang(i - 1).Verbindung;
        const qint32 lngID = Abgang(i).Verbindung.lngID;
        // The moved element learns its new output number.
        if (lngID > 0 && Net())
            if (clsNetzElement *o = Net()->GetObjectByID(lngID, true))
                o->ConnectIN(ID(), i);
    }
    // The old link has been copied one place up by now, so its former place must be emptied or the
    // element would be linked twice.
    Abgang(lngHinterPos + 1).Verbindung = udtVerbindung{};
    return lngHinterPos + 1;
}

// Removes a free output and closes the gap. The last remaining output, a number outside the list
// and an output that still has an element are refused, so the caller has to disconnect the element
// first.
bool clsVerteilung::DelAbgang(qint32 lngNr)
{
    if (nAbgang <= 1)
        return false;
    if (lngNr > nAbgang || lngNr <= 0)
        return false;
    if (Abgang(lngNr).Verbindung.lngID >= 1)
        return false;

    // Runs upwards, so that place k - 1 is already free when link k moves into it, as ConnectOUT
    // refuses an occupied place. Deleting output 2 of 4 moves link 3 to 2 and then link 4 to 3,
    // and each moved element is told its new number.
    for (qint32 k = lngNr + 1; k <= nAbgang; ++k) {
        qint32 lngID = -1;
        Get_ConnectionAbgang(k, lngID);
        DisconnectOUT(lngID);
        // For a free output lngID is -1. ConnectOUT then empties place k - 1 and returns false,
        // which skips the notice to an element that does not exist.
        if (ConnectOUT(lngID, k - 1) && Net())
            if (clsNetzElement *o = Net()->GetObjectByID(lngID, true))
                o->ConnectIN(ID(), k - 1);
    }
    // The count drops only after the loop, because ConnectOUT and DisconnectOUT accept numbers up
    // to nAbgang.
    nAbgang -= 1;
    if (m_abgaenge.size() > 1)
        m_abgaenge.pop_back();
    return true;
}

// ---- links ---------------------------------------------------------------------------------------

bool clsVerteilung::ConnectIN(qint32 lngConnectID, qint32 lngConnectKlemme)
{
    if (!Net())
        return false;
    clsNetzElement *o = Net()->GetObjectByID(lngConnectID, true);
    if (!o)
        return false;
    if (!PruefeVerbindung(o->ClassID(), KlassenID::Verteilung))
        return false;
    // Replaces an existing feed without asking. A feeding board needs this when it renumbers its
    // outputs and calls ConnectIN again with the same ID and a new terminal.
    m_lngIN = lngConnectID;
    m_lngINKlemme = lngConnectKlemme;
    return true;
}

// Links an element to output lngMeineKlemme, on this side only; the element's own ConnectIN has to
// be called separately, as DelAbgang does. A negative ID is a request to empty the output and
// returns false, since no link results.
bool clsVerteilung::ConnectOUT(qint32 lngConnectID, qint32 lngMeineKlemme)
{
    if (lngConnectID < 0) {
        Abgang(lngMeineKlemme).Verbindung = udtVerbindung{};
        return false;
    }
    if (!Net())
        return false;
    clsNetzElement *o = Net()->GetObjectByID(lngConnectID, true);
    if (!o)
        return false;
    if (lngMeineKlemme < 1 || lngMeineKlemme > nAbgang)
        return false;
    udtAbgang &a = Abgang(lngMeineKlemme);
    // An occupied output is never overwritten, so it has to be disconnected before it takes
    // another element.
    if (a.Verbindung.lngID >= 0)
        return false;
    if (!PruefeVerbindung(KlassenID::Verteilung, o->ClassID())) {
        a.Verbindung = udtVerbindung{};
        return false;
    }
    a.Verbindung = udtVerbindung{lngConnectID, 1};
    return true;
}

bool clsVerteilung::DisconnectIN(qint32 lngDisconnectID)
{
    // The ID must match the current feed, so a call meant for another element leaves the feed
    // alone.
    if (lngDisconnectID != m_lngIN)
        return false;
    m_lngIN = -1;
    return true;
}

bool clsVerteilung::DisconnectOUT(qint32 lngDisconnectID)
{
    // Frees the first output that carries this ID. Only the ID is reset; the stored terminal
    // remains, and ConnectOUT judges an output by its ID alone.
    for (qint32 k = 1; k <= nAbgang; ++k) {
        udtAbgang &a = Abgang(k);
        if (a.Verbindung.lngID == lngDisconnectID) {
            a.Verbindung.lngID = -1;
            return true;
        }
    }
    return false;
}

bool clsVerteilung::Get_ConnectionIN(qint32 &lngIN, qint32 &lngKlemme) const
{
    lngIN = m_lngIN;
    lngKlemme = m_lngINKlemme;
    return true;
}

bool clsVerteilung::Get_ConnectionsOUT(std::vector<qint32> &alngOut, std::vector<qint32> &alngKlemme) const
{
    // A board without outputs still reports one free entry, so both vectors hold at least one
    // element for the caller.
    if (nAbgang <= 0) {
        alngOut.assign(1, -1);
        alngKlemme.assign(1, -1);
        return true;
    }
    alngOut.assign(static_cast<size_t>(nAbgang), -1);
    alngKlemme.assign(static_cast<size_t>(nAbgang), -1);
    for (qint32 k = 1; k <= nAbgang; ++k) {
        const udtVerbindung &v = Abgang(k).Verbindung;
        alngOut[static_cast<size_t>(k - 1)] = v.lngID;
        alngKlemme[static_cast<size_t>(k - 1)] = v.lngKlemme;
        // ConnectOUT writes terminal 1 for each link, and -1 is accepted for a free output. A
        // different number is shown to the user, but the list is still filled completely.
        if (v.lngKlemme != -1 && v.lngKlemme != 1)
            kxp::MsgBox(QString::number(v.lngKlemme), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins,
                        kxpgrid::KomponentenTitel());
    }
    return true;
}

bool clsVerteilung::Get_ConnectionOUT(qint32 lngKlemme, qint32 &lngOut) const
{
    // Without outputs the board answers one free output 1, as its output list does.
    if (nAbgang <= 0) {
        lngOut = -1;
        return lngKlemme == 1;
    }
    return Get_ConnectionAbgang(lngKlemme, lngOut);
}

bool clsVerteilung::Get_ConnectionAbgang(qint32 lngAbgang, qint32 &lngOut) const
{
    if (lngAbgang < 1 || lngAbgang > nAbgang) {
        lngOut = -1;
        return false;
    }
    lngOut = Abgang(lngAbgang).Verbindung.lngID;
    return true;
}

// An ID of 0 counts as free too. The return value of Get_ConnectionAbgang is not used, so a number
// outside the list, which yields -1, also reads as free.
bool clsVerteilung::AbgangFrei(qint32 lngAbgang) const
{
    qint32 lngOut = -1;
    Get_ConnectionAbgang(lngAbgang, lngOut);
    return lngOut <= 0;
}

// The return value is true even when nothing is found; the caller has to test lngAbgang for -1.
bool clsVerteilung::Get_AbgangNachID(qint32 lngOut, qint32 &lngAbgang) const
{
    lngAbgang = -1;
    for (qint32 k = 1; k <= nAbgang; ++k)
        if (Abgang(k).Verbindung.lngID == lngOut) {
            lngAbgang = k;
            break;
        }
    return true;
}

// The board is an end node when no output leads to a Zweig element. Consumers, free outputs and
// IDs that no longer resolve do not count against it, and a board without a net is an end node as
// well.
bool clsVerteilung::isEndknoten() const
{
    if (!Net())
        return true;
    for (qint32 k = 1; k <= nAbgang; ++k) {
        const qint32 lngID = Abgang(k).Verbindung.lngID;
        if (lngID <= 0)
            continue;
        clsNetzElement *o = Net()->GetObjectByID(lngID, false);
        if (o && o->ClassID() == KlassenID::Zweig)
            return false;
    }
    return true;
}

bool clsVerteilung::CheckVerbraucher(bool &blnVerbraucher, bool &blnSteckdose) const
{
    blnVerbraucher = false;
    blnSteckdose = false;
    if (!Net())
        return true;
    for (qint32 k = 1; k <= nAbgang; ++k) {
        const qint32 lngID = Abgang(k).Verbindung.lngID;
        if (lngID <= 0)
            continue;
        clsNetzElement *o = Net()->GetObjectByID(lngID, false);
        if (o && o->ClassID() == KlassenID::Verbraucher) {
            // The loop goes on after a hit, so with several consumers the last one decides
            // blnSteckdose.
            blnVerbraucher = true;
            blnSteckdose = o->Get_Steckdose();
        }
    }
    return true;
}

// ---- phase wiring --------------------------------------------------------------------------------

bool clsVerteilung::Set_Verschaltung(short intPEN, const LeiterFlags &ablnL, qint32)
{
    m_intPEN = intPEN;
    m_ablnL = ablnL;
    // Entry 0 is not a phase. Clearing it here keeps it false whatever the caller passes.
    m_ablnL[0] = false;
    return true;
}

// Finds the wiring at a terminal in three steps: the element connected there, for a free terminal
// the feeding element, and finally the board's own wiring. The last step also serves a board
// without a net and an ID that does not resolve. lngKlemme must be a valid output number, because
// Abgang raises an error for 0.
bool clsVerteilung::Get_Verschaltung(short &intPEN, LeiterFlags &ablnL, qint32 lngKlemme) const
{
    const qint32 lngID = Abgang(lngKlemme).Verbindung.lngID;
    if (Net()) {
        if (lngID >= 0) {
            if (clsNetzElement *o = Net()->GetObjectByID(lngID, false)) {
                o->Get_Verschaltung(intPEN, ablnL, 1);
                return true;
            }
        } else if (m_lngIN >= 0) {
            if (clsNetzElement *o = Net()->GetObjectByID(m_lngIN, false)) {
                o->Get_Verschaltung(intPEN, ablnL, 1);
                return true;
            }
        }
    }
    intPEN = m_intPEN;
    ablnL = m_ablnL;
    return true;
}

// ---- positions -----------------------------------------------------------------------------------

void clsVerteilung::Set_Position(float x0, float y0, qint32 lngZusatz)
{
    // In the grid the outputs stand below each other: x is shared by the whole board and y belongs
    // to the output. Setting the position of one output therefore moves the x of all.
    if (lngZusatz < 1 || lngZusatz > nAbgang)
        return;
    m_sngX = x0;
    Abgang(lngZusatz).sngY = y0;
}

void clsVerteilung::Get_Position(float &x0, float &y0, qint32 &lngZusatz) const
{
    if (lngZusatz < 1 || lngZusatz > nAbgang) {
        // -1000 for both coordinates marks a terminal without a position.
        x0 = -1000;
        y0 = -1000;
        return;
    }
    x0 = m_sngX;
    y0 = Abgang(lngZusatz).sngY;
}

// Finds the output whose square cell of side RectL contains the point, and leaves lngZusatz
// untouched when there is none.
bool clsVerteilung::IsGridPosition(float x, float y, qint32 &lngZusatz)
{
    if (!Net())
        return false;
    const float r = static_cast<float>(Net()->RectL());
    const float rechts = m_sngX + r;
    if (!(m_sngX <= x && x <= rechts))
        return false;
    for (qint32 k = 1; k <= nAbgang; ++k) {
        const float oben = Abgang(k).sngY;
        const float unten = oben + r;
        // The lower edge is excluded so that adjoining cells do not both claim it. With a side of
        // 20 and outputs at y 0 and 20, y = 20 belongs to the second.
        if (oben <= y && y < unten) {
            lngZusatz = k;
            return true;
        }
    }
    return false;
}

void clsVerteilung::Set_PositionSLP(float x0, float y0, qint32 lngZusatz)
{
    // The circuit diagram turns the grid's rule round: y is shared and x belongs to the terminal.
    // Terminal 0, which the grid does not know, is the feed.
    if (lngZusatz < 0 || lngZusatz > nAbgang)
        return;
    m_sngSLP_Y = y0;
    if (lngZusatz == 0)
        m_sngSLP_X = x0;
    else
        Abgang(lngZusatz).sngSLP_X = x0;
}

void clsVerteilung::Get_PositionSLP(float &x0, float &y0, qint32 &lngZusatz) const
{
    if (lngZusatz < 0 || lngZusatz > nAbgang) {
        x0 = -1000;
        y0 = -1000;
        return;
    }
    x0 = lngZusatz == 0 ? m_sngSLP_X : Abgang(lngZusatz).sngSLP_X;
    y0 = m_sngSLP_Y;
}

void clsVerteilung::Set_ConfigSLP(qint32 lngPosNr, qint32 lngRichtung, qint32 lngZusatz)
{
    if (lngZusatz < 0 || lngZusatz > nAbgang)
        return;
    if (lngZusatz == 0) {
        m_lngSLP_PosNr = lngPosNr;
        m_lngSLP_Richtung = lngRichtung;
    } else {
        Abgang(lngZusatz).lngSLP_PosNr = lngPosNr;
        Abgang(lngZusatz).lngSLP_Richtung = lngRichtung;
    }
}

void clsVerteilung::Get_ConfigSLP(qint32 &lngPosNr, qint32 &lngRichtung, qint32 lngZusatz) const
{
    // An unknown terminal answers with position 0 and direction 1, the direction that
    // DrawMetafile_SLP draws downwards.
    if (lngZusatz < 0 || lngZusatz > nAbgang) {
        lngPosNr = 0;
        lngRichtung = 1;
    } else if (lngZusatz == 0) {
        lngPosNr = m_lngSLP_PosNr;
        lngRichtung = m_lngSLP_Richtung;
    } else {
        lngPosNr = Abgang(lngZusatz).lngSLP_PosNr;
        // The direction of an output is reduced to -1 or 1, so a stored 0 reads as 1.
        lngRichtung = Abgang(lngZusatz).lngSLP_Richtung == -1 ? -1 : 1;
    }
}

bool clsVerteilung::Abgang_SLP(qint32 lngZusatz) const
{
    if (lngZusatz < 1 || lngZusatz > nAbgang)
        return false;
    return Abgang(lngZusatz).blnAbgang_SLP;
}

void clsVerteilung::Abgang_SLP(qint32 lngZusatz, bool blnValue)
{
    if (lngZusatz < 1 || lngZusatz > nAbgang)
        return;
    Abgang(lngZusatz).blnAbgang_SLP = blnValue;
}

// ---- results -------------------------------------------------------------------------------------

void clsVerteilung::Set_U(short Index, double dblUre, double dblUIm)
{
    PruefeLeiterIndex(Index);
    m_U[static_cast<size_t>(Index)] = udtKomplex{dblUre, dblUIm};
}

void clsVerteilung::Get_U(short Index, double &dblUre, double &dblUIm)
{
    PruefeLeiterIndex(Index);
    dblUre = m_U[static_cast<size_t>(Index)].Re;
    dblUIm = m_U[static_cast<size_t>(Index)].Im;
}

void clsVerteilung::Set_I(short Index, double dblIre, double dblIim)
{
    PruefeLeiterIndex(Index);
    m_I[static_cast<size_t>(Index)] = udtKomplex{dblIre, dblIim};
}

void clsVerteilung::Get_I(short Index, double &dblIre, double &dblIim)
{
    PruefeLeiterIndex(Index);
    dblIre = m_I[static_cast<size_t>(Index)].Re;
    dblIim = m_I[static_cast<size_t>(Index)].Im;
}

bool clsVerteilung::Get_PQ(short Index, double &dblP, double &dblQ)
{
    // An index above 3 is answered with false, while a negative one raises an error in the next
    // test.
    if (Index > 3)
        return false;
    PruefeLeiterIndex(Index);
    // Power is voltage times the conjugate of the current, with the voltage measured against
    // conductor 0. For u = 230 and i = 10 - 5j this gives P = 2300 and Q = 1150, so a lagging
    // current yields a positive Q. Index 0 is measured against itself and yields 0.
    const udtKomplex u = KomplexSub(m_U[static_cast<size_t>(Index)], m_U[0]);
    const udtKomplex i = m_I[static_cast<size_t>(Index)];
    dblP = u.Re * i.Re + u.Im * i.Im;
    dblQ = u.Im * i.Re - u.Re * i.Im;
    return true;
}

bool clsVerteilung::Set_Spannungsfall(double dblGrenzwert, double dblSpannungsfall, bool blnValid)
{
    m_dblGrenzwert = dblGrenzwert;
    m_dblSpannungsfall = dblSpannungsfall;
    m_blnValid = blnValid;
    return true;
}

bool clsVerteilung::Get_Spannungsfall(double &dblGrenzwert, double &dblSpannungsfall, bool &blnValid) const
{
    dblGrenzwert = m_dblGrenzwert;
    dblSpannungsfall = m_dblSpannungsfall;
    blnValid = m_blnValid;
    return true;
}

QString clsVerteilung::SpannungsfallGrenzwertText() const
{
    // Written as a negated comparison so that a NaN counts as no limit, just like the -1 set by
    // ResetErgebnisse.
    if (!(m_dblGrenzwert >= 0))
        return QString();
    return kxp::FormatZahl(m_dblGrenzwert, kxp::StellenFuer(m_dblGrenzwert, 1, 3));
}

// Allows a relative tolerance so that rounding noise from the calculation does not count as a
// violation. With a limit of 3, a drop of 3.000000002 still passes, and 3.000000004 is over.
bool clsVerteilung::SpannungsfallUeber(double dU, double grenze) { return dU - grenze > std::fabs(grenze) * 1e-9; }

// Returns the voltage drop rounded for display. The verdict is taken from the unrounded values and
// handed over together with the rounded limit, so that the displayed number can be matched to the
// verdict. stellen is a reference and may come back changed.
double clsVerteilung::SpannungsfallWert(int &stellen) const
{
    if (!(m_dblGrenzwert >= 0))
        return kxp::RundeFormat(m_dblSpannungsfall, stellen);
    const double grenze = kxp::RundeFormat(m_dblGrenzwert, kxp::StellenFuer(m_dblGrenzwert, 1, 3));
    return kxp::WertBeimGrenzwert(m_dblSpannungsfall, grenze, SpannungsfallUeber(m_dblSpannungsfall, m_dblGrenzwert),
                                  stellen, std::max(stellen, 3), true);
}

QString clsVerteilung::SpannungsfallText(int stellen) const
{
    if (!m_blnValid)
        return QString();
    // This has to be a statement of its own before the formatting, because the call may change
    // stellen and the text must use the resulting number of decimals.
    const double wert = SpannungsfallWert(stellen);
    return kxp::FormatZahl(wert, stellen);
}

bool clsVerteilung::Set_Strombegrenzung(double dblStrombegrenzung)
{
    m_dblStrombegrenzung = dblStrombegrenzung;
    return true;
}

bool clsVerteilung::Get_Strombegrenzung(double &dblStrombegrenzung) const
{
    dblStrombegrenzung = m_dblStrombegrenzung;
    return true;
}

bool clsVerteilung::Set_KurzschlussstromMin(double dbl1pol, double dbl2pol, double dbl3pol)
{
    m_dblIk1min = dbl1pol;
    m_dblIk2min = dbl2pol;
    m_dblIk3min = dbl3pol;
    return true;
}

bool clsVerteilung::Get_KurzschlussstromMin(double &dbl1pol, double &dbl2pol, double &dbl3pol) const
{
    dbl1pol = m_dblIk1min;
    dbl2pol = m_dblIk2min;
    dbl3pol = m_dblIk3min;
    return true;
}

bool clsVerteilung::Set_KurzschlussstromMax(double dbl1pol, double dbl2pol, double dbl3pol)
{
    m_dblIk1max = dbl1pol;
    m_dblIk2max = dbl2pol;
    m_dblIk3max = dbl3pol;
    return true;
}

bool clsVerteilung::Get_KurzschlussstromMax(double &dbl1pol, double &dbl2pol, double &dbl3pol) const
{
    dbl1pol = m_dblIk1max;
    dbl2pol = m_dblIk2max;
    dbl3pol = m_dblIk3max;
    return true;
}

// Returns the smaller of the one-pole and two-pole minimum currents. The two-pole value counts
// only when it is positive: 300 and 250 give 250, but 300 and -1 give 300.
double clsVerteilung::Kurzschlussstrom_min() const
{
    if (m_dblIk2min > 0 && m_dblIk2min <= m_dblIk1min)
        return m_dblIk2min;
    return m_dblIk1min;
}

void clsVerteilung::Set_Abschaltzeit(double dblAbschaltzeit, bool blnFI_Abschaltung)
{
    m_dblAbschaltzeit = dblAbschaltzeit;
    m_blnFI_Abschaltung = blnFI_Abschaltung;
    // A new time has no verdict until the check sets the time it was compared with.
    m_dblAbschaltzeitZul = -1;
}

void clsVerteilung::Get_Abschaltzeit(double &dblAbschaltzeit) const { dblAbschaltzeit = m_dblAbschaltzeit; }

QString clsVerteilung::AbschaltzeitText() const { return kxp::AbschaltzeitText(m_dblAbschaltzeit, m_dblAbschaltzeitZul); }

// Writes the TT condition as formula, inserted values, product, comparison sign and limit. The
// text is empty when no condition is set or its current is not positive. The verdict comes from
// Erfuellt() on the unrounded values, and the decimals are then chosen to agree with it.
QString clsVerteilung::TT_BedingungText() const
{
    const TTBedingung &b = m_tt;
    if (b.art == TTBedingung::Art::Keine || !(b.ia > 0))
        return QString();
    // The limit as it is (50 V) or with two decimals (U0 230,94 V), three where two would not read
    // below a product that fails (U0 288,675 V at 500 V beside 288.676 V). The product takes the
    // limit's decimals, at least two, or up to three, so that it reads above the limit's text when
    // it fails and never above it when it passes ("230,944 V > 230,94 V").
    const int stellenGrenze = kxp::GrenzwertStellen(b.grenze, b.Wert(), !b.Erfuellt(),
                                                    b.grenze == std::round(b.grenze) ? 0 : 2, 3);
    int stellen = std::max(2, stellenGrenze);
    const double wert = kxp::WertBeimGrenzwert(b.Wert(), kxp::RundeFormat(b.grenze, stellenGrenze), !b.Erfuellt(),
                                               stellen, 3);
    const QString grenze = kxp::FormatZahl(b.grenze, stellenGrenze) + QStringLiteral(" V");
    const QString ia = b.fi ? QStringLiteral("I\u0394n") : QStringLiteral("Ia");
    const QString faktoren = kxp::FormatZahl(b.r, 2) + QStringLiteral(" \u03A9 \u00B7 ") + kxp::StromWertText(b.ia);
    const QString links = b.art == TTBedingung::Art::Beruehrungsspannung
                              ? QStringLiteral("(R_PE + RA) \u00B7 ") + ia
                              : QStringLiteral("(RA + R_PE + RL) \u00B7 ") + ia;
    return links + QStringLiteral(" = ") + faktoren + QStringLiteral(" = ") + kxp::FormatZahl(wert, stellen) + QStringLiteral(" V") +
           (b.Erfuellt() ? QStringLiteral(" \u2264 ") : QStringLiteral(" > ")) + grenze;
}

void clsVerteilung::ResetErgebnisse()
{
    // Brings the results back to their unset state before a new calculation. -1 serves as the mark
    // for no value: a negative limit empties SpannungsfallGrenzwertText, and the cleared
    // m_blnValid empties SpannungsfallText.
    m_tt = TTBedingung{};
    m_dblGrenzwert = -1;
    m_dblSpannungsfall = -1;
    m_blnValid = false;
    m_dblStrombegrenzung = -1;
    m_dblIk1min = -1;
    m_dblIk2min = -1;
    m_dblAbschaltzeit = -1;
    m_dblAbschaltzeitZul = -1;
    m_dblAusloesestrom_min = -1;
    m_blnSteckdose = true;
}

// ---- symbols -------------------------------------------------------------------------------------

void clsVerteilung::PrintMode(bool blnPrintModeVal, short intSymbolTypPrintVal)
{
    // Fixes the symbol type for the next DrawMetafile, which clears the mode again. It therefore
    // has to be called before each such drawing.
    m_blnPrintMode = blnPrintModeVal;
    m_intSymbolTypPrint = intSymbolTypPrintVal;
}

// Derives the symbol from the place of the current terminal in the list. With 3 outputs, output 1
// gives type 3 (start of the board), output 2 type 0 (line passes through) and output 3 type 1
// (line ends). A single output gives type 4, and no terminal gives type 2, a plain vertical line.
short clsVerteilung::SymbolTyp() const
{
    const qint32 k = m_lngAktKlemme;
    const qint32 n = nAbgang;
    if (k <= 0)
        return 2;
    if (k == 1)
        return n == 1 ? 4 : 3;
    return k < n ? 0 : 1;
}

// Records the grid symbol in a field of 100 by 100 units, with y growing downwards. It reads
// m_lngAktKlemme, so the caller has to set the terminal first.
void clsVerteilung::BuildSymbol()
{
    const bool p = Net() && Net()->IsPrintmodus();
    short intTyp = SymbolTyp();
    if (m_blnPrintMode)
        intTyp = m_intSymbolTypPrint;
    else
        m_blnPfeil = false;

    // Each build replaces the previous picture, so a pointer obtained from Metafile() is valid
    // only until the next build.
    m_mf = std::make_unique<clsMFPic>();
    clsMFPic &mf = *m_mf;
    mf.mfOpen(ID(), 100, 100, nullptr, false);
    mf.mfFillBackground(intFillstyle);
    mf.mfLineColor(LineColorByStatus(blnSelected, intStatus));
    mf.mfLineWidth(2);
    mf.mfLineStyle(0);

    switch (intTyp) {
    case 0:
        Linie(mf, 50, 50, 100, 50);
        Linie(mf, 50, 0, 50, 100);
        break;
    case 1:
        Linie(mf, 50, 50, 100, 50);
        Linie(mf, 50, 0, 50, 70);
        break;
    case 2:
        Linie(mf, 50, 0, 50, 100);
        if (m_blnPfeil) {
            Linie(mf, 50, 0, 50, 15);
            Linie(mf, 50, 0, 46, 15);
            Linie(mf, 50, 0, 54, 15);
        }
        break;
    case 3:
        Linie(mf, 0, 50, 100, 50);
        Linie(mf, 50, 30, 50, 100);
        break;
    case 4:
        Linie(mf, 0, 50, 100, 50);
        Linie(mf, 50, 30, 50, 70);
        break;
    default:
        break;
    }

    // Type 2 has no branch-off, so the node dot, phase strokes and output number are left out. Its
    // arrow starts at the upper edge, while the other types carry theirs at the top of the shorter
    // line.
    if (intTyp != 2) {
        if (m_blnPfeil) {
            Linie(mf, 50, 15, 50, 30);
            Linie(mf, 50, 15, 46, 30);
            Linie(mf, 50, 15, 54, 30);
        }
        // Node dot.
        mf.mfFillColor(0);
        mf.mfFillMode(0);
        mf.mfCircle(50, 50, 5);

        const qint32 k = m_lngAktKlemme;
        // Get_Verschaltung raises an error below output 1, so the phases are drawn for a real
        // terminal only.
        if (k > 0) {
            mf.mfLineWidth(2);
            short intPEN = 0;
            LeiterFlags ablnL{};
            Get_Verschaltung(intPEN, ablnL, k);
            // One stroke per phase: solid black when carried, dotted light grey when not.
            static constexpr float x0[] = {0, 60, 67, 74};
            for (int l = 1; l <= 3; ++l) {
                if (ablnL[static_cast<size_t>(l)]) {
                    mf.mfLineStyle(0);
                    mf.mfLineColor(0);
                } else {
                    mf.mfLineStyle(2);
                    mf.mfLineColor(kFarbeFehlenderLeiter);
                }
                // The strokes cross the branch-off at y = 50, each slanting 10 units to the right.
                // Entry 0 of x0 is only a filler so that l can serve as phase number and index.
                Linie(mf, x0[l], 59, x0[l] + 10, 41);
            }
        }
        // During section output the output number stands beside the branch-off.
        if (p && nAbgang > 1)
            mf.mfTextOut(60, 65, 99, 99, QString::number(k), QStringLiteral("L"), 6, false);
    }
    mf.mfClose();
}

void clsVerteilung::DrawMetafile(short lngKlemme, QPainter &dc, float x0, float y0, qint32 lngWidth,
                                 qint32 lngHeight)
{
    m_lngAktKlemme = lngKlemme;
    BuildSymbol();
    SpieleInZelle(*m_mf, dc, x0, y0, lngWidth, lngHeight);
    // The type set with PrintMode holds for one drawing only.
    m_blnPrintMode = false;
}

namespace {
// Draws a finished picture over the whole device on the given background (-1: white).
void InsBild(const clsMFPic &mf, QPaintDevice &pb, qint32 lngBackColor)
{
    QPainter p(&pb);
    p.fillRect(QRect(0, 0, pb.width(), pb.height()),
               lngBackColor == -1 ? QColor(Qt::white) : kxp::FarbeZuQColor(lngBackColor));
    mf.mfPlay(p, QRectF(0, 0, pb.width(), pb.height()));
}
} // namespace

void clsVerteilung::MetafileSymbolToPb(short lngKlemme, QPaintDevice &pb)
{
    MetafileSymbolToPb(lngKlemme, pb, -1);
}

void clsVerteilung::MetafileSymbolToPb(short lngKlemme, QPaintDevice &pb, qint32 lngBackColor)
{
    m_lngAktKlemme = lngKlemme;
    BuildSymbol();
    InsBild(*m_mf, pb, lngBackColor);
}

// The board keeps ownership. The pointer is null until a symbol has been built.
clsMFPic *clsVerteilung::Metafile() { return m_mf.get(); }

QImage clsVerteilung::Pic(short)
{
    // Nothing is built here: the image shows the symbol that was built last, whichever terminal is
    // passed, and is null before the first build.
    if (!m_mf)
        return QImage();
    QImage bild(60, 60, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    m_mf->mfPlay(p, QRectF(0, 0, 60, 60));
    return bild;
}

// Puts the conductors in drawing order: entries 1 to 3 are the phases, entry 4 the neutral or PEN
// conductor, and entry 0 is unused. intPEN 0 and 2 both switch entry 4 on, while 1 leaves it off.
// L1 with intPEN 2 gives {false, true, false, false, true}.
std::array<bool, 5> clsVerteilung::Leiter(short intPEN, const LeiterFlags &ablnL)
{
    return {false, ablnL[1], ablnL[2], ablnL[3], intPEN == 2 || intPEN == 0};
}

void clsVerteilung::SchienenLeiter(std::array<bool, 5> &leiter, short &intPEN) const
{
    if (!Net()) {
        // Without a net there is nothing to ask, so the three phases without a fourth conductor
        // are assumed.
        leiter = {false, true, true, true, false};
        intPEN = 1;
        return;
    }
    LeiterFlags ablnL = m_ablnL;
    intPEN = m_intPEN;
    // The supply conductors come from the feeding element; an unfed board shows its own wiring.
    if (clsNetzElement *o = m_lngIN >= 0 ? Net()->GetObjectByID(m_lngIN, false) : nullptr)
        o->Get_Verschaltung(intPEN, ablnL, 1);
    leiter = Leiter(intPEN, ablnL);
}

// Records one column of the busbar in a field of 250 by 100 units. Conductor c runs at y = 20 * c,
// so L1 lies at 20 and N or PEN at 80. m_lngAktKlemme selects the stubs: 0 draws the feed with all
// busbar conductors, a positive number draws that output with its own conductors, and -1 draws the
// busbar alone.
void clsVerteilung::BuildSymbol_SLP(bool blnStubsDown, bool blnLabels, bool blnShortEnd, bool blnName)
{
    std::array<bool, 5> leiter{};
    short intPEN = 0;
    SchienenLeiter(leiter, intPEN);
    const int s = Net() ? Net()->SymbolFontsize() : 8;

    m_mfSLP = std::make_unique<clsMFPic>();
    clsMFPic &mf = *m_mfSLP;
    mf.mfOpen(ID(), 250, 100, nullptr, false);
    mf.mfFillBackground(intFillstyle);
    if (blnName) {
        // The name stands just above the topmost conductor and right of the stubs (x = 20 .. 80),
        // so that neither a busbar line nor a stub runs through it.
        size_t oben = 1;
        // Stops at 4 even when no conductor is set, which keeps the index inside the array. If L1
        // is present y is 20 and the name's box spans -4 to 17; with only conductor 4 it spans 56
        // to 77.
        while (oben < 4 && !leiter[oben])
            ++oben;
        const float y = 20.0f * static_cast<float>(oben);
        mf.mfTextOut(90, y - 24, 250, y - 3, Name(), QStringLiteral("L"), kNamensGroesse, true, kFarbeName);
    }
    mf.mfTextColor(0);
    const qint32 farbe = LineColorByStatus(blnSelected, intStatus);
    mf.mfLineColor(farbe);
    mf.mfLineWidth(2);
    mf.mfLineStyle(0);
    // The last column ends at 150 instead of 250, so the busbar stops shortly behind its last
    // stubs.
    const float e = blnShortEnd ? 150 : 250;
    for (int c = 1; c <= 4; ++c)
        if (leiter[static_cast<size_t>(c)])
            Linie(mf, 0, 20.0f * c, e, 20.0f * c);
    if (blnLabels) {
        static const char *namen[] = {"", "L1", "L2", "L3"};
        for (int c = 1; c <= 4; ++c) {
            if (!leiter[static_cast<size_t>(c)])
                continue;
            // Entry 4 is set only for intPEN 0 or 2, so anything but 2 here means a separate
            // neutral conductor.
            const QString text = c < 4 ? QString::fromLatin1(namen[c])
                                       : (intPEN == 2 ? QStringLiteral("PEN") : QStringLiteral("N"));
            // The labels lie left of the field, at x -50 to 0, so they stand in front of the
            // busbar's beginning.
            mf.mfTextOut(-50, 20.0f * c - 15, 0, 20.0f * c, text, QStringLiteral("R"), s, false);
        }
    }

    const qint32 k = m_lngAktKlemme;
    auto stichleitungen = [&](const std::array<bool, 5> &l) {
        mf.mfLineColor(farbe);
        mf.mfLineWidth(2);
        mf.mfLineStyle(0);
        mf.mfFillMode(0);
        mf.mfFillColor(0);
        const float d = blnStubsDown ? 100 : 0;
        for (int c = 1; c <= 4; ++c) {
            if (!l[static_cast<size_t>(c)])
                continue;
            // The stub of conductor c stands at x = 20 * c and so meets its own conductor at (20c,
            // 20c), where the dot marks the joint. It crosses other conductors without a dot.
            Linie(mf, 20.0f * c, 20.0f * c, 20.0f * c, d);
            mf.mfCircle(20.0f * c, 20.0f * c, 3);
        }
    };
    if (k == 0) {
        stichleitungen(leiter);
    } else if (k > 0) {
        short intPENAbgang = 0;
        LeiterFlags ablnL{};
        Get_Verschaltung(intPENAbgang, ablnL, k);
        stichleitungen(Leiter(intPENAbgang, ablnL));
        // The number stands beside the stubs, below the conductors for a downward outgoing, above
        // them for an upward one; beyond the board's first column an upward outgoing's number
        // stands below the conductors, unless a downward outgoing sharing the column has its
        // number there.
        bool unten = blnStubsDown;
        if (!unten && Abgang(k).sngSLP_X != SLP_MinX()) {
            unten = true;
            for (qint32 j = 1; j <= nAbgang; ++j)
                if (j != k && Abgang(j).sngSLP_X == Abgang(k).sngSLP_X && Abgang(j).lngSLP_Richtung == 1)
                    unten = false;
        }
        // 83 lies just below the lowest conductor at 80, and 0 puts the number above the topmost
        // one at 20.
        const float t = unten ? 83 : 0;
        mf.mfTextOut(-3, t, 18, t + 20, QString::number(k), QStringLiteral("R"), 6, false);
    }
    mf.mfClose();
}

// Returns the heights of the topmost and lowest conductor as parts of the cell height, matching y
// = 20 * c of 100 in BuildSymbol_SLP. L1 and L2 alone give 0.2 and 0.4.
void clsVerteilung::SLP_LeiterHoehen(float &sngOben, float &sngUnten) const
{
    std::array<bool, 5> leiter{};
    short intPEN = 0;
    SchienenLeiter(leiter, intPEN);
    // Each value starts at the opposite end so that the first conductor found replaces it. Without
    // any conductor they stay at 0.8 and 0.2, with the top value larger than the bottom one.
    sngOben = 0.8f;
    sngUnten = 0.2f;
    for (size_t c = 1; c <= 4; ++c)
        if (leiter[c]) {
            sngOben = std::min(sngOben, 0.2f * static_cast<float>(c));
            sngUnten = std::max(sngUnten, 0.2f * static_cast<float>(c));
        }
}

// The feed's column counts as well, so the busbar reaches it even when it lies beyond all outputs.
float clsVerteilung::SLP_MaxX() const
{
    float m = m_sngSLP_X;
    for (qint32 k = 1; k <= nAbgang; ++k)
        m = std::max(m, Abgang(k).sngSLP_X);
    return m;
}

float clsVerteilung::SLP_MinX() const
{
    float a = m_sngSLP_X;
    for (qint32 k = 1; k <= nAbgang; ++k)
        a = std::min(a, Abgang(k).sngSLP_X);
    return a;
}

bool clsVerteilung::DrawMetafile_SLP(short lngKlemme, QPainter &dc, qint32 w, qint32 h)
{
    if (!Net())
        return false;
    int32_t X0 = 0, Y0 = 0, bw = 0, bh = 0;
    Net()->GetDrawParam_SLP(X0, Y0, bw, bh);
    const float m = SLP_MaxX();
    m_lngAktKlemme = lngKlemme;
    const float x = lngKlemme > 0 ? Abgang(lngKlemme).sngSLP_X : m_sngSLP_X;
    const bool stubsDown = (lngKlemme > 0 ? Abgang(lngKlemme).lngSLP_Richtung : m_lngSLP_Richtung) == 1;
    const float y = m_sngSLP_Y;
    const int32_t px = w * kxp::CLng(x), py = h * kxp::CLng(y);
    // Cells outside the draw window are dropped before the picture is built, which saves the work
    // of recording it.
    if (!Net()->CheckDrawRegion_SLP(px, py, w, h, false))
        return false;
    // The exact float comparison is reliable here, because SLP_MaxX returns one of the stored x
    // values unchanged.
    BuildSymbol_SLP(stubsDown, false, x == m, false);
    m_mfSLP->mfPlay(&dc, w, h, px - X0, py - Y0);
    return true;
}

// Uses the same size constant as the recorded name, so that DrawMetafile_SLPName measures the text
// in the font it is drawn with.
QFont clsVerteilung::SLP_NamensSchrift() { return kxp::ArialSchrift(clsMFPic::SchriftHoehe(kNamensGroesse), true); }

bool clsVerteilung::DrawMetafile_SLPName(QPainter &dc, qint32 w, qint32 h, float sngX, float sngY,
                                         const QStringList &zeilen)
{
    if (!Net() || zeilen.isEmpty() || w <= 0 || h <= 0)
        return false;
    int32_t X0 = 0, Y0 = 0;
    Net()->GetDrawPosition_SLP(X0, Y0);
    // The lines' box in pixels decides whether they are drawn (on paper only when wholly on the page).
    const QFontMetricsF fm(SLP_NamensSchrift());
    double breite = 0;
    for (const QString &z : zeilen)
        breite = std::max(breite, fm.horizontalAdvance(z));
    // The font is measured in hundredths of a picture unit, so 25000 by 10000 corresponds to one
    // cell of 250 by 100. In a cell 125 pixels wide, a measured width of 5000 becomes 25 pixels.
    const double sx = static_cast<double>(w) / 25000.0, sy = static_cast<double>(h) / 10000.0;
    const int32_t bx = kxp::CLng(static_cast<float>(sngX * static_cast<float>(w)));
    const int32_t by = kxp::CLng(static_cast<float>(sngY * static_cast<float>(h)));
    if (!Net()->CheckDrawRegion_SLP(bx, by, kxp::CLng(static_cast<float>(breite * sx)),
                                    kxp::CLng(static_cast<float>(zeilen.size() * fm.lineSpacing() * sy)), false))
        return false;
    // Played in the cell that holds the box's corner, from the corner's place in that cell.
    const float zx = std::floor(sngX), zy = std::floor(sngY);
    // The fraction of the position becomes an offset in picture units. For sngX = 3.4 the cell is
    // 3 and the offset 100 of 250. floor keeps the offset positive for negative positions too.
    const float ox = (sngX - zx) * 250.0f, oy = (sngY - zy) * 100.0f;
    clsMFPic mf;
    mf.mfOpen(ID(), 250, 100, nullptr, false);
    mf.mfTextOut(ox, oy, ox + 250, oy + 100, zeilen.join(QStringLiteral("\r\n")), QStringLiteral("L"), kNamensGroesse,
                 true, kFarbeName);
    mf.mfClose();
    mf.mfPlay(&dc, w, h, w * kxp::CLng(zx) - X0, h * kxp::CLng(zy) - Y0);
    return true;
}

// Draws the busbar column by column from the leftmost to the rightmost terminal. The stubs and
// numbers come from DrawMetafile_SLP, called for each terminal.
void clsVerteilung::DrawMetafile_SLPSchiene(QPainter &dc, qint32 w, qint32 h, bool blnName)
{
    if (!Net())
        return;
    int32_t X0 = 0, Y0 = 0, bw = 0, bh = 0;
    Net()->GetDrawParam_SLP(X0, Y0, bw, bh);
    const float a = SLP_MinX();
    const float m = SLP_MaxX();
    const float y = m_sngSLP_Y;
    // -1 is neither the feed nor an output, so BuildSymbol_SLP records no stubs and no number.
    m_lngAktKlemme = -1;
    // Only the columns around the draw window can pass the region test: a main board's busbar may
    // span thousands of columns, and a page or the screen shows a few of them. The range keeps the
    // columns' grid (a + whole steps) and two columns of margin on each side.
    float von = a, bis = m;
    // Guards the division by the cell width. With a = 0, m = 5000, w = 100, X0 = 1000 and bw =
    // 800, only columns 8 to 20 are visited.
    if (w > 0) {
        const double erste = std::floor(static_cast<double>(X0) / w) - 2;
        const double letzte = std::ceil(static_cast<double>(X0) / w + static_cast<double>(bw) / w) + 2;
        if (erste > a)
            von = a + static_cast<float>(std::floor(erste - a));
        // Rounding up to a whole step from a may carry bis slightly past m, which is why the loop
        // tests x against m as well.
        if (letzte < m)
            bis = a + static_cast<float>(std::ceil(letzte - a));
    }
    for (float x = von; x <= bis && x <= m; x += 1) {
        const int32_t px = w * kxp::CLng(x), py = h * kxp::CLng(y);
        if (!Net()->CheckDrawRegion_SLP(px, py, w, h, false))
            continue;
        // Only the first column carries labels and name and only the last one the short end. If
        // the window begins further right, von lies beyond a and they are not drawn.
        BuildSymbol_SLP(false, x == a, x == m, blnName && x == a);
        m_mfSLP->mfPlay(&dc, w, h, px - X0, py - Y0);
    }
}

void clsVerteilung::BuildSymbol_SLPBuffer()
{
    short intPEN = 0;
    LeiterFlags ablnL{};
    // Takes the conductors of output 1: those of its element, or those of the feed while the
    // output is free.
    Get_Verschaltung(intPEN, ablnL, 1);
    const std::array<bool, 5> leiter = Leiter(intPEN, ablnL);

    m_mfSLPBuffer = std::make_unique<clsMFPic>();
    clsMFPic &mf = *m_mfSLPBuffer;
    mf.mfOpen(ID(), 250, 100, nullptr, false);
    mf.mfFillBackground(intFillstyle);
    mf.mfLineColor(0);
    mf.mfLineWidth(2);
    for (int c = 1; c <= 4; ++c)
        if (leiter[static_cast<size_t>(c)])
            Linie(mf, 20.0f * c, 0, 20.0f * c, 100);
    mf.mfClose();
}

// The caller chooses the cell, as the board's stored positions are not used. The terminal argument
// has no influence on the picture.
void clsVerteilung::DrawMetafile_SLPBuffer(float sngX, float sngY, qint32, QPainter &dc, qint32 w, qint32 h)
{
    if (!Net())
        return;
    int32_t X0 = 0, Y0 = 0;
    Net()->GetDrawPosition_SLP(X0, Y0);
    const int32_t px = w * kxp::CLng(sngX), py = h * kxp::CLng(sngY);
    if (!Net()->CheckDrawRegion_SLP(px, py, w, h, false))
        return;
    BuildSymbol_SLPBuffer();
    m_mfSLPBuffer->mfPlay(&dc, w, h, px - X0, py - Y0);
}
