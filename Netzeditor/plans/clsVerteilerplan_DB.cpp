// The plan's rows in the project database: table Verteilerplan (one row per plan) and VAPObjekt
// (one row per layout item), both found by VorAvevID and PlanID.
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "clsVerteilerplan.h"
#include "modDB.h"
#include "modNetzfallPruefung.h"
#include "modNetzfallZeilen.h"
#include "modRunden.h"

namespace {
const QString kModul = QStringLiteral("clsVerteilerplan");

QString LeerAlsBlank(const QString &s) { return s.isEmpty() ? QStringLiteral(" ") : s; }
QVariant LeerAlsNull(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

kxp::Recordset Lies(const kxp::DbVerbindung &cnn, const QString &sql, const QVariantList &werte)
{
    QString fehler;
    std::optional<kxp::Recordset> rs = kxp::Recordset::Lies(cnn, sql, werte, &fehler);
    if (!rs)
        kxp::Raise(kxp::errDatenbank, kModul, fehler);
    return std::move(*rs);
}

// A whole number of a column that must hold one; Null or text raises error 94 / 13.
qint32 PflichtZahl(const QVariant &v)
{
    if (v.isNull())
        kxp::Raise(94, kModul, QStringLiteral("Unzulässige Verwendung von Null"));
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        kxp::Raise(kxp::errTypUnvertraeglich, kModul, QStringLiteral("Typen unverträglich"));
    return kxp::CLng(d);
}
} // namespace

bool clsVerteilerplan::Save(kxp::DbVerbindung &cnn, qint32 lngNetzID)
{
    IVTRQErrPtnr *err = kxpgrid::ErrPtnr();
    const QString proc = QStringLiteral("Save");
    // The case's row writer: retry repeats the row; any other answer ends the save with False, so
    // the caller's transaction is rolled back instead of keeping a plan without some of its rows.
    kxp::NetzfallZeilen plan(cnn, err, kModul, proc, QStringLiteral("Verteilerplan"),
                             {QStringLiteral("PlanID"), QStringLiteral("VorAvevID"), QStringLiteral("BMK"),
                              QStringLiteral("Hersteller"), QStringLiteral("Typbezeichnung"),
                              QStringLiteral("Bezeichnung"), QStringLiteral("SLP_Positioniert"),
                              QStringLiteral("SLP_Papiergroesse"), QStringLiteral("SLP_Papierformat"),
                              QStringLiteral("SLP_DruckZoom"), QStringLiteral("PLEbreite"), QStringLiteral("PLEhoehe"),
                              QStringLiteral("VAP_Hoehe"), QStringLiteral("VAP_Breite"), QStringLiteral("VAP_RasterX"),
                              QStringLiteral("VAP_RasterY"), QStringLiteral("VAP_Papiergroesse"),
                              QStringLiteral("VAP_Papierformat"), QStringLiteral("VAP_DruckZoom")});
    const bool planOk = plan.Zeile(
        {m_lngID, lngNetzID, LeerAlsBlank(m_strBMK_Anlage), LeerAlsNull(m_strHersteller),
         LeerAlsNull(m_strTypbezeichnung), LeerAlsBlank(m_strName), m_blnSLP_Positioniert ? 1 : 0,
         m_strSLP_Papiergroesse, m_strSLP_Papierformat, double(m_sngSLP_PrintFaktor), RE_BreiteMM(), RE_HoeheMM(),
         double(m_sngVAP_Hoehe), double(m_sngVAP_Breite), double(m_sngVAP_RasterX), double(m_sngVAP_RasterY),
         m_strVAP_Papiergroesse, m_strVAP_Papierformat, double(m_sngVAP_PrintFaktor)},
        QStringLiteral("Verteilerplan %1").arg(m_lngID));
    if (!planOk)
        return false;

    kxp::NetzfallZeilen objekt(
        cnn, err, kModul, proc, QStringLiteral("VAPObjekt"),
        {QStringLiteral("PlanID"), QStringLiteral("VorAvevID"), QStringLiteral("ObjektID"), QStringLiteral("ClassID"),
         QStringLiteral("Hoehe"), QStringLiteral("Breite"), QStringLiteral("PosX"), QStringLiteral("PosY"),
         QStringLiteral("Name"), QStringLiteral("Hersteller"), QStringLiteral("Typbezeichnung"),
         QStringLiteral("Zusatzinfo")});
    const qint32 n = colVAPObjects.Count();
    for (qint32 i = 1; i <= n; ++i) {
        const clsVAPObjekt *o = colVAPObjects.Item(i);
        float h = 0, b = 0, x = 0, y = 0;
        o->Get_HoeheBreite(h, b);
        o->Get_Position(x, y);
        if (!objekt.Zeile({m_lngID, lngNetzID, o->ID(), o->ClassID(), double(h), double(b), double(x), double(y),
                           LeerAlsBlank(o->Name()), o->Hersteller(), o->Artikeltyp(), o->Zusatzinfo()},
                          kxp::NetzfallElementText(o->ID(), o->Name())))
            return false;
    }
    return true;
}

bool clsVerteilerplan::Load(kxp::DbVerbindung &cnn, qint32 lngNetzID)
{
    IVTRQErrPtnr *err = kxpgrid::ErrPtnr();
    const QString proc = QStringLiteral("Load");
    auto schritt = [&](auto &&f) { return kxp::FehlerSchritt(err, kModul, proc, f) == kxp::SchrittErgebnis::Ausgefuehrt; };

    std::optional<kxp::Recordset> plan;
    if (!schritt([&] {
            plan = Lies(cnn, QStringLiteral("SELECT * FROM Verteilerplan WHERE VorAvevID = ? AND PlanID = ?"),
                        {lngNetzID, m_lngID});
        }))
        return false;
    if (plan->IsEOF())
        return false;
    const kxp::Recordset &z = *plan;
    auto zahl = [&](const char *spalte, double standard) {
        return static_cast<float>(kxp::FeldZahl(z.Feld(QString::fromLatin1(spalte)), standard));
    };
    auto text = [&](const char *spalte) { return kxp::FeldText(z.Feld(QString::fromLatin1(spalte))); };
    m_strBMK_Anlage = text("BMK");
    m_strName = text("Bezeichnung");
    m_strHersteller = text("Hersteller");
    m_strTypbezeichnung = text("Typbezeichnung");
    m_blnSLP_Positioniert = zahl("SLP_Positioniert", 0) != 0;
    // Paper through the setters: a stored orientation other than "H" (empty, "q") is landscape, as
    // the window's choice shows it, and the page is computed the same way.
    Set_SLP_Papier(text("SLP_Papiergroesse"), text("SLP_Papierformat"));
    m_sngSLP_PrintFaktor = zahl("SLP_DruckZoom", 1.0);
    m_sngVAP_Hoehe = zahl("VAP_Hoehe", 800);
    m_sngVAP_Breite = zahl("VAP_Breite", 800);
    m_sngVAP_RasterX = zahl("VAP_RasterX", 10);
    m_sngVAP_RasterY = zahl("VAP_RasterY", 10);
    Set_VAP_Papier(text("VAP_Papiergroesse"), text("VAP_Papierformat"));
    m_sngVAP_PrintFaktor = zahl("VAP_DruckZoom", 1.0);

    std::optional<kxp::Recordset> rs;
    if (!schritt([&] {
            rs = Lies(cnn, QStringLiteral("SELECT * FROM VAPObjekt WHERE VorAvevID = ? AND PlanID = ?"),
                      {lngNetzID, m_lngID});
        }))
        return false;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const kxp::Recordset &r = *rs;
        // The item is built whole and only then added, so a retried row is not added twice; an
        // unknown class fails the load: loaded without it, the next save would drop the row unseen.
        const bool ok = schritt([&] {
            const qint32 k = PflichtZahl(r.Feld(QStringLiteral("ClassID")));
            std::unique_ptr<clsVAPObjekt> o = clsVAPObjekt::Erzeuge(static_cast<short>(k));
            if (!o)
                kxp::Raise(kxp::errUngueltigerAufruf, kModul,
                           QStringLiteral("Unbekannte Klasse %1 in VAPObjekt").arg(k));
            const qint32 init = kxp::CLng(kxp::FeldZahl(r.Feld(QStringLiteral("ObjektID")), -1));
            auto num = [&](const char *s) { return static_cast<float>(kxp::FeldZahl(r.Feld(QString::fromLatin1(s)), 0)); };
            auto txt = [&](const char *s) { return kxp::FeldText(r.Feld(QString::fromLatin1(s))); };
            o->Set_HoeheBreite(num("Hoehe"), num("Breite"));
            o->Set_Position(num("PosX"), num("PosY"));
            o->Name(txt("Name"));
            o->Set_Artikel(txt("Hersteller"), txt("Typbezeichnung"));
            o->Zusatzinfo(txt("Zusatzinfo"));
            ObjektAufnehmen(std::move(o), init);
        });
        if (!ok)
            return false;
    }
    return true;
}
