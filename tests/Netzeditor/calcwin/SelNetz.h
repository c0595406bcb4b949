#pragma once
// A small network for the selectivity table and the branch walk: main board 2 -> branch z1 (fuse
// F1) -> board v1 -> branch z2 (switch only) -> board v2 -> branch z3 (fuse F3, breaker Q3) ->
// board v3 with a load; and a second branch z4 at v1 with only a cable.
#include "../calc/RechenFixture.h"
#include "clsSchutzgeraet.h"

namespace selnetz {

using namespace rechentest;

class SelNetzTest : public RechenTest {
protected:
    qint32 z1 = 0, v1 = 0, z2 = 0, v2 = 0, z3 = 0, v3 = 0, z4 = 0, last = 0;
    qint32 f1 = 0, s2 = 0, f3 = 0, q3 = 0;

    void SetUp() override
    {
        RechenTest::SetUp();
        const Kabel k{0.01, 0.001, 10, 16, QStringLiteral("NYY-J 5x")};
        z1 = b().Zweig(haupt, Dreiphasig(), {KlassenID::Sicherung}, &k);
        v1 = b().Verteilung(z1);
        z2 = b().Zweig(v1, Dreiphasig(), {KlassenID::Schalter}, &k);
        v2 = b().Verteilung(z2);
        z3 = b().Zweig(v2, Dreiphasig(), {KlassenID::Sicherung, KlassenID::Leitungsschutzschalter}, &k);
        v3 = b().Verteilung(z3);
        z4 = b().Zweig(v1, Dreiphasig(), {}, &k);
        last = b().Last(v3, Dreiphasig(), 1000, 0.9, true);
        f1 = Geraet(z1, 0);
        s2 = Geraet(z2, 0);
        f3 = Geraet(z3, 0);
        q3 = Geraet(z3, 1);
        Benenne(z1, "Abgang 1", "");
        Benenne(z3, "Abgang 3", "");
        Benenne(f1, "Vorsicherung", "-F1");
        Benenne(f3, "Sicherung UV", "-F3");
        Benenne(q3, "LS Steckdosen", "-Q3");
    }
    qint32 Geraet(qint32 zweig, size_t i)
    {
        std::vector<qint32> ids;
        el<clsZweig>(zweig).Get_ZweigObjects(ids);
        return ids.at(i);
    }
    void Benenne(qint32 id, const char *name, const char *bmk)
    {
        n().GetObjectByID(id, false)->Name(QString::fromUtf8(name));
        n().GetObjectByID(id, false)->BMK(QString::fromUtf8(bmk));
    }
    void SelStatus(qint32 id, qint32 s) { el<clsSchutzgeraet>(id).SelektivitaetStatus(s); }
};

} // namespace selnetz
