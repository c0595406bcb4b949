// Layout editor: inserting items, the placing rules of devices, the mouse on the drawing, the
// paper, raster and area settings, the function cells, printing, the popup menu, editing and
// removal.
#include "frmVP_Aufbauplan.h"
#include "EinbauGeprueft.h"
#include "Fehler.h"
#include "FensterRegister.h"
#include "IHauptfenster.h"
#include "IVAPDialoge.h"
#include "IctlNetz.h"
#include "IfrmVAP_Liste.h"
#include "IfrmVAP_Pruefen.h"
#include "IfrmVerbraucher.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsNetzElement.h"
#include "clsVAPEinfach.h"
#include "clsVAPVerteilerfeld.h"
#include "clsVerteilerplan.h"
#include "frmPrinter.h"
#include "modDruckenPDF.h"
#include "modFPButton.h"
#include "modRunden.h"
#include "modVTGlobal.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <functional>

namespace kxpgrid {

namespace {
const QString kHinweis = QStringLiteral("Hinweis");

// Releases a button cell when the command it started has run.
struct ZelleLoslassen {
    kxp::fpBtn *b;
    int z;
    ~ZelleLoslassen()
    {
        if (z >= 0)
            b->SetCellValue(z, false);
    }
};

const QString kEinfuegenNichtMoeglich = QStringLiteral("Das Einfügen ist an dieser Position nicht möglich!");

// A check of an edited item: the item as the typed values would make it; False gives in grund what
// it would meet.
using Objektpruefung = std::function<bool(clsVAPObjekt &vorschlag, QString &grund)>;

// Shows a new dialog of the item's kind, filled with the values, until the planner cancels or
// confirms values the check accepts (a refusal brings the dialog again with what was typed), then
// writes them into the item. The check is asked with a copy of the item holding the typed values.
template <class Dialog, class Werte, class Zeigen, class Schreiben>
bool Bearbeitet(QWidget *eltern, clsVAPObjekt &o, Werte &w, Zeigen zeigen, Schreiben schreiben,
                const Objektpruefung &pruefung)
{
    std::function<bool(QString &)> vorschlagPruefen;
    if (pruefung)
        vorschlagPruefen = [&](QString &grund) {
            std::unique_ptr<clsVAPObjekt> vorschlag = clsVAPObjekt::Erzeuge(o.ClassID());
            vorschlag->CopyParam(o);
            schreiben(*vorschlag, w);
            return pruefung(*vorschlag, grund);
        };
    const bool ok = EinbauGeprueft(
        [&] {
            auto dlg = ErzeugeFenster<Dialog>(eltern);
            return dlg && zeigen(*dlg, w);
        },
        vorschlagPruefen);
    if (ok)
        schreiben(o, w);
    return ok;
}

// Shows the item's dialog with its values and writes the entered values back after OK, in the
// order that lets a modular component's parameters decide its size. False after Cancel or when
// the class has no dialog. With pruefung, the values are checked before anything is written.
bool ObjektDialog(QWidget *eltern, clsVAPObjekt &o, const Objektpruefung &pruefung = {})
{
    struct Werte {
        float h = 0, w = 0;
        QString name, art;
        qint32 reihen = 0, ple = 0, anzahl = 0;
        QString typ, ausrichtung;
        bool reihe = false;
        float plePLE = 0;
    } v;
    o.Get_HoeheBreite(v.h, v.w);
    v.name = o.Name();
    v.art = o.Artikeltyp();
    switch (o.ClassID()) {
    case VAPKlasse::Verteilerfeld: {
        static_cast<clsVAPVerteilerfeld &>(o).Get_Param(v.reihen, v.ple);
        return Bearbeitet<IfrmVAP_Feld>(
            eltern, o, v,
            [](IfrmVAP_Feld &d, Werte &x) {
                if (!d.Init(x.h, x.w, x.name, x.art, x.ple, x.reihen))
                    return false;
                d.ZeigeModal();
                return d.FetchData(x.h, x.w, x.name, x.art, x.ple, x.reihen);
            },
            [](clsVAPObjekt &z, const Werte &x) {
                auto &f = static_cast<clsVAPVerteilerfeld &>(z);
                f.Name(x.name);
                f.Set_HoeheBreite(x.h, x.w);
                f.Set_Artikel(QString(), x.art);
                f.Set_Param(x.reihen, x.ple);
            },
            pruefung);
    }
    case VAPKlasse::Zaehlerplatz:
        return Bearbeitet<IfrmVAP_Parameter>(
            eltern, o, v,
            [](IfrmVAP_Parameter &d, Werte &x) {
                if (!d.Init(QStringLiteral("Zählerplatz"), x.name, x.h, x.w, QString()))
                    return false;
                d.ZeigeModal();
                return d.FetchData(x.name, x.h, x.w);
            },
            [](clsVAPObjekt &z, const Werte &x) {
                z.Name(x.name);
                z.Set_HoeheBreite(x.h, x.w);
            },
            pruefung);
    case VAPKlasse::Klemme: {
        auto &k = static_cast<clsVAPKlemme &>(o);
        v.anzahl = k.Anzahl();
        v.typ = k.Typ();
        v.ausrichtung = k.Ausrichtung();
        return Bearbeitet<IfrmVAP_Klemme>(
            eltern, o, v,
            [](IfrmVAP_Klemme &d, Werte &x) {
                if (!d.Init(x.h, x.w, x.anzahl, x.typ, x.ausrichtung, x.name, x.art))
                    return false;
                d.ZeigeModal();
                return d.FetchData(x.h, x.w, x.anzahl, x.typ, x.ausrichtung, x.name, x.art);
            },
            [](clsVAPObjekt &z, const Werte &x) {
                auto &kz = static_cast<clsVAPKlemme &>(z);
                kz.Name(x.name);
                kz.Set_HoeheBreite(x.h, x.w);
                kz.Set_Artikel(QString(), x.art);
                kz.Set_Param(x.anzahl, x.typ, x.ausrichtung);
            },
            pruefung);
    }
    case VAPKlasse::Kabelkanal: {
        v.ausrichtung = static_cast<clsVAPKabelkanal &>(o).Ausrichtung();
        return Bearbeitet<IfrmVAP_Kabelkanal>(
            eltern, o, v,
            [](IfrmVAP_Kabelkanal &d, Werte &x) {
                if (!d.Init(x.h, x.w, x.ausrichtung, x.name, x.art))
                    return false;
                d.ZeigeModal();
                return d.FetchData(x.h, x.w, x.ausrichtung, x.name, x.art);
            },
            [](clsVAPObjekt &z, const Werte &x) {
                auto &kz = static_cast<clsVAPKabelkanal &>(z);
                kz.Name(x.name);
                kz.Set_HoeheBreite(x.h, x.w);
                kz.Set_Artikel(QString(), x.art);
                kz.Set_Param(x.ausrichtung);
            },
            pruefung);
    }
    case VAPKlasse::Allgemein: {
        auto &a = static_cast<clsVAPAllgemein &>(o);
        v.reihe = a.Reiheneinbau();
        v.plePLE = a.PLE();
        return Bearbeitet<IfrmVAP_Allgemein>(
            eltern, o, v,
            [](IfrmVAP_Allgemein &d, Werte &x) {
                if (!d.Init(x.h, x.w, x.reihe, x.plePLE, x.name, x.art))
                    return false;
                d.ZeigeModal();
                return d.FetchData(x.h, x.w, x.reihe, x.plePLE, x.name, x.art);
            },
            [](clsVAPObjekt &z, const Werte &x) {
                auto &az = static_cast<clsVAPAllgemein &>(z);
                az.Name(x.name);
                az.Set_HoeheBreite(x.h, x.w);
                az.Set_Artikel(QString(), x.art);
                az.Set_Param(x.reihe, x.plePLE);
            },
            pruefung);
    }
    default:
        return false;
    }
}
} // namespace

void frmVP_Aufbauplan::Geaendert()
{
    if (m_oEditor)
        m_oEditor->Changed(true);
}

// ---- inserting items ------------------------------------------------------------------------

void frmVP_Aufbauplan::EditKlick(int zelle)
{
    const ZelleLoslassen los{m_fpbEdit, zelle};
    if (zelle >= 0 && zelle <= 4)
        NeuEinfuegen(static_cast<short>(VAPKlasse::Verteilerfeld + zelle));
}

void frmVP_Aufbauplan::NeuEinfuegen(short intClassID)
{
    if (!m_oVP)
        return;
    m_oNeuesElement = clsVAPObjekt::Erzeuge(intClassID);
    if (!m_oNeuesElement)
        return;
    const bool ok = ObjektDialog(this, *m_oNeuesElement);
    m_lngModus = AUSWAHL;
    if (!ok) {
        m_oNeuesElement.reset();
        ModusHinweis();
        return;
    }
    NeuesElementAufnehmen(*m_oNeuesElement);
}

void frmVP_Aufbauplan::NeuesElementAufnehmen(clsVAPObjekt &oNeu)
{
    float h = 0, w = 0;
    oNeu.Get_HoeheBreite(h, w);
    m_shpObjekt.setSize(QSizeF(w * m_sngPixProMM_X, h * m_sngPixProMM_Y));
    m_lngModus = EINFUEGEN;
    m_strAktTyp = QStringLiteral("V");
    m_shpObjektSichtbar = true;
    ModusHinweis();
    AuswahlrahmenZeigen();
}

bool frmVP_Aufbauplan::NeuesElementEinfuegen(clsVAPObjekt &oNeu, QString *strGrund)
{
    if (strGrund)
        strGrund->clear();
    auto *komponente = dynamic_cast<clsVAPAllgemein *>(&oNeu);
    const bool modular = komponente && komponente->Reiheneinbau();
    if (modular && !ElementAufFeld(*komponente, strGrund))
        return false;
    // Any other item goes where it was dropped, unless that place is held against it.
    if (!modular) {
        if (const auto q = m_oVP->VAP_Belegung(clsVerteilerplan::VAP_Platz(oNeu))) {
            if (strGrund)
                *strGrund = m_oVP->VAP_TextUeberlappung(*q);
            return false;
        }
    }
    const qint32 id = m_oVP->VAP_AddObject(oNeu.ClassID(), QString(), -1);
    clsVAPObjekt *o = id > 0 ? m_oVP->VAP_GetObjectByID(id) : nullptr;
    if (!o)
        return false;
    o->CopyParam(oNeu);
    if (modular) {
        float x = 0, y = 0;
        oNeu.Get_Position(x, y);
        o->Set_Position(x, y);
    }
    Zeichnen();
    Geaendert();
    return true;
}

bool frmVP_Aufbauplan::ElementAufFeld(clsVAPAllgemein &oKomponente, QString *strGrund)
{
    return m_oVP->VAP_KomponenteAblegen(oKomponente, strGrund);
}

bool frmVP_Aufbauplan::AddRef_NetzObjekt(clsNetzElement &oElement, QString *strGrund)
{
    bool ergebnis = false;
    try {
        if (!m_oVP->VAP_GeraetAblegen(oElement, strGrund))
            return false;
        ergebnis = true;
        FuelleElementliste();
        Zeichnen();
        Geaendert();
    } catch (...) {
        kxp::MsgBox(kxp::AktuellerFehler().Description + QStringLiteral("\r\nfrmVP_Aufbauplan/AddRef_NetzObjekt"),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, QString());
    }
    return ergebnis;
}

bool frmVP_Aufbauplan::AktuellerLandeplatz(float &x, float &y)
{
    if (m_lngModus == EINFUEGEN) {
        auto *k = dynamic_cast<clsVAPAllgemein *>(m_oNeuesElement.get());
        qint32 ref = 0;
        return k && k->Reiheneinbau() && m_oVP->KomponenteLandeplatz(*k, x, y, ref);
    }
    if (m_lngAktID <= 0)
        return false;
    if (m_strAktTyp == QLatin1String("N")) {
        clsNetzElement *o = m_oNetz->GetObjectByID(m_lngAktID, false);
        double dx = x, dy = y;
        qint32 ref = 0;
        if (!o || !m_oVP->GeraetLandeplatz(*o, dx, dy, ref))
            return false;
        x = float(dx);
        y = float(dy);
        return true;
    }
    auto *k = dynamic_cast<clsVAPAllgemein *>(m_oVP->VAP_GetObjectByID(m_lngAktID));
    qint32 ref = 0;
    return k && k->Reiheneinbau() && m_oVP->KomponenteLandeplatz(*k, x, y, ref);
}

bool frmVP_Aufbauplan::ElementEntfernen(clsVAPObjekt &oObjekt)
{
    bool ergebnis = false;
    const qint32 id = oObjekt.ID();
    try {
        if (m_oVP->VAP_DelObject(id)) {
            Geaendert();
            FuelleElementliste();
            ergebnis = true;
        }
    } catch (...) {
    }
    Zeichnen();
    return ergebnis;
}

// ---- mouse on the drawing -------------------------------------------------------------------

void frmVP_Aufbauplan::MausMM(float X, float Y, float &x, float &y) const
{
    qint32 links = 0, oben = 0, w = 0, h = 0;
    m_oVP->VAP_GetDrawParam(links, oben, w, h);
    const double p = m_oVP->VAP_PixPerMM();
    x = static_cast<float>((X + links) / p);
    y = static_cast<float>((Y + oben) / p);
}

void frmVP_Aufbauplan::AmRasterAusrichten(float &x, float &y) const
{
    float rx = 1, ry = 1;
    m_oVP->VAP_GetRaster(rx, ry);
    x = static_cast<float>(::Runden(double(x) / rx) * rx);
    y = static_cast<float>(::Runden(double(y) / ry) * ry);
}

void frmVP_Aufbauplan::pbNetz_MouseDown(Qt::MouseButton button, float X, float Y)
{
    if (!m_oVP)
        return;
    auto ganzeMM = [&](float &x, float &y) {
        MausMM(X, Y, x, y);
        x = static_cast<float>(::Runden(x));
        y = static_cast<float>(::Runden(y));
    };
    auto abgelegt = [&] {
        m_lngAktID = -1;
        m_lngModus = AUSWAHL;
        OutlineVerbergen();
    };
    QString grund;
    const auto einfuegenNichtMoeglich = [&] { EinbauAblehnen(kEinfuegenNichtMoeglich, grund); };
    if (button == Qt::LeftButton && m_lngModus == EINFUEGEN) {
        if (m_oNeuesElement) {
            float x = 0, y = 0;
            ganzeMM(x, y);
            // General components are placed on whole millimetres, never on the raster.
            if (m_oNeuesElement->ClassID() != VAPKlasse::Allgemein && m_oVP->VAPRasterAlign())
                AmRasterAusrichten(x, y);
            m_oNeuesElement->Set_Position(x, y);
            if (NeuesElementEinfuegen(*m_oNeuesElement, &grund))
                abgelegt();
            else
                einfuegenNichtMoeglich();
        }
        QCoreApplication::processEvents();
    } else if (button == Qt::LeftButton && m_lngModus == PLATZIEREN) {
        float x = 0, y = 0;
        ganzeMM(x, y);
        if (clsNetzElement *o = m_oNetz->GetObjectByID(m_lngAktID, true)) {
            o->Set_VAPPosition(x, y);
            if (AddRef_NetzObjekt(*o, &grund))
                abgelegt();
            else
                einfuegenNichtMoeglich();
        }
        QCoreApplication::processEvents();
    } else if (button == Qt::LeftButton && m_lngModus == AUSWAHL) {
        ObjektAuswaehlen(X, Y, true, true);
        float x = 0, y = 0, h = 0, w = 0;
        if (m_lngAktID > 0 && AktuellesRechteck(x, y, h, w)) {
            m_sngStartX = x;
            m_sngStartY = y;
            auto *k = m_strAktTyp == QLatin1String("V")
                          ? dynamic_cast<clsVAPAllgemein *>(m_oVP->VAP_GetObjectByID(m_lngAktID))
                          : nullptr;
            m_lngStartReferenz = k ? k->VAPReferenz() : 0;
        }
    }
    if (button == Qt::RightButton) {
        m_lngModus = AUSWAHL;
        m_lngAktID = -1;
        OutlineVerbergen();
        ObjektAuswaehlen(X, Y, true, true);
        KontextmenueZeigen();
        // The chosen command may have removed or moved the object.
        ObjektAuswaehlen(X, Y, true, true);
    }
}

void frmVP_Aufbauplan::OutlineFolgen(float X, float Y)
{
    float h = 0, w = 0;
    if (m_lngModus == EINFUEGEN && m_oNeuesElement) {
        m_oNeuesElement->Get_HoeheBreite(h, w);
    } else if (m_lngModus == PLATZIEREN) {
        clsNetzElement *o = m_oNetz->GetObjectByID(m_lngAktID, false);
        if (!o) {
            m_shpObjektSichtbar = false;
            return;
        }
        double dh = 0, dw = 0;
        o->Get_VAPHoeheBreite(dh, dw);
        // A device without a layout size keeps one modular unit from now on.
        if (dh == 0)
            dh = clsVerteilerplan::RE_HoeheMM();
        if (dw == 0)
            dw = clsVerteilerplan::RE_BreiteMM();
        o->Set_VAPHoeheBreite(dh, dw);
        h = float(dh);
        w = float(dw);
    } else {
        m_shpObjektSichtbar = false;
        return;
    }
    const double p = m_oVP->VAP_PixPerMM();
    qint32 xo = 0, yo = 0, bw = 0, bh = 0;
    m_oVP->VAP_GetDrawParam(xo, yo, bw, bh);
    float links = X, oben = Y;
    float x = 0, y = 0;
    MausMM(X, Y, x, y);
    // A device or modular component shows the place a click here gives it: the click's whole
    // millimetres (never the raster) with the placing rules applied, so a modular one shows the
    // row it will take.
    float lx = static_cast<float>(::Runden(x)), ly = static_cast<float>(::Runden(y));
    if (AktuellerLandeplatz(lx, ly)) {
        links = static_cast<float>(lx * p - xo);
        oben = static_cast<float>(ly * p - yo);
    } else if (m_oVP->VAPRasterAlign()) {
        AmRasterAusrichten(x, y);
        links = static_cast<float>(x * p - xo);
        oben = static_cast<float>(y * p - yo);
    }
    m_shpObjekt = QRectF(links, oben, ::Runden(w * p), ::Runden(h * p));
    m_shpObjektSichtbar = true;
}

void frmVP_Aufbauplan::pbNetz_MouseMove(Qt::MouseButtons buttons, float X, float Y)
{
    if (!m_oVP)
        return;
    // 1.-2.
    if (m_lngModus == EINFUEGEN || m_lngModus == PLATZIEREN)
        pbNetz()->setCursor(Qt::CrossCursor);
    else
        pbNetz()->unsetCursor();
    OutlineFolgen(X, Y);
    ModusHinweis();
    // 3. The position of the mouse, snapped as a drop would be.
    float mx = 0, my = 0;
    MausMM(X, Y, mx, my);
    float sx = mx, sy = my;
    if (m_oVP->VAPRasterAlign())
        AmRasterAusrichten(sx, sy);
    m_statPosition->setText(QStringLiteral("%1, %2 mm").arg(kxp::CLng(sx)).arg(kxp::CLng(sy)));
    // 4. Dragging moves the object and its frame; the drawing follows at mouse-up.
    if (buttons == Qt::MouseButtons(Qt::LeftButton) && m_lngModus == AUSWAHL && m_lngAktID >= 1) {
        float x = m_sngOffsetX + mx, y = m_sngOffsetY + my;
        if (m_oVP->VAPRasterAlign())
            AmRasterAusrichten(x, y);
        if (m_strAktTyp == QLatin1String("V")) {
            if (clsVAPObjekt *o = m_oVP->VAP_GetObjectByID(m_lngAktID))
                o->Set_Position(x, y);
        } else if (clsNetzElement *o = m_oNetz->GetObjectByID(m_lngAktID, false)) {
            o->Set_VAPPosition(x, y);
        }
        AuswahlrahmenZeigen();
        // A device or modular component: the frame shows the place letting go here gives it.
        if (float lx = x, ly = y; m_shpRectSichtbar && AktuellerLandeplatz(lx, ly)) {
            qint32 xo = 0, yo = 0, bw = 0, bh = 0;
            m_oVP->VAP_GetDrawParam(xo, yo, bw, bh);
            const double p = m_oVP->VAP_PixPerMM();
            m_shpRect.moveTopLeft(QPoint(kxp::CLng(lx * p - xo), kxp::CLng(ly * p - yo)));
        }
    }
    pbNetz()->update();
}

void frmVP_Aufbauplan::pbNetz_MouseUp(Qt::MouseButton button, float, float)
{
    if (button != Qt::LeftButton || m_lngModus != AUSWAHL || m_lngAktID <= 0 || !m_oVP)
        return;
    QString grund;
    const auto verschiebenNichtMoeglich = [&] { EinbauAblehnen(VerschiebenNichtMoeglich(), grund); };
    // A press and release without moving is a click, not a move: a device or modular component
    // keeps the place it holds (even one an older plan stacked on another) without a word.
    float ax = 0, ay = 0, ah = 0, aw = 0;
    const bool bewegt = !AktuellesRechteck(ax, ay, ah, aw) || ax != m_sngStartX || ay != m_sngStartY;
    bool gezeichnet = false;
    if (m_strAktTyp == QLatin1String("N")) {
        clsNetzElement *o = m_oNetz->GetObjectByID(m_lngAktID, false);
        if (!o)
            return;
        // Accepted, the placing rules have redrawn already.
        gezeichnet = bewegt && AddRef_NetzObjekt(*o, &grund);
        if (bewegt && !gezeichnet) {
            verschiebenNichtMoeglich();
            o->Set_VAPPosition(m_sngStartX, m_sngStartY);
        }
    } else {
        clsVAPObjekt *o = m_oVP->VAP_GetObjectByID(m_lngAktID);
        if (!o)
            return;
        auto *k = dynamic_cast<clsVAPAllgemein *>(o);
        if (k && k->Reiheneinbau()) {
            if (bewegt && !ElementAufFeld(*k, &grund)) {
                // Back where it was, and mounted where it was.
                verschiebenNichtMoeglich();
                k->Set_Position(m_sngStartX, m_sngStartY);
                k->VAPReferenz(m_lngStartReferenz);
            }
        } else if (!m_oVP->VAP_ObjektVerschieben(*o, m_sngStartX, m_sngStartY, &grund)) {
            // The item (a field or meter place with what it carries) would lie on a held place:
            // it is back where it was.
            verschiebenNichtMoeglich();
        }
    }
    if (!gezeichnet)
        Zeichnen();
    Geaendert();
}

void frmVP_Aufbauplan::pbNetz_DblClick()
{
    if (m_lngModus == AUSWAHL)
        BearbeitenKlick();
}

// ---- paper, raster, area, arranging ---------------------------------------------------------

void frmVP_Aufbauplan::PapierKlick()
{
    if (!m_oVP || m_cmbPapier->currentIndex() < 0)
        return;
    const QString vorher = m_oVP->VAP_Papiergroesse();
    m_oVP->Set_VAP_Papier(m_cmbPapier->currentText(), m_oVP->VAP_Papierformat());
    PapierAnzeigen();
    // The paper is saved with the plan: a new choice must not be lost at close.
    if (m_oVP->VAP_Papiergroesse() != vorher)
        Geaendert();
}

void frmVP_Aufbauplan::FormatKlick()
{
    if (!m_oVP || m_cmbFormat->currentIndex() < 0)
        return;
    const QString vorher = m_oVP->VAP_Papierformat();
    m_oVP->Set_VAP_Papier(m_oVP->VAP_Papiergroesse(), m_cmbFormat->currentText() == QLatin1String("hoch")
                                                          ? QStringLiteral("H")
                                                          : QStringLiteral("Q"));
    PapierAnzeigen();
    if (m_oVP->VAP_Papierformat() != vorher)
        Geaendert();
}

void frmVP_Aufbauplan::PapierAnzeigen()
{
    if (!m_oVP)
        return;
    // Every print recomputes the page the same way, so the factor shown is the one printed.
    m_oVP->VAP_PrintParamUpdate();
    float h = 0, b = 0;
    m_oVP->VAP_GetParam(h, b);
    const float f = m_oVP->VAP_PrintFaktor();
    QString text = QStringLiteral("Aufbaufläche %1 x %2 mm (Breite x Höhe); Ausdruck auf %3 %4")
                       .arg(kxp::FormatZahl(b, 0), kxp::FormatZahl(h, 0), m_oVP->VAP_Papiergroesse(),
                            m_oVP->VAP_Papierformat() == QLatin1String("H") ? QStringLiteral("hoch")
                                                                             : QStringLiteral("quer"));
    if (f > 0)
        text += QStringLiteral(" im Maßstab 1:%1").arg(kxp::FormatZahl(1.0 / f, 1));
    m_statPapier->setText(text);
}

void frmVP_Aufbauplan::RasterKlick()
{
    if (!m_oVP)
        return;
    m_oVP->VAPRaster(m_mnuRaster->isChecked());
    Zeichnen();
}

void frmVP_Aufbauplan::RasterausrichtungKlick()
{
    if (m_oVP)
        m_oVP->VAPRasterAlign(m_mnuRasterausrichtung->isChecked());
}

void frmVP_Aufbauplan::RastereinstellungKlick()
{
    if (!m_oVP)
        return;
    float x = 0, y = 0;
    m_oVP->VAP_GetRaster(x, y);
    auto dlg = ErzeugeFenster<IfrmVAP_Parameter>(this);
    if (!dlg || !dlg->Init(QStringLiteral("Rastereinstellung"), QString(), x, y, QStringLiteral("RASTER")))
        return;
    dlg->ZeigeModal();
    QString name;
    if (dlg->FetchData(name, x, y)) {
        m_oVP->VAP_SetRaster(x, y);
        Zeichnen();
        // The raster is saved with the plan.
        Geaendert();
    }
}

void frmVP_Aufbauplan::EigenschaftenKlick()
{
    if (!m_oVP)
        return;
    m_lngModus = AUSWAHL;
    float h = 0, w = 0;
    m_oVP->VAP_GetParam(h, w);
    auto dlg = ErzeugeFenster<IfrmVAP_Parameter>(this);
    if (!dlg || !dlg->Init(QStringLiteral("Verteiler-Aufbauplan"), QString(), h, w, QStringLiteral("PLAN")))
        return;
    dlg->ZeigeModal();
    QString name;
    if (dlg->FetchData(name, h, w)) {
        m_oVP->VAP_SetParam(h, w);
        PapierAnzeigen();
        Zeichnen();
        Geaendert();
    }
}

void frmVP_Aufbauplan::AusrichtenKlick()
{
    if (m_lngAktID <= 0 || m_strAktTyp != QLatin1String("V") || !m_oVP)
        return;
    auto *feld = dynamic_cast<clsVAPVerteilerfeld *>(m_oVP->VAP_GetObjectByID(m_lngAktID));
    if (!feld)
        return;
    feld->Ausrichtung_Elemente(*m_oVP);
    Zeichnen();
    // The devices moved: that is saved with the plan.
    Geaendert();
}

// ---- function cells -------------------------------------------------------------------------

void frmVP_Aufbauplan::FunktionenKlick(int zelle)
{
    const ZelleLoslassen los{m_fpbFunktionen, zelle};
    if (!m_oVP)
        return;
    switch (zelle) {
    case 0:
        Pruefen();
        break;
    case 1:
        // The editor control clears its changed flag itself once the plan is stored; a save
        // without a project or a cancelled plan record leaves it set.
        if (m_oHost)
            m_oHost->AnlagenplanSpeichern();
        break;
    case 2:
        AufbauplanDrucken();
        break;
    case 3:
        if (auto frm = ErzeugeFenster<IfrmVAP_Liste>(this)) {
            frm->Init(m_oVP, m_oHost);
            frm->ZeigeModal();
        }
        break;
    case 5:
        if (m_oEditor)
            m_oEditor->BMK_Setzen();
        Zeichnen();
        break;
    default:
        break;
    }
}

void frmVP_Aufbauplan::Pruefen()
{
    if (auto frm = ErzeugeFenster<IfrmVAP_Pruefen>(this)) {
        frm->Init(m_oVP);
        frm->ZeigeModal();
        if (frm->blnAusserhalb() &&
            kxp::MsgBox(QStringLiteral("Einige Elemente des Verteilerplans sind außerhalb der Aufbaufläche "
                                       "platziert. Sollen diese automatisch in die Aufbaufläche verschoben werden?"),
                        kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Keins,
                        QStringLiteral("kalvex pro 4 - Anlagenplanung")) == kxp::MsgAntwort::Ja)
            m_blnInFlaecheVerschieben = true;
    }
    const bool verschieben = m_blnInFlaecheVerschieben;
    Zeichnen();
    // The elements were moved by the redraw: that is saved with the plan.
    if (verschieben)
        Geaendert();
}

void frmVP_Aufbauplan::AufbauplanDrucken()
{
    if (!m_oVP)
        return;
    float mn = 0, mx = 0;
    m_oVP->VAP_Get_PrintFaktorRange(mn, mx);
    const float f = m_oVP->VAP_PrintFaktor();
    if (f < mn || f > mx) {
        kxp::MsgBox(QStringLiteral("Ungültiger Faktor!\r\nBitte korrigieren Sie die Einstellung."), kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Warnung, kHinweis);
        return;
    }
    const std::optional<bool> wahl = PdfOderDrucker(this);
    if (!wahl)
        return;
    const bool pdf = *wahl;
    const QString basis = modDrucken::AusgabeBasisname(m_oHost ? m_oHost->AnlagenBezeichnung() : QString());
    // The documents folder is made for every output: the file could not be written into a
    // missing folder.
    const QString ordner = kxp::GlobalePfade().strDokumentePfad;
    QDir().mkpath(ordner);
    const QString datei = VAPPdfPfad(ordner, m_oVP->Name(), basis);
    if (pdf && !modDrucken::PDFStarten(m_oHost ? m_oHost->PdfCtl() : nullptr, false))
        kxp::MsgBox(QStringLiteral("Fehler bei der Initialisierung der PDF-Ausgabe!"), kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Keins, QString());
    const bool r = m_oVP->VAP_PrintPlan(!pdf, m_oHost ? m_oHost->PdfCtl() : nullptr, datei);
    if (pdf) {
        modDrucken::PDFBeenden();
        if (r && !datei.trimmed().isEmpty())
            modDrucken::PDFDokumenteOeffnen({datei});
    }
}

// ---- popup menu, editing, removal -----------------------------------------------------------

void frmVP_Aufbauplan::MenueZeigen(QMenu &mnu) { mnu.exec(QCursor::pos()); }

void frmVP_Aufbauplan::KontextmenueZeigen()
{
    m_mnuAusrichten->setVisible(false);
    const bool aktuell = m_lngModus == AUSWAHL && m_lngAktID > 0;
    m_mnuEdit->setVisible(aktuell);
    m_mnuDelete->setVisible(aktuell);
    if (aktuell && m_strAktTyp == QLatin1String("V") && m_oVP) {
        clsVAPObjekt *o = m_oVP->VAP_GetObjectByID(m_lngAktID);
        m_mnuAusrichten->setVisible(o && o->ClassID() == VAPKlasse::Verteilerfeld);
    }
    MenueZeigen(*m_mnuPopup1);
}

void frmVP_Aufbauplan::BearbeitenKlick()
{
    if (m_lngAktID <= 0 || !m_oVP)
        return;
    // Failures of items and dialogs are not reported here.
    try {
        if (m_strAktTyp == QLatin1String("V")) {
            clsVAPObjekt *o = m_oVP->VAP_GetObjectByID(m_lngAktID);
            // A size, orientation, kind or rail that the plan's rule refuses is not stored. A
            // field's members go with their rows' bands to where the accepted entry puts them.
            std::vector<clsVerteilerplan::VAPPlatz> mitglieder;
            const auto pruefung = [&](clsVAPObjekt &vorschlag, QString &grund) {
                if (!m_oVP->VAP_ObjektAenderbar(*o, vorschlag, &grund))
                    return false;
                if (auto *f = dynamic_cast<clsVAPVerteilerfeld *>(o))
                    mitglieder = m_oVP->VAP_FeldMitgliederNach(*f, static_cast<clsVAPVerteilerfeld &>(vorschlag));
                return true;
            };
            if (o && ObjektDialog(this, *o, pruefung)) {
                clsVerteilerplan::VAP_PlaetzeSetzen(mitglieder);
                Zeichnen();
                Geaendert();
            }
        } else if (m_strAktTyp == QLatin1String("N")) {
            if (clsNetzElement *o = m_oNetz->GetObjectByID(m_lngAktID, false))
                NetzObjektBearbeiten(o);
        }
    } catch (...) {
    }
}

bool frmVP_Aufbauplan::NetzObjektBearbeiten(clsNetzElement *oElement)
{
    if (!oElement)
        return false;
    const short k = oElement->ClassID();
    bool ergebnis = false;
    // A layout size or rail flag that the plan's rule refuses is not stored, nor any other value
    // of the dialog.
    const VAPEinbaupruefung pruefung = [this](clsNetzElement &e, double h, double b, bool reihe, QString &grund) {
        return !m_oVP || m_oVP->VAP_GeraetAenderbar(e, h, b, reihe, &grund);
    };
    if (k == KlassenID::Verbraucher) {
        qint32 verteilung = -1, abgang = -1;
        oElement->Get_ConnectionIN(verteilung, abgang);
        if (verteilung <= 0)
            return false;
        if (auto frm = ErzeugeFenster<IfrmVerbraucher>(this)) {
            frm->Init(m_oNetz, m_oNetz->GetObjectByID(verteilung, true), abgang);
            frm->Einbaupruefung(pruefung);
            frm->ZeigeModal();
            if (frm->blnChanged()) {
                Geaendert();
                ergebnis = true;
            }
        }
        Zeichnen();
        return ergebnis;
    }
    if (k == KlassenID::Netzeinspeisung || k == KlassenID::Verteilung || k == KlassenID::Zweig)
        return false;
    if (m_oEditor && m_oEditor->EditZweigObject(oElement, false, pruefung)) {
        Geaendert();
        ergebnis = true;
    }
    Zeichnen();
    return ergebnis;
}

void frmVP_Aufbauplan::LoeschenKlick()
{
    if (m_lngAktID <= 0 || !m_oVP)
        return;
    try {
        if (m_strAktTyp == QLatin1String("V")) {
            if (clsVAPObjekt *o = m_oVP->VAP_GetObjectByID(m_lngAktID); o && ElementEntfernen(*o)) {
                m_lngAktID = -1;
                AuswahlrahmenZeigen();
            }
        } else if (m_strAktTyp == QLatin1String("N")) {
            // The device leaves the layout, not the network, and is listed again.
            if (clsNetzElement *o = m_oNetz->GetObjectByID(m_lngAktID, false)) {
                o->VAPReferenz(-1);
                FuelleElementliste();
                Zeichnen();
                Geaendert();
            }
        }
    } catch (...) {
    }
}

} // namespace kxpgrid
