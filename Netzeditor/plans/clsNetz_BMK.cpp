// Members of the network that need the board plan's full type: equipment identifiers (which carry
// the plant identifier of the element's plan) and the network's list of board plans. They stand
// beside the board plan, so that the model itself includes nothing of the plans.
#include "Fehler.h"
#include "clsNetz.h"
#include "clsVerteilerplan.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <algorithm>

namespace {

// Busy mouse pointer for the duration of a check; the normal pointer again on every way out.
struct Sanduhr {
    bool aktiv = false;
    Sanduhr()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            aktiv = true;
        }
    }
    ~Sanduhr()
    {
        if (aktiv)
            QGuiApplication::restoreOverrideCursor();
    }
};

bool OhneBMKPruefung(short k)
{
    return k == KlassenID::Netzeinspeisung || k == KlassenID::Leitung || k == KlassenID::Verteilung ||
           k == KlassenID::Zweig;
}

} // namespace

// ---- equipment identifiers -----------------------------------------------------------------

namespace {
// Plant part of an element's identifier: "+" and the plant identifier of its plan, "+A0" outside
// any plan.
QString Anlagenteil(const clsNetz &netz, const clsNetzElement &e)
{
    const qint32 vp = e.VerteilerplanID();
    if (vp <= 0)
        return QStringLiteral("+A0");
    const clsVerteilerplan *plan = netz.VP_ByID(vp);
    if (!plan)
        kxp::Raise(91, QStringLiteral("clsNetz"), QStringLiteral("Verteilerplan %1 nicht vorhanden").arg(vp));
    return QStringLiteral("+") + plan->BMK_Anlage();
}
} // namespace

QString clsNetz::getBMK(clsNetzElement *oObject)
{
    QString k;
    try {
        if (!oObject)
            kxp::RaiseObjektFehlt(QStringLiteral("clsNetz"));
        k = oObject->BMK_KeyArt();
        const QString p = Anlagenteil(*this, *oObject);
        qint32 n = 0;
        for (const auto &e : colObjects)
            if (e && e->BMK_KeyArt() == k && !e->BMK().trimmed().isEmpty() && Anlagenteil(*this, *e) == p)
                ++n;
        return p + QStringLiteral("-") + k + QString::number(n + 1);
    } catch (const std::exception &) {
        return k + QStringLiteral("-??");
    }
}

QString clsNetz::getBMK(clsNetzElement *oObject, QHash<QString, qint32> &zaehler)
{
    QString k;
    try {
        if (!oObject)
            kxp::RaiseObjektFehlt(QStringLiteral("clsNetz"));
        k = oObject->BMK_KeyArt();
        const QString p = Anlagenteil(*this, *oObject) + QStringLiteral("-") + k;
        return p + QString::number(++zaehler[p]);
    } catch (const std::exception &) {
        return k + QStringLiteral("-??");
    }
}

qint32 clsNetz::BMK_Check()
{
    Sanduhr sanduhr;
    try {
        // How often each identifier occurs, blanks at both ends removed, letter case ignored.
        QHash<QString, qint32> anzahl;
        anzahl.reserve(colObjects.Count());
        for (const auto &e : colObjects)
            if (e)
                ++anzahl[e->BMK().trimmed().toCaseFolded()];
        qint32 fehler = 0;
        for (const auto &e : colObjects) {
            if (!e)
                continue;
            if (OhneBMKPruefung(e->ClassID())) {
                e->Status(0);
                continue;
            }
            const QString t = e->BMK().trimmed();
            if (t.isEmpty()) {
                e->Status(19);
                ++fehler;
            } else if (anzahl.value(t.toCaseFolded()) >= 2) {
                e->Status(20);
                ++fehler;
            } else {
                e->Status(0);
            }
        }
        return fehler;
    } catch (const std::exception &) {
        return -1;
    }
}

// ---- board plans ---------------------------------------------------------------------------

void clsNetz::VP_Freigeben()
{
    m_colVerteilerplaene.clear();
    m_lngVPNextID = 1;
}

short clsNetz::VP_Anzahl() const { return static_cast<short>(m_colVerteilerplaene.size()); }

clsVerteilerplan *clsNetz::VP_ByIndex(short intIndex) const
{
    if (intIndex < 1 || intIndex > VP_Anzahl())
        return nullptr;
    return m_colVerteilerplaene[static_cast<size_t>(intIndex - 1)].get();
}

clsVerteilerplan *clsNetz::VP_ByID(qint32 lngID) const
{
    for (const auto &p : m_colVerteilerplaene)
        if (p->ID() == lngID)
            return p.get();
    return nullptr;
}

bool clsNetz::VP_Select(qint32 lngID)
{
    m_lngVPAktuell = -1;
    clsVerteilerplan *p = VP_ByID(lngID);
    if (!p && !m_colVerteilerplaene.empty())
        p = m_colVerteilerplaene.front().get();
    if (!p)
        return false;
    m_lngVPAktuell = p->ID();
    p->InitSelection();
    return true;
}

clsVerteilerplan *clsNetz::VP_Aktuell() const
{
    return m_lngVPAktuell > 0 ? VP_ByID(m_lngVPAktuell) : nullptr;
}

qint32 clsNetz::VP_Add(const QString &strName, const QString &strKennzeichen, qint32 lngInitID)
{
    const qint32 id = lngInitID > 0 ? lngInitID : m_lngVPNextID;
    // The list is keyed by the ID: a plan under an ID already taken is not added, and the
    // counter stays as it was.
    if (VP_ByID(id))
        kxp::Raise(457, QStringLiteral("clsNetz"),
                   QStringLiteral("Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet"));
    if (id >= m_lngVPNextID)
        m_lngVPNextID = id + 1;
    auto p = std::make_shared<clsVerteilerplan>();
    p->Net(this);
    p->ID(id);
    p->NO(id);
    p->Name(strName);
    p->BMK_Anlage(strKennzeichen);
    m_colVerteilerplaene.push_back(std::move(p));
    return id;
}

bool clsNetz::VP_Delete(qint32 lngID)
{
    const auto it = std::find_if(m_colVerteilerplaene.begin(), m_colVerteilerplaene.end(),
                                 [lngID](const auto &p) { return p->ID() == lngID; });
    if (it == m_colVerteilerplaene.end())
        return false;
    const std::shared_ptr<clsVerteilerplan> plan = *it;
    plan->Dispose();
    m_colVerteilerplaene.erase(it);
    if (m_lngVPAktuell == lngID)
        m_lngVPAktuell = -1;
    return true;
}
