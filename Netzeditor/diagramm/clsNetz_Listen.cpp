// The list walk (every element in diagram order with its board depth) and the page walk that
// prints the subtree on one board output page by page.
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsLeitung.h"
#include "clsNetz.h"
#include "clsNetz_Hilfen.h"
#include "modAPIDeclare.h"
#include "modRunden.h"
#include "modVTGlobal.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace kxpdiagramm;

namespace {

const QString kModul = QStringLiteral("clsNetz");
constexpr qint32 kLabelFarbe = kxp::FarbeRGB(0, 0, 255);

} // namespace

// ---- list walk ---------------------------------------------------------------------------------

void clsNetz::GetListen()
{
    const int32_t modusAlt = PrintModus();
    PrintModus(1);
    GetListeObject_Next(m_oRoot.get(), 0);
    PrintModus(modusAlt);
}

void clsNetz::GetListeObject_Next(clsNetzElement *oObject, qint32 lngLevel)
{
    // Pre-order with a stack of its own, so that the depth of the plan never reaches the call
    // stack: an entry is an element still to visit and its level (a board's outputs one deeper,
    // the element at the end of a feed-in or branch on the same level).
    struct Offen {
        clsNetzElement *o;
        qint32 lngLevel;
    };
    std::vector<Offen> stapel;
    if (oObject)
        stapel.push_back({oObject, lngLevel});
    std::vector<qint32> out, klemmen, plaetze;
    std::vector<Offen> folgende;
    while (!stapel.empty()) {
        const Offen akt = stapel.back();
        stapel.pop_back();
        const clsNetzElementPtr halten = akt.o->shared_from_this();
        kxp::FehlerSchritt(kxpgrid::ErrPtnr(), kModul, QStringLiteral("GetListeObject_Next"), [&] {
            folgende.clear();
            const qint32 id = akt.o->ID();
            const qint32 level = akt.lngLevel;
            switch (akt.o->ClassID()) {
            case KlassenID::Netzeinspeisung:
                ListObjectFound.Ausloesen(id, KlassenID::Netzeinspeisung, level);
                if (akt.o->Get_ConnectionsOUT(out, klemmen) && !out.empty() && out[0] >= 1)
                    if (clsNetzElement *w = GetObjectByID(out[0], true))
                        folgende.push_back({w, level});
                break;
            case KlassenID::Zweig: {
                ListObjectFound.Ausloesen(id, KlassenID::Zweig, level);
                akt.o->Get_ZweigObjects(plaetze);
                for (const qint32 g : plaetze) {
                    if (g <= 0)
                        continue;
                    clsNetzElement *d = GetObjectByID(g, true);
                    if (!d)
                        KeinObjekt();
                    ListObjectFound.Ausloesen(g, d->ClassID(), level);
                }
                if (akt.o->Get_ConnectionsOUT(out, klemmen) && !out.empty() && out[0] >= 1)
                    if (clsNetzElement *w = GetObjectByID(out[0], true))
                        folgende.push_back({w, level});
                break;
            }
            case KlassenID::Verbraucher:
                ListObjectFound.Ausloesen(id, KlassenID::Verbraucher, level);
                break;
            case KlassenID::Verteilung:
                ListObjectFound.Ausloesen(id, KlassenID::Verteilung, level);
                if (akt.o->Get_ConnectionsOUT(out, klemmen))
                    for (const qint32 ziel : out)
                        if (ziel >= 1)
                            if (clsNetzElement *k = GetObjectByID(ziel, true))
                                folgende.push_back({k, level + 1});
                break;
            default:
                break;
            }
        });
        // Reversed onto the stack, so that output 1 is visited first.
        stapel.insert(stapel.end(), folgende.rbegin(), folgende.rend());
        folgende.clear();
    }
}

// ---- page walk ---------------------------------------------------------------------------------

void clsNetz::DrawLabelTeil(float x, float y, const QString &strText, qint32 lngColor, bool blnVerteiler,
                            float sngZweigX, qint32 lngZellen)
{
    const qint32 R = Raster();
    if (R < 40 || !m_seitenDc.Gueltig() || strText.isEmpty())
        return;
    QPainter &dc = *m_seitenDc.Dc;
    const double xs = Ganz(x) - m_lngSeiteXLeft;
    const double ys = Ganz(y) - m_lngSeiteYTop;
    // A name waits until the page's devices are drawn and then keeps clear of their texts and
    // symbols, as on the printed plan.
    if (PapierLabels *labels = PapierLabels::Von(this)) {
        const QColor farbe = kxp::FarbeZuQColor(lngColor);
        if (blnVerteiler) {
            // A board in the page's first row has only names above it: where the band over its row
            // holds its name nowhere whole, the name may stand higher, up to the page's top.
            const bool ersteZeile = Ganz(y + R / 8.0f) <= Ganz(Druckzellgroesse());
            labels->VerteilerLabel(xs, ys - 5, R, strText, dc.font(), farbe, m_lngSeiteZielBreite - 2.0, QRectF(),
                                   ersteZeile ? std::optional<double>(m_seitenPapier.top() + 2.0) : std::nullopt);
        } else {
            // Where its room holds it nowhere whole, the free paper to the page's right edge.
            std::vector<std::pair<double, double>> weitere;
            if (m_lngSeiteZielBreite - 2.0 > xs + R + 100.0)
                weitere.emplace_back(xs - 100, m_lngSeiteZielBreite - 2.0);
            // A name that stands for its branch carries the branch's cells, as on a print area: its
            // middle keeps nearer its own row's line than the row above's, else it reads as the
            // name of the circuit above; where rows are tight it stands along its own line.
            const QRectF zellen =
                lngZellen > 0 ? kxpdiagramm::ZweigZeile(Ganz(sngZweigX) - m_lngSeiteXLeft, ys, R, lngZellen) : QRectF();
            labels->MittigesLabel(xs + R / 2.0, ys - 5, xs - 100, xs + R + 100.0, 3, strText, dc.font(), farbe,
                                  std::move(weitere), 0, zellen);
        }
        return;
    }
    dc.setPen(kxp::FarbeZuQColor(lngColor));
    dc.drawText(QRectF(xs - 100, ys - 5, R + 200.0, Ganz(R / 2.0)), Qt::AlignHCenter | Qt::AlignTop, strText);
}

bool clsNetz::PrintNetzTeil(QPaintDevice &pb, qint32 lngStartID, qint32 lngStartKlemme, qint32 lngXLeft,
                            qint32 lngYTop, const QRectF &papier)
{
    SetzeDruckseite(lngXLeft, lngYTop);
    m_seitenPapier = papier;
    m_blnFolgeseite = m_blnSeiteVoll;
    m_blnSeiteVoll = false;
    clsNetzElement *oStart = GetObjectByID(lngStartID, true);
    DrawNetTeil(pb, oStart, lngStartKlemme);
    // A page that could not be drawn ends the run: SeiteGezeichnet tells the caller.
    if (!m_blnSeiteGezeichnet)
        return true;
    return !m_blnSeiteVoll;
}

short clsNetz::DrawNetTeil(QPaintDevice &pb, clsNetzElement *oStartObject, qint32 lngStartKlemme)
{
    m_blnSeiteGezeichnet = false;
    if (pb.width() <= 0 || pb.height() <= 0 ||
        !kxp::gdiCreateMemDC(std::max(1600, pb.width()), std::max(1200, pb.height()), m_seitenDc)) {
        kxp::MsgBox(QStringLiteral("Device-Kontext zum Zeichnen des Netzbilds ist nicht vorhanden!"),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler, QStringLiteral("kalvex pro [Kritischer Fehler]"));
        return 0;
    }
    QPainter &dc = *m_seitenDc.Dc;
    // The page is laid out in the target's own units (its size over its pixel ratio) and drawn at
    // the target's full resolution: a picture of 300 dpi gets every line and text sharp at 300 dpi.
    const double s = std::max(1.0, pb.devicePixelRatio());
    m_lngSeiteZielBreite = static_cast<int32_t>(std::floor(pb.width() / s + 1e-6));
    m_lngSeiteZielHoehe = static_cast<int32_t>(std::floor(pb.height() / s + 1e-6));
    kxp::FillPictureBox(QSize(pb.width(), pb.height()), dc, kxp::FarbeRGB(255, 255, 255));
    dc.scale(s, s);
    QFont schrift;
    kxp::gdiCreateFont(dc, 14, false, schrift);

    if (oStartObject) {
        // Names keep clear of the devices' texts and symbols; they are placed once the page is drawn.
        PapierLabels labels(this);
        const QRectF seite(0, 0, m_lngSeiteZielBreite, m_lngSeiteZielHoehe);
        labels.Papier(m_seitenPapier.isEmpty() ? seite : m_seitenPapier.intersected(seite));
        const qint32 start = Ganz(Druckzellgroesse());
        DrawNetTeil_Next(start, start, oStartObject->ID(), oStartObject->ID(), lngStartKlemme, 0);
        if (PrintModus() == 0)
            labels.LabelsSetzen(Raster(), dc);
    }
    dc.resetTransform();
    QPainter ziel;
    if (ziel.begin(&pb)) {
        ziel.setCompositionMode(QPainter::CompositionMode_Source);
        // Pixel onto pixel: both images have the target's pixel size.
        ziel.drawImage(QRectF(0, 0, pb.width() / s, pb.height() / s), *m_seitenDc.Bild,
                       QRectF(0, 0, pb.width(), pb.height()));
        ziel.end();
        m_blnSeiteGezeichnet = true;
    }
    kxp::gdiReleaseMemDC(m_seitenDc);
    return 0;
}

float clsNetz::DrawNetTeil_Next(qint32 x, qint32 y, qint32 lngID, qint32 lngStartID, qint32 lngStartKlemme,
                                qint32 lngEbene)
{
    try {
        return DrawNetTeil_Schritt(x, y, lngID, lngStartID, lngStartKlemme, lngEbene);
    } catch (const std::exception &e) {
        kxp::MsgBox(kxp::FehlerText(e), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, kxp::AppTitel());
        // The parent goes on below this element's own row rather than from the top of the page.
        return static_cast<float>(y);
    }
}

float clsNetz::DrawNetTeil_Schritt(qint32 x, qint32 y, qint32 lngID, qint32 lngStartID, qint32 lngStartKlemme,
                                   qint32 lngEbene)
{
    clsNetzElement *o = GetObjectByID(lngID, true);
    if (!o)
        KeinObjekt();
    // The ink and names drawn in this step are this element's; its parent's again when it returns.
    struct EigeneTinte {
        PapierLabels *labels;
        qint32 vorher = -1;
        EigeneTinte(PapierLabels *l, qint32 id) : labels(l) { if (labels) vorher = labels->Element(id); }
        ~EigeneTinte() { if (labels) labels->Element(vorher); }
        EigeneTinte(const EigeneTinte &) = delete;
        EigeneTinte &operator=(const EigeneTinte &) = delete;
    } eigeneTinte(PapierLabels::Von(this), lngID);
    const float zelle = Druckzellgroesse();
    const qint32 R = Raster();
    const bool zeichnen = PrintModus() == 0 && m_seitenDc.Gueltig();
    const bool melden = PrintModus() == 1;
    QPainter leerDc;
    QPainter &dc = m_seitenDc.Gueltig() ? *m_seitenDc.Dc : leerDc;
    const float fy = static_cast<float>(y);
    float yCur = fy;
    std::vector<qint32> out, klemmen;
    auto melde = [&](qint32 id, short k) {
        qint32 ebene = lngEbene;
        PrintObjectFound.Ausloesen(id, k, ebene);
    };
    // Names keep clear of what the element e has just drawn into its cell at (zx, zy): a device's
    // rating and mark, a cable's texts, a load's count, every wire, rail and bar stroke.
    const auto tinte = [&](clsNetzElement &e, float zx, float zy) {
        if (PapierLabels *labels = PapierLabels::Von(this))
            labels->TinteBelegen(e, Ganz(zx) - m_lngSeiteXLeft, Ganz(zy) - m_lngSeiteYTop, R);
    };

    switch (o->ClassID()) {
    case KlassenID::Netzeinspeisung:
        o->Set_Position(static_cast<float>(x), yCur, 1);
        if (lngEbene < 3 && zeichnen) {
            o->DrawMetafile(0, dc, static_cast<float>(x), fy);
            // The feed-in's data stand in its symbol and may reach beyond its cell.
            if (PapierLabels *labels = PapierLabels::Von(this))
                labels->Belegen(QRectF(x - m_lngSeiteXLeft, Ganz(fy) - m_lngSeiteYTop, R, R));
            tinte(*o, static_cast<float>(x), fy);
        }
        x = Ganz(x + zelle);
        break;

    case KlassenID::Zweig: {
        qint32 in = -1, inKlemme = -1;
        o->Get_ConnectionIN(in, inKlemme);
        bool gezeigt = false;
        if (lngEbene == 0)
            gezeigt = true;
        else if (lngEbene == 1)
            gezeigt = in == lngStartID && inKlemme == lngStartKlemme && !m_blnFolgeseite;
        else if (lngEbene == 2)
            gezeigt = m_lngOffenerAbgang == -1;
        std::vector<qint32> plaetze;
        // Every slot of the list counts, empty ones included.
        o->Get_ZweigObjects(plaetze);
        const qint32 n = static_cast<qint32>(plaetze.size());
        const float xStart = static_cast<float>(x);
        if (gezeigt && melden)
            melde(lngID, KlassenID::Zweig);
        for (qint32 i = 1; i <= n; ++i) {
            const float fx = static_cast<float>(x);
            o->Set_Position(fx, yCur, i);
            const qint32 g = plaetze[static_cast<size_t>(i - 1)];
            if (g <= 0) {
                if (gezeigt && zeichnen) {
                    o->DrawMetafile(0, dc, fx, yCur);
                    tinte(*o, fx, yCur); // the wire
                }
            } else {
                clsNetzElement *d = GetObjectByID(g, true);
                if (!d)
                    KeinObjekt();
                d->Set_Position(fx, yCur, 1);
                if (gezeigt && zeichnen) {
                    // A device's rating and mark stand in its symbol, a cable's type and length
                    // in its cell: names keep clear of what the symbol as drawn inks.
                    const auto belegen = [&] { tinte(*d, fx, yCur); };
                    if (auto *kabel = dynamic_cast<clsLeitung *>(d)) {
                        kabel->PrintMode(true);
                        d->DrawMetafile(0, dc, fx, yCur);
                        belegen(); // the symbol with its texts, as printed
                        kabel->PrintMode(false);
                    } else {
                        d->DrawMetafile(0, dc, fx, yCur);
                        belegen();
                    }
                    if (d->ClassID() == KlassenID::Klemme)
                        DrawLabelTeil(fx, fy - R / 8.0f, d->Name(), kLabelFarbe, false, xStart, n);
                } else if (gezeigt && melden) {
                    melde(g, d->ClassID());
                }
            }
            x = Ganz(x + zelle);
        }
        break;
    }

    case KlassenID::Verbraucher: {
        qint32 in = -1, inKlemme = -1;
        o->Get_ConnectionIN(in, inKlemme);
        bool gezeigt = true;
        if (lngEbene == 0)
            gezeigt = !m_blnFolgeseite;
        else if (lngEbene == 1)
            gezeigt = in == lngStartID && inKlemme == lngStartKlemme;
        const float fx = static_cast<float>(x);
        o->Set_Position(fx, yCur, 1);
        if (gezeigt && zeichnen) {
            o->DrawMetafile(SymbolNummer(*o), dc, fx, fy);
            // Its count stands above the symbol: names keep clear of both.
            tinte(*o, fx, fy);
            // As on the plan of a print area: a load stands at the end of its row, its name begins
            // right of its symbol and takes the free paper up to the page's right edge on one line;
            // it wraps onto up to three lines only where that is narrower than the name.
            const double xs = Ganz(fx + 1.1f * R) - m_lngSeiteXLeft;
            const double ys = Ganz(fy + static_cast<float>(Ganz(R / 3.0))) - m_lngSeiteYTop;
            const double rechts = m_lngSeiteZielBreite - 2.0;
            if (PapierLabels *labels = PapierLabels::Von(this); labels && xs + 1 < rechts && R >= 40)
                labels->LinkesLabel(xs, ys, rechts, 3, o->Name(), dc.font(), kxp::FarbeZuQColor(kLabelFarbe));
        } else if (gezeigt && melden) {
            melde(lngID, KlassenID::Verbraucher);
        }
        return yCur + zelle;
    }

    case KlassenID::Verteilung: {
        if (!o->Get_ConnectionsOUT(out, klemmen))
            return yCur;
        const std::vector<qint32> ziele = out;
        const qint32 m = static_cast<qint32>(ziele.size());
        const float fx = static_cast<float>(x);
        float yPrev = 0;
        bool pfeilOffen = true;
        // Pending board and output remembered for this board's outputs.
        qint32 merkVerteiler = -1, merkAbgang = -1;
        for (qint32 c = 1; c <= m; ++c) {
            if (PrintModus() == 0) {
                // The page takes rows as long as their names stand on its paper: a load's name
                // begins a third of a cell below its row's top and ends, on one line, about two
                // thirds of a cell below it. Without paper (a whole page) nine rows.
                const bool voll = m_seitenPapier.isEmpty()
                                      ? yCur / zelle > 9
                                      : yCur - static_cast<float>(m_lngSeiteYTop) + 2.0f * zelle / 3.0f >
                                            static_cast<float>(m_seitenPapier.bottom());
                if (voll) {
                    if (!m_blnSeiteVoll) {
                        if (lngEbene == 1) {
                            m_lngErsterAbgang = c;
                            m_blnSeiteVoll = true;
                        } else if (lngEbene == 2) {
                            m_lngOffenerVerteiler = lngID;
                            m_lngOffenerAbgang = c;
                            m_blnSeiteVoll = true;
                        }
                    }
                } else if (!m_blnSeiteVoll) {
                    if (lngEbene == 2 && c == m && m_lngOffenerVerteiler == lngID) {
                        merkVerteiler = m_lngOffenerVerteiler;
                        merkAbgang = m_lngOffenerAbgang;
                        m_lngOffenerVerteiler = -1;
                        m_lngOffenerAbgang = -1;
                    } else if (lngEbene == 1 && m_lngErsterAbgang < c) {
                        m_lngErsterAbgang = c;
                    }
                }
                if (m_lngOffenerVerteiler != -1) {
                    merkVerteiler = m_lngOffenerVerteiler;
                    merkAbgang = m_lngOffenerAbgang;
                }
            }

            bool gezeigt = (lngEbene == 0 && lngID == lngStartID && c == lngStartKlemme) || lngEbene == 1 ||
                           lngEbene == 2;
            bool absteigen = true;
            bool fortgesetzt = false;
            if (PrintModus() == 0) {
                if (m_blnSeiteVoll) {
                    gezeigt = absteigen = false;
                } else if (lngEbene == 2 && lngID == m_lngOffenerVerteiler && c < m_lngOffenerAbgang) {
                    gezeigt = absteigen = false;
                } else if (lngEbene == 1) {
                    if (c < m_lngErsterAbgang)
                        gezeigt = absteigen = false;
                    else
                        fortgesetzt = m_lngOffenerAbgang != -1 && m_blnFolgeseite;
                } else if (lngEbene == 0) {
                    fortgesetzt = m_blnFolgeseite;
                }
            }

            o->Set_Position(fx, yCur, c);
            if (c > 1) {
                for (;;) {
                    yPrev = yPrev + zelle;
                    if (yPrev + 0.5f * zelle >= yCur)
                        break;
                    if (gezeigt && zeichnen) {
                        if (c == m_lngErsterAbgang && pfeilOffen && !fortgesetzt) {
                            clsVerteilung &v = AlsVerteilung(*o, "Pfeil");
                            v.Pfeil(true);
                            v.PrintMode(true, 2);
                            pfeilOffen = false;
                        }
                        o->DrawMetafile(-1, dc, fx, yPrev);
                        tinte(*o, fx, yPrev);
                    }
                }
            }

            if (gezeigt && melden) {
                melde(lngID, KlassenID::Verteilung);
            } else if (gezeigt && zeichnen) {
                if (c == 1) {
                    if (!fortgesetzt)
                        pfeilOffen = false;
                } else if (lngEbene == 0) {
                    if (c == lngStartKlemme)
                        AlsVerteilung(*o, "PrintMode").PrintMode(true, 4);
                } else if (lngEbene == 2) {
                    if (lngID == merkVerteiler && c == merkAbgang) {
                        clsVerteilung &v = AlsVerteilung(*o, "Pfeil");
                        v.Pfeil(true);
                        v.PrintMode(true, c == v.AnzahlAbgaenge() ? 4 : 3);
                    }
                } else if (lngEbene == 1) {
                    if (c == m_lngErsterAbgang && pfeilOffen && !fortgesetzt) {
                        clsVerteilung &v = AlsVerteilung(*o, "Pfeil");
                        v.Pfeil(true);
                        pfeilOffen = false;
                        v.PrintMode(true, c == v.AnzahlAbgaenge() ? 4 : 3);
                    }
                }
                if (!fortgesetzt) {
                    DrawLabelTeil(fx, fy - R / 8.0f, o->Name(), kLabelFarbe, true);
                    o->DrawMetafile(static_cast<short>(c), dc, fx, yCur);
                    tinte(*o, fx, yCur);
                }
            }

            yPrev = yCur;
            const qint32 ziel = ziele[static_cast<size_t>(c - 1)];
            bool folgen = ziel > 0;
            if (folgen && lngEbene == 2) {
                clsNetzElement *z = GetObjectByID(ziel, true);
                folgen = z && z->ClassID() == KlassenID::Verbraucher;
            }
            if (folgen) {
                if ((c == lngStartKlemme || lngID != lngStartID) && lngEbene < 3 && absteigen) {
                    // As on the screen: a subtree that used no row returns the rounded row it was given.
                    const qint32 yKind = Ganz(yCur);
                    const float r = DrawNetTeil_Next(Ganz(x + zelle), yKind, ziel, lngStartID,
                                                     lngStartKlemme, lngEbene + 1);
                    if (gezeigt)
                        yCur = r != static_cast<float>(yKind) ? r : yCur + zelle;
                }
            } else if (gezeigt) {
                yCur = yCur + zelle;
            }
        }
        return yCur;
    }

    default:
        return yCur;
    }

    // Chain continuation after a feed-in or a branch.
    if (o->Get_ConnectionsOUT(out, klemmen) && !out.empty() && out[0] > 0)
        yCur = DrawNetTeil_Next(x, Ganz(yCur), out[0], lngStartID, lngStartKlemme, lngEbene);
    return yCur;
}
