#include "archivfixture.h"
#include "modNetzfallTabellen.h"
#include <QFile>
#include <QSqlField>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace archivtest {

Projektdatei::Projektdatei(const QString &name) : env(std::make_unique<kxptest::TempUmgebung>())
{
    pfad = Kopie(name);
    QString fehler;
    if (!kxp::OeffneDatei(pfad, cnn, false, &fehler))
        ADD_FAILURE() << fehler.toStdString();
}

QString Projektdatei::Kopie(const QString &name) const
{
    const QString ziel = env->Datei(name);
    QFile::copy(QStringLiteral(KXP_DATA_OUT_DIR "/RuvozoRor.sqlite"), ziel);
    QFile(ziel).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return ziel;
}

void Ausfuehren(const kxp::DbVerbindung &cnn, const QString &sql, const QVariantList &werte)
{
    QString fehler;
    if (!kxp::SqlAusfuehren(cnn, sql, werte, &fehler))
        ADD_FAILURE() << sql.toStdString() << ": " << fehler.toStdString();
}

qint32 PlanAnlegen(const kxp::DbVerbindung &cnn, const Plan &p)
{
    Ausfuehren(cnn,
               QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung, Anwender, Kommentar, Erstellt, "
                              "ZuletztGespeichert, Gewerbebau, VDE_neu, Geprueft, Zustand_0) "
                              "VALUES (?, ?, ?, ?, '2023-05-04T08:00:00', ?, ?, ?, 'Prüfer', 'Z0')"),
               {p.ModulID, p.Bezeichnung, p.Anwender.isEmpty() ? QVariant() : p.Anwender,
                p.Kommentar.isEmpty() ? QVariant() : p.Kommentar, p.ZuletztGespeichert, p.Gewerbebau ? 1 : 0,
                p.VDE_neu});
    return Wert(cnn, QStringLiteral("SELECT max(ProjektID) FROM Projekt")).toInt();
}

qint32 NetzfallAnlegen(const kxp::DbVerbindung &cnn, qint32 projektID, int elemente)
{
    kxp::DbTransaktion t(cnn); // one commit for all rows: a file commit per row is slow
    Ausfuehren(cnn,
               QStringLiteral("INSERT INTO VorAvev (ProjektID, RootObjectID, Un, Ub, U_zul, Netz_System, Trafo_Anzahl) "
                              "VALUES (?, 1, 400, 420, 4, 'TN-C', 2)"),
               {projektID});
    const qint32 nc = Wert(cnn, QStringLiteral("SELECT max(VorAvevID) FROM VorAvev")).toInt();
    for (const QString &tab : kxp::NetzfallTabellen()) {
        if (tab == QStringLiteral("VorAvev"))
            continue;
        const QSqlRecord satz = cnn.db().record(tab);
        for (int e = 1; e <= elemente; ++e) {
            QStringList namen, platz;
            QVariantList werte;
            for (int i = 0; i < satz.count(); ++i) {
                const QSqlField f = satz.field(i);
                namen << f.name();
                platz << QStringLiteral("?");
                if (f.name().compare(QStringLiteral("VorAvevID"), Qt::CaseInsensitive) == 0)
                    werte << nc;
                else if (f.name().compare(QStringLiteral("ProjektID"), Qt::CaseInsensitive) == 0)
                    werte << QVariant(); // meter rows leave the module's ProjektID empty
                else if (f.name().compare(QStringLiteral("ClassID"), Qt::CaseInsensitive) == 0)
                    werte << 3; // a class the program knows: a load
                else if (f.metaType().id() == QMetaType::QString)
                    werte << QStringLiteral("t%1 \"'x").arg(e);
                else if (f.metaType().id() == QMetaType::Double)
                    werte << 1.5 * e;
                else
                    werte << 100 + e;
            }
            Ausfuehren(cnn,
                       QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tab, namen.join(','), platz.join(',')),
                       werte);
        }
    }
    EXPECT_TRUE(t.Commit());
    return nc;
}

QVariant Wert(const kxp::DbVerbindung &cnn, const QString &sql, const QVariantList &werte)
{
    QString fehler;
    const auto rs = kxp::Recordset::Lies(cnn, sql, werte, &fehler);
    if (!rs) {
        ADD_FAILURE() << sql.toStdString() << ": " << fehler.toStdString();
        return {};
    }
    return rs->Feld(0);
}

int Anzahl(const kxp::DbVerbindung &cnn, const QString &sqlAbFrom, const QVariantList &werte)
{
    return Wert(cnn, QStringLiteral("SELECT count(*) ") + sqlAbFrom, werte).toInt();
}

int ZeilenDesPlans(const kxp::DbVerbindung &cnn, qint32 projektID, qint32 vorAvevID)
{
    int n = Anzahl(cnn, QStringLiteral("FROM Projekt WHERE ProjektID = ?"), {projektID}) +
            Anzahl(cnn, QStringLiteral("FROM VorAvev WHERE ProjektID = ?"), {projektID}) +
            Anzahl(cnn, QStringLiteral("FROM STUECKLISTE WHERE ProjektID = ?"), {projektID});
    for (const QString &tab : kxp::NetzfallTabellen())
        n += Anzahl(cnn, QStringLiteral("FROM %1 WHERE VorAvevID = ?").arg(tab), {vorAvevID});
    return n;
}

} // namespace archivtest
