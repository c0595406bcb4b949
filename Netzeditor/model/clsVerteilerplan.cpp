#include "clsVerteilerplan.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "clsNetz.h"
#include "modDB.h"

namespace {
const QString kModul = QStringLiteral("clsVerteilerplan");

QVariant TextOderNull(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }
} // namespace

void clsVerteilerplan::InitSelection()
{
    // The plan's selection state belongs to the plan windows, which keep it in their own members.
}

void clsVerteilerplan::Dispose()
{
    if (!m_oNet)
        return;
    for (const auto &o : m_oNet->colObjects)
        if (o && o->VerteilerplanID() == m_lngID)
            o->VerteilerplanID(-1);
}

bool clsVerteilerplan::Save(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    const auto r = kxp::FehlerSchritt(kxpgrid::ErrPtnr(), kModul, QStringLiteral("Save"), [&] {
        QString fehler;
        if (!kxp::SqlAusfuehren(cnn,
                                QStringLiteral("INSERT INTO Verteilerplan (PlanID, VorAvevID, BMK, Bezeichnung) "
                                               "VALUES (?, ?, ?, ?)"),
                                {m_lngID, lngNetzID, TextOderNull(m_strBMK_Anlage), TextOderNull(m_strName)}, &fehler))
            kxp::Raise(kxp::errDatenbank, kModul, fehler);
    });
    return r != kxp::SchrittErgebnis::Verlassen;
}

bool clsVerteilerplan::Load(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    const auto r = kxp::FehlerSchritt(kxpgrid::ErrPtnr(), kModul, QStringLiteral("Load"), [&] {
        QString fehler;
        const auto rs = kxp::Recordset::Lies(
            cnn, QStringLiteral("SELECT * FROM Verteilerplan WHERE VorAvevID = ? AND PlanID = ?"), {lngNetzID, m_lngID},
            &fehler);
        if (!rs)
            kxp::Raise(kxp::errDatenbank, kModul, fehler);
        if (rs->IsEOF())
            return;
        m_strBMK_Anlage = kxp::FeldText(rs->Feld(QStringLiteral("BMK")));
        m_strName = kxp::FeldText(rs->Feld(QStringLiteral("Bezeichnung")));
    });
    return r != kxp::SchrittErgebnis::Verlassen;
}
