#include "KabelHilfen.h"
#include "Fehler.h"
#include "KabelZustand.h"
#include "modRunden.h"
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <cmath>

namespace KabelHilfen {

namespace {
const QString kQuelle = QStringLiteral("KXPCable4");

[[noreturn]] void keinWert()
{
    kxp::RaiseNullWert(kQuelle);
}
} // namespace

kxp::Recordset Pflicht(std::optional<kxp::Recordset> rs)
{
    if (!rs)
        kxp::Raise(91, kQuelle, QStringLiteral("Die Abfrage des Kabelkatalogs ist fehlgeschlagen."));
    return std::move(*rs);
}

QString Text(const QVariant &v)
{
    return kxp::FeldText(v);
}

QString TextPflicht(const QVariant &v)
{
    if (v.isNull())
        keinWert();
    return kxp::FeldText(v);
}

double Zahl(const QVariant &v)
{
    if (v.isNull())
        keinWert();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        kxp::RaiseTypenUnvertraeglich(kQuelle);
    return d;
}

namespace {
[[noreturn]] void ungueltig(const QString &feld, double wert)
{
    kxp::Raise(kxp::errUngueltigerAufruf, kQuelle,
               QStringLiteral("Ungültiger Wert im Kabelkatalog: %1 = %2").arg(feld, ZahlAllgemein(wert)));
}
} // namespace

double Faktor(const QVariant &v, const QString &feld)
{
    const double d = Zahl(v);
    if (d < 0)
        ungueltig(feld, d);
    return d;
}

double Querschnitt(const QVariant &v)
{
    const double d = Zahl(v);
    if (!(d > 0))
        ungueltig(QStringLiteral("Querschnitt"), d);
    return d;
}

qint32 Ganzzahl(const QVariant &v)
{
    return kxp::CLng(Zahl(v));
}

QString ZahlAllgemein(double x)
{
    QLocale l;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l.toString(x, 'g', QLocale::FloatingPointShortest);
}

QString SkizzenOrdner()
{
    return KabelZustand::Get().strAppPfad + QStringLiteral("/Skizzen");
}

QString SkizzenPfad(const QString &name)
{
    const QDir ordner(SkizzenOrdner());
    if (ordner.exists() && !name.isEmpty()) {
        const QStringList eintraege = ordner.entryList(QDir::Files);
        for (const QString &e : eintraege)
            if (e.compare(name, Qt::CaseInsensitive) == 0)
                return ordner.filePath(e);
    }
    return SkizzenOrdner() + QLatin1Char('/') + name;
}

BildErgebnis LadeSkizze(const QString &name, KabelBild &bild)
{
    if (!QDir(SkizzenOrdner()).exists())
        return BildErgebnis::OrdnerFehlt;
    const QString pfad = SkizzenPfad(name);
    if (!QFileInfo(pfad).isFile())
        return BildErgebnis::Fehler;
    QImageReader leser(pfad);
    QImage img = leser.read();
    if (img.isNull())
        return BildErgebnis::Fehler;
    bild.Datei = pfad;
    bild.Picture = std::move(img);
    return BildErgebnis::Geladen;
}

} // namespace KabelHilfen
