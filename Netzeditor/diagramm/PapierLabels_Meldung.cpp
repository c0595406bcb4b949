// The labels a section's output names as missing, as the lines of its message: each with its kind
// and the board it hangs at, alike ones counted on one line.
#include "PapierLabels.h"

#include "clsNetz.h"
#include "clsNetzElement.h"
#include "clsZweigGeraet.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// What a label names, as the program calls it.
QString Art(const clsNetzElement *e, bool kennzeichen)
{
    if (kennzeichen)
        return QStringLiteral("Kennzeichen");
    switch (e ? e->ClassID() : -1) {
    case KlassenID::Verteilung: return QStringLiteral("Verteilung");
    case KlassenID::Zweig: return QStringLiteral("Abzweig");
    case KlassenID::Verbraucher: return QStringLiteral("Verbraucher");
    default: return QString();
    }
}

// The element e hangs at: a branch's device its branch, any other element what feeds it.
clsNetzElement *Darueber(clsNetz &netz, clsNetzElement &e)
{
    if (const auto *g = dynamic_cast<const clsZweigGeraet *>(&e))
        return g->ZweigID() > 0 ? netz.GetObjectByID(g->ZweigID(), false) : nullptr;
    qint32 ein = -1, klemme = -1;
    if (!e.Get_ConnectionIN(ein, klemme) || ein < 1)
        return nullptr;
    return netz.GetObjectByID(ein, false);
}

} // namespace

QStringList kxpdiagramm::FehlendeLabelsZeilen(clsNetz &netz, const std::vector<FehlendesLabel> &fehlend)
{
    if (fehlend.empty())
        return {};
    // How many boards of the plan bear each name: a board whose name another bears too (every
    // flat's "FI-Gruppe Steckdosen") or that has none does not tell a reader where to look.
    QHash<QString, int> verteilerNamen;
    for (qint32 i = 1; i <= netz.colObjects.Count(); ++i)
        if (const clsNetzElement *o = netz.colObjects.Item(i); o && o->ClassID() == KlassenID::Verteilung)
            ++verteilerNamen[o->Name().simplified()];
    // The nearest board above e whose name is the plan's only one of that text (empty: none).
    const auto verteilung = [&](clsNetzElement *e) {
        int schritte = 0;
        for (clsNetzElement *o = e ? Darueber(netz, *e) : nullptr; o && ++schritte < 10000; o = Darueber(netz, *o)) {
            const QString name = o->Name().simplified();
            if (o->ClassID() == KlassenID::Verteilung && !name.isEmpty() && verteilerNamen.value(name) == 1)
                return name;
        }
        return QString();
    };
    struct Gruppe {
        QString art, text;
        int anzahl = 0;
        QStringList verteilungen;
    };
    std::vector<Gruppe> gruppen;
    for (const FehlendesLabel &l : fehlend) {
        clsNetzElement *e = l.element > 0 ? netz.GetObjectByID(l.element, false) : nullptr;
        const QString art = Art(e, l.kennzeichen);
        auto g = std::find_if(gruppen.begin(), gruppen.end(),
                              [&](const Gruppe &x) { return x.art == art && x.text == l.text; });
        if (g == gruppen.end())
            g = gruppen.insert(gruppen.end(), Gruppe{art, l.text, 0, {}});
        ++g->anzahl;
        if (const QString v = verteilung(e); !v.isEmpty() && !g->verteilungen.contains(v))
            g->verteilungen << v;
    }
    const auto zitat = [](const QString &t) { return QStringLiteral("\u201E%1\u201C").arg(t); };
    QStringList zeilen;
    for (const Gruppe &g : gruppen) {
        QString z = g.anzahl > 1 ? QStringLiteral("%1 \u00D7 ").arg(g.anzahl) : QString();
        if (!g.art.isEmpty())
            z += g.art + QLatin1Char(' ');
        z += zitat(g.text);
        QStringList orte;
        for (const QString &v : g.verteilungen)
            orte << zitat(v);
        if (orte.size() == 1)
            z += QStringLiteral(" an Verteilung ") + orte.front();
        else if (orte.size() > 1)
            z += QStringLiteral(" an den Verteilungen ") + QStringList(orte.mid(0, orte.size() - 1)).join(QStringLiteral(", ")) +
                 QStringLiteral(" und ") + orte.back();
        zeilen << z;
    }
    return zeilen;
}
