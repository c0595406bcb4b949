/*
 * Shared behaviour of the devices that occupy the slots of a branch: it draws their symbols in
 * both diagrams and writes and reads their rows in the case tables. Each drawing path first
 * rebuilds its picture through BuildSymbol or BuildSymbol_SLP and then plays it, so symbols follow
 * the current state. Phase wiring, output number and drawing direction are not kept in the device
 * but asked of its branch, found by ID in the network; those methods therefore need a network that
 * holds the branch.
 */
#include "clsZweigGeraet.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "modDB.h"
#include "modNetzfallPruefung.h"
#include "modNetzfallZeilen.h"
#include "clsNetz.h"
#include "modRunden.h"
#include "modVTGlobal.h"
#include "modWertTexte.h"

#include <QImage>
#include <QPainter>

clsZweigGeraet::clsZweigGeraet()
{
    ID(-1);
    clsNetzElement::VerteilerplanID(-1);
}

clsZweigGeraet::~clsZweigGeraet() = default;

void clsZweigGeraet::VerteilerplanID(qint32 lngID)
{
    // Must run before the base class stores the new ID, since it compares against the old one.
    // Changing plan 5 to 7, or passing any ID below 1, drops the reference; setting 5 again keeps
    // it.
    if (lngID != clsNetzElement::VerteilerplanID() || lngID < 1)
        m_lngVAPReferenz = -1;
    clsNetzElement::VerteilerplanID(lngID);
}

void clsZweigGeraet::Set_ConfigSLP(qint32 lngPosNr, qint32 lngRichtung, qint32)
{
    m_lngPosNr = lngPosNr;
    m_lngRichtung = lngRichtung;
}

void clsZweigGeraet::Get_ConfigSLP(qint32 &lngPosNr, qint32 &lngRichtung, qint32) const
{
    lngPosNr = m_lngPosNr;
    // Only a stored -1 is returned as -1; every other value, 0 included, reads as 1.
    lngRichtung = m_lngRichtung == -1 ? -1 : 1;
}

bool clsZweigGeraet::IsGridPosition(float sngX, float sngY, qint32 &)
{
    if (!Net())
        return false;
    float x0 = 0, y0 = 0;
    qint32 z = 0;
    Get_Position(x0, y0, z);
    const float c = static_cast<float>(Net()->RectL());
    // All four borders are excluded: with x0 = 100 and c = 50, neither 100 nor 150 is a hit, so a
    // point on the line between two cells selects neither.
    return x0 < sngX && sngX < x0 + c && y0 < sngY && sngY < y0 + c;
}

QImage clsZweigGeraet::Pic(short intTyp)
{
    BuildSymbol(intTyp);
    QImage bild(60, 60, QImage::Format_ARGB32);
    m_mf->mfToPictureBox(bild, -1);
    return bild;
}

void clsZweigGeraet::MetafileSymbolToPb(short intTyp, QPaintDevice &pb)
{
    BuildSymbol(intTyp);
    if (auto *bild = dynamic_cast<QImage *>(&pb)) {
        m_mf->mfToPictureBox(*bild, -1);
        return;
    }
    QPainter p(&pb);
    p.fillRect(QRect(0, 0, pb.width(), pb.height()), Qt::white);
    m_mf->mfPlay(p, QRectF(0, 0, pb.width(), pb.height()));
}

void clsZweigGeraet::DrawMetafile(short intTyp, QPainter &dc, float sngX0, float sngY0, qint32 lngWidth,
                                  qint32 lngHeight)
{
    BuildSymbol(intTyp);
    SpieleInZelle(*m_mf, dc, sngX0, sngY0, lngWidth, lngHeight);
}

bool clsZweigGeraet::DrawMetafile_SLP(short, QPainter &dc, qint32 lngRasterWidth, qint32 lngRasterHeight)
{
    if (!Net())
        kxp::RaiseObjektFehlt(QStringLiteral("KXPGrid4"));
    int32_t xLeft = 0, yTop = 0, w = 0, h = 0;
    Net()->GetDrawParam_SLP(xLeft, yTop, w, h);
    float sx = 0, sy = 0;
    qint32 z = 0;
    Get_PositionSLP(sx, sy, z);
    // The position is rounded to whole cells. The visibility test takes sheet coordinates, and the
    // window origin is subtracted only for playing: column 2 at width 40 gives px = 80, drawn at
    // 50 when xLeft is 30.
    const int32_t px = lngRasterWidth * static_cast<int32_t>(kxp::Round(sx));
    const int32_t py = lngRasterHeight * static_cast<int32_t>(kxp::Round(sy));
    if (!Net()->CheckDrawRegion_SLP(px, py, lngRasterWidth, lngRasterHeight, false))
        return false;
    BuildSymbol_SLP();
    m_mfSLP->mfPlay(&dc, lngRasterWidth, lngRasterHeight, px - xLeft, py - yTop);
    return true;
}

// Two lines of at most 8 characters: a 12-character name splits into 8 and 4, and anything past
// the 16th is dropped.
std::pair<QString, QString> clsZweigGeraet::NamenZeilen(const QString &strName)
{
    if (strName.size() < 9)
        return {strName, QString()};
    return {strName.left(8), strName.mid(8, 8)};
}

clsMFPic &clsZweigGeraet::NeuesBild(std::unique_ptr<clsMFPic> &bild, int32_t lngBreite, int32_t lngHoehe,
                                    bool blnSpiegeln)
{
    // Frees the previous picture, so references returned earlier for the same pointer become
    // invalid.
    bild = std::make_unique<clsMFPic>();
    bild->mfOpen(ID(), lngBreite, lngHoehe, nullptr, blnSpiegeln);
    bild->mfFillBackground(intFillstyle);
    return *bild;
}

qint32 clsZweigGeraet::LineColorByStatus() const { return FarbeNachStatus(blnSelected, intStatus); }
qint32 clsZweigGeraet::LineColorByVAPStatus() const { return FarbeNachStatus(blnSelected, m_intVAP_Status); }

int32_t clsZweigGeraet::SymbolSchrift() const { return Net() ? Net()->SymbolFontsize() : 8; }
bool clsZweigGeraet::ImAusschnitt() const { return Net() && Net()->IsPrintmodus(); }

// Raises an error instead of returning null, so callers use the result unchecked and may rely on
// Net() being set afterwards.
clsNetzElement &clsZweigGeraet::Zweig() const
{
    clsNetzElement *o = Net() ? Net()->GetObjectByID(m_lngZweigID, true) : nullptr;
    if (!o)
        kxp::RaiseObjektFehlt(QStringLiteral("KXPGrid4"));
    return *o;
}

LeiterFlags clsZweigGeraet::ZweigLeiter() const
{
    short intPEN = 0;
    LeiterFlags abln{};
    Zweig().Get_Verschaltung(intPEN, abln, 1);
    abln[0] = true; // the neutral conductor is always drawn
    return abln;
}

qint32 clsZweigGeraet::ZweigAbgang() const
{
    qint32 lngIN = -1, lngKlemme = -1;
    Zweig().Get_ConnectionIN(lngIN, lngKlemme);
    return lngKlemme;
}

bool clsZweigGeraet::ZweigAbgangGespiegelt() const
{
    qint32 lngIN = -1, lngKlemme = -1;
    Zweig().Get_ConnectionIN(lngIN, lngKlemme);
    if (lngIN < 1)
        return false;
    clsNetzElement *oVon = Net()->GetObjectByID(lngIN, true);
    // Only a board has circuit-diagram directions per output; a branch at the feed-in is drawn downwards.
    if (!oVon || oVon->ClassID() != KlassenID::Verteilung)
        return false;
    qint32 lngPosNr = 0, lngRichtung = 0;
    // For a board the third argument selects the output whose direction is wanted.
    oVon->Get_ConfigSLP(lngPosNr, lngRichtung, lngKlemme);
    return lngRichtung == -1;
}

QString clsZweigGeraet::VAPBeschriftung() const
{
    const QString bmk = BMK();
    const QString kurz = bmk.isEmpty() ? QString() : kxp::BMK_Kurz(bmk).left(50);
    // The line break stays even without an identifier, which keeps the output number on the second
    // line.
    return kurz + QStringLiteral("\r\n") + QString::number(ZweigAbgang());
}

bool clsZweigGeraet::SchreibeZeile(kxp::DbVerbindung &cnn, const QString &strTabelle, const QStringList &spalten,
                                   const QVariantList &werte, const QString &strModul)
{
    // The case's row writer: a row that cannot be written ends the save, it is never skipped. The
    // row names its element by ObjektID.
    kxp::NetzfallZeilen zeile(cnn, kxpgrid::ErrPtnr(), strModul, QStringLiteral("Save"), strTabelle, spalten);
    const qsizetype objekt = spalten.indexOf(QStringLiteral("ObjektID"));
    return zeile.Zeile(werte, kxp::NetzfallElementText(werte.value(objekt).toInt(), QString()));
}

// True does not mean that a row was read: a failed step that does not end the load also returns
// true, with rs empty. Callers must test rs before using it.
bool clsZweigGeraet::LiesZeile(kxp::DbVerbindung &cnn, const QString &strTabelle, qint32 lngNetzID,
                               const QString &strModul, std::optional<kxp::Recordset> &rs) const
{
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE VorAvevID = ? AND ObjektID = ?").arg(strTabelle);
    const auto r = kxp::FehlerSchritt(kxpgrid::ErrPtnr(), strModul, QStringLiteral("Load"), [&] {
        QString fehler;
        rs = kxp::Recordset::Lies(cnn, sql, {lngNetzID, ID()}, &fehler);
        if (!rs)
            kxp::Raise(kxp::errDatenbank, strModul, fehler);
    });
    if (r != kxp::SchrittErgebnis::Ausgefuehrt)
        rs.reset();
    return r != kxp::SchrittErgebnis::Verlassen;
}
