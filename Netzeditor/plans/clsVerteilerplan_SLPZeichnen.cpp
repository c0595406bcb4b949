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
// still read differently; the cable line stays. Where the paper holds fewer lines than the name
// and the cable take on lines of their own (a label at the page's end), both share them as
// "name, cable", so that the cable is not left out.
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
    if (name.trimmed().isEmpty())
        return ganzeZeilen;
    if (fuerName < 1 && !rest.trimmed().isEmpty()) {
        const QString eine = name.trimmed() + QStringLiteral(", ") + QString(rest).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
        const QStringList z = kxp::TextEinpassen(eine, fm, b, n);
        ganz = z.join(QLatin1Char(' ')).simplified() == eine;
        return ganz ? z : kxp::TextInDerMitteEinpassen(eine, breite, b, n);
    }
    if (fuerName < 1)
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

template <class F>
void clsVerteilerplan::SLP_AbgangSpaltenImFenster(qint32 von, qint32 bis, F &&f)
{
    SLP_MitgliederImFenster(von, bis, [&](clsNetzElement *o) {
        switch (o->ClassID()) {
        case KlassenID::Verbraucher: {
            // A load straight at a board output is labelled as one at the end of a branch.
            qint32 lngIN = -1, lngKlemme = -1;
            o->Get_ConnectionIN(lngIN, lngKlemme);
            if (clsNetzElement *oIn = lngIN > 0 ? SLP_Objekt(lngIN) : nullptr;
                oIn && oIn->ClassID() == KlassenID::Verteilung)
                f(*o, 1);
            return;
        }
        case KlassenID::Zweig: {
            bool ende = false;
            static_cast<clsZweig *>(o)->Get_ParamSLP(ende);
            if (ende)
                f(*o, 1);
            return;
        }
        case KlassenID::Verteilung: {
            auto *v = static_cast<clsVerteilung *>(o);
            for (qint32 k = 1; k <= v->AnzahlAbgaenge(); ++k)
                if (v->Abgang_SLP(k))
                    f(*o, k);
            return;
        }
        default:
            return;
        }
    });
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
            v->DrawMetafile_SLPSchiene(*dc, Wi, Hi, false);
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
    {
        float x = 0, zeile = 0;
        bool unterPE = false, punkt = false;
        if (SLP_PEQuelle(x, zeile, unterPE, punkt)) {
            const float X = (x + 0.4f) * Wi;
            const float Y1 = unterPE ? static_cast<float>(yPE) + Hi / 2.0f : zeile * Hi;
            peLinie(X, Y1);
            if (punkt && SLP_PointVisible(X, Y1))
                Draw_Circle(dc, R(X) - x0, R(Y1) - y0, 3);
        }
    }

    Draw_Abgaenge(dc);

    // Board names, where no line of the drawing crosses them. A name reaches at most
    // kSLPNamensWeite columns right of its rails' end, so the members of those columns around the
    // window decide every name the window shows; a board whose first column lies further left is
    // asked about its own columns too. The boards go from the top row down and from left to
    // right, and each name set is kept clear of by the ones after it.
    Geschuetzt("Draw_Namen", [&] {
        const qint32 weite = kSLPNamensWeite + 2;
        std::vector<QRectF> belegt = SLP_Belegt(sichtVon - weite, sichtBis + weite);
        std::vector<clsVerteilung *> boards;
        SLP_MitgliederImFenster(sichtVon - weite, sichtBis, [&](clsNetzElement *o) {
            if (auto *v = dynamic_cast<clsVerteilung *>(o)) {
                boards.push_back(v);
                if (const qint32 a = R(v->SLP_MinX()); a < sichtVon - weite) {
                    const std::vector<QRectF> dort = SLP_Belegt(a - 2, a + weite);
                    belegt.insert(belegt.end(), dort.begin(), dort.end());
                }
            }
        });
        const auto stelle = [](const clsVerteilung *v) {
            float x = 0, y = 0;
            qint32 z = 0;
            v->Get_PositionSLP(x, y, z);
            return std::make_pair(R(y), v->SLP_MinX());
        };
        std::stable_sort(boards.begin(), boards.end(),
                         [&](const clsVerteilung *a, const clsVerteilung *b) { return stelle(a) < stelle(b); });
        for (clsVerteilung *v : boards) {
            const SLPNamensPlatz p = SLP_NamensPlatz(*v, belegt);
            if (p.zeilen.isEmpty())
                continue;
            belegt.emplace_back(p.x, p.y, p.breite, p.hoehe);
            v->DrawMetafile_SLPName(*dc, Wi, Hi, p.x, p.y, p.zeilen);
        }
        return true;
    });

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
        SLP_AbgangSpaltenImFenster(sichtVon, sichtBis,
                                   [&](clsNetzElement &o, qint32 k) { Draw_Abgang(o, k, dc, yBus, x0, y0); });
        SLP_MitgliederImFenster(sichtVon, sichtBis, [&](clsNetzElement *o) {
            // A board moved away from its feeding board (its outgoings turned towards the feed
            // need the rows): its feed branch's conductors run on to the board's busbar.
            auto *v = dynamic_cast<clsVerteilung *>(o);
            clsZweig *z = nullptr;
            qint32 von = 0, bis = 0;
            if (v && SLP_SpeiseLuecke(*v, z, von, bis)) {
                float xv = 0, yv = 0;
                qint32 k0 = 0;
                v->Get_PositionSLP(xv, yv, k0);
                Draw_Fuellzellen(*z, xv, von, bis, 1, dc, bis >= von);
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

bool clsVerteilerplan::SLP_SpeiseLuecke(clsVerteilung &v, clsZweig *&z, qint32 &vonZeile, qint32 &bisZeile)
{
    qint32 lngIN = -1, lngKlemme = -1;
    v.Get_ConnectionIN(lngIN, lngKlemme);
    z = lngIN > 0 ? dynamic_cast<clsZweig *>(SLP_Objekt(lngIN)) : nullptr;
    if (!z || !SLP_SpeisendeVerteilung(v))
        return false;
    float xz = 0, yz = 0, xv = 0, yv = 0;
    qint32 k1 = 1, k0 = 0;
    z->Get_PositionSLP(xz, yz, k1);
    v.Get_PositionSLP(xv, yv, k0);
    const qint32 von = R(yz), bis = R(yv);
    if (std::abs(bis - von) <= 1)
        return false;
    vonZeile = bis > von ? von + 1 : von - 1;
    bisZeile = bis > von ? bis - 1 : bis + 1;
    return true;
}

bool clsVerteilerplan::SLP_PEQuelle(float &x, float &zeile, bool &blnUnterPE, bool &blnPunkt)
{
    float y = 0;
    qint32 z = 0;
    blnUnterPE = false;
    blnPunkt = false;
    if (m_lngPEEinspeisung > 0) {
        // A board fed through a PEN conductor: from its busbar's lowest conductor, with a dot.
        SLP_Objekt(m_lngPEEinspeisung)->Get_PositionSLP(x, y, z);
        zeile = static_cast<float>(R(y)) + 0.8f;
        blnPunkt = true;
        return true;
    }
    clsNetzElement *oRoot = m_lngPEEinspeisung == 0 ? Root() : nullptr;
    if (!oRoot || oRoot->ClassID() != KlassenID::Verteilung)
        return false;
    // The feed's PE conductor: from above the root's row when it is fed from above, else from
    // below the PE bar.
    qint32 s = 0, r = 0;
    oRoot->Get_PositionSLP(x, y, z);
    oRoot->Get_ConfigSLP(s, r, 0);
    zeile = static_cast<float>(R(y));
    blnUnterPE = r != -1;
    return true;
}

clsVerteilerplan::SLPAbgangSpalte clsVerteilerplan::SLP_AbgangSpalte(clsNetzElement &o, qint32 lngKlemme)
{
    SLPAbgangSpalte s;
    auto nimm = [&](clsNetzElement *e) {
        s.oLabel = e;
        if (auto *z = dynamic_cast<clsZweig *>(e))
            s.pe = z->hasPELeiter();
        else if (auto *l = dynamic_cast<clsVerbraucher *>(e))
            s.pe = l->hasPELeiter();
    };
    auto *v = dynamic_cast<clsVerteilung *>(&o);
    float x = 0, y = 0;
    qint32 slot = 0, r = 1;
    const clsNetzElement *oBoard = v; // the board the column leaves
    if (v) {
        qint32 lngOut = -1;
        v->Get_ConnectionAbgang(lngKlemme, lngOut);
        if (lngOut >= 0)
            nimm(SLP_Objekt(lngOut));
        qint32 z = lngKlemme;
        v->Get_PositionSLP(x, y, z);
        v->Get_ConfigSLP(slot, r, lngKlemme);
        s.klemme = lngKlemme;
    } else {
        nimm(&o);
        qint32 z = 1;
        o.Get_PositionSLP(x, y, z);
        qint32 lngIN = -1, lngInKlemme = -1;
        o.Get_ConnectionIN(lngIN, lngInKlemme);
        oBoard = SLP_Objekt(lngIN);
        oBoard->Get_ConfigSLP(slot, r, lngInKlemme);
        s.klemme = 1;
    }
    s.x = x;
    s.zeile = R(y);
    s.richtung = r == 1 ? 1 : -1;
    // The column's conductors run to the row before its end row, which holds its label: row 0
    // or the row below the PE bar, or, towards a board that feeds its board, the row next to
    // that board.
    s.ende = SLP_EndZeile(*oBoard, s.zeile, s.richtung);
    return s;
}

std::vector<QRectF> clsVerteilerplan::SLP_Belegt(qint32 von, qint32 bis)
{
    std::vector<QRectF> b;
    const float peZeile = static_cast<float>(R(m_sngSLPZeileMax));
    const auto rechteck = [&](double x0, double y0, double x1, double y1) {
        b.emplace_back(QPointF(std::min(x0, x1), std::min(y0, y1)), QPointF(std::max(x0, x1), std::max(y0, y1)));
    };
    // The conductors of a column (x + 0.08 .. x + 0.32 of its cells) and its PE conductor (x + 0.4).
    const auto leiter = [&](double x, double y0, double y1) { rechteck(x + 0.06, y0, x + 0.34, y1); };
    const auto peLeiter = [&](double x, double y0) { rechteck(x + 0.37, y0, x + 0.43, peZeile + 0.5); };
    SLP_MitgliederImFenster(von, bis, [&](clsNetzElement *o) {
        const short k = o->ClassID();
        if (k == KlassenID::Verteilung) {
            auto *v = static_cast<clsVerteilung *>(o);
            float x = 0, y = 0;
            qint32 z = 0;
            v->Get_PositionSLP(x, y, z);
            const double r = R(y), xFeed = x;
            float lo = 0, lu = 0;
            v->SLP_LeiterHoehen(lo, lu);
            // The rails with their conductor names before them, to the short end of the last column.
            rechteck(v->SLP_MinX() - 0.22, r + lo - 0.01, v->SLP_MaxX() + 0.6, r + lu + 0.01);
            for (qint32 e = 0; e <= v->AnzahlAbgaenge(); ++e) {
                qint32 ze = e, slot = 0, richtung = 0;
                v->Get_PositionSLP(x, y, ze);
                v->Get_ConfigSLP(slot, richtung, e);
                // The stubs run from the rails up to the row's top or down to its bottom; an
                // outgoing's number stands left of them, above or below the rails.
                if (richtung == 1)
                    leiter(x, r + lo - 0.01, r + 1);
                else
                    leiter(x, r, r + lu + 0.01);
                if (e > 0)
                    rechteck(x - 0.04, r, x + 0.08, r + 1.04);
            }
            clsZweig *zw = nullptr;
            qint32 zv = 0, zb = 0;
            if (SLP_SpeiseLuecke(*v, zw, zv, zb))
                leiter(xFeed, std::min(zv, zb), std::max(zv, zb) + 1);
            return;
        }
        if (k == KlassenID::Zweig || k == KlassenID::Netzeinspeisung)
            return;
        if (k == KlassenID::Leitung && o->Get_Laenge() <= 0)
            return;
        // A symbol with its texts takes its cell down to where its texts end; its conductors run
        // on through the cell.
        float x = 0, y = 0;
        qint32 z = 1;
        o->Get_PositionSLP(x, y, z);
        rechteck(x, R(y), x + 1, R(y) + 0.9);
        leiter(x, R(y), R(y) + 1);
    });
    SLP_AbgangSpaltenImFenster(von, bis, [&](clsNetzElement &o, qint32 k) {
        const SLPAbgangSpalte s = SLP_AbgangSpalte(o, k);
        if (s.richtung == 1) {
            leiter(s.x, s.zeile + 1, s.ende);
            rechteck(s.x - 0.3, s.ende, s.x + 1.3, s.ende + 1);
            if (s.pe)
                peLeiter(s.x, s.ende);
        } else {
            // Above the diagram a label's last line may reach a little into the row below.
            leiter(s.x, s.ende + 1, s.zeile);
            rechteck(s.x - 0.3, s.ende, s.x + 1.3, s.ende + 1.05);
            if (s.pe)
                peLeiter(s.x, s.ende + 1);
        }
    });
    // The root's feed column and the PE source's conductor.
    if (auto *oRoot = dynamic_cast<clsVerteilung *>(Root()); oRoot && SLP_Platziert(oRoot)) {
        float x = 0, y = 0;
        qint32 z = 0, slot = 0, r = 0;
        oRoot->Get_PositionSLP(x, y, z);
        oRoot->Get_ConfigSLP(slot, r, 0);
        if (r == 1) {
            leiter(x, R(y) + 1, peZeile + 1);
            rechteck(x - 0.3, peZeile + 1, x + 1.3, peZeile + 2);
        } else {
            leiter(x, 0, R(y));
            rechteck(x - 0.3, 0, x + 1.3, 1.05);
        }
    }
    float x = 0, zeile = 0;
    bool unterPE = false, punkt = false;
    if (SLP_PEQuelle(x, zeile, unterPE, punkt) && !unterPE)
        peLeiter(x, zeile);
    // The page edges of the print: nothing stands across them.
    if (const qint32 spp = m_lngSLP_PrintSpaltenProSeite; spp > 0)
        for (qint32 g = (std::max(von, 0) / spp) * spp; g <= bis + spp; g += spp)
            rechteck(g - 0.01, -1, g + 0.01, peZeile + 2);
    return b;
}

clsVerteilerplan::SLPNamensPlatz clsVerteilerplan::SLP_NamensPlatz(const clsVerteilung &v,
                                                                    const std::vector<QRectF> &belegt)
{
    SLPNamensPlatz p;
    const QString name = v.Name().simplified();
    if (name.isEmpty())
        return p;
    const QFontMetricsF fm(clsVerteilung::SLP_NamensSchrift());
    // A cell is 25000 x 10000 units of that type: widths in columns, lines in rows.
    const kxp::TextBreiteMessung breite = [&fm](const QString &t) { return fm.horizontalAdvance(t) / 25000.0; };
    const double zeile = fm.lineSpacing() / 10000.0;
    constexpr double kAbstand = 0.03; // between a name and the nearest line
    float x = 0, y = 0;
    qint32 z = 0;
    v.Get_PositionSLP(x, y, z);
    const double r = R(y), a = v.SLP_MinX(), ende = v.SLP_MaxX() + 0.6;
    // Where the next column right of the rails begins, whatever row it runs in: its conductors
    // 0.06 columns into its cell, or, for another board's busbar, the conductor names before it.
    double naechsteSpalte = ende + kSLPNamensWeite;
    const float letzteX = v.SLP_MaxX();
    const qint32 letzte = R(letzteX);
    const auto nimm = [&](float sx, double beginn) {
        if (sx > letzteX + 0.5f)
            naechsteSpalte = std::min(naechsteSpalte, beginn);
    };
    SLP_MitgliederImFenster(letzte + 1, letzte + kSLPNamensWeite + 1, [&](clsNetzElement *o) {
        if (auto *w = dynamic_cast<clsVerteilung *>(o)) {
            nimm(w->SLP_MinX(), w->SLP_MinX() - 0.22);
            for (qint32 e = 0; e <= w->AnzahlAbgaenge(); ++e) {
                float sx = 0, sy = 0;
                qint32 ze = e;
                w->Get_PositionSLP(sx, sy, ze);
                nimm(sx, sx + 0.06);
            }
            return;
        }
        if (o->ClassID() == KlassenID::Netzeinspeisung)
            return;
        float sx = 0, sy = 0;
        qint32 zz = 1;
        o->Get_PositionSLP(sx, sy, zz);
        nimm(sx, sx + 0.06);
    });
    // The free stretches of x0..x1 over the rows y0..y1, each narrowed by the distance to the
    // nearest line.
    const auto frei = [&](double x0, double x1, double y0, double y1) {
        std::vector<std::pair<double, double>> besetzt, erg;
        for (const QRectF &q : belegt)
            if (q.bottom() > y0 && q.top() < y1 && q.right() > x0 && q.left() < x1)
                besetzt.emplace_back(q.left(), q.right());
        std::sort(besetzt.begin(), besetzt.end());
        double cur = x0;
        for (const auto &[l, rr] : besetzt) {
            if (l - kAbstand > cur + kAbstand)
                erg.emplace_back(cur + kAbstand, l - kAbstand);
            cur = std::max(cur, rr);
        }
        if (x1 - kAbstand > cur + kAbstand)
            erg.emplace_back(cur + kAbstand, x1 - kAbstand);
        return erg;
    };
    const auto ganz = [&](const QStringList &z) { return z.join(QLatin1Char(' ')).simplified() == name; };
    const auto setze = [&](double x0, double y0, const QStringList &z) {
        p.x = static_cast<float>(x0);
        p.y = static_cast<float>(y0);
        p.zeilen = z;
        double b = 0;
        for (const QString &t : z)
            b = std::max(b, breite(t));
        p.breite = static_cast<float>(b);
        p.hoehe = static_cast<float>(z.size() * zeile);
    };
    // The name stays at its own rails: over or under them between its own columns, or beside the
    // rails' end up to the next column of the diagram (of any board, in any row), so that it never
    // reads as the title of another board or circuit. Tried in this order, each whole:
    //  1. one line just above the topmost conductor, else just below the lowest one;
    //  2. more lines above the rails where the row above leaves room (the last line just above the
    //     conductors), else more lines below them where the row below leaves room;
    //  3. beside the rails' end on as few lines as hold it, where nothing stands close beside it.
    // Where none holds it whole, it is shortened with "…" in the one of those places that shows
    // the most of it.
    float lo = 0, lu = 0;
    v.SLP_LeiterHoehen(lo, lu);
    const double oben = r + lo - 0.23, unten = r + lu + 0.02;
    struct Stelle {
        double x0, x1, y0; // the stretch and the top of the first line
        int zeilen;
    };
    std::vector<Stelle> stellen;
    for (const double y0 : {oben, unten})
        for (const auto &[l, rr] : frei(a, ende, y0, y0 + zeile))
            stellen.push_back({l, rr, y0, 1});
    const int maxOben = static_cast<int>((oben - (r - 1)) / zeile) + 1;
    for (int n = 2; n <= maxOben; ++n) {
        const double y0 = oben - (n - 1) * zeile;
        for (const auto &[l, rr] : frei(a, ende, y0, oben + zeile))
            stellen.push_back({l, rr, y0, n});
    }
    const int maxUnten = static_cast<int>((r + 2 - unten) / zeile);
    for (int n = 2; n <= maxUnten; ++n)
        for (const auto &[l, rr] : frei(a, ende, unten, unten + n * zeile))
            stellen.push_back({l, rr, unten, n});
    // Beside the rails' end the lines begin level with the name's line above the rails, else they
    // stand centred on the rails, else they end level with the line below them (a label of the
    // row above may reach a little into the rails' row).
    const int maxDaneben = std::max(1, static_cast<int>((r + 1.0 - oben) / zeile));
    for (int n = 1; n <= maxDaneben && naechsteSpalte > ende; ++n)
        for (const double y0 : {oben, r + (lo + lu) / 2.0 - n * zeile / 2.0, unten + zeile - n * zeile}) {
            const auto f = frei(ende, naechsteSpalte, y0, y0 + n * zeile);
            if (!f.empty() && f.front().first <= ende + 2 * kAbstand)
                stellen.push_back({f.front().first, f.front().second, y0, n});
        }
    for (const Stelle &s : stellen)
        if (const QStringList zl = kxp::TextEinpassen(name, breite, s.x1 - s.x0, s.zeilen); ganz(zl)) {
            setze(s.x0, s.y0, zl);
            return p;
        }
    // Nowhere whole: shortened where it shows the most of the name.
    const auto gezeigt = [](const QStringList &zl) {
        qsizetype n = 0;
        for (const QString &t : zl)
            n += t.size() - t.count(QChar(0x2026));
        return n;
    };
    qsizetype meiste = -1;
    for (const Stelle &s : stellen)
        if (const QStringList zl = kxp::TextEinpassen(name, breite, s.x1 - s.x0, s.zeilen); gezeigt(zl) > meiste) {
            meiste = gezeigt(zl);
            setze(s.x0, s.y0, zl);
        }
    return p;
}

bool clsVerteilerplan::Draw_Abgang(clsNetzElement &o, qint32 lngKlemme, QPainter *dc, float sngYBus, qint32 x0,
                                   qint32 y0)
{
    return Geschuetzt("Draw_Abgang", [&] {
        const float W = m_sngSLPZelleBreite, H = m_sngSLPZelleHoehe;
        const qint32 Wi = R(W), Hi = R(H);
        const SLPAbgangSpalte s = SLP_AbgangSpalte(o, lngKlemme);
        qint32 lngKabel = -1;
        QString name;
        if (auto *z = dynamic_cast<clsZweig *>(s.oLabel)) {
            lngKabel = z->Get_LeitungID();
            std::vector<qint32> aus, kl;
            z->Get_ConnectionsOUT(aus, kl);
            if (!aus.empty() && aus[0] > 0) {
                clsNetzElement *e = SLP_Objekt(aus[0]);
                name = e->Name();
                if (auto *ev = dynamic_cast<clsVerteilung *>(e); ev && name.trimmed().isEmpty())
                    name = ev->Name_Verbraucher();
            }
        } else if (s.oLabel && s.oLabel->ClassID() == KlassenID::Verbraucher) {
            name = s.oLabel->Name();
        }
        const QString text = Beschriftung(name, KabelText(*m_oNetz, lngKabel));

        const qint32 peZeile = R(m_sngSLPZeileMax);
        const float X = (s.x + 0.4f) * Wi;
        const float yB = static_cast<float>(R(sngYBus));
        const qint32 ende = s.ende;
        float lx = s.x * W + W / 4, ly = 0, vonY = 0, grenze = 0;
        if (s.richtung == 1) {
            Draw_Fuellzellen(o, s.x, s.zeile + 1, ende - 1, s.klemme, dc, true);
            vonY = static_cast<float>(ende * Hi);
            ly = 0.75f * H + sngYBus - static_cast<float>(peZeile + 1 - ende) * H;
            if (ende <= peZeile)
                grenze = static_cast<float>(ende + 1) * H - 2 - static_cast<float>(y0);
        } else {
            Draw_Fuellzellen(o, s.x, s.zeile - 1, ende + 1, s.klemme, dc, false);
            vonY = static_cast<float>((ende + 1) * Hi);
            ly = static_cast<float>(ende) * H + static_cast<float>(Hi) / 2.0f;
            if (ende > 0)
                grenze = static_cast<float>(ende) * H + 2 - static_cast<float>(y0);
        }
        if (s.pe) {
            float a = 0, b = 0, c = 0, d = 0;
            if (SLP_ClipLine(X, vonY, X, yB, a, b, c, d))
                Draw_Line(dc, R(a) - x0, R(b) - y0, R(c) - x0, R(d) - y0, 2, kSchwarz, 0);
            if (SLP_PointVisible(X, yB))
                Draw_Circle(dc, R(X) - x0, R(yB) - y0, 3);
        }
        if (!text.trimmed().isEmpty() && SLP_PointVisible(lx, ly))
            Beschriften(*this, dc, lx - x0, ly - y0, text, kBlau, s.richtung != 1, grenze);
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
