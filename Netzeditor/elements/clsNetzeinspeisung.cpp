/*
 * Represents the point where a network is fed: it refuses inputs and offers a single output at
 * terminal 1. It keeps separate positions for the two plans and the id of the element linked to
 * its output. What it draws comes from the network's short-circuit data, read afresh at each
 * build: the supply type selects the shape, and the ratings give the text. The drawing methods
 * build the picture first and then play it, so they need no earlier build call. Without a network
 * it still yields a class symbol, but can be neither hit, linked nor drawn in the SLP plan.
 */
#include "clsNetzeinspeisung.h"
#include "ElementFabrik.h"
#include "clsMFPic.h"
#include "clsNetz.h"
#include "clsVerteilung.h"
#include "modRQNetz.h"
#include "modRunden.h"
#include "modVTGlobal.h"

#include <QImage>
#include <QPainter>

namespace {

const ElementKlasse registrierung({KlassenID::Netzeinspeisung}, [] { return std::make_shared<clsNetzeinspeisung>(); });


} // namespace

clsNetzeinspeisung::clsNetzeinspeisung()
{
    ID(-1);
    VerteilerplanID(-1);
}

clsNetzeinspeisung::~clsNetzeinspeisung() = default;

QString clsNetzeinspeisung::Name() const
{
    const QString n = clsNetzElement::Name();
    return n.trimmed().isEmpty() ? QStringLiteral("Netzeinspeisung") : n;
}

// ---- positions -----------------------------------------------------------------------------------

void clsNetzeinspeisung::Set_Position(float x0, float y0, qint32)
{
    // There is one position, so the third argument is ignored here and left untouched by the
    // getter.
    m_sngX = x0;
    m_sngY = y0;
}

void clsNetzeinspeisung::Get_Position(float &x0, float &y0, qint32 &) const
{
    x0 = m_sngX;
    y0 = m_sngY;
}

bool clsNetzeinspeisung::IsGridPosition(float x, float y, qint32 &)
{
    if (!Net())
        return false;
    const float r = static_cast<float>(Net()->RectL());
    const float rechts = m_sngX + r;
    const float unten = m_sngY + r;
    // The bounds are strict: with m_sngX = 100 and r = 50, x = 100 and x = 150 both miss, so a
    // point on a shared edge does not hit two neighbours.
    return m_sngX < x && x < rechts && m_sngY < y && y < unten;
}

void clsNetzeinspeisung::Set_PositionSLP(float x0, float y0, qint32)
{
    m_sngSLP_X = x0;
    m_sngSLP_Y = y0;
}

void clsNetzeinspeisung::Get_PositionSLP(float &x0, float &y0, qint32 &) const
{
    x0 = m_sngSLP_X;
    y0 = m_sngSLP_Y;
}

void clsNetzeinspeisung::Set_ConfigSLP(qint32 lngPosNr, qint32 lngRichtung, qint32)
{
    m_lngSLP_PosNr = lngPosNr;
    m_lngSLP_Richtung = lngRichtung;
}

void clsNetzeinspeisung::Get_ConfigSLP(qint32 &lngPosNr, qint32 &lngRichtung, qint32) const
{
    lngPosNr = m_lngSLP_PosNr;
    // The setter stores the direction as given and the getter normalises it: -1 stays, anything
    // else, 0 included, reads as 1.
    lngRichtung = m_lngSLP_Richtung == -1 ? -1 : 1;
}

// ---- links ---------------------------------------------------------------------------------------

bool clsNetzeinspeisung::ConnectIN(qint32, qint32) { return false; }

// Checks terminal, network, target and permitted class pairing before it stores anything, so a
// refusal leaves the existing link intact. A successful call replaces an earlier link without a
// disconnect. It records this side alone; the target's input is not set here.
bool clsNetzeinspeisung::ConnectOUT(qint32 lngConnectID, qint32 lngMeineKlemme)
{
    if (lngMeineKlemme != 1 || !Net())
        return false;
    clsNetzElement *o = Net()->GetObjectByID(lngConnectID, true);
    if (!o)
        return false;
    if (!PruefeVerbindung(KlassenID::Netzeinspeisung, o->ClassID()))
        return false;
    m_lngOut = lngConnectID;
    m_lngOutKlemme = 1;
    return true;
}

bool clsNetzeinspeisung::DisconnectIN(qint32) { return false; }

bool clsNetzeinspeisung::DisconnectOUT(qint32 lngDisconnectID)
{
    // The caller must name the element that is linked now; a stale id changes nothing.
    if (lngDisconnectID != m_lngOut)
        return false;
    m_lngOut = -1;
    return true;
}

bool clsNetzeinspeisung::Get_ConnectionIN(qint32 &lngIN, qint32 &lngKlemme) const
{
    lngIN = -1;
    lngKlemme = -1;
    return false;
}

bool clsNetzeinspeisung::Get_ConnectionsOUT(std::vector<qint32> &alngOut, std::vector<qint32> &alngKlemme) const
{
    // Returns one entry and true even while nothing is linked, so callers must test the id for -1.
    // Earlier contents of both vectors are replaced.
    alngOut.assign(1, m_lngOut);
    alngKlemme.assign(1, m_lngOutKlemme);
    return true;
}

bool clsNetzeinspeisung::Set_Verschaltung(short, const LeiterFlags &ablnL, qint32 lngKlemme)
{
    if (lngKlemme != 1)
        return false;
    // The PEN argument is ignored and 2 stored. The TT case is decided on reading, so a change of
    // the network system takes effect without wiring again.
    m_intPEN = 2;
    m_ablnL = ablnL;
    // Index 0 carries no phase; clearing it stops a stray flag from travelling on to the connected
    // elements.
    m_ablnL[0] = false;
    return true;
}

bool clsNetzeinspeisung::Get_Verschaltung(short &intPEN, LeiterFlags &ablnL, qint32 lngKlemme) const
{
    if (lngKlemme != 1)
        return false;
    // A TT system has no PEN conductor: the supply delivers N and PE apart.
    intPEN = Net() && Net()->NetzSystem() == QStringLiteral("TT") ? short{0} : m_intPEN;
    ablnL = m_ablnL;
    return true;
}

// ---- symbols -------------------------------------------------------------------------------------

QString clsNetzeinspeisung::VersorgungsText() const
{
    if (!Net())
        return QString();
    QString strSystem, strTyp;
    double skq = 0, ikq = 0, ur = 0, sr = 0, uk = 0, pk = 0, ra = 0, rx = 0;
    short anzahl = 0;
    Net()->Get_Kurzschluss(strSystem, strTyp, skq, ikq, ur, sr, uk, pk, ra, rx, anzahl);
    // Systems other than TN get no text, and BuildSymbol then leaves the label out.
    if (strSystem != QStringLiteral("TN"))
        return QString();
    if (strTyp == QStringLiteral("NS"))
        return kxp::FormatZahl(ikq, 1) + QStringLiteral(" kA");
    // A count of 0 or less is treated like a single transformer. Two of 630 kVA give "2 x 630
    // kVA", one gives "630 kVA".
    if (anzahl <= 1)
        return kxp::FormatZahl(sr, 0) + QStringLiteral(" kVA");
    return QString::number(anzahl) + QStringLiteral(" x ") + kxp::FormatZahl(sr, 0) + QStringLiteral(" kVA");
}

void clsNetzeinspeisung::Form(clsMFPic &mf, const QString &strEinspeisung_Typ) const
{
    // Any type other than "NS" gets the transformer, an empty one included.
    if (strEinspeisung_Typ != QStringLiteral("NS")) {
        // Transformer: two overlapping windings on a light grey field.
        mf.mfFillMode(0);
        mf.mfFillColor(kxp::FarbeRGB(230, 230, 230));
        mf.mfRectangle(10, 10, 95, 90);
        mf.mfLineColor(clsVerteilung::LineColorByStatus(blnSelected, intStatus));
        mf.mfLineWidth(2);
        mf.mfFillColor(kxp::FarbeRGB(255, 255, 255));
        mf.mfFillMode(5);
        // With radius 20 around x = 40 and x = 65 the circles overlap from 45 to 60. Their outer
        // edges at 20 and 85 are where the two connecting lines end, so moving a circle means
        // moving its line.
        mf.mfCircle(40, 50, 20);
        mf.mfCircle(65, 50, 20);
        clsVerteilung::Linie(mf, 0, 50, 20, 50);
        clsVerteilung::Linie(mf, 85, 50, 100, 50);
    } else {
        // Public low-voltage network: a grey field.
        mf.mfFillMode(0);
        mf.mfFillColor(kxp::FarbeRGB(170, 170, 170));
        mf.mfRectangle(10, 10, 100, 90);
    }
}

void clsNetzeinspeisung::BuildSymbol()
{
    // 8 is the font size for the class symbol, which has no network to ask.
    const int s = Net() ? Net()->SymbolFontsize() : 8;
    m_mf = std::make_unique<clsMFPic>();
    clsMFPic &mf = *m_mf;
    mf.mfOpen(ID(), 100, 100, nullptr, false);
    mf.mfFillBackground(intFillstyle);
    if (Net()) {
        QString strSystem, strTyp;
        double skq = 0, ikq = 0, ur = 0, sr = 0, uk = 0, pk = 0, ra = 0, rx = 0;
        short anzahl = 0;
        // Of these values just strTyp is used here; the others are there because the call delivers
        // them all. VersorgungsText fetches its own set.
        Net()->Get_Kurzschluss(strSystem, strTyp, skq, ikq, ur, sr, uk, pk, ra, rx, anzahl);
        Form(mf, strTyp);
        const QString text = VersorgungsText();
        if (!text.isEmpty())
            mf.mfTextOut(0, 105, 100, 105, text, QStringLiteral("C"), s, false, 0, true);
    } else {
        // Without a network (the class symbol) the feed-in shows the transformer and no supply text.
        Form(mf, QStringLiteral("MS"));
    }
    mf.mfClose();
}

void clsNetzeinspeisung::BuildSymbol_SLP()
{
    m_mfSLP = std::make_unique<clsMFPic>();
    clsMFPic &mf = *m_mfSLP;
    mf.mfOpen(ID(), 250, 100, nullptr, false);
    mf.mfFillBackground(intFillstyle);
    // Stays "MS" without a network, which gives the transformer shape as in BuildSymbol.
    QString strTyp = QStringLiteral("MS");
    if (Net()) {
        QString strSystem;
        double skq = 0, ikq = 0, ur = 0, sr = 0, uk = 0, pk = 0, ra = 0, rx = 0;
        short anzahl = 0;
        Net()->Get_Kurzschluss(strSystem, strTyp, skq, ikq, ur, sr, uk, pk, ra, rx, anzahl);
    }
    Form(mf, strTyp);
    mf.mfClose();
}

// Hands out the current picture without building one. BuildSymbol replaces the object, so the
// pointer must not be kept across a later Pic or DrawMetafile.
clsMFPic *clsNetzeinspeisung::Metafile() { return m_mf.get(); }

QImage clsNetzeinspeisung::Pic(short intTyp)
{
    m_intSymbolTyp = intTyp;
    BuildSymbol();
    QImage bild(60, 60, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before painting.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    m_mf->mfPlay(p, QRectF(0, 0, 60, 60));
    return bild;
}

void clsNetzeinspeisung::MetafileSymbolToPb(short intTyp, QPaintDevice &pb)
{
    m_intSymbolTyp = intTyp;
    BuildSymbol();
    QPainter p(&pb);
    // The device may still show older content, so it is painted white before the picture is played
    // over its full area.
    p.fillRect(QRect(0, 0, pb.width(), pb.height()), Qt::white);
    m_mf->mfPlay(p, QRectF(0, 0, pb.width(), pb.height()));
}

void clsNetzeinspeisung::DrawMetafile(short intTyp, QPainter &dc, float x0, float y0, qint32 lngWidth,
                                      qint32 lngHeight)
{
    m_intSymbolTyp = intTyp;
    BuildSymbol();
    SpieleInZelle(*m_mf, dc, x0, y0, lngWidth, lngHeight);
}

bool clsNetzeinspeisung::DrawMetafile_SLP(short intTyp, QPainter &dc, qint32 w, qint32 h)
{
    if (!Net())
        return false;
    int32_t X0 = 0, Y0 = 0, bw = 0, bh = 0;
    Net()->GetDrawParam_SLP(X0, Y0, bw, bh);
    // The stored position counts cells: column 3 at a width of 80 gives px = 240. The region check
    // takes this absolute value, and the origin is subtracted afterwards for playing, so X0 = 100
    // puts the symbol at 140.
    const int32_t px = w * kxp::CLng(m_sngSLP_X), py = h * kxp::CLng(m_sngSLP_Y);
    // Tested before the build, so symbols outside the region cost no drawing work.
    if (!Net()->CheckDrawRegion_SLP(px, py, w, h, false))
        return false;
    m_intSymbolTyp = intTyp;
    BuildSymbol_SLP();
    m_mfSLP->mfPlay(&dc, w, h, px - X0, py - Y0);
    return true;
}
