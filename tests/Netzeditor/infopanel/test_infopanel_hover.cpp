// Hover grid: pointer moves over every element class of a sample network fill the heading, the
// captions, the values and their colours; results of a calculation or a check show in blue.
#include "InfoFixture.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsMotorschutz.h"
#include "clsSicherung.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "clsZaehler.h"
#include "clsZweig.h"
#include "modRQCalc.h"
#include "modRunden.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QStyle>
#include <cmath>
#include <functional>

using namespace infotest;
using kxpgrid::FARBE_BLAU;
using kxpgrid::FARBE_ROT;
using kxpgrid::FARBE_SCHWARZ;

namespace {

constexpr LeiterFlags L123{false, true, true, true};

class HoverTest : public InfoTest {
public:
    quint32 uhr = 1000;
    std::array<modRQCalc::udtPruefungEintrag, modRQCalc::kPruefungPlaetze> pruefungVorher{};

    void SetUp() override
    {
        InfoTest::SetUp();
        pruefungVorher = modRQCalc::Zustand().udtPruefung;
        N().DeleteAll();
        beispiel::KleinesNetz(N());
        N().Un(400);
        N().Ub(400);
        N().U_zul(4);
        N().Set_Kurzschluss("TN", "MS", 500, 10, 400, 630, 6, 6.5, 10, 0.1, 2);
        ctl->m_uhr = [this] { return uhr; };
        ctl->NetzZeichnen();
    }
    void TearDown() override
    {
        modRQCalc::Zustand().udtPruefung = pruefungVorher;
        InfoTest::TearDown();
    }

    // The first element of the class (by ID order); with `name` the one of that name.
    clsNetzElement &Erstes(short klasse, const QString &name = QString())
    {
        clsNetzElement *best = nullptr;
        for (const auto &o : N().colObjects)
            if (o->ClassID() == klasse && (name.isEmpty() || o->Name() == name) && (!best || o->ID() < best->ID()))
                best = o.get();
        if (!best)
            throw std::runtime_error("kein Element dieser Klasse");
        return *best;
    }
    template <class T>
    T &E(short klasse, const QString &name = QString())
    {
        return dynamic_cast<T &>(Erstes(klasse, name));
    }
    // Pixel point at the middle of the element's cell; a device in a branch at its place.
    QPoint Punkt(const clsNetzElement &o, qint32 zusatz = 1)
    {
        qint32 id = o.ID();
        const short k = o.ClassID();
        if (k != KlassenID::Netzeinspeisung && k != KlassenID::Verteilung && k != KlassenID::Verbraucher &&
            k != KlassenID::Zweig) {
            id = o.ZweigID();
            std::vector<qint32> geraete;
            N().GetObjectByID(id, false)->Get_ZweigObjects(geraete);
            zusatz = static_cast<qint32>(std::find(geraete.begin(), geraete.end(), o.ID()) - geraete.begin()) + 1;
        }
        float x = 0, y = 0;
        N().GetObjectByID(id, false)->Get_Position(x, y, zusatz);
        qint32 l = 0, t = 0, w = 0, h = 0;
        N().GetDrawParam(l, t, w, h);
        const qint32 c = N().RectL();
        return QPoint(static_cast<int>(x) - l + c / 2, static_cast<int>(y) - t + c / 2);
    }
    void Schwebe(QPoint p)
    {
        uhr += 100;
        QMouseEvent ev(QEvent::MouseMove, QPointF(p), QPointF(ctl->pbNetz->mapToGlobal(p)), Qt::NoButton,
                       Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ctl->pbNetz, &ev);
    }
    void Ergebnisse(short modus, bool gewerbe, bool pruefungenGelaufen)
    {
        ctl->StatusAktuell(modus > 0);
        kxpgrid::SetzeStatusAktuell(modus);
        kxpgrid::SetzeGewerbebau(gewerbe);
        auto &p = modRQCalc::Zustand().udtPruefung;
        p[modRQCalc::PruefAbschaltbedingung].blnGeprueft = pruefungenGelaufen;
        p[modRQCalc::PruefVersorgungLasten].blnGeprueft = pruefungenGelaufen;
    }
    // Every cell of the list has its text and, for the value cells, its colour; all cells not in
    // the list are empty.
    void Pruefe(const std::vector<Zelle> &erwartet)
    {
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c) {
                const auto it = std::find_if(erwartet.begin(), erwartet.end(),
                                             [&](const Zelle &z) { return z.r == r && z.c == c; });
                const QString text = it == erwartet.end() ? QString() : it->text;
                EXPECT_EQ(G().TextMatrix(r, c), text) << "(" << r << ", " << c << ")\n"
                                                      << Inhalt(G()).join('\n').toStdString();
                if (it != erwartet.end() && (c % 2 == 1))
                    EXPECT_EQ(G().CellForeColor(r, c), it->farbe) << "(" << r << ", " << c << ")";
            }
    }
};

struct Fall {
    const char *name;
    std::function<QPoint(HoverTest &)> vorbereiten; // sets the element up, returns the point
    std::vector<Zelle> erwartet;
};

// Heading and the caption layout of a device in a branch (the rows a case does not overwrite).
std::vector<Zelle> Mit(std::vector<Zelle> basis, const std::vector<Zelle> &mehr)
{
    for (const Zelle &z : mehr) {
        auto it = std::find_if(basis.begin(), basis.end(), [&](const Zelle &b) { return b.r == z.r && b.c == z.c; });
        if (it != basis.end())
            *it = z;
        else
            basis.push_back(z);
    }
    return basis;
}

} // namespace

TEST_F(HoverTest, JedeElementklasseFuelltBeschriftungWerteUndFarben)
{
    const Fall faelle[] = {
        {"Einspeisung TN MS Gewerbe",
         [](HoverTest &h) {
             auto &f = h;
             f.Ergebnisse(0, true, false);
             f.N().GetObjectByID(1, false)->Name("Trafo\r\nStation");
             return f.Punkt(*f.N().GetObjectByID(1, false));
         },
         {{0, 0, "Name:"}, {0, 1, "Trafo Station"}, {0, 2, "Status:"}, {0, 3, "Ok"},
          {1, 0, "Nennspannung:"}, {1, 1, "400 V"}, {1, 2, "Kurzschl.-Leist:"}, {1, 3, "500 MVA"},
          {2, 0, "Betriebsspg.:"}, {2, 1, "400 V"}, {2, 2, "Nennspg (nieders.):"}, {2, 3, "400 V"},
          {3, 0, "zul. Spannungsfall:"}, {3, 1, "4 %"}, {3, 2, "Nennleistung:"}, {3, 3, "630 kVA"},
          {4, 0, "Netztyp:"}, {4, 1, "TN"}, {4, 2, "rel. Kurzschlussspg:"}, {4, 3, "6 %"},
          {5, 0, "Anzahl:"}, {5, 1, "2  "}, {5, 2, "Kurzschlussverluste:"}, {5, 3, "6,5 kW"}}},
        {"Einspeisung TT Wohnungsbau",
         [](HoverTest &h) {
             auto &f = h;
             f.Ergebnisse(0, false, false);
             f.N().Set_Kurzschluss("TT", "MS", 500, 10, 400, 630, 6, 6.5, 10, 0.1, 2);
             return f.Punkt(*f.N().GetObjectByID(1, false));
         },
         {{0, 0, "Name:"}, {0, 1, "Trafo Station"}, {0, 2, "Status:"}, {0, 3, "Ok"},
          {1, 0, "Nennspannung:"}, {1, 1, "400 V"}, {1, 2, "Erdleiterwiderstand:"}, {1, 3, "10 Ohm"},
          {2, 0, "Betriebsspg.:"}, {2, 1, "400 V"}, {3, 0, "zul. Spannungsfall:"}, {3, 1, "3 %"},
          {4, 0, "Netztyp:"}, {4, 1, "TT"}}},
        {"Hauptverteilung an der Einspeisung: nur Name und Status",
         [](HoverTest &h) {
             auto &f = h;
             f.Ergebnisse(2, true, true);
             return f.Punkt(*f.N().GetObjectByID(2, false));
         },
         {{0, 1, "HV"}, {0, 3, "Ok"}}},
        {"Verteilung Pruefung Gewerbe TN",
         [](HoverTest &h) {
             auto &f = h;
             f.Ergebnisse(2, true, true);
             f.N().NetzSystem("TN");
             auto &v = f.E<clsVerteilung>(KlassenID::Verteilung, "UV Keller");
             // The wiring of an output is the wiring of the element it feeds.
             f.E<clsVerbraucher>(KlassenID::Verbraucher, "Heizung").Set_Verschaltung(0, L123, 1);
             v.Set_Strombegrenzung(1500);
             v.Set_Spannungsfall(4, 1.234, true);
             v.Set_KurzschlussstromMin(600, 0, 0);
             v.Set_KurzschlussstromMax(900, 0, 1200);
             v.Set_Abschaltzeit(0.4, false);
             v.Endstromkreis(true);
             v.Status(4);
             return f.Punkt(v, 1);
         },
         {{0, 0, "Knoten:"}, {0, 1, "UV Keller"}, {0, 2, "Status:"}, {0, 3, "Spannungsfall", FARBE_ROT},
          {1, 1, "Endstromkreis"}, {1, 2, "Ik1min:"}, {1, 3, "600,0 A", FARBE_BLAU},
          {2, 0, "Anschluss:"}, {2, 1, "L1 / L2 / L3 / N / PE"}, {2, 2, "Ik1max:"}, {2, 3, "900,0 A", FARBE_BLAU},
          {3, 0, "Strombegrenzung:"}, {3, 1, "1,5 kA", FARBE_BLAU}, {3, 3, "", FARBE_BLAU},
          {4, 0, "Spannungsfall:"}, {4, 1, "1,23 %", FARBE_BLAU}, {4, 2, "Ik3max:"}, {4, 3, "1,2 kA", FARBE_BLAU},
          {5, 0, "Grenzwert:"}, {5, 1, "4,0 %", FARBE_BLAU}, {5, 2, "Abschaltzeit:"}, {5, 3, "400,0 ms", FARBE_BLAU}}},
        // A TT board judged by check 5 without a residual-current device (1997-01 rule): the info
        // shows what the verdict rests on, (R_PE + RA) x Ia = 8 ohm x 160 A = 1280 V against 50 V.
        {"Verteilung Pruefung Gewerbe TT",
         [](HoverTest &h) {
             auto &f = h;
             f.Ergebnisse(2, true, true);
             f.N().NetzSystem("TT");
             auto &v = f.E<clsVerteilung>(KlassenID::Verteilung, "UV Keller");
             f.E<clsVerbraucher>(KlassenID::Verbraucher, "Heizung").Set_Verschaltung(0, L123, 1);
             v.Set_Strombegrenzung(1500);
             v.Set_Spannungsfall(4, 1.234, true);
             v.Endstromkreis(false);
             v.Ausloesestrom_min(160);
             clsVerteilung::TTBedingung tt;
             tt.art = clsVerteilung::TTBedingung::Art::Beruehrungsspannung;
             tt.ia = 160;
             tt.r = 8;
             tt.grenze = 50;
             v.TT_Bedingung(tt);
             v.Status(kxp::StatusCode::KurzschlussschutzTT);
             return f.Punkt(v, 1);
         },
         {{0, 0, "Knoten:"}, {0, 1, "UV Keller"}, {0, 2, "Status:"}, {0, 3, "Kurzschlussschutz TT", FARBE_ROT},
          {2, 0, "Anschluss:"}, {2, 1, "L1 / L2 / L3 / N / PE"}, {2, 2, "R_PE + RA:"},
          {2, 3, "8,0 \u03A9", FARBE_BLAU},
          {3, 0, "Strombegrenzung:"}, {3, 1, "1,5 kA", FARBE_BLAU}, {3, 2, "(R_PE + RA) \u00B7 Ia:"},
          {3, 3, "1,3 kV", FARBE_ROT},
          {4, 0, "Spannungsfall:"}, {4, 1, "1,23 %", FARBE_BLAU}, {4, 2, "Grenzwert TT:"},
          {4, 3, "50,0 V", FARBE_BLAU},
          {5, 0, "Grenzwert:"}, {5, 1, "4,0 %", FARBE_BLAU}, {5, 2, "Auslösestrom:"},
          {5, 3, "160,0 A", FARBE_BLAU}}},
        {"Verteilung Pruefung Wohnungsbau ohne Strombegrenzung",
         [](HoverTest &h) {
             auto &f = h;
             f.Ergebnisse(2, false, false);
             auto &v = f.E<clsVerteilung>(KlassenID::Verteilung, "UV Keller");
             f.E<clsVerbraucher>(KlassenID::Verbraucher, "Heizung").Set_Verschaltung(2, {false, false, true, false}, 1);
             v.Set_Strombegrenzung(0);
             v.Status(0);
             v.Set_Spannungsfall(4, 1.234, true);
             v.Set_KurzschlussstromMin(600, 0, 0);
             v.Endstromkreis(true);
             return f.Punkt(v, 1);
         },
         {{0, 0, "Knoten:"}, {0, 1, "UV Keller"}, {0, 2, "Status:"}, {0, 3, "Ok"},
          {2, 0, "Anschluss:"}, {2, 1, "L2 / PEN"}, {3, 0, "Strombegrenzung:"}, {4, 0, "Spannungsfall:"},
          {5, 0, "Grenzwert:"}}},
        {"Verteilung Berechnung",
         [](HoverTest &h) {
             auto &f = h;
             f.Ergebnisse(1, false, false);
             auto &v = f.E<clsVerteilung>(KlassenID::Verteilung, "UV Keller");
             v.Status(0);
             f.E<clsVerbraucher>(KlassenID::Verbraucher, "Heizung").Set_Verschaltung(0, L123, 1);
             return f.Punkt(v, 1);
         },
         {{0, 0, "Knoten:"}, {0, 1, "UV Keller"}, {0, 2, "Status:"}, {0, 3, "Ok"},
          {2, 0, "Anschluss:"}, {2, 1, "L1 / L2 / L3 / N / PE"},
          {3, 0, "Spannung U:"}, {3, 1, "[0,0 ; 0,0 ; 0,0] V", FARBE_BLAU},
          {3, 2, "Leistung P:"}, {3, 3, "0,0 W", FARBE_BLAU},
          {4, 0, "Strom I"}, {4, 1, "[0,0 ; 0,0 ; 0,0] A", FARBE_BLAU},
          {4, 2, "Leistung Q:"}, {4, 3, "0,0 var", FARBE_BLAU}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QPoint p = f.vorbereiten(*this);
        Schwebe(p);
        Pruefe(f.erwartet);
    }
    Bild(QStringLiteral("infopanel_verteilung.png"));
}

TEST_F(HoverTest, VerbraucherJeErgebnisartUndPlantyp)
{
    auto &v = E<clsVerbraucher>(KlassenID::Verbraucher, "Kreissäge");
    v.Set_Titel("Säge <groß> & klein");
    v.BMK("-E1");
    v.Set_Verschaltung(2, {false, false, true, false}, 1);
    v.Set_Anzahl(3);
    v.Set_PNenn(1500);
    v.Set_QNenn(0);
    v.Set_Cos(0.9);
    v.Set_Anlauf(true);
    v.Set_AnlaufStrom(6);
    v.Set_AnlaufCos(0.3);
    double bemessung = 0;
    ASSERT_TRUE(v.Bemessungsstrom(bemessung));
    const QString strom = kxp::FormatZahl(bemessung * 3, 1) + QStringLiteral(" A");
    const std::vector<Zelle> kopf = {{0, 0, "Bezeichnung:"}, {0, 1, "Kreissäge"}, {0, 2, "Status:"}, {0, 3, "Ok"},
                                     {1, 0, "Verbrauchertyp:"}, {1, 1, "Säge <groß> & klein"},
                                     {1, 2, "BMK:"}, {1, 3, "-E1"},
                                     {2, 0, "Anschluss:"}, {2, 1, "L2 / PEN"}, {3, 0, "Anzahl:"}, {3, 1, "3 "}};
    struct {
        const char *name;
        short modus;
        bool gewerbe;
        const char *anforderung;
        std::vector<Zelle> mehr;
        const char *bild;
    } faelle[] = {
        {"Gewerbe mit Anlauf, ohne Ergebnisse", 0, true, "",
         {{2, 2, "Anlauf:"}, {2, 3, "ja"}, {3, 2, "Stromverhältnis:"}, {3, 3, "6 "}, {4, 2, "Leistungsfaktor:"},
          {4, 3, "0,3 "}, {4, 0, "Leistung P:"}, {4, 1, "1,5 kW"}, {5, 0, "Leistungsfaktor:"}, {5, 1, "0,9 "},
          {5, 2, "Verbraucherstrom:"}, {5, 3, strom}},
         "infopanel_verbraucher.png"},
        {"Wohnungsbau mit Anforderungsklasse", 0, false, " A2 ",
         {{4, 0, "Anfroderungskl.:"}, {4, 1, " A2 "}, {5, 0, "Schutzpegel.:"}, {5, 1, "2,5 kV"},
          {5, 2, "Verbraucherstrom:"}, {5, 3, strom}},
         nullptr},
        {"Berechnung, Leistung 0, Gewerbe mit Anlauf", 1, true, "",
         {{2, 2, "Anlauf:"}, {2, 3, "ja"}, {3, 2, "Stromverhältnis:"}, {3, 3, "6 ", FARBE_BLAU},
          {4, 2, "Leistungsfaktor:"}, {4, 3, "0,3 ", FARBE_BLAU}},
         nullptr},
    };
    v.Set_Schutzpegel(2.5);
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        Ergebnisse(f.modus, f.gewerbe, false);
        v.Set_Anforderung(f.anforderung);
        Schwebe(Punkt(v));
        Pruefe(Mit(kopf, f.mehr));
        if (f.bild)
            Bild(f.bild);
    }
    // Commercial without start-up: the right rows 2 to 4 stay empty, captions included.
    v.Set_Anlauf(false);
    Ergebnisse(0, true, false);
    v.Set_Anforderung(QString());
    Schwebe(Punkt(v));
    for (int r = 2; r <= 4; ++r)
        EXPECT_EQ(G().TextMatrix(r, 2) + G().TextMatrix(r, 3), QString()) << r;
}

namespace {
// A case that sets its element up, names the point to hover and returns the expected cells.
struct GeraeteFall {
    const char *name;
    std::function<std::vector<Zelle>(HoverTest &, QPoint &)> fall;
};
const std::vector<Zelle> kSicherung = {{0, 0, "Zweig:"},   {0, 2, "Status:"},   {1, 0, "Element:"},
                                       {1, 2, "BMK:"},     {2, 0, "Bauform:"},  {2, 2, "Laststrom:"},
                                       {3, 0, "Typ:"},     {4, 0, "Pole/Geräte:"}};
const std::vector<Zelle> kSchutzschalter = {{0, 0, "Zweig:"}, {0, 2, "Status:"},    {1, 0, "Element:"},
                                            {1, 2, "BMK:"},   {2, 0, "Typ:"},       {2, 2, "Laststrom:"},
                                            {4, 0, "Pole/Geräte:"}};
const std::vector<Zelle> kLeitung = {{0, 0, "Zweig:"},   {0, 2, "Status:"},   {1, 0, "Element:"},
                                     {2, 0, "Bauart:"},  {2, 2, "R:"},        {3, 0, "Anzahl:"},
                                     {3, 2, "X:"},       {4, 0, "Querschnitt:"}, {4, 2, "Strombelastbarkeit:"},
                                     {5, 0, "Länge:"},   {5, 2, "Referenzverlegeart:"}};
} // namespace

TEST_F(HoverTest, GeraeteImZweigZeigenZweignameParameterUndLaststrom)
{
    // The cable of "UV Keller"'s neighbour "UV Werkstatt" with the branch's breaker as the only
    // protective device on its path (the other devices taken out of the branch), Iz 20 A, the
    // board's current limit 20 A, and the overcurrent check's "Überstromschutz".
    const auto werkstattKabel = [](HoverTest &h, QPoint &p, short typ, double ix, double k,
                                   const char *grund) {
        auto &z = h.E<clsZweig>(KlassenID::Zweig, "Abzweig UV Werkstatt");
        std::vector<qint32> ids;
        z.Get_ZweigObjects(ids);
        clsLeitung *kabel = nullptr;
        for (qint32 &id : ids) {
            clsNetzElement *o = id > 0 ? h.N().GetObjectByID(id, false) : nullptr;
            if (o && o->ClassID() == KlassenID::Leistungsschalter)
                dynamic_cast<clsLeistungsschalter &>(*o).Set_Parameter(typ, 20, 20, ix, 10, 250, 10, 0.02, k);
            else if (o && o->ClassID() == KlassenID::Leitung)
                kabel = dynamic_cast<clsLeitung *>(o);
            else
                id = -1;
        }
        z.Set_ZweigObjects(ids);
        std::vector<qint32> out, kl;
        z.Get_ConnectionsOUT(out, kl);
        dynamic_cast<clsVerteilung &>(*h.N().GetObjectByID(out.at(0), false)).Set_Strombegrenzung(20);
        kabel->Set_Leitungtyp("NYM-J", 2.5, 25, 1);
        kabel->Set_Parameter(0.18, 0.02, 0.18, 0.02);
        kabel->Set_Parameter2("C", 30, 3, 0, 20);
        kabel->Status(kxp::StatusCode::Ueberstromschutz);
        p = h.Punkt(*kabel);
        // The status, and under it the reason across row 1's caption and value cells.
        return Mit(kLeitung, {{0, 1, "Abzweig UV Werkstatt"}, {0, 3, "Überstromschutz", FARBE_ROT},
                              {1, 2, QString::fromUtf8(grund)},
                              {1, 1, kabel->Name()}, {2, 1, "NYM-J"}, {2, 3, "0,180 Ohm"}, {3, 1, "1 "},
                              {3, 3, "0,020 Ohm"}, {4, 1, "2,5 mm²"}, {4, 3, "20,00 A"}, {5, 1, "25,0 m"},
                              {5, 3, "C / 3 / 30 °C"}});
    };
    const GeraeteFall faelle[] = {
        {"Hausanschlusssicherung, Ok und nicht selektiv, Laststrom vor der Pruefung",
         [](HoverTest &h, QPoint &p) {
             h.Ergebnisse(0, false, false);
             auto &s = h.E<clsSicherung>(KlassenID::Hausanschlusskasten);
             s.Set_Parameter(0, 63, "gL", "NH00");
             s.AnzahlPole(1);
             s.AnzahlGeraete(3);
             s.BMK("-F1");
             s.SelektivitaetStatus(clsSchutzgeraet::SelektivitaetNichtGezeigt);
             p = h.Punkt(s);
             qint32 id = 0;
             double nenn = 0;
             QString bez, bauform;
             s.Get_Parameter(id, nenn, bez, bauform);
             return Mit(kSicherung, {{0, 1, "Abzweig UV Keller"}, {0, 3, "Ok / Nicht selektiv!"}, {1, 1, s.Name()},
                                     {2, 1, "NH00"}, {3, 1, bez}, {4, 1, "1-polig, 3 Stck."}, {1, 3, "-F1"},
                                     {2, 3, "----"}});
         }},
        {"Sicherung nicht selektiv mit Laststrom nach der Pruefung",
         [](HoverTest &h, QPoint &p) {
             h.Ergebnisse(2, false, true);
             auto &s = h.E<clsSicherung>(KlassenID::Hausanschlusskasten);
             s.Set_Parameter(0, 63, "gL", "NH00");
             s.Status(kxp::StatusCode::NichtSelektiv);
             s.SelektivitaetStatus(clsSchutzgeraet::SelektivitaetNichtGezeigt);
             h.E<clsZweig>(KlassenID::Zweig, "Abzweig UV Keller").Set_I(2, 12.5, 0);
             p = h.Punkt(s);
             qint32 id = 0;
             double nenn = 0;
             QString bez, bauform;
             s.Get_Parameter(id, nenn, bez, bauform);
             return Mit(kSicherung, {{0, 1, "Abzweig UV Keller"}, {0, 3, "Nicht selektiv!", FARBE_ROT},
                                     {1, 1, s.Name()}, {2, 1, "NH00"}, {3, 1, bez}, {4, 1, "1-polig, 3 Stck."},
                                     {1, 3, "-F1"}, {2, 3, "12,5 A"}});
         }},
        {"Fehlerstromschutzschalter ohne Katalogeintrag, SK1 angezeigt",
         [](HoverTest &h, QPoint &p) {
             h.Ergebnisse(0, false, false);
             kxpgrid::SetzeSKAnzeigen(true);
             auto &s = h.E<clsSicherung>(KlassenID::Fehlerstromschutzschalter);
             s.Set_Parameter(-1, 0, QString(), QString());
             s.BMK("-F2");
             s.SelektivitaetStatus(clsSchutzgeraet::SelektivNachKennlinien);
             p = h.Punkt(s);
             return Mit(kSchutzschalter, {{0, 1, "Abzweig UV EG"}, {0, 3, kxp::StatusText(s.Status()) + " (SK1)"},
                                          {2, 1, "< undefiniert >"}, {1, 3, "-F2"}});
         }},
        {"Leitungsschutzschalter, SK2 ohne Diagnoseanzeige",
         [](HoverTest &h, QPoint &p) {
             h.Ergebnisse(0, false, false);
             kxpgrid::SetzeSKAnzeigen(false);
             auto &s = h.E<clsSicherung>(KlassenID::Leitungsschutzschalter);
             s.Set_Parameter(0, 16, "B", QString());
             s.AnzahlPole(3);
             s.AnzahlGeraete(1);
             s.SelektivitaetStatus(clsSchutzgeraet::SelektivNachTabelle);
             p = h.Punkt(s);
             qint32 id = 0;
             double nenn = 0;
             QString bez, bauform;
             s.Get_Parameter(id, nenn, bez, bauform);
             return Mit(kSchutzschalter, {{0, 1, "Abzweig UV OG"}, {0, 3, "Ok"}, {1, 1, s.Name()}, {2, 1, bez},
                                          {4, 1, "3-polig"}, {2, 3, "----"}});
         }},
        {"Zaehler Zwischenzaehler",
         [](HoverTest &h, QPoint &p) {
             auto &z = h.E<clsZaehler>(KlassenID::Zaehler);
             z.Set_Parameter(1);
             z.BMK("-P1");
             p = h.Punkt(z);
             return std::vector<Zelle>{{0, 0, "Zweig:"}, {0, 1, "Abzweig UV Keller"}, {0, 2, "Status:"},
                                       {0, 3, kxp::StatusText(z.Status())}, {1, 0, "Element:"}, {1, 1, z.Name()},
                                       {1, 2, "BMK:"}, {1, 3, "-P1"}, {2, 0, "Typ:"}, {2, 1, "Zwischenzähler"}};
         }},
        {"Zaehler undefiniert",
         [](HoverTest &h, QPoint &p) {
             auto &z = h.E<clsZaehler>(KlassenID::Zaehler);
             z.Set_Parameter(-1);
             p = h.Punkt(z);
             return std::vector<Zelle>{{0, 0, "Zweig:"}, {0, 1, "Abzweig UV Keller"}, {0, 2, "Status:"},
                                       {0, 3, kxp::StatusText(z.Status())}, {1, 0, "Element:"}, {1, 2, "BMK:"},
                                       {1, 3, z.BMK()}, {2, 0, "Typ:"}, {2, 1, "< undefiniert >"}};
         }},
        {"Motorschutz mit Kurzschlussausloeser",
         [](HoverTest &h, QPoint &p) {
             auto &m = h.E<clsMotorschutz>(KlassenID::Motorschutzschalter);
             m.Set_Parameter("10A", 12.5f, 10.0f, true, 150, 0, 0);
             p = h.Punkt(m);
             return std::vector<Zelle>{
                 {0, 0, "Zweig:"}, {0, 1, "Abzweig UV Werkstatt"}, {0, 2, "Status:"}, {0, 3, "Ok"},
                 {1, 0, "Element:"}, {1, 1, m.Name()}, {1, 2, "BMK:"}, {1, 3, m.BMK()},
                 {2, 0, "Klasse:"}, {2, 1, "10A "}, {2, 2, "Laststrom:"}, {2, 3, "----"},
                 {3, 0, "Bereich max:"}, {3, 1, "12,5 A"}, {4, 0, "Einstellwert:"}, {4, 1, "10,0 A"},
                 {5, 0, "I>> / Imax:"}, {5, 1, "150,0 "}};
         }},
        {"Leistungsschalter",
         [](HoverTest &h, QPoint &p) {
             auto &q = h.E<clsLeistungsschalter>(KlassenID::Leistungsschalter);
             q.Set_Parameter(1, 400, 1500, 0, 0, 0, 0, 0, 0);
             q.AnzahlPole(3);
             p = h.Punkt(q);
             return std::vector<Zelle>{
                 {0, 0, "Zweig:"}, {0, 1, "Abzweig UV Werkstatt"}, {0, 2, "Status:"},
                 {0, 3, kxp::StatusText(q.Status())}, {1, 0, "Element:"}, {1, 1, q.Name()}, {1, 2, "BMK:"},
                 {1, 3, q.BMK()}, {2, 0, "Typ:"}, {2, 1, q.Typ()}, {2, 2, "Laststrom:"}, {2, 3, "----"},
                 {3, 0, "I Bemessung"}, {3, 1, "1,5 kA"}, {4, 0, "I Bezug"}, {4, 1, "400,0 A"},
                 {5, 0, "Pole/Geräte"}, {5, 1, "3-polig"}};
         }},
        {"Leitung ohne ermittelte Strombelastbarkeit",
         [](HoverTest &h, QPoint &p) {
             auto &k = h.E<clsLeitung>(KlassenID::Leitung);
             k.Set_Leitungtyp("NYM-J", 1.5, 25, 2);
             k.Set_Parameter(0.3, 0.02, 0.3, 0.02);
             k.Set_Parameter2("C", 30, 2, 0, -1);
             p = h.Punkt(k);
             return Mit(kLeitung, {{0, 1, "Abzweig UV Keller"}, {0, 3, kxp::StatusText(k.Status())},
                                   {1, 1, k.Name()}, {2, 1, "NYM-J"}, {2, 3, "0,300 Ohm"}, {3, 1, "2 "},
                                   {3, 3, "0,020 Ohm"}, {4, 1, "1,5 mm²"}, {5, 1, "25,0 m"},
                                   {5, 3, "C / 2 / 30 °C"}});
         }},
        {"Leitung mit Strombelastbarkeit 0, ohne Verlegeart",
         [](HoverTest &h, QPoint &p) {
             auto &k = h.E<clsLeitung>(KlassenID::Leitung);
             k.Set_Leitungtyp("NYM-J", 1.5, 25, 2);
             k.Set_Parameter(0.3, 0.02, 0.3, 0.02);
             k.Set_Parameter2(QString(), 30, 2, 0, 0);
             p = h.Punkt(k);
             return Mit(kLeitung, {{0, 1, "Abzweig UV Keller"}, {0, 3, kxp::StatusText(k.Status())},
                                   {1, 1, k.Name()}, {2, 1, "NYM-J"}, {2, 3, "0,300 Ohm"}, {3, 1, "2 "},
                                   {3, 3, "0,020 Ohm"}, {4, 1, "1,5 mm²"}, {4, 3, "0,00 A"}, {5, 1, "25,0 m"}});
         }},
        // Iz at the hundredth the overload check compares (in A, as both tables show it): a derated
        // 15.96 A beside the board's limit of 16 A fails and reads "15,96 A", not "16,0 A".
        {"Leitung mit Iz 15,96 A neben 16 A",
         [](HoverTest &h, QPoint &p) {
             auto &k = h.E<clsLeitung>(KlassenID::Leitung);
             k.Set_Leitungtyp("NYM-J", 2.5, 25, 1);
             k.Set_Parameter(0.18, 0.02, 0.18, 0.02);
             k.Set_Parameter2("C", 30, 3, 0, 15.96);
             std::vector<qint32> out, kl;
             h.N().GetObjectByID(k.ZweigID(), false)->Get_ConnectionsOUT(out, kl);
             dynamic_cast<clsVerteilung &>(*h.N().GetObjectByID(out.at(0), false)).Set_Strombegrenzung(16);
             p = h.Punkt(k);
             return Mit(kLeitung, {{0, 1, "Abzweig UV Keller"}, {0, 3, kxp::StatusText(k.Status())},
                                   {1, 1, k.Name()}, {2, 1, "NYM-J"}, {2, 3, "0,180 Ohm"}, {3, 1, "1 "},
                                   {3, 3, "0,020 Ohm"}, {4, 1, "2,5 mm²"}, {4, 3, "15,96 A"}, {5, 1, "25,0 m"},
                                   {5, 3, "C / 3 / 30 °C"}});
         }},
        // The cable's status line names why it fails where Is does not: an inverse-time breaker
        // I0 = Ir = 20 A, alpha 0.02, k 200 sets 20 A <= Iz 20 A, but in 1 h it trips only
        // 20 x (1 + 200/3600)^50 = 298.6 A > 1.45 x 20 A = 29 A (IEC 60364-4-43 433.1).
        {"Kabelstatus Ueberstromschutz, Ausloesung zu spaet",
         [&](HoverTest &h, QPoint &p) {
             return werkstattKabel(h, p, 2, 0, 200, "Auslösung bei 1,45 × Iz zu spät");
         }},
        // A breaker with its I> off (only I>> 250 A) has no overload setting, and nothing else on
        // the path has one.
        {"Kabelstatus Ueberstromschutz, kein Ueberlastschutz",
         [&](HoverTest &h, QPoint &p) {
             return werkstattKabel(h, p, 1, 0, 0.14, "Kein Schutzorgan mit Überlastschutz");
         }},
        {"Leitung ohne Laenge",
         [](HoverTest &h, QPoint &p) {
             auto &k = h.E<clsLeitung>(KlassenID::Leitung);
             k.Set_Leitungtyp("NYM-J", 1.5, 0, 1);
             p = h.Punkt(k);
             return Mit(kLeitung, {{0, 1, "Abzweig UV Keller"}, {0, 3, kxp::StatusText(k.Status())},
                                   {2, 1, "< undefiniert >"}});
         }},
        {"Zweig an leerem Platz zeigt seine Leitung",
         [](HoverTest &h, QPoint &p) {
             auto &z = h.E<clsZweig>(KlassenID::Zweig, "Abzweig UV OG");
             auto &k = dynamic_cast<clsLeitung &>(*h.N().GetObjectByID(z.FindClassID(&h.N(), KlassenID::Leitung), false));
             k.Set_Leitungtyp("NYY-J", 4, 12, 1);
             p = h.Punkt(z, 4);
             return Mit(kLeitung, {{0, 1, "Abzweig UV OG"}, {0, 3, kxp::StatusText(k.Status())}, {1, 1, k.Name()},
                                   {2, 1, "NYY-J"}, {2, 3, "0,000 Ohm"}, {3, 1, "1 "}, {3, 3, "0,000 Ohm"},
                                   {4, 1, "4 mm²"}, {5, 1, "12,0 m"}, {4, 3, ""}});
         }},
        {"Schalter: Name und BMK",
         [](HoverTest &h, QPoint &p) {
             auto &s = h.Erstes(KlassenID::Schalter);
             s.Name("Q <1> & 2");
             s.BMK("-Q1");
             p = h.Punkt(s);
             return std::vector<Zelle>{{0, 1, "Q <1> & 2"}, {1, 2, "BMK:"}, {1, 3, "-Q1"}};
         }},
    };
    for (const GeraeteFall &f : faelle) {
        SCOPED_TRACE(f.name);
        QPoint p;
        const std::vector<Zelle> erwartet = f.fall(*this, p);
        Schwebe(p);
        Pruefe(erwartet);
        // The status and a reason spanning cells are read whole: each text fits the width it is shown in.
        for (const auto &[r, c] : {std::pair{0, 3}, std::pair{1, 2}}) {
            int breite = 0;
            for (int i = 0; i < G().columnSpan(r, c); ++i)
                breite += G().columnWidth(c + i);
            const QFontMetrics fm(G().font());
            EXPECT_LE(fm.horizontalAdvance(G().TextMatrix(r, c)) + 2 * G().style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2, breite)
                << "(" << r << ", " << c << ") " << G().TextMatrix(r, c).toStdString();
        }
        Bild(QStringLiteral("infopanel_%1.png").arg(QString::fromUtf8(f.name).section(QLatin1Char(' '), 0, 0).toLower().remove(QLatin1Char(',')).remove(QLatin1Char(':'))));
    }
}

TEST_F(HoverTest, LeererPlatzUndVerborgenesPanelLassenDasGridLeer)
{
    // A first fill, then a pointer over no element clears everything.
    Schwebe(Punkt(*N().GetObjectByID(1, false)));
    ASSERT_FALSE(G().TextMatrix(1, 0).isEmpty());
    Schwebe(QPoint(ctl->pbNetz->width() - 5, ctl->pbNetz->height() - 5));
    Pruefe({});
    // While the panel is hidden nothing is filled.
    ctl->picToolTip->hide();
    Schwebe(Punkt(*N().GetObjectByID(1, false)));
    Pruefe({});
}

TEST_F(HoverTest, FehlenderZweigEndetDieFuellungStillMitDerWarnungDesNetzes)
{
    kxptest::FehlerProtokoll fehler;
    kxpgrid::SetzeErrPtnr(&fehler);
    auto &z = E<clsZaehler>(KlassenID::Zaehler);
    const QPoint p = Punkt(z);
    z.ZweigID(9999);
    Schwebe(p);
    // The network warned about the missing element; no error report, the grid kept what was written.
    EXPECT_FALSE(meldungen.Anfragen.isEmpty());
    EXPECT_TRUE(fehler.Aufrufe.isEmpty());
    EXPECT_EQ(G().TextMatrix(0, 0), QStringLiteral("Zweig:"));
    EXPECT_EQ(G().TextMatrix(0, 1), QString());
}

// Values beside the limit their check judged them against read on the verdict's side: above the
// limit's text when the check failed, never above it when it passed. The limit keeps its form.
// Load check (rating < branch current fails): a 14.2 A motor-protection setting ("14,2 A") with
// 14.22 A fails, one decimal would read "14,2 A", two tell; a 17.999 A setting reads "18,0 A" and
// 18.0003 A over it rounds up at the last, "18,001 A"; exactly 18.0 A over it has no rounding above
// "18,0" (no number is made up): the setting takes the decimals instead, "17,999 A", and the current
// reads "18,0 A" above it; 14.19 A within a 14.24 A setting reads
// "14,2 A". A B16 breaker with 16.04 A fails: "16,04 A"; 16.0 A passes: "16,0 A". A circuit
// breaker (I0 = Ir = 63 A, its largest operating current) with 63.02 A: "63,02 A"; with I0 50 A
// below Ir 63 A check 7 compares with I0 ("I Bezug"): 50.02 A reads "50,02 A". A residual-current
// device is not compared: 16.04 A reads plainly "16,0 A".
TEST_F(HoverTest, LaststromNebenDerBemessungLiestAufDerSeiteDesUrteils)
{
    Ergebnisse(2, false, true);
    auto strom = [&](clsNetzElement &g, double i) {
        auto &z = dynamic_cast<clsZweig &>(*N().GetObjectByID(g.ZweigID(), false));
        z.Set_I(1, i, 0);
        z.Set_I(2, 0, 0);
        z.Set_I(3, 0, 0);
    };
    auto &m = E<clsMotorschutz>(KlassenID::Motorschutzschalter);
    auto &ls = E<clsSicherung>(KlassenID::Leitungsschutzschalter);
    auto &fi = E<clsSicherung>(KlassenID::Fehlerstromschutzschalter);
    auto &q = E<clsLeistungsschalter>(KlassenID::Leistungsschalter);
    ls.Set_Parameter(0, 16, "B", QString());
    fi.Set_Parameter(0, 0.03, "FI", QString());
    q.Set_Parameter(2, 50, 63, 0, 0, 0, 0, 0, 0);
    const struct {
        const char *name;
        std::function<clsNetzElement &()> geraet;
        double i;
        const char *text;
    } faelle[] = {
        {"Motorschutz 14,2 A, 14,22 A",
         [&]() -> clsNetzElement & { m.Set_Parameter("10A", 16.0f, 14.2f, false, 0, 0, 0); return m; }, 14.22,
         "14,22 A"},
        {"Motorschutz 17,999 A, 18,0003 A",
         [&]() -> clsNetzElement & { m.Set_Parameter("10A", 20.0f, 17.999f, false, 0, 0, 0); return m; }, 18.0003,
         "18,001 A"},
        {"Motorschutz 17,999 A, 18,0 A",
         [&]() -> clsNetzElement & { m.Set_Parameter("10A", 20.0f, 17.999f, false, 0, 0, 0); return m; }, 18.0,
         "18,0 A"},
        {"Motorschutz 14,24 A, 14,19 A",
         [&]() -> clsNetzElement & { m.Set_Parameter("10A", 16.0f, 14.24f, false, 0, 0, 0); return m; }, 14.19,
         "14,2 A"},
        {"B16, 16,04 A", [&]() -> clsNetzElement & { return ls; }, 16.04, "16,04 A"},
        {"B16, 16,0 A", [&]() -> clsNetzElement & { return ls; }, 16.0, "16,0 A"},
        {"Leistungsschalter Ir 63 A, 63,02 A",
         [&]() -> clsNetzElement & { q.Set_Parameter(2, 63, 63, 0, 0, 0, 0, 0, 0); return q; }, 63.02, "63,02 A"},
        {"Leistungsschalter I0 50 A unter Ir 63 A, 50,02 A",
         [&]() -> clsNetzElement & { q.Set_Parameter(2, 50, 63, 0, 0, 0, 0, 0, 0); return q; }, 50.02, "50,02 A"},
        {"FI ohne Vergleich, 16,04 A", [&]() -> clsNetzElement & { return fi; }, 16.04, "16,0 A"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        clsNetzElement &g = f.geraet();
        strom(g, f.i);
        EXPECT_EQ(modToolTipModul::LaststromText(&g), QString::fromUtf8(f.text));
    }
    // The motor protection's row and the panel cell beside it.
    m.Set_Parameter("10A", 20.0f, 17.999f, false, 0, 0, 0);
    strom(m, 18.0003);
    Schwebe(Punkt(m));
    EXPECT_EQ(G().TextMatrix(4, 1), QStringLiteral("18,0 A"));
    EXPECT_EQ(G().TextMatrix(2, 3), QStringLiteral("18,001 A"));
    strom(m, 18.0);
    Schwebe(Punkt(m));
    EXPECT_EQ(G().TextMatrix(4, 1), QStringLiteral("17,999 A"));
    EXPECT_EQ(G().TextMatrix(2, 3), QStringLiteral("18,0 A"));
    // A circuit breaker's "I Bemessung" (Ir 63 A, its largest operating current) beside 63.02 A
    // keeps its one decimal: "63,02 A" already reads above "63,0 A".
    q.Set_Parameter(2, 63, 63, 0, 0, 0, 0, 0, 0);
    strom(q, 63.02);
    Schwebe(Punkt(q));
    EXPECT_EQ(G().TextMatrix(3, 1), QStringLiteral("63,0 A"));
    EXPECT_EQ(G().TextMatrix(2, 3), QStringLiteral("63,02 A"));
    // With I0 50 A below Ir 63 A the load current stands beside "I Bezug", the value check 7
    // compared: "50,0 A" beside "50,02 A"; "I Bemessung" keeps its plain "63,0 A".
    q.Set_Parameter(2, 50, 63, 0, 0, 0, 0, 0, 0);
    strom(q, 50.02);
    Schwebe(Punkt(q));
    EXPECT_EQ(G().TextMatrix(3, 1), QStringLiteral("63,0 A"));
    EXPECT_EQ(G().TextMatrix(4, 1), QStringLiteral("50,0 A"));
    EXPECT_EQ(G().TextMatrix(2, 3), QStringLiteral("50,02 A"));
}

// A circuit breaker's rows show the setting the load check compares the branch current with: the
// smallest setting from which an overload stage trips (IEC 60364-4-43, 433.1: the setting counts as
// In), never more than Ir. Ir 100 A, I0 80 A, I> 70 A: min(100, 80, 70) = 70 A, so a branch current
// of 75 A fails; "I>" with "70,0 A" stands under "Laststrom:" "75,0 A" (before, only 100,0 A and
// 80,0 A, both above 75 A, were shown). 70.02 A over 70 A reads "70,02 A" beside "70,0 A". Where
// the compared setting is I0 (I> 90 A above I0 80 A: min = 80 A, shown as "I Bezug") or Ir (I> off,
// no inverse-time stage: 100 A, "I Bemessung"), no "I>" row is added.
TEST_F(HoverTest, LeistungsschalterZeigtDenVerglichenenEinstellwertI)
{
    Ergebnisse(2, true, true);
    auto &q = E<clsLeistungsschalter>(KlassenID::Leistungsschalter);
    auto &z = dynamic_cast<clsZweig &>(*N().GetObjectByID(q.ZweigID(), false));
    const struct {
        const char *name;
        short typ;
        double ix, i;
        const char *laststrom, *caption, *wert;
    } faelle[] = {
        {"I> 70 A unter I0 80 A, 75 A", 3, 70, 75, "75,0 A", "I>", "70,0 A"},
        {"I> 70 A unter I0 80 A, 70,02 A", 3, 70, 70.02, "70,02 A", "I>", "70,0 A"},
        {"nur I> 70 A, 60 A", 1, 70, 60, "60,0 A", "I>", "70,0 A"},
        {"I> 90 A ueber I0 80 A, 75 A", 3, 90, 75, "75,0 A", "", ""},
        {"I> aus, ohne AMZ, 75 A", 1, 0, 75, "75,0 A", "", ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        q.Set_Parameter(f.typ, 80, 100, f.ix, 10, 500, 300, 0.02, 0.14);
        z.Set_I(1, f.i, 0);
        z.Set_I(2, 0, 0);
        z.Set_I(3, 0, 0);
        Schwebe(Punkt(q));
        EXPECT_EQ(G().TextMatrix(2, 2), QStringLiteral("Laststrom:"));
        EXPECT_EQ(G().TextMatrix(2, 3), QString::fromUtf8(f.laststrom));
        EXPECT_EQ(G().TextMatrix(3, 1), QStringLiteral("100,0 A"));
        EXPECT_EQ(G().TextMatrix(4, 1), QStringLiteral("80,0 A"));
        EXPECT_EQ(G().TextMatrix(3, 2), QString::fromUtf8(f.caption));
        EXPECT_EQ(G().TextMatrix(3, 3), QString::fromUtf8(f.wert));
        EXPECT_EQ(G().CellForeColor(3, 3), FARBE_SCHWARZ);
        if (f.i == 75 && f.typ == 3 && f.ix == 70)
            Bild(QStringLiteral("infopanel_leistungsschalter_I.png"));
    }
}

// A board's voltage drop beside its limit ("Spannungsfall:" over "Grenzwert:"), and the TT product
// beside "Grenzwert TT:". 3.004 % over 3 % reads "3,004 %" (two decimals would read "3,00 %");
// 2.996 % within reads "3,00 %"; the main supply section's 1.25 % limit reads "1,25 %" (one
// decimal would show "1,3 %", above a failing 1.26 %). TT at 400 V: U0 = 400 / sqrt(3) =
// 230.940 V reads "230,9 V"; 230.944 V fails and reads "230,94 V", 230.93 V passes and reads
// "230,9 V". At 500 V: U0 = 288.6751 V reads "288,7 V"; 288.676 V fails, but "288,7" and "288,68"
// lie above it and no rounding of 288.676 reads above them: the limit takes three decimals,
// "288,675 V", and the product reads "288,676 V"; 288.67 V passes and reads "288,7 V" beside it.
TEST_F(HoverTest, SpannungsfallUndTTNebenIhremGrenzwert)
{
    Ergebnisse(2, true, true);
    N().NetzSystem("TN");
    auto &v = E<clsVerteilung>(KlassenID::Verteilung, "UV Keller");
    E<clsVerbraucher>(KlassenID::Verbraucher, "Heizung").Set_Verschaltung(0, L123, 1);
    v.Set_Strombegrenzung(16);
    const struct {
        double grenze, fall;
        const char *text, *grenzText;
    } faelle[] = {
        {3, 3.004, "3,004 %", "3,0 %"}, {3, 2.996, "3,00 %", "3,0 %"}, {1.25, 1.26, "1,26 %", "1,25 %"},
        {1.25, 1.25, "1,25 %", "1,25 %"}, {4, 1.234, "1,23 %", "4,0 %"},
    };
    for (const auto &f : faelle) {
        v.Set_Spannungsfall(f.grenze, f.fall, true);
        Schwebe(Punkt(v, 1));
        EXPECT_EQ(G().TextMatrix(4, 1), QString::fromUtf8(f.text)) << f.fall;
        EXPECT_EQ(G().TextMatrix(5, 1), QString::fromUtf8(f.grenzText)) << f.fall;
        Schwebe(QPoint(1, 1));
    }
    N().NetzSystem("TT");
    const struct {
        double grenze, wert;
        const char *text, *grenzText;
    } tt[] = {
        {400 / std::sqrt(3.0), 230.944, "230,94 V", "230,9 V"},
        {400 / std::sqrt(3.0), 230.93, "230,9 V", "230,9 V"},
        {500 / std::sqrt(3.0), 288.676, "288,676 V", "288,675 V"},
        {500 / std::sqrt(3.0), 288.67, "288,7 V", "288,7 V"},
    };
    for (const auto &f : tt) {
        clsVerteilung::TTBedingung b;
        b.art = clsVerteilung::TTBedingung::Art::Erdschlussschleife;
        b.ia = 1;
        b.r = f.wert;
        b.grenze = f.grenze;
        v.TT_Bedingung(b);
        Schwebe(Punkt(v, 1));
        EXPECT_EQ(G().TextMatrix(3, 3), QString::fromUtf8(f.text)) << f.wert;
        EXPECT_EQ(G().TextMatrix(4, 3), QString::fromUtf8(f.grenzText)) << f.wert;
        Schwebe(QPoint(1, 1));
    }
}

namespace {

// The info panel's disconnection time: engineering form with one decimal, but beside the permitted
// time its check compared it with never on the other side of it. 5.04 s over 5 s reads "5,04 s"
// (one decimal would show "5,0 s"); 0.40004 s over 0.4 s reads "400,04 ms"; 4.96 s within 5 s may
// read "5,0 s" (at most the limit); without a verdict the plain form. 0 s, a release that trips at
// once, reads as the shortest time the lists show; -1 is no time.
TEST(InfoAbschaltzeit, LiestAufDerSeiteDesUrteils)
{
    const struct {
        double t, zul;
        const char *text;
    } faelle[] = {
        {5.3, 5, "5,3 s"},         {5.04, 5, "5,04 s"}, {4.96, 5, "5,0 s"}, {0.40004, 0.4, "400,04 ms"},
        {0.4, 0.4, "400,0 ms"},    {5.04, -1, "5,0 s"}, {0, 5, "< 10,0 ms"}, {-1, 5, ""},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(modToolTipModul::AbschaltzeitIngenieurform(f.t, f.zul), QString::fromUtf8(f.text)) << f.t;
}

} // namespace
