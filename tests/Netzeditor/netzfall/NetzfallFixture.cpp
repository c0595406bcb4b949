#include "NetzfallFixture.h"
#include "clsVerteilerplan.h"
#include "clsVerteilung.h"
#include <QFile>
#include <algorithm>

namespace netzfalltest {

namespace {

bool IstLayout(short k) { return k >= 3 && k <= 18 && k != 4 && k != 9; }

QString Zahl(double v) { return QString::number(static_cast<float>(v), 'g', 7); }

QString Liste(const std::vector<qint32> &v)
{
    QStringList t;
    for (qint32 x : v)
        t << QString::number(x <= 0 ? 0 : x);
    return t.join(QLatin1Char(','));
}

} // namespace

std::string Abbild(clsNetz &netz)
{
    QStringList a;
    QString system, typ;
    double skq, ikq, ur, sr, uk, pk, ra, rx;
    short anzahl;
    netz.Get_Kurzschluss(system, typ, skq, ikq, ur, sr, uk, pk, ra, rx, anzahl);
    a << QStringLiteral("Netz %1 %2 %3 %4 %5 %6 %7 %8 %9")
             .arg(Zahl(netz.Un()), Zahl(netz.Ub()), system, typ, Zahl(skq), Zahl(ikq), Zahl(ur), Zahl(sr), Zahl(uk))
      << QStringLiteral("Netz %1 %2 %3 %4 Wurzel %5")
             .arg(Zahl(pk), Zahl(ra), Zahl(rx))
             .arg(anzahl)
             .arg(netz.ObjectRoot() ? netz.ObjectRoot()->ID() : -1);
    std::vector<clsNetzElement *> elemente;
    for (const auto &o : netz.colObjects)
        elemente.push_back(o.get());
    std::sort(elemente.begin(), elemente.end(), [](auto *x, auto *y) { return x->ID() < y->ID(); });
    for (clsNetzElement *o : elemente) {
        const short k = o->ClassID();
        QString z = QStringLiteral("%1 K%2 Nr%3 [%4] [%5] Plan%6")
                        .arg(o->ID())
                        .arg(k)
                        .arg(o->NO())
                        .arg(o->Name(), o->BMK())
                        .arg(o->VerteilerplanID() > 0 ? o->VerteilerplanID() : -1);
        std::vector<qint32> aus, kl;
        if (k == 1 || k == 4 || k == 9) {
            o->Get_ConnectionsOUT(aus, kl);
            z += QStringLiteral(" aus ") + Liste(aus);
        }
        short pen = 0;
        LeiterFlags l{};
        if (k == 1 || k == 3 || k == 9) {
            o->Get_Verschaltung(pen, l, 1);
            z += QStringLiteral(" PEN%1 %2%3%4").arg(pen).arg(l[1]).arg(l[2]).arg(l[3]);
        }
        if (k == 4) {
            const auto &v = dynamic_cast<clsVerteilung &>(*o);
            z += QStringLiteral(" Abgaenge%1").arg(v.AnzahlAbgaenge());
            // Circuit-diagram settings are kept for boards in a plan only.
            if (o->VerteilerplanID() > 0)
                for (qint32 a = 0; a <= v.AnzahlAbgaenge(); ++a) {
                    qint32 p = 0, r = 0;
                    o->Get_ConfigSLP(p, r, a);
                    z += QStringLiteral(" SLP%1:%2/%3").arg(a).arg(p).arg(r);
                }
        }
        if (k == 9) {
            std::vector<qint32> g;
            o->Get_ZweigObjects(g);
            z += QStringLiteral(" Geraete ") + Liste(g);
        }
        if (IstLayout(k)) {
            double h = 0, b = 0, x = 0, y = 0;
            o->Get_VAPHoeheBreite(h, b);
            o->Get_VAPPosition(x, y);
            z += QStringLiteral(" VAP %1x%2 @%3,%4").arg(Zahl(b), Zahl(h), Zahl(x), Zahl(y));
            if (k != 5)
                z += QStringLiteral(" PLE%1 Reihe%2").arg(Zahl(o->PLE())).arg(o->VAPReiheneinbau());
            if (o->VerteilerplanID() > 0)
                z += QStringLiteral(" Ref%1").arg(o->VAPReferenz());
        }
        a << z;
    }
    for (short i = 1; i <= netz.VP_Anzahl(); ++i) {
        const clsVerteilerplan *p = netz.VP_ByIndex(i);
        a << QStringLiteral("Plan %1 [%2] [%3]").arg(p->ID()).arg(p->Name(), p->BMK_Anlage());
    }
    return a.join(QLatin1Char('\n')).toStdString();
}

QStringList Tabelleninhalt(const QString &datei)
{
    QStringList t;
    for (const QString &tabelle : kxp::NetzfallTabellen())
        for (const QVariantList &z : projektdbtest::Zeilen(datei, QStringLiteral("SELECT * FROM ") + tabelle)) {
            QStringList w;
            for (const QVariant &v : z)
                w << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            t << tabelle + QLatin1Char(':') + w.join(QLatin1Char('|'));
        }
    std::sort(t.begin(), t.end());
    return t;
}

NetzfallTest::NetzfallTest()
{
    datei = env.Datei(QStringLiteral("Haus.sqlite"));
    EXPECT_TRUE(QFile::copy(projektdbtest::Vorlage(), datei));
    QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner);
    EXPECT_TRUE(kxp::OeffneDatei(datei, cnn, false));
}

NetzfallTest::~NetzfallTest() { cnn.Schliessen(); }

qint32 NetzfallTest::NeuesProjekt(bool gewerbebau)
{
    Sql({QStringLiteral("INSERT INTO Projekt (ModulID, Gewerbebau) VALUES ('VORAVEV', %1)").arg(gewerbebau ? 1 : 0)});
    return Zeilen(QStringLiteral("SELECT MAX(ProjektID) FROM Projekt")).at(0).at(0).toInt();
}

void NetzfallTest::Sql(const QStringList &anweisungen) { projektdbtest::Ausfuehren(cnn, anweisungen); }

QList<QVariantList> NetzfallTest::Zeilen(const QString &sql) { return projektdbtest::Zeilen(datei, sql); }

std::unique_ptr<clsNetz> NetzfallTest::Lade(qint32 fallID, qint32 *fehlend)
{
    kxp::NetzfallLaden erg = kxp::clsNetzfall(cnn).Laden(fallID);
    if (fehlend)
        *fehlend = erg.FehlendeVerweise;
    return std::move(erg.Netz);
}

} // namespace netzfalltest
