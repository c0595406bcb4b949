/*
 * Holds the default behaviour of a network element: many calls raise an error for a missing
 * method, calls about node links refuse quietly with false, and number and positions are kept in
 * plain fields. Around that sit a trial calculation on a copy, the colour for a status and the
 * playing of a symbol into a grid cell. The number setter and the cell drawing involve the
 * element's network and also work when none is set.
 */
#include "clsNetzElement.h"
#include "ElementFabrik.h"
#include "clsMFPic.h"
#include "modVTGlobal.h"
#include "Fehler.h"
#include "clsMFPic.h"
#include "clsNetz.h"
#include "modRunden.h"

#include <QImage>

clsNetzElement::~clsNetzElement() = default;

// Must not return normally: callers such as Get_Laenge have a result type but no return statement
// after this call. The name passed in is what the error reports, so it has to match the method.
void clsNetzElement::NichtBeantwortet(const char *member) const
{
    kxp::RaiseMethodeFehlt(QStringLiteral("KXPGrid4"), QLatin1String(member));
}

// Refuses by default, which is why VAPEinbauNach calls it only when the copy's identifier differs
// from its own.
void clsNetzElement::ClassID(short) { NichtBeantwortet("ClassID"); }

// Answers what the installation size would be after a change without making the change here:
// schreiben gets a copy with this element's network and parameters, and the results are read from
// that copy afterwards. If a step before Get_VAPHoeheBreite raises, the three outputs keep their
// old values.
void clsNetzElement::VAPEinbauNach(const std::function<void(clsNetzElement &)> &schreiben, double &dblHoehe,
                                   double &dblBreite, bool &blnReiheneinbau) const
{
    clsNetzElementPtr kopie = ElementFabrik::Erzeuge(ClassID());
    if (!kopie)
        kxp::Raise(429, QStringLiteral("KXPGrid4"), QStringLiteral("Elementklasse nicht verfügbar"));
    // The fuse family shares one class and is told its identifier.
    if (kopie->ClassID() != ClassID())
        kopie->ClassID(ClassID());
    kopie->Net(Net());
    kopie->CopyParam(*this);
    schreiben(*kopie);
    kopie->Get_VAPHoeheBreite(dblHoehe, dblBreite);
    blnReiheneinbau = kopie->VAPReiheneinbau();
}

void clsNetzElement::NO(qint32 lngNO)
{
    // The old number is saved first because the network is told after the field has changed. Going
    // from 7 to 9, NummerGeaendert finds 9 in the element and receives 7; setting 7 again reports
    // nothing.
    const qint32 alt = m_lngNO;
    m_lngNO = lngNO;
    // The network keeps the highest number of each class; it must see every change while registered.
    if (m_blnRegistriert && m_oNet && alt != lngNO)
        m_oNet->NummerGeaendert(*this, alt);
}

void clsNetzElement::Set_Position(float sngX, float sngY, qint32 lngZusatz)
{
    m_sngX = sngX;
    m_sngY = sngY;
    m_lngZusatz = lngZusatz;
}

void clsNetzElement::Get_Position(float &sngX, float &sngY, qint32 &lngZusatz) const
{
    sngX = m_sngX;
    sngY = m_sngY;
    lngZusatz = m_lngZusatz;
}

bool clsNetzElement::IsGridPosition(float, float, qint32 &) { NichtBeantwortet("IsGridPosition"); }
void clsNetzElement::Set_VerteilerplanID_Zweigobjekte() { NichtBeantwortet("Set_VerteilerplanID_Zweigobjekte"); }
double clsNetzElement::Get_Laenge() const { NichtBeantwortet("Get_Laenge"); }
clsMFPic *clsNetzElement::Metafile() { NichtBeantwortet("Metafile"); }
QImage clsNetzElement::Pic(short) { NichtBeantwortet("Pic"); }
void clsNetzElement::MetafileSymbolToPb(short, QPaintDevice &) { NichtBeantwortet("MetafileSymbolToPb"); }
void clsNetzElement::DrawMetafile(short, QPainter &, float, float, qint32, qint32) { NichtBeantwortet("DrawMetafile"); }

void clsNetzElement::Set_PositionSLP(float sngX0, float sngY0, qint32)
{
    m_sngSLP_X = sngX0;
    m_sngSLP_Y = sngY0;
}

// The third argument is left as the caller passed it, just as Set_PositionSLP ignores its own.
void clsNetzElement::Get_PositionSLP(float &sngX0, float &sngY0, qint32 &) const
{
    sngX0 = m_sngSLP_X;
    sngY0 = m_sngSLP_Y;
}

void clsNetzElement::Set_ConfigSLP(qint32, qint32, qint32) { NichtBeantwortet("Set_ConfigSLP"); }
void clsNetzElement::Get_ConfigSLP(qint32 &, qint32 &, qint32) const { NichtBeantwortet("Get_ConfigSLP"); }
bool clsNetzElement::DrawMetafile_SLP(short, QPainter &, qint32, qint32) { NichtBeantwortet("DrawMetafile_SLP"); }

qint32 clsNetzElement::VAPReferenz() const { NichtBeantwortet("VAPReferenz"); }
void clsNetzElement::VAPReferenz(qint32) { NichtBeantwortet("VAPReferenz"); }
bool clsNetzElement::VAPReiheneinbau() const { NichtBeantwortet("VAPReiheneinbau"); }
void clsNetzElement::VAPReiheneinbau(bool) { NichtBeantwortet("VAPReiheneinbau"); }
void clsNetzElement::VAP_Status(short) { NichtBeantwortet("VAP_Status"); }
void clsNetzElement::Set_VAPPosition(double, double) { NichtBeantwortet("Set_VAPPosition"); }
void clsNetzElement::Get_VAPPosition(double &, double &) const { NichtBeantwortet("Get_VAPPosition"); }
void clsNetzElement::Set_VAPHoeheBreite(double, double) { NichtBeantwortet("Set_VAPHoeheBreite"); }
void clsNetzElement::Get_VAPHoeheBreite(double &, double &) const { NichtBeantwortet("Get_VAPHoeheBreite"); }
void clsNetzElement::DrawMetafile_VAP(QPainter &, float, float, float, float) { NichtBeantwortet("DrawMetafile_VAP"); }
float clsNetzElement::PLE() const { NichtBeantwortet("PLE"); }
void clsNetzElement::PLE(float) { NichtBeantwortet("PLE"); }

qint32 clsNetzElement::ZweigID() const { NichtBeantwortet("ZweigID"); }
void clsNetzElement::ZweigID(qint32) { NichtBeantwortet("ZweigID"); }

void clsNetzElement::CopyParam(const clsNetzElement &) { NichtBeantwortet("CopyParam"); }
bool clsNetzElement::Save(kxp::DbVerbindung &, qint32 &) { NichtBeantwortet("Save"); }
bool clsNetzElement::Load(kxp::DbVerbindung &, qint32 &) { NichtBeantwortet("Load"); }

// Node links: an element without such a link refuses, as the feed-in's input and the load's output do.
bool clsNetzElement::ConnectIN(qint32, qint32) { return false; }
bool clsNetzElement::ConnectOUT(qint32, qint32) { return false; }
bool clsNetzElement::DisconnectIN(qint32) { return false; }
bool clsNetzElement::DisconnectOUT(qint32) { return false; }

// Both outputs are set to -1 even though the call fails, so a caller never reads leftover values.
bool clsNetzElement::Get_ConnectionIN(qint32 &lngIN, qint32 &lngKlemme) const
{
    lngIN = -1;
    lngKlemme = -1;
    return false;
}

bool clsNetzElement::Get_ConnectionsOUT(std::vector<qint32> &, std::vector<qint32> &) const { return false; }

// Terminals count from 1, the vector from 0. With outputs 14 and 17, terminal 2 gives 17, while 0
// and 3 give false and -1. Get_ConnectionsOUT has to come first in the condition, since it fills
// the vector whose size is checked last; where it returns false, as the default does, this does
// too.
bool clsNetzElement::Get_ConnectionOUT(qint32 lngKlemme, qint32 &lngOut) const
{
    lngOut = -1;
    std::vector<qint32> alngOut, alngKlemme;
    if (!Get_ConnectionsOUT(alngOut, alngKlemme) || lngKlemme < 1 || lngKlemme > static_cast<qint32>(alngOut.size()))
        return false;
    lngOut = alngOut[static_cast<size_t>(lngKlemme - 1)];
    return true;
}
bool clsNetzElement::Get_Verschaltung(short &, LeiterFlags &, qint32) const { return false; }
bool clsNetzElement::Set_Verschaltung(short, const LeiterFlags &, qint32) { return false; }

qint32 clsNetzElement::AddAbgang_Ende() { NichtBeantwortet("AddAbgang_Ende"); }
void clsNetzElement::Set_Anzahl(short) { NichtBeantwortet("Set_Anzahl"); }
qint32 clsNetzElement::Get_ZweigObjects(std::vector<qint32> &) const { NichtBeantwortet("Get_ZweigObjects"); }
void clsNetzElement::Get_Impedanzen(clsNetz *, std::array<double, 4> &, std::array<double, 4> &)
{
    NichtBeantwortet("Get_Impedanzen");
}
double clsNetzElement::Get_PNenn() const { NichtBeantwortet("Get_PNenn"); }
double clsNetzElement::Get_QNenn() const { NichtBeantwortet("Get_QNenn"); }
double clsNetzElement::Get_Wirkungsgrad() const { NichtBeantwortet("Get_Wirkungsgrad"); }
bool clsNetzElement::Get_Steckdose() const { NichtBeantwortet("Get_Steckdose"); }

// Draws two brackets facing each other, along the edges at 0 and H, with legs a tenth of the
// height long. With H = 50 the legs end at 5 and 45, and the sides between stay open.
void clsNetzElement::VAPKlammern(clsMFPic &mf, float W, float H)
{
    mf.mfMoveTo(0, 0.1f * H);
    mf.mfLineTo(0, 0);
    mf.mfLineTo(W, 0);
    mf.mfLineTo(W, 0.1f * H);
    mf.mfMoveTo(0, 0.9f * H);
    mf.mfLineTo(0, H);
    mf.mfLineTo(W, H);
    mf.mfLineTo(W, 0.9f * H);
}

// The order sets the priority: a selection hides the status. Status 0 and values below -1 fall
// through to 0.
qint32 clsNetzElement::FarbeNachStatus(bool blnSelected, short intStatus)
{
    if (blnSelected)
        return kxp::FarbeBlau();
    if (intStatus == -1)
        return kxp::FarbeGrau();
    if (intStatus >= 1)
        return kxp::FarbeRot();
    return 0;
}

// Works in two ways. With a size whose sum is not negative, or without a network, the symbol is
// played at the given position in that size; otherwise position and size come from the network's
// grid. So -1 and -1 choose the grid, whereas 0 and 0 count as a given size. Two sizes of
// 2000000000 add up to 4000000000 here, but would be negative in 32 bits.
void clsNetzElement::SpieleInZelle(const kxp::clsMFPic &mf, QPainter &dc, float sngX0, float sngY0, qint32 lngWidth,
                                   qint32 lngHeight) const
{
    const int32_t x = kxp::CLng(sngX0), y = kxp::CLng(sngY0);
    // The sum in 64 bits: two large sizes never wrap round into "no size".
    if (!Net() || static_cast<qint64>(lngWidth) + lngHeight >= 0) {
        mf.mfPlay(&dc, lngWidth, lngHeight, x, y);
        return;
    }
    // The network's drawing origin is subtracted, so the position becomes relative to the part
    // being drawn. c is used only for the region check; the played size comes from ZellSpanne,
    // which gets the unrounded coordinates. When the check fails, nothing is drawn and the caller
    // is not told.
    int32_t x0 = 0, y0 = 0, w = 0, h = 0;
    Net()->GetDrawParam(x0, y0, w, h);
    const int32_t c = Net()->RectL();
    if (CheckDrawRegion(x - x0, y - y0, c, c))
        mf.mfPlay(&dc, Net()->ZellSpanne(sngX0), Net()->ZellSpanne(sngY0), x - x0, y - y0);
}
