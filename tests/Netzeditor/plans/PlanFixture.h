#pragma once
// Fixture of the layout-plan tests: the diagram fixture's network of real element classes with one
// board plan, and helpers for plan membership and layout placement.
#include "../diagramm/DiagrammFixture.h"
#include "clsLeitung.h"
#include "clsVAPEinfach.h"
#include "clsVAPVerteilerfeld.h"
#include "clsVerteilerplan.h"

#include <QDir>

namespace plantest {

class PlanTest : public diagtest::DiagrammTest {
protected:
    qint32 planID = 0;

    void SetUp() override
    {
        DiagrammTest::SetUp();
        ASSERT_TRUE(n().Create()); // feed-in 1 feeding board 2
        planID = n().VP_Add(QStringLiteral("UV1"), QStringLiteral("UV1"), 0);
    }
    clsVerteilerplan &plan() { return *n().VP_ByID(planID); }

    // Makes the element a member of the plan (or of plan `vp`).
    void Mitglied(qint32 id, qint32 vp = -2) { el(id).VerteilerplanID(vp == -2 ? planID : vp); }
    // A layout device of the plan mounted on item `ref` at (x, y), PLE wide and 150 mm high.
    void Montiere(qint32 id, qint32 ref, double x, double y, double ple = 1)
    {
        Mitglied(id);
        el(id).VAPReferenz(ref);
        el(id).Set_VAPHoeheBreite(150, ple * 18);
        el(id).Set_VAPPosition(x, y);
    }
    QPointF VAPPos(qint32 id)
    {
        double x = 0, y = 0;
        el(id).Get_VAPPosition(x, y);
        return {x, y};
    }
    template <class T>
    T &Objekt(qint32 id)
    {
        auto *o = dynamic_cast<T *>(plan().VAP_GetObjectByID(id));
        if (!o)
            throw std::runtime_error("kein Objekt dieser Klasse unter der ID");
        return *o;
    }
};

// The folder the tests write their pictures to.
inline QString AusgabeOrdner()
{
    const QString d = QStringLiteral(KXP_TEST_OUT_DIR) + QStringLiteral("/plans");
    QDir().mkpath(d);
    return d;
}

} // namespace plantest
