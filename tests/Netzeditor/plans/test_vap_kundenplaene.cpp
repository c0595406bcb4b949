// The planners' stored projects (their copies among the diagram tests' plans): every board plan
// loads as it was stored and its layout check finds no mounted device or modular component off
// its rail.
#include "../netzfall/NetzfallFixture.h"
#include "clsVAPEinfach.h"
#include "clsVAPVerteilerfeld.h"
#include "clsVerteilerplan.h"

#include <QDir>
#include <QFile>

namespace {

class KundenplanTest : public netzfalltest::NetzfallTest {
protected:
    // Opens a copy of the stored project instead of the empty one.
    void Oeffne(const QString &quelle)
    {
        cnn.Schliessen();
        datei = env.Datei(QFileInfo(quelle).fileName());
        ASSERT_TRUE(QFile::copy(quelle, datei));
        QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner);
        ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));
    }
};

} // namespace

TEST_F(KundenplanTest, StoredLayoutsHaveEveryMountedDeviceOnItsRail)
{
    const QDir ordner(QStringLiteral(KXP_SOURCE_DIR "/tests/Netzeditor/diagramm/plaene"));
    const QStringList dateien = ordner.entryList({QStringLiteral("*.sqlite")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(dateien.isEmpty()) << ordner.absolutePath().toStdString();
    int mitglieder = 0;
    for (const QString &name : dateien) {
        SCOPED_TRACE(name.toStdString());
        Oeffne(ordner.filePath(name));
        for (const QVariantList &fall : Zeilen(QStringLiteral("SELECT VorAvevID FROM VorAvev"))) {
            std::unique_ptr<clsNetz> netz = Lade(fall.value(0).toInt());
            ASSERT_TRUE(netz);
            for (short i = 1; i <= netz->VP_Anzahl(); ++i) {
                clsVerteilerplan &plan = *netz->VP_ByIndex(i);
                QStringList befunde;
                const int n = plan.CheckEintrag.Verbinde([&](qint32 id, clsNetzElement *, clsVAPObjekt *, short typ,
                                                             const QString &, const QString &, const QString &name,
                                                             const QString &text) {
                    if (typ == 6)
                        befunde << QStringLiteral("%1 %2: %3").arg(id).arg(name, text);
                });
                bool geprueft = false;
                if (plan.VAP_Init()) {
                    bool aussen = false;
                    geprueft = plan.VAP_Check(aussen);
                }
                plan.CheckEintrag.Trenne(n);
                EXPECT_EQ(befunde, QStringList()) << plan.Name().toStdString();
                // Members counted only where the check ran.
                for (const auto &o : plan.colVAPObjects)
                    if (geprueft && o->ClassID() == VAPKlasse::Verteilerfeld)
                        mitglieder += static_cast<int>(plan.VAP_Getragen(*o).size());
            }
        }
    }
    // The projects carry 34 devices mounted on fields (9 + 7 + 18), and the check looked at each.
    EXPECT_EQ(mitglieder, 34);
}
