// Drawing of a plan's circuit diagram: element symbols, busbars, fillers, the PE bar and its
// connection, the blue labels of the feed and of every outgoing column and, on screen, the dashed
// page grid of the print. Only what lies in the network's circuit-diagram draw window is drawn.
#include "Fehler.h"
#include "Meldung.h"
#include "clsLeitung.h"
#include "clsNetz.h"
#include "clsVerbraucher.h"
#include "clsVerteilerplan.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "modRunden.h"
#include "modTextEinpassen.h"
#include "modVTGlobal.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace {
const QString kModul = QStringLiteral("clsVerteilerplan");
constexpr qint32 kSchwarz = kxp::FarbeRGB(0, 0, 0);
constexpr qint32 kBlau = kxp::FarbeRGB(0, 0, 255);
constexpr qint32 kGrau = kxp::FarbeRGB(180, 180, 180);
// The single-precision 0.6 of the screen pen and dot rules.
constexpr float kStiftFaktor = 0.59999996f;

qint32 R(double x) { return kxp::CLng(x); }

const QString &KritischTitel()
{
    static const QString t = QStringLiteral("kalvex pro [Kritischer Fehler]");
    return t;
}

// Runs one drawing routine; a failure shows its description and the routine's name and the
// routine returns False.
template <class F>
bool Geschuetzt(const char *proc, F &&f)
{
    try {
        return f();
    } catch (...) {
        kxp::MsgBox(kxp::AktuellerFehler().Description + QStringLiteral("\r\n") + QString::fromLatin1(proc));
        return false;
    }
}

// The cable text of a label: designation, cross-section and " mm²", with the number of parallel
// cables when above 1; empty without a cable of length above 0.
QString KabelText(clsNetz &netz, qint32 lngLeitungID)
{
    if (lngLeitungID < 0)
        return {};
    clsNetzElement *o = netz.GetObjectByID(lngLeitungID, true);
    auto *k = dynamic_cast<clsLeitung *>(o);
    return k ? k->Get_LeitungText() : QString();
}

QString Beschriftung(const QString &name, const QString &kabel)
{
    const QString n = name.trimmed(), k = kabel.trimmed();
    if (n.isEmpty() && k.isEmpty())
        return {};
    return n + QStringLiteral("\r\n") + k;
}

// The labels of the feed and of the outgoing columns of a printed page. They wait until every
// column's label is known and are then set together (LabelsSetzen): each takes the width its
// neighbours' texts leave free and the lines the paper below it holds.
struct SeitenLabel {
    float x = 0, y = 0; // device pixels: the centre and the top of the label
    QString text;
    qint32 farbe = 0;
    // Above its column (its lines grow upward from its row) or below it; the edge of its free
    // paper in device pixels (above: the top, below: the bottom); 0 leaves it at the page's head or
    // end.
    bool oben = false;
    float grenze = 0;
};
struct SeitenLabels {
    const clsVerteilerplan *plan = nullptr;
    std::vector<SeitenLabel> labels;
};
SeitenLabels *g_seitenLabels = nullptr;

// One label of a printed page set: its lines and the box they take.
struct GesetztesLabel {
    QStringList zeilen;
    QRectF box;
};

// The lines of a label name & CR LF & cable within the width b on at most n lines: whole where it
// fits so, else its name shortened in the middle, so that names that differ only at their end
// still read differently; the cable line stays.
QStringList LabelZeilen(const QString &text, const QFontMetricsF &fm, double b, int n, bool &ganz)
{
    const kxp::TextBreiteMessung breite = [&fm](const QString &t) { return fm.horizontalAdvance(t); };
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString name = t.section(QLatin1Char('\n'), 0, 0), rest = t.section(QLatin1Char('\n'), 1);
    QStringList kabel;
    if (!rest.isEmpty())
        for (const QString &z : rest.split(QLatin1Char('\n')))
            kabel << kxp::ZeileUmbrechen(z, breite, b, b);
    const QStringList ganzeZeilen = kxp::TextEinpassen(t, fm, b, n);
    ganz = ganzeZeilen.join(QLatin1Char(' ')).simplified() ==
           QString(t).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
    if (ganz)
        return ganzeZeilen;
    const int fuerName = n - static_cast<int>(kabel.size());
    if (fuerName < 1 || name.trimmed().isEmpty())
        return ganzeZeilen;
    return kxp::TextInDerMitteEinpassen(name, breite, b, fuerName) + kabel;
}

// Sets the labels of a printed page in the rows they stand in (the same top). A label takes at
// least its column and, where its name does not stand whole there on the lines the free paper
// holds, the paper its neighbours' texts leave free beside it: the narrowest width that holds it
// whole. Only a name that fits even so nowhere whole is shortened. The free paper of a label
// below the diagram reaches down to the page's end; that of a label above it (an outgoing turned
// upwards) up to the column head at the page's top: there the lines a name needs beyond those of
// its row stand above them, so that the label keeps its foot at the column it names.
std::vector<GesetztesLabel> LabelsSetzen(const std::vector<SeitenLabel> &labels, const QFontMetricsF &fm,
                                         double halbeBreite, double hoeheZeile0, double seitenBreite,
                                         double seitenHoehe, double zelleHoehe)
{
    constexpr double kAbstand = 6; // between the texts of two columns
    constexpr double kKopf = 3;    // below the column head's line at the page's top
    const double ls = std::max(1.0, fm.lineSpacing());
    const size_t n = labels.size();
    std::vector<GesetztesLabel> gesetzt(n);
    std::vector<bool> fest(n, false);
    std::vector<QRectF> heim(n);
    std::vector<int> zeilen(n, 1);
    std::vector<double> fuss(n, 0); // above the diagram: where the label's last line ends
    for (size_t i = 0; i < n; ++i) {
        const SeitenLabel &l = labels[i];
        if (l.oben) {
            // Above its column: the rest of its row and the paper above it up to the head (in row
            // 0), or up to the top of its row (under a board that feeds its column's board).
            fuss[i] = l.y + hoeheZeile0;
            const double kopf = l.grenze > 0 ? l.grenze : std::min<double>(kKopf, l.y);
            zeilen[i] = std::max(1, static_cast<int>((fuss[i] - kopf) / ls));
            heim[i] = QRectF(l.x - halbeBreite, fuss[i] - zeilen[i] * ls, 2 * halbeBreite, zeilen[i] * ls);
        } else {
            // Below the PE bar: the paper down to the page's end, which goes out half a row lower
            // than its top; above a board that feeds its column's board: down to its row's end.
            const double unten = l.grenze > 0 ? l.grenze : seitenHoehe - zelleHoehe / 2 - 2;
            zeilen[i] = std::max(1, static_cast<int>((unten - l.y) / ls));
            heim[i] = QRectF(l.x - halbeBreite, l.y, 2 * halbeBreite, zeilen[i] * ls);
        }
    }
    const auto setze = [&](size_t i, const QStringList &z, double links, double rechts) {
        double b = 0;
        for (const QString &t : z)
            b = std::max(b, fm.horizontalAdvance(t));
        const double x = std::clamp(labels[i].x - b / 2, links, std::max(links, rechts - b));
        const double hoehe = z.size() * ls;
        // Above the diagram the lines its row holds start at its top as on screen; more stand above.
        const double y = labels[i].oben ? std::min<double>(labels[i].y, fuss[i] - hoehe) : labels[i].y;
        gesetzt[i] = {z, QRectF(x, y, b, hoehe)};
        fest[i] = true;
    };
    // Whole in its own column: it takes only what its lines take.
    for (size_t i = 0; i < n; ++i) {
        bool ganz = false;
        const QStringList z = LabelZeilen(labels[i].text, fm, heim[i].width(), zeilen[i], ganz);
        if (ganz)
            setze(i, z, heim[i].left(), heim[i].right());
    }
    // The others from left to right, each between its neighbours' texts (a neighbour not yet set
    // keeps its column), within the page.
    std::vector<size_t> folge;
    for (size_t i = 0; i < n; ++i)
        if (!fest[i])
            folge.push_back(i);
    std::sort(folge.begin(), folge.end(), [&](size_t a, size_t b) { return labels[a].x < labels[b].x; });
    for (const size_t i : folge) {
        double links = 0, rechts = seitenBreite;
        for (size_t j = 0; j < n; ++j) {
            if (j == i)
                continue;
            const QRectF r = fest[j] ? gesetzt[j].box : heim[j];
            if (r.top() >= heim[i].bottom() || r.bottom() <= heim[i].top())
                continue;
            if (labels[j].x < labels[i].x || (labels[j].x == labels[i].x && j < i))
                links = std::max(links, r.right() + kAbstand);
            else
                rechts = std::min(rechts, r.left() - kAbstand);
        }
        links = std::min(links, heim[i].left());
        rechts = std::max(rechts, heim[i].right());
        // From its column's width on, centred on its column as far as the free paper allows.
        const double schritt = std::max(1.0, fm.averageCharWidth() / 2);
        QStringList z;
        bool ganz = false;
        for (double b = heim[i].width(); !ganz; b = std::min(b + schritt, rechts - links)) {
            const double l0 = std::clamp(labels[i].x - b / 2, links, rechts - b);
            z = LabelZeilen(labels[i].text, fm, b, zeilen[i], ganz);
            if (ganz || b >= rechts - links) {
                setze(i, z, l0, l0 + b);
                break;
            }
        }
    }
    return gesetzt;
}

// A label of the feed or of an outgoing column: on a printed page it waits for the others.
void Beschriften(clsVerteilerplan &plan, QPainter *dc, float x, float y, const QString &text, qint32 farbe,
                 bool oben, float grenze = 0)
{
    if (g_seitenLabels && g_seitenLabels->plan == &plan)
        g_seitenLabels->labels.push_back({x, y, text, farbe, oben, grenze});
    else
        plan.Draw_Text(dc, QStringLiteral("SLP"), x, y, text, farbe);
}
} // namespace

template <class F>
void clsVerteilerplan::SLP_MitgliederImFenster(qint32 von, qint32 bis, F &&f)
{
    if (!m_blnSLPSpaltenGueltig) {
        const qint32 n = m_oNetz->colObjects.Count();
        for (qint32 i = 1; i <= n; ++i)
            if (clsNetzElement *o = m_oNetz->colObjects.Item(i); o && SLP_Platziert(o))
                f(o);
        return;
    }
    for (const SLPSpalten &e : m_slpSpalten) {
        if (e.lngBis < von || e.lngVon > bis)
            continue;
        if (clsNetzElement *o = m_oNetz->GetObjectByID(e.lngID, false); o && SLP_Platziert(o))
            f(o);
    }
}

bool clsVerteilerplan::SLP_Draw(QImage *pb, QPainter *hdc)
{
    QPainter *dc = nullptr;
    float W = 150, H = 60;
    if (!pb) {
        if (!hdc) {
            kxp::MsgBox(QStringLiteral("Device-Kontext für das Drucken ist nicht angegeben!"), kxp::MsgKnoepfe::OK,
                        kxp::MsgSymbol::Fehler, KritischTitel());
            return false;
        }
        dc = hdc;
    } else {
        W = SLP_RectWidth();
        H = SLP_RectHeight();
        if (!m_TempDrawDc.Gueltig()) {
            kxp::MsgBox(QStringLiteral("Device-Kontext zum Zeichnen des Netzbilds ist nicht vorhanden!"),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler, KritischTitel());
            return false;
        }
        dc = m_TempDrawDc.Dc;
    }
    m_sngSLPZelleBreite = W;
    m_sngSLPZelleHoehe = H;
    const QFont vorher = dc->font();
    if (pb) {
        kxp::FillPictureBox(pb->size(), *dc, kxp::FarbeRGB(255, 255, 255));
        QFont arial;
        kxp::gdiCreateFont(*dc, std::max<qint32>(4, R(m_sngZoomFaktor * 14.0f)), false, arial);
    }
    const qint32 Wi = R(W), Hi = R(H);
    int32_t x0 = 0, y0 = 0;
    m_oNetz->GetDrawPosition_SLP(x0, y0);

    // Element pass: every member draws its own symbol into its cell. The class decides the call;
    // a board's outgoing terminals outside the draw window are not asked at all.
    int32_t fl = 0, ft = 0, fw = 0, fh = 0;
    m_oNetz->GetDrawParam_SLP(fl, ft, fw, fh);
    const qint32 sichtVon = fl / std::max<qint32>(Wi, 1) - 2, sichtBis = (fl + fw) / std::max<qint32>(Wi, 1) + 2;
    SLP_MitgliederImFenster(sichtVon, sichtBis, [&](clsNetzElement *o) {
        const short k = o->ClassID();
        switch (k) {
        case KlassenID::Netzeinspeisung:
        case KlassenID::Zweig:
            break;
        case KlassenID::Leitung:
            if (o->Get_Laenge() > 0)
                o->DrawMetafile_SLP(0, *dc, Wi, Hi);
            break;
        case KlassenID::Verbraucher: {
            auto *l = static_cast<clsVerbraucher *>(o);
            l->DrawMetafile_SLP(static_cast<short>(l->Get_SymbolID()), *dc, Wi, Hi);
            break;
        }
        case KlassenID::Verteilung: {
            auto *v = static_cast<clsVerteilung *>(o);
            v->DrawMetafile_SLPSchiene(*dc, Wi, Hi);
            for (qint32 a = 1; a <= v->AnzahlAbgaenge(); ++a) {
                float x = 0, y = 0;
                qint32 z = a;
                v->Get_PositionSLP(x, y, z);
                if (m_oNetz->CheckDrawRegion_SLP(Wi * R(x), Hi * R(y), Wi, Hi, false))
                    v->DrawMetafile_SLP(static_cast<short>(a), *dc, Wi, Hi);
            }
            v->DrawMetafile_SLP(0, *dc, Wi, Hi);
            break;
        }
        default:
            if (k >= KlassenID::Zaehler && k <= KlassenID::Hoechste)
                o->DrawMetafile_SLP(0, *dc, Wi, Hi);
            break;
        }
    });

    // PE bar under the diagram, its label and its connection.
    const qint32 ersteSpalte = R(m_sngSLPSpalteMin), letzteSpalte = R(m_sngSLPSpalteMax);
    const qint32 yPE = R(m_sngSLPZeileMax) * Hi + 20;
    // Only the columns around the draw window can pass the cell test.
    const qint32 vonSpalte = std::max(ersteSpalte, sichtVon);
    const qint32 bisSpalte = std::min(letzteSpalte, sichtBis);
    for (qint32 c = vonSpalte; c <= bisSpalte; ++c)
        if (m_oNetz->CheckDrawRegion_SLP(c * Wi, yPE, Wi, Hi, false))
            Draw_Line(dc, c * Wi - x0, yPE - y0, (c + 1) * Wi - x0, yPE - y0, 2, kSchwarz, 0);
    if (SLP_PointVisible(static_cast<float>(ersteSpalte * Wi), static_cast<float>(yPE)))
        Draw_Text(dc, QStringLiteral("SLP"), ersteSpalte * Wi - 0.12f * Wi - x0, yPE - y0 - 0.02f * Wi,
                  QStringLiteral("PE"), kSchwarz);
    auto peLinie = [&](float X, float Y1) {
        float a = 0, b = 0, c = 0, d = 0;
        if (SLP_ClipLine(X, Y1, X, static_cast<float>(yPE), a, b, c, d))
            Draw_Line(dc, R(a) - x0, R(b) - y0, R(c) - x0, R(d) - y0, 2, kSchwarz, 0);
        if (SLP_PointVisible(X, static_cast<float>(yPE)))
            Draw_Circle(dc, R(X) - x0, yPE - y0, 3);
    };
    if (m_lngPEEinspeisung > 0) {
        clsNetzElement *v = SLP_Objekt(m_lngPEEinspeisung);
        float x = 0, y = 0;
        qint32 z = 0;
        v->Get_PositionSLP(x, y, z);
        const float X = (x + 0.4f) * Wi;
        const float Y1 = (static_cast<float>(R(y)) + 0.8f) * Hi;
        peLinie(X, Y1);
        if (SLP_PointVisible(X, Y1))
            Draw_Circle(dc, R(X) - x0, R(Y1) - y0, 3);
    } else if (m_lngPEEinspeisung == 0) {
        if (clsNetzElement *oRoot = Root(); oRoot && oRoot->ClassID() == KlassenID::Verteilung) {
            float x = 0, y = 0;
            qint32 z = 0, s = 0, r = 0;
            oRoot->Get_PositionSLP(x, y, z);
            oRoot->Get_ConfigSLP(s, r, 0);
            const float X = (x + 0.4f) * Wi;
            const float Y1 = r == -1 ? static_cast<float>(Hi * R(y)) : static_cast<float>(yPE) + Hi / 2.0f;
            peLinie(X, Y1);
        }
    }

    Draw_Abgaenge(dc);

    if (pb) {
        Draw_PrintRaster();
        QPainter ziel(pb);
        ziel.drawImage(QPoint(0, 0), *m_TempDrawDc.Bild, QRect(QPoint(0, 0), pb->size()));
        dc->setFont(vorher);
    }
    return true;
}

bool clsVerteilerplan::Draw_Abgaenge(QPainter *dc)
{
    // On paper the labels are set together once every column's label is known.
    SeitenLabels seite;
    seite.plan = this;
    SeitenLabels *const vorher = g_seitenLabels;
    const bool druck = m_oNetz->isPrintmodus_SLP() && dc;
    if (druck)
        g_seitenLabels = &seite;
    const bool ok = Geschuetzt("Draw_Abgaenge", [&] {
        int32_t x0 = 0, y0 = 0;
        m_oNetz->GetDrawPosition_SLP(x0, y0);
        const float H = m_sngSLPZelleHoehe, W = m_sngSLPZelleBreite;
        const float yBus = static_cast<float>(Runden(m_sngSLPZeileMax * H)) + 20.0f;
        int32_t fl = 0, ft = 0, fw = 0, fh = 0;
        m_oNetz->GetDrawParam_SLP(fl, ft, fw, fh);
        const qint32 Wi = std::max<qint32>(R(W), 1);
        const qint32 sichtVon = fl / Wi - 2, sichtBis = (fl + fw) / Wi + 2;
        SLP_MitgliederImFenster(sichtVon, sichtBis, [&](clsNetzElement *o) {
            if (o->ClassID() == KlassenID::Verbraucher) {
                // A load straight at a board output is labelled as one at the end of a branch.
                qint32 lngIN = -1, lngKlemme = -1;
                o->Get_ConnectionIN(lngIN, lngKlemme);
                if (clsNetzElement *oIn = lngIN > 0 ? SLP_Objekt(lngIN) : nullptr;
                    oIn && oIn->ClassID() == KlassenID::Verteilung)
                    Draw_Abgang(*o, 1, dc, yBus, x0, y0);
                return;
            }
            if (o->ClassID() != KlassenID::Zweig)
                return;
            bool ende = false;
            static_cast<clsZweig *>(o)->Get_ParamSLP(ende);
            if (ende)
                Draw_Abgang(*o, 1, dc, yBus, x0, y0);
        });
        SLP_MitgliederImFenster(sichtVon, sichtBis, [&](clsNetzElement *o) {
            if (o->ClassID() != KlassenID::Verteilung)
                return;
            auto *v = static_cast<clsVerteilung *>(o);
            for (qint32 k = 1; k <= v->AnzahlAbgaenge(); ++k)
                if (v->Abgang_SLP(k))
                    Draw_Abgang(*v, k, dc, yBus, x0, y0);
            // A board moved away from its feeding board (its outgoings turned towards the feed
            // need the rows): its feed branch's conductors run on to the board's busbar.
            qint32 lngIN = -1, lngKlemme = -1;
            v->Get_ConnectionIN(lngIN, lngKlemme);
            if (auto *z = lngIN > 0 ? dynamic_cast<clsZweig *>(SLP_Objekt(lngIN)) : nullptr;
                z && SLP_SpeisendeVerteilung(*v)) {
                float xz = 0, yz = 0, xv = 0, yv = 0;
                qint32 k1 = 1, k0 = 0;
                z->Get_PositionSLP(xz, yz, k1);
                v->Get_PositionSLP(xv, yv, k0);
                const qint32 von = R(yz), bis = R(yv);
                if (std::abs(bis - von) > 1)
                    Draw_Fuellzellen(*z, xv, bis > von ? von + 1 : von - 1, bis > von ? bis - 1 : bis + 1, 1, dc,
                                     bis > von);
            }
        });

        // The feed column and its label.
        auto *oRoot = dynamic_cast<clsVerteilung *>(Root());
        if (!oRoot)
            return true;
        qint32 lngIN = -1, lngKlemme = -1;
        oRoot->Get_ConnectionIN(lngIN, lngKlemme);
        QString text;
        if (clsNetzElement *oIn = lngIN >= 0 ? SLP_Objekt(lngIN) : nullptr) {
            if (oIn->ClassID() == KlassenID::Netzeinspeisung) {
                text = QStringLiteral("Netzeinspeisung");
            } else if (auto *z = dynamic_cast<clsZweig *>(oIn)) {
                const QString kabel = KabelText(*m_oNetz, z->Get_LeitungID());
                QString name;
                qint32 lngStart = -1, lngStartKlemme = -1;
                z->Get_ConnectionIN(lngStart, lngStartKlemme);
                if (lngStart > 0)
                    if (clsNetzElement *s = SLP_Objekt(lngStart); s->ClassID() == KlassenID::Verteilung)
                        name = s->Name();
                text = Beschriftung(name, kabel);
            }
        }
        if (text.trimmed().isEmpty())
            text = QStringLiteral("Einspeisung");
        float x = 0, y = 0;
        qint32 zz = 0, s = 0, r = 0;
        oRoot->Get_PositionSLP(x, y, zz);
        oRoot->Get_ConfigSLP(s, r, 0);
        float X = x * W + W / 4, Y = 0;
        if (r == 1) {
            Draw_Fuellzellen(*oRoot, x, R(y) + 1, R(m_sngSLPZeileMax), 0, dc, true);
            Y = 0.75f * H + yBus;
        } else {
            Draw_Fuellzellen(*oRoot, x, R(y) - 1, 1, 0, dc, false);
            Y = static_cast<float>(R(H)) / 2.0f;
        }
        if (SLP_PointVisible(X, Y))
            Beschriften(*this, dc, X - x0, Y - y0, text, kBlau, r != 1);
        return true;
    });
    g_seitenLabels = vorher;
    if (druck && !seite.labels.empty()) {
        int32_t fl = 0, ft = 0, fw = 0, fh = 0;
        m_oNetz->GetDrawParam_SLP(fl, ft, fw, fh);
        const QFontMetricsF fm(dc->font(), dc->device());
        const std::vector<GesetztesLabel> gesetzt =
            LabelsSetzen(seite.labels, fm, SLP_LabelHalbeBreite(), R(m_sngSLPZelleHoehe / 2.0) + 1, fw, fh,
                         m_sngSLPZelleHoehe);
        dc->save();
        dc->resetTransform();
        for (size_t i = 0; i < gesetzt.size(); ++i) {
            dc->setPen(kxp::FarbeZuQColor(seite.labels[i].farbe));
            dc->drawText(gesetzt[i].box.adjusted(-1, 0, 1, 0), Qt::AlignHCenter | Qt::AlignTop,
                         gesetzt[i].zeilen.join(QLatin1Char('\n')));
        }
        dc->restore();
    }
    return ok;
}

void clsVerteilerplan::Draw_Fuellzellen(clsNetzElement &o, float x, qint32 vonZeile, qint32 bisZeile, qint32 lngKlemme,
                                        QPainter *dc, bool blnAbwaerts)
{
    const float W = m_sngSLPZelleBreite, H = m_sngSLPZelleHoehe;
    const qint32 Wi = R(W), Hi = R(H);
    const qint32 schritt = blnAbwaerts ? 1 : -1;
    for (qint32 r = vonZeile; blnAbwaerts ? r <= bisZeile : r >= bisZeile; r += schritt) {
        if (!m_oNetz->CheckDrawRegion_SLP(R(x * W), R(r * H), Wi, Hi, false))
            continue;
        if (auto *v = dynamic_cast<clsVerteilung *>(&o))
            v->DrawMetafile_SLPBuffer(x, static_cast<float>(r), lngKlemme, *dc, Wi, Hi);
        else if (auto *z = dynamic_cast<clsZweig *>(&o))
            z->DrawMetafile_SLPBuffer(x, static_cast<float>(r), lngKlemme, *dc, Wi, Hi);
    }
}

bool clsVerteilerplan::Draw_Abgang(clsNetzElement &o, qint32 lngKlemme, QPainter *dc, float sngYBus, qint32 x0,
                                   qint32 y0)
{
    return Geschuetzt("Draw_Abgang", [&] {
        const float W = m_sngSLPZelleBreite, H = m_sngSLPZelleHoehe;
        const qint32 Wi = R(W), Hi = R(H);
        qint32 lngKabel = -1;
        bool pe = false;
        clsNetzElement *oLabel = nullptr;
        auto nimm = [&](clsNetzElement *e) {
            oLabel = e;
            if (auto *z = dynamic_cast<clsZweig *>(e)) {
                lngKabel = z->Get_LeitungID();
                pe = z->hasPELeiter();
            } else if (auto *l = dynamic_cast<clsVerbraucher *>(e)) {
                pe = l->hasPELeiter();
            }
        };
        auto *v = dynamic_cast<clsVerteilung *>(&o);
        if (v) {
            qint32 lngOut = -1;
            v->Get_ConnectionAbgang(lngKlemme, lngOut);
            if (lngOut >= 0)
                nimm(SLP_Objekt(lngOut));
        } else {
            nimm(&o);
        }
        const QString kabel = KabelText(*m_oNetz, lngKabel);
        QString name;
        if (auto *z = dynamic_cast<clsZweig *>(oLabel)) {
            std::vector<qint32> aus, kl;
            z->Get_ConnectionsOUT(aus, kl);
            if (!aus.empty() && aus[0] > 0) {
                clsNetzElement *e = SLP_Objekt(aus[0]);
                name = e->Name();
                if (auto *ev = dynamic_cast<clsVerteilung *>(e); ev && name.trimmed().isEmpty())
                    name = ev->Name_Verbraucher();
            }
        } else if (oLabel && oLabel->ClassID() == KlassenID::Verbraucher) {
            name = oLabel->Name();
        }
        const QString text = Beschriftung(name, kabel);

        float x = 0, y = 0;
        qint32 klemme = lngKlemme, s = 0, r = 1;
        const clsNetzElement *oBoard = v; // the board the column leaves
        if (v) {
            qint32 z = lngKlemme;
            v->Get_PositionSLP(x, y, z);
            v->Get_ConfigSLP(s, r, lngKlemme);
        } else {
            qint32 z = 1;
            o.Get_PositionSLP(x, y, z);
            klemme = 1;
            qint32 lngIN = -1, lngInKlemme = -1;
            o.Get_ConnectionIN(lngIN, lngInKlemme);
            oBoard = SLP_Objekt(lngIN);
            oBoard->Get_ConfigSLP(s, r, lngInKlemme);
        }
        const qint32 peZeile = R(m_sngSLPZeileMax);
        const float X = (x + 0.4f) * Wi;
        const float yB = static_cast<float>(R(sngYBus));
        // The column's conductors run to the row before its end row, which holds its label: row 0
        // or the row below the PE bar, or, towards a board that feeds its board, the row next to
        // that board.
        const qint32 ende = SLP_EndZeile(*oBoard, R(y), r == 1 ? 1 : -1);
        float lx = x * W + W / 4, ly = 0, vonY = 0, grenze = 0;
        if (r == 1) {
            Draw_Fuellzellen(o, x, R(y) + 1, ende - 1, klemme, dc, true);
            vonY = static_cast<float>(ende * Hi);
            ly = 0.75f * H + sngYBus - static_cast<float>(peZeile + 1 - ende) * H;
            if (ende <= peZeile)
                grenze = static_cast<float>(ende + 1) * H - 2 - static_cast<float>(y0);
        } else {
            Draw_Fuellzellen(o, x, R(y) - 1, ende + 1, klemme, dc, false);
            vonY = static_cast<float>((ende + 1) * Hi);
            ly = static_cast<float>(ende) * H + static_cast<float>(Hi) / 2.0f;
            if (ende > 0)
                grenze = static_cast<float>(ende) * H + 2 - static_cast<float>(y0);
        }
        if (pe) {
            float a = 0, b = 0, c = 0, d = 0;
            if (SLP_ClipLine(X, vonY, X, yB, a, b, c, d))
                Draw_Line(dc, R(a) - x0, R(b) - y0, R(c) - x0, R(d) - y0, 2, kSchwarz, 0);
            if (SLP_PointVisible(X, yB))
                Draw_Circle(dc, R(X) - x0, R(yB) - y0, 3);
        }
        if (!text.trimmed().isEmpty() && SLP_PointVisible(lx, ly))
            Beschriften(*this, dc, lx - x0, ly - y0, text, kBlau, r != 1, grenze);
        return true;
    });
}

bool clsVerteilerplan::Draw_PrintRaster()
{
    if (!m_TempDrawDc.Gueltig())
        return false;
    return Geschuetzt("Draw_PrintRaster", [&] {
        int32_t x0 = 0, y0 = 0;
        m_oNetz->GetDrawPosition_SLP(x0, y0);
        const float Wp = SLP_RectWidth() * static_cast<float>(m_lngSLP_PrintSpaltenProSeite);
        const float Hp = m_sngSLPDruckHoehe / (m_sngSLP_PrintFaktor * 15.0f) * SLP_RectHeight();
        // The grid follows the draw origin in both directions, so it stays on the pages it marks,
        // and is clamped to the draw window like every other line.
        auto linie = [&](float x1, float y1, float x2, float y2) {
            float a = 0, b = 0, c = 0, d = 0;
            if (SLP_ClipLine(x1, y1, x2, y2, a, b, c, d))
                Draw_Line(m_TempDrawDc.Dc, R(a) - x0, R(b) - y0, R(c) - x0, R(d) - y0, 1, kGrau, 1);
        };
        for (qint32 p = 1; p <= m_lngSLP_PrintAnzahlSeiten; ++p)
            linie(p * Wp, 0, p * Wp, Hp);
        linie(0, Hp, m_lngSLP_PrintAnzahlSeiten * Wp, Hp);
        return true;
    });
}

bool clsVerteilerplan::SLP_PointVisible(float x, float y) const
{
    int32_t l = 0, t = 0, w = 0, h = 0;
    m_oNetz->GetDrawParam_SLP(l, t, w, h);
    return l <= x && x <= static_cast<float>(l + w) && t <= y && y <= static_cast<float>(t + h);
}

bool clsVerteilerplan::SLP_ClipLine(float x1, float y1, float x2, float y2, float &cx1, float &cy1, float &cx2,
                                    float &cy2) const
{
    int32_t l = 0, t = 0, w = 0, h = 0;
    m_oNetz->GetDrawParam_SLP(l, t, w, h);
    const float L = static_cast<float>(l), Rr = static_cast<float>(l + w), T = static_cast<float>(t),
                B = static_cast<float>(t + h);
    cx1 = std::clamp(x1, L, Rr);
    cx2 = std::clamp(x2, L, Rr);
    cy1 = std::clamp(y1, T, B);
    cy2 = std::clamp(y2, T, B);
    if ((x1 < L && x2 < L) || (x1 > Rr && x2 > Rr) || (y1 < T && y2 < T) || (y1 > B && y2 > B))
        return false;
    return true;
}

qint32 clsVerteilerplan::Get_PenWidth(qint32 lngWidth) const
{
    const float f = kStiftFaktor * m_sngZoomFaktor;
    return std::max<qint32>(1, static_cast<qint32>(Runden(double(f) * lngWidth * 1.1)));
}

float clsVerteilerplan::Get_CircleRadius(qint32 lngRadius) const
{
    const float f = kStiftFaktor * m_sngZoomFaktor;
    return static_cast<float>(std::max(1.0, Runden(double(f) * lngRadius * 1.25)));
}

void clsVerteilerplan::Draw_Line(QPainter *dc, qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 lngWidth,
                                 qint32 lngColor, qint32 lngStyle)
{
    if (!dc || lngStyle == 5)
        return;
    const bool druck = m_oNetz && m_oNetz->isPrintmodus_SLP();
    QPen stift(kxp::FarbeZuQColor(lngColor));
    stift.setWidth(druck ? std::max<qint32>(1, lngWidth) : Get_PenWidth(lngWidth));
    stift.setCapStyle(Qt::FlatCap);
    stift.setJoinStyle(Qt::MiterJoin);
    stift.setStyle(lngStyle == 1 ? Qt::DashLine : lngStyle == 2 ? Qt::DotLine : Qt::SolidLine);
    dc->save();
    dc->resetTransform();
    dc->setPen(stift);
    dc->drawLine(x1, y1, x2, y2);
    dc->restore();
}

void clsVerteilerplan::Draw_Circle(QPainter *dc, qint32 x, qint32 y, qint32 r)
{
    if (!dc)
        return;
    const bool druck = m_oNetz && m_oNetz->isPrintmodus_SLP();
    const qint32 d = druck ? r : R(Get_CircleRadius(r));
    dc->save();
    dc->resetTransform();
    dc->setBrush(QBrush(Qt::black));
    dc->setPen(QPen(Qt::black, 1));
    dc->drawEllipse(QRect(QPoint(x - d, y - d), QPoint(x + d, y + d)));
    dc->restore();
}

// Narrower than a column by a thirtieth on each side: the labels of neighbouring columns end short
// of where their columns meet and never run into each other.
qint32 clsVerteilerplan::SLP_LabelHalbeBreite() const
{
    return R(m_sngSLPZelleBreite / 2.0) - R(m_sngSLPZelleBreite / 30.0);
}

void clsVerteilerplan::Draw_Text(QPainter *dc, const QString &strTyp, float x, float y, const QString &strText,
                                 qint32 lngFarbe)
{
    if (!dc)
        return;
    const qint32 a = R(x), b = R(y);
    QRect box;
    if (strTyp == QLatin1String("SLP")) {
        const qint32 hw = SLP_LabelHalbeBreite();
        const qint32 h2 = R(m_sngSLPZelleHoehe / 2.0);
        const bool druck = m_oNetz && m_oNetz->isPrintmodus_SLP();
        box = druck ? QRect(QPoint(a - hw, b), QPoint(a + hw, b + h2))
                    : QRect(QPoint(a - hw, b - 5), QPoint(a + hw, b + h2 + 5));
    } else {
        box = QRect(QPoint(a - 200, b), QPoint(a + 200, b + 100));
    }
    dc->save();
    dc->resetTransform();
    // A line too wide for the box wraps at its blanks or ends in "…"; centred and cut at both
    // sides it would lose the beginning of its first word.
    const QFontMetricsF fm(dc->font(), dc->device());
    const int zeilen = static_cast<int>(box.height() / std::max(1.0, fm.lineSpacing()));
    const QString text = kxp::TextEinpassen(strText, fm, box.width(), zeilen).join(QLatin1Char('\n'));
    dc->setPen(kxp::FarbeZuQColor(lngFarbe));
    dc->setClipRect(box);
    dc->drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
    dc->restore();
}
