#include "clsZweig.h"
#include "ElementFabrik.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "clsLeitung.h"
#include "clsVerteilung.h"
#include "clsNetz.h"
#include "clsSchutzgeraet.h"
#include "clsZweigGeraet.h"
#include "modRQNetz.h"
#include "modRunden.h"
#include "modStatusTexte.h"
#include "modVTGlobal.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace {
const ElementKlasse registrierung({KlassenID::Zweig}, [] { return std::make_shared<clsZweig>(); });

[[noreturn]] void KeinObjekt()
{
    kxp::RaiseObjektFehlt(QStringLiteral("clsZweig"));
}

[[noreturn]] void Indexfehler()
{
    kxp::RaiseIndexAusserhalb(QStringLiteral("clsZweig"));
}
} // namespace

clsZweig::clsZweig() : m_alngObjekte(kSpalten, -1)
{
    ID(-1);
    clsNetzElement::VerteilerplanID(-1);
}

clsZweig::~clsZweig() = default;

clsNetz &clsZweig::Netz() const
{
    if (!Net())
        KeinObjekt();
    return *Net();
}

// ---- status ------------------------------------------------------------------------------------

QString clsZweig::Fehlerstatus() const
{
    if (kxpgrid::StatusAktuell() != 2)
        return QStringLiteral("nicht geprüft");
    QString text;
    if (intStatus > 0)
        text = kxp::StatusText2Zeilig(intStatus);
    const auto anfuegen = [&text](short status) {
        if (status <= 0)
            return;
        const QString t = kxp::StatusText2Zeilig(status);
        if (text.isEmpty())
            text = t;
        else if (!t.contains(text))
            text += QStringLiteral("\r\n") + t;
    };
    // A cable whose Iz lies below the limit of its protective devices and that passed only on the
    // fixed loads it feeds says so, for the lists and tables show Iz below Is beside the text.
    bool verbraucherPruefung = false;
    // The selectivity check's verdict is no status code of the device: a device it failed is named
    // after the other texts, as the information panel names it beside the device's status.
    bool nichtSelektiv = false;
    for (auto it = m_alngObjekte.rbegin(); it != m_alngObjekte.rend(); ++it) {
        if (*it <= 0)
            continue;
        clsNetzElement *o = Netz().GetObjectByID(*it, true);
        if (!o)
            KeinObjekt();
        if (o->Status() == kxp::StatusCode::OkVerbraucherPruefung)
            verbraucherPruefung = true;
        // A device whose curve is missing, or that gives no trip current within the time a check
        // asks, is named, so that the planner knows which to choose again.
        if (o->Status() == kxp::StatusCode::KennlinieFehlt || o->Status() == kxp::StatusCode::KeinAusloesestrom) {
            const QString wer = !o->BMK().isEmpty() ? o->BMK() : o->Name();
            const QString t = (wer.isEmpty() ? QString() : wer + QStringLiteral(": ")) + kxp::StatusText(o->Status());
            text = text.isEmpty() ? t : text + QStringLiteral("\r\n") + t;
            continue;
        }
        anfuegen(o->Status());
        if (const auto *g = dynamic_cast<const clsSchutzgeraet *>(o);
            g && g->SelektivitaetStatus() == clsSchutzgeraet::SelektivitaetNichtGezeigt)
            nichtSelektiv = true;
    }
    QString tt;
    if (m_lngOut > 0) {
        clsNetzElement *o = Netz().GetObjectByID(m_lngOut, true);
        if (!o)
            KeinObjekt();
        anfuegen(o->Status());
        // A board judged by the TT rules shows the quantity its verdict rests on.
        if (const auto *v = dynamic_cast<const clsVerteilung *>(o))
            tt = v->TT_BedingungText();
    }
    if (verbraucherPruefung) {
        const QString t = kxp::StatusText(kxp::StatusCode::OkVerbraucherPruefung);
        text = text.isEmpty() ? t : text + QStringLiteral("\r\n") + t;
    }
    const QString ns = kxp::StatusText(kxp::StatusCode::NichtSelektiv);
    if (text.isEmpty() && !nichtSelektiv)
        text = QStringLiteral("Ok");
    if (!tt.isEmpty())
        text = text.isEmpty() ? tt : text + QStringLiteral("\r\n") + tt;
    if (nichtSelektiv && !text.contains(ns))
        text = text.isEmpty() ? ns : text + QStringLiteral("\r\n") + ns;
    return text;
}

void clsZweig::CopyParam(const clsNetzElement &oSrc)
{
    const auto &q = dynamic_cast<const clsZweig &>(oSrc);
    intStatus = q.intStatus;
    nObjects = q.nObjects;
    BMK(q.BMK());
}

// ---- links -------------------------------------------------------------------------------------

bool clsZweig::ConnectIN(qint32 lngConnectID, qint32 lngConnectKlemme)
{
    clsNetzElement *o = Netz().GetObjectByID(lngConnectID, true);
    if (!o)
        KeinObjekt();
    if (!PruefeVerbindung(o->ClassID(), ClassID()))
        return false;
    m_lngIn = lngConnectID;
    m_lngInKlemme = lngConnectKlemme;
    return true;
}

bool clsZweig::ConnectOUT(qint32 lngConnectID, qint32 lngMeineKlemme)
{
    if (lngMeineKlemme != 1)
        return false;
    clsNetzElement *o = Netz().GetObjectByID(lngConnectID, true);
    if (!o)
        KeinObjekt();
    if (!PruefeVerbindung(ClassID(), o->ClassID()))
        return false;
    m_lngOut = lngConnectID;
    m_lngOutKlemme = 1;
    return true;
}

bool clsZweig::DisconnectIN(qint32 lngDisconnectID)
{
    if (lngDisconnectID != m_lngIn)
        return false;
    m_lngIn = -1;
    return true;
}

bool clsZweig::DisconnectOUT(qint32 lngDisconnectID)
{
    if (lngDisconnectID != m_lngOut)
        return false;
    m_lngOut = -1;
    return true;
}

bool clsZweig::Get_ConnectionIN(qint32 &lngIN, qint32 &lngKlemme) const
{
    lngIN = m_lngIn;
    lngKlemme = m_lngInKlemme;
    return true;
}

bool clsZweig::Get_ConnectionsOUT(std::vector<qint32> &alngOut, std::vector<qint32> &alngKlemme) const
{
    alngOut.assign(1, m_lngOut);
    alngKlemme.assign(1, m_lngOutKlemme);
    return true;
}

// ---- wiring ------------------------------------------------------------------------------------

bool clsZweig::Set_Verschaltung(short intPEN, const LeiterFlags &ablnL, qint32 lngKlemme)
{
    if (lngKlemme != 1)
        return false;
    m_intPEN = intPEN;
    m_ablnL[1] = ablnL[1];
    m_ablnL[2] = ablnL[2];
    m_ablnL[3] = ablnL[3];
    return true;
}

bool clsZweig::Get_Verschaltung(short &intPEN, LeiterFlags &ablnL, qint32 lngKlemme) const
{
    if (lngKlemme != 1)
        return false;
    intPEN = m_intPEN;
    ablnL[1] = m_ablnL[1];
    ablnL[2] = m_ablnL[2];
    ablnL[3] = m_ablnL[3];
    return true;
}

short clsZweig::Get_AnzahlLeiter() const
{
    return static_cast<short>(int(m_ablnL[1]) + int(m_ablnL[2]) + int(m_ablnL[3]));
}

short clsZweig::GetLeiterNotwendig() const
{
    const short n = Get_AnzahlLeiter();
    if (m_intPEN == 0 && n > 0)
        return static_cast<short>(n + 1);
    if (m_intPEN == 1 && n > 1)
        return n;
    if (m_intPEN == 2 && n > 0)
        return n;
    return -1;
}

short clsZweig::GetAdernNotwendig() const
{
    // Every sensible wiring has one protective core besides the conductors GetLeiterNotwendig
    // counts: the PE of N+PE and of PE, or the PEN (which it does not count as a neutral).
    const short leiter = GetLeiterNotwendig();
    if (leiter <= 0)
        return -1;
    return static_cast<short>(leiter + 1);
}

// ---- devices -----------------------------------------------------------------------------------

qint32 clsZweig::Set_ZweigObjects(const std::vector<qint32> &alngID)
{
    m_alngObjekte.assign(alngID.size(), -1);
    nObjects = 0;
    for (size_t i = 0; i < alngID.size(); ++i) {
        if (alngID[i] <= 0)
            continue;
        clsNetzElement *o = Net() ? Net()->GetObjectByID(alngID[i], false) : nullptr;
        if (!o)
            continue;
        m_alngObjekte[i] = alngID[i];
        ++nObjects;
        o->ZweigID(ID());
    }
    return nObjects;
}

qint32 clsZweig::Get_ZweigObjects(std::vector<qint32> &alngID) const
{
    alngID = m_alngObjekte;
    return nObjects;
}

qint32 clsZweig::Get_LeitungID() const
{
    for (qint32 id : m_alngObjekte) {
        if (id <= 0)
            continue;
        clsNetzElement *o = Netz().GetObjectByID(id, true);
        if (!o)
            KeinObjekt();
        if (o->ClassID() == KlassenID::Leitung)
            return id;
    }
    return -1;
}

qint32 clsZweig::FindClassID(clsNetz *oNetz, short intClassID) const
{
    if (!oNetz)
        KeinObjekt();
    for (qint32 id : m_alngObjekte) {
        if (id <= 0)
            continue;
        clsNetzElement *o = oNetz->GetObjectByID(id, true);
        if (!o)
            KeinObjekt();
        if (o->ClassID() == intClassID)
            return id;
    }
    return 0;
}

void clsZweig::Set_VerteilerplanID_Zweigobjekte()
{
    for (qint32 id : m_alngObjekte) {
        if (id <= 0)
            continue;
        clsNetzElement *o = Netz().GetObjectByID(id, true);
        if (!o)
            KeinObjekt();
        // A cable with a length is a run between boards; one of length 0 is wiring inside the board.
        if (auto *l = dynamic_cast<clsLeitung *>(o); l && l->Get_Laenge() > 0)
            continue;
        o->VerteilerplanID(VerteilerplanID());
    }
}

// ---- positions ---------------------------------------------------------------------------------

void clsZweig::Set_Position(float sngX, float sngY, qint32 lngZusatz)
{
    if (lngZusatz < 1 || lngZusatz > AnzahlObjekte())
        return;
    if (lngZusatz > kSpalten)
        Indexfehler();
    m_sngZeile = sngY;
    m_sngSpalten[static_cast<size_t>(lngZusatz - 1)] = sngX;
}

void clsZweig::Get_Position(float &sngX, float &sngY, qint32 &lngZusatz) const
{
    if (lngZusatz < 1 || lngZusatz > AnzahlObjekte())
        return;
    if (lngZusatz > kSpalten)
        Indexfehler();
    sngY = m_sngZeile;
    sngX = m_sngSpalten[static_cast<size_t>(lngZusatz - 1)];
}

bool clsZweig::IsGridPosition(float sngX, float sngY, qint32 &lngZusatz)
{
    const float c = static_cast<float>(Netz().RectL());
    if (sngY < m_sngZeile || sngY > m_sngZeile + c)
        return false;
    for (qint32 i = 1; i <= AnzahlObjekte(); ++i) {
        if (i > kSpalten)
            Indexfehler();
        const float x = m_sngSpalten[static_cast<size_t>(i - 1)];
        if (x <= sngX && sngX < x + c) {
            lngZusatz = i;
            return true;
        }
    }
    return false;
}

// ---- symbols -----------------------------------------------------------------------------------

void clsZweig::BuildSymbol()
{
    m_mf = std::make_unique<clsMFPic>();
    clsMFPic &mf = *m_mf;
    mf.mfOpen(ID(), 100, 100);
    mf.mfFillBackground(intFillstyle);
    mf.mfLineColor(clsZweigGeraet::FarbeNachStatus(blnSelected, intStatus));
    mf.mfLineWidth(2);
    mf.mfMoveTo(0, 50);
    mf.mfLineTo(100, 50);
    mf.mfClose();
}

void clsZweig::BuildSymbol_SLP()
{
    m_mfSLP = std::make_unique<clsMFPic>();
    clsMFPic &mf = *m_mfSLP;
    mf.mfOpen(ID(), 250, 100);
    mf.mfFillBackground(intFillstyle);
    mf.mfLineColor(0);
    mf.mfLineWidth(2);
    const bool vorhanden[5] = {false, m_ablnL[1], m_ablnL[2], m_ablnL[3], m_intPEN == 0 || m_intPEN == 2};
    for (int k = 1; k <= 4; ++k) {
        if (!vorhanden[k])
            continue;
        mf.mfMoveTo(20.0f * k, 0);
        mf.mfLineTo(20.0f * k, 100);
    }
    mf.mfClose();
}

QImage clsZweig::Pic(short intTyp)
{
    m_intSymbolTyp = intTyp;
    BuildSymbol();
    QImage bild(60, 60, QImage::Format_ARGB32);
    m_mf->mfToPictureBox(bild, -1);
    return bild;
}

void clsZweig::MetafileSymbolToPb(short intTyp, QPaintDevice &pb)
{
    m_intSymbolTyp = intTyp;
    BuildSymbol();
    if (auto *bild = dynamic_cast<QImage *>(&pb)) {
        m_mf->mfToPictureBox(*bild, -1);
        return;
    }
    QPainter p(&pb);
    p.fillRect(QRect(0, 0, pb.width(), pb.height()), Qt::white);
    m_mf->mfPlay(p, QRectF(0, 0, pb.width(), pb.height()));
}

void clsZweig::DrawMetafile(short intTyp, QPainter &dc, float sngX0, float sngY0, qint32 lngWidth, qint32 lngHeight)
{
    m_intSymbolTyp = intTyp;
    BuildSymbol();
    SpieleInZelle(*m_mf, dc, sngX0, sngY0, lngWidth, lngHeight);
}

bool clsZweig::DrawMetafile_SLPBuffer(float sngRasterPosX, float sngRasterPosY, qint32, QPainter &dc,
                                      qint32 lngRasterWidth, qint32 lngRasterHeight)
{
    int32_t ox = 0, oy = 0, w = 0, h = 0;
    Netz().GetDrawParam_SLP(ox, oy, w, h);
    const double bx = static_cast<double>(sngRasterPosX) * lngRasterWidth;
    const double by = static_cast<double>(sngRasterPosY) * lngRasterHeight;
    if (!Netz().CheckDrawRegion_SLP(static_cast<int32_t>(kxp::Round(bx)), static_cast<int32_t>(kxp::Round(by)),
                                    lngRasterWidth, lngRasterHeight, false))
        return false;
    BuildSymbol_SLP();
    m_mfSLP->mfPlay(&dc, lngRasterWidth, lngRasterHeight, static_cast<int32_t>(kxp::Round(bx - ox)),
                    static_cast<int32_t>(kxp::Round(by - oy)));
    return true;
}

// ---- currents ----------------------------------------------------------------------------------

size_t clsZweig::LeiterIndex(short Index)
{
    if (Index < 0 || Index > 3)
        Indexfehler();
    return static_cast<size_t>(Index);
}

void clsZweig::Set_I(short Index, double dblIre, double dblIim)
{
    m_I[LeiterIndex(Index)] = KomplexNeu(dblIre, dblIim);
}

void clsZweig::Get_I(short Index, double &dblIre, double &dblIim)
{
    const udtKomplex &i = m_I[LeiterIndex(Index)];
    dblIre = i.Re;
    dblIim = i.Im;
}

double clsZweig::ILast_Max() const
{
    double m = 0;
    for (size_t k = 1; k <= 3; ++k)
        m = std::max(m, KomplexBetrag(m_I[k]));
    return m;
}
