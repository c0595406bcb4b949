/*
 * Implements what every layout item shares and the list that owns the items of a plan. The factory
 * turns a class number into a concrete item, while the base holds size, position, article and
 * status and converts numbers to and from the stored text. DrawMetafile has the concrete class
 * fill m_bild through Metafile_Erzeugen and then plays that picture. The list searches linearly by
 * ID and tests a new item before it takes ownership.
 */
#include "clsVAPObjekt.h"
#include "Fehler.h"
#include "clsMFPic.h"
#include "clsNetz.h"
#include "clsVAPEinfach.h"
#include "clsVAPListe.h"
#include "clsVAPVerteilerfeld.h"
#include "clsVerteilerplan.h"
#include "modRunden.h"

#include <QLocale>
#include <QPainter>
#include <charconv>

clsVAPObjekt::clsVAPObjekt(float sngHoehe, float sngBreite) : m_sngHoehe(sngHoehe), m_sngBreite(sngBreite) {}

clsVAPObjekt::~clsVAPObjekt() = default;

std::unique_ptr<clsVAPObjekt> clsVAPObjekt::Erzeuge(short intClassID)
{
    // The new item still has ID, NO and plan ID at -1; clsVerteilerplan::ObjektAufnehmen assigns
    // them before the item enters the list.
    switch (intClassID) {
    case VAPKlasse::Verteilerfeld:
        return std::make_unique<clsVAPVerteilerfeld>();
    case VAPKlasse::Zaehlerplatz:
        return std::make_unique<clsVAPZaehlerplatz>();
    case VAPKlasse::Klemme:
        return std::make_unique<clsVAPKlemme>();
    case VAPKlasse::Kabelkanal:
        return std::make_unique<clsVAPKabelkanal>();
    case VAPKlasse::Allgemein:
        return std::make_unique<clsVAPAllgemein>();
    default:
        return nullptr;
    }
}

void clsVAPObjekt::Set_HoeheBreite(float sngHoehe, float sngBreite)
{
    m_sngHoehe = sngHoehe;
    m_sngBreite = sngBreite;
}

void clsVAPObjekt::Get_HoeheBreite(float &sngHoehe, float &sngBreite) const
{
    sngHoehe = m_sngHoehe;
    sngBreite = m_sngBreite;
}

void clsVAPObjekt::Set_Position(float sngX, float sngY)
{
    m_sngX = sngX;
    m_sngY = sngY;
}

void clsVAPObjekt::Get_Position(float &sngX, float &sngY) const
{
    sngX = m_sngX;
    sngY = m_sngY;
}

void clsVAPObjekt::Set_Artikel(const QString &strHersteller, const QString &strArtikeltyp)
{
    m_strHersteller = strHersteller;
    m_strArtikeltyp = strArtikeltyp;
}

void clsVAPObjekt::Move_Children(float sngDX, float sngDY, clsVerteilerplan &oPlan)
{
    // Devices are shifted from the position they hold themselves, items from the coordinates in
    // the gathered entry: with sngDX = 10 an item gathered at x = 40 ends at 50.
    for (const clsVerteilerplan::VAPPlatz &p : oPlan.VAP_Getragen(*this)) {
        if (p.Geraet) {
            double x = 0, y = 0;
            p.Geraet->Get_VAPPosition(x, y);
            p.Geraet->Set_VAPPosition(x + sngDX, y + sngDY);
        } else {
            p.Objekt->Set_Position(p.x + sngDX, p.y + sngDY);
        }
    }
}

void clsVAPObjekt::CopyParam(const clsVAPObjekt &oQuelle)
{
    // Tested before the first assignment, so a source of another class leaves this item unchanged.
    if (oQuelle.ClassID() != ClassID())
        kxp::Raise(kxp::errTypUnvertraeglich, Classname(), QStringLiteral("Typen unverträglich"));
    m_strName = oQuelle.m_strName;
    m_sngX = oQuelle.m_sngX;
    m_sngY = oQuelle.m_sngY;
    m_sngHoehe = oQuelle.m_sngHoehe;
    m_sngBreite = oQuelle.m_sngBreite;
    m_strHersteller = oQuelle.m_strHersteller;
    m_strArtikeltyp = oQuelle.m_strArtikeltyp;
    KlassenfelderKopieren(oQuelle);
}

void clsVAPObjekt::DrawMetafile(QPainter &dc, float sngX, float sngY, float sngBreite, float sngHoehe)
{
    // The rebuild has to come first: m_bild is null before the first draw, and only a new picture
    // shows the present size and status colour. mfPlay takes width and height ahead of x and y,
    // unlike this method.
    Metafile_Erzeugen();
    m_bild->mfPlay(&dc, static_cast<int32_t>(kxp::Round(sngBreite)), static_cast<int32_t>(kxp::Round(sngHoehe)),
                   static_cast<int32_t>(kxp::Round(sngX)), static_cast<int32_t>(kxp::Round(sngY)));
}

kxp::clsMFPic &clsVAPObjekt::NeuesBild(float sngBreite, float sngHoehe)
{
    // Assigning the new picture destroys the previous one, so a reference from an earlier call or
    // a pointer from Metafile() ends here.
    m_bild = std::make_unique<kxp::clsMFPic>();
    m_bild->mfOpen(m_lngID, static_cast<int32_t>(kxp::Round(sngBreite)), static_cast<int32_t>(kxp::Round(sngHoehe)));
    return *m_bild;
}

qint32 clsVAPObjekt::StatusFarbe() const { return clsNetzElement::FarbeNachStatus(false, m_intVAP_Status); }

namespace {
// Reads a number written with either decimal separator; a text that is no number raises error 13.
double LiesZahl(const QString &strTeil)
{
    QString t = strTeil.trimmed();
    // The comma is replaced before parsing in the C locale, so "12,5" and "12.5" both give 12.5
    // whatever the system's format. An empty text, or one with two separators such as "1.234,5",
    // raises the error.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok)
        kxp::Raise(kxp::errTypUnvertraeglich, QStringLiteral("clsVAPObjekt"), QStringLiteral("Typen unverträglich"));
    return d;
}
} // namespace

qint32 clsVAPObjekt::GanzeZahl(const QString &strTeil) { return kxp::CLng(LiesZahl(strTeil)); }

float clsVAPObjekt::Zahl(const QString &strTeil) { return static_cast<float>(LiesZahl(strTeil)); }

QString clsVAPObjekt::ZahlText(float sngWert)
{
    // The shortest text that reads back as the same single, with the system's decimal separator.
    char puffer[32];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, sngWert);
    // to_chars writes no terminating zero, so the length comes from r.ptr.
    QString t = QString::fromLatin1(puffer, static_cast<qsizetype>(r.ptr - puffer));
    t.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return t;
}

// ---- the plan's item list --------------------------------------------------------------------

clsVAPObjekt *clsVAPListe::Item(qint32 lngPos) const
{
    // An empty list rejects every position, since Count() is then 0. Position 3 reads index 2.
    if (lngPos < 1 || lngPos > Count())
        return nullptr;
    return m_liste[static_cast<size_t>(lngPos - 1)].get();
}

clsVAPObjekt *clsVAPListe::Find(qint32 lngID) const
{
    for (const auto &o : m_liste)
        if (o->ID() == lngID)
            return o.get();
    return nullptr;
}

void clsVAPListe::Add(std::unique_ptr<clsVAPObjekt> oObjekt)
{
    if (!oObjekt)
        kxp::Raise(91, QStringLiteral("clsVerteilerplan"), QStringLiteral("Objektvariable nicht festgelegt"));
    // The ID is the key and must be set before the call. The item is held by value, so one refused
    // here is destroyed.
    if (Find(oObjekt->ID()))
        kxp::Raise(457, QStringLiteral("clsVerteilerplan"),
                   QStringLiteral("Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet"));
    m_liste.push_back(std::move(oObjekt));
}

bool clsVAPListe::Remove(qint32 lngID)
{
    for (auto it = m_liste.begin(); it != m_liste.end(); ++it)
        if ((*it)->ID() == lngID) {
            // Erasing destroys the item, moves later items down one position and invalidates the
            // iterator, hence the immediate return.
            m_liste.erase(it);
            return true;
        }
    return false;
}
