#pragma once
// Fixture of the board and feed-in tests: the real board and feed-in classes, small stand-ins for
// the branch and the load (they keep their input and wiring and record every ConnectIN), the
// message service scripted and an error partner that records.
#include "ElementFabrik.h"
#include "IVTRQErrPtnr.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsMFPic.h"
#include "clsNetz.h"
#include "clsNetzeinspeisung.h"
#include "clsVerteilung.h"
#include "modRQNetz.h"
#include "testsupport.h"
#include "../../support/KontextWaechter.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace vt {

using TErrPtnr = kxptest::FehlerProtokoll;

// Input side and wiring of a branch or load stand-in.
class TEingang : public clsNetzElement {
public:
    qint32 lngIn = -1, lngInKlemme = -1;
    std::vector<std::pair<qint32, qint32>> connectIN; // every ConnectIN call (ID, output)
    short intPEN = 2;
    LeiterFlags L{false, true, true, true};

    bool ConnectIN(qint32 id, qint32 klemme) override
    {
        connectIN.emplace_back(id, klemme);
        clsNetzElement *o = Net()->GetObjectByID(id, true);
        if (!o || !PruefeVerbindung(o->ClassID(), ClassID()))
            return false;
        lngIn = id;
        lngInKlemme = klemme;
        return true;
    }
    bool DisconnectIN(qint32 id) override
    {
        if (lngIn != id)
            return false;
        lngIn = -1;
        return true;
    }
    bool Get_ConnectionIN(qint32 &in, qint32 &klemme) const override
    {
        in = lngIn;
        klemme = lngInKlemme;
        return true;
    }
    bool Get_Verschaltung(short &pen, LeiterFlags &l, qint32 klemme) const override
    {
        if (klemme != 1)
            return false;
        pen = intPEN;
        l = L;
        return true;
    }
    bool Set_Verschaltung(short pen, const LeiterFlags &l, qint32 klemme) override
    {
        if (klemme != 1)
            return false;
        intPEN = pen;
        L = l;
        return true;
    }
};

class TZweig : public TEingang {
public:
    qint32 lngOut = -1;
    short ClassID() const override { return KlassenID::Zweig; }
    QString BMK_KeyArt() const override { return QStringLiteral("#"); }
    bool ConnectOUT(qint32 id, qint32 klemme) override
    {
        clsNetzElement *o = Net()->GetObjectByID(id, true);
        if (klemme != 1 || !o || !PruefeVerbindung(ClassID(), o->ClassID()))
            return false;
        lngOut = id;
        return true;
    }
    bool DisconnectOUT(qint32 id) override
    {
        if (lngOut != id)
            return false;
        lngOut = -1;
        return true;
    }
    bool Get_ConnectionsOUT(std::vector<qint32> &o, std::vector<qint32> &k) const override
    {
        o = {lngOut};
        k = {1};
        return true;
    }
};

class TLast : public TEingang {
public:
    bool blnSteckdose = false;
    short ClassID() const override { return KlassenID::Verbraucher; }
    QString BMK_KeyArt() const override { return blnSteckdose ? QStringLiteral("X") : QStringLiteral("E"); }
    bool Get_Steckdose() const override { return blnSteckdose; }
};

// A network whose section-output state tests can switch.
class TNetz : public clsNetz {
public:
    using clsNetzGeometrie::SetzeIsPrintmodus;
};

class VerteilungTest : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    TErrPtnr err;
    ElementKlasseErsatz zweige{{KlassenID::Zweig}, [] { return std::make_shared<TZweig>(); }};
    ElementKlasseErsatz lasten{{KlassenID::Verbraucher}, [] { return std::make_shared<TLast>(); }};
    std::optional<TNetz> netz;
    kxptest::KontextWaechter kontext; // last: restores the context before the members go

    void SetUp() override
    {
        kxpgrid::SetzeErrPtnr(&err);
        netz.emplace();
    }
    void TearDown() override { netz.reset(); }

    TNetz &n() { return *netz; }
    template <class T>
    T &el(qint32 id)
    {
        auto *p = dynamic_cast<T *>(n().GetObjectByID(id, false));
        if (!p)
            throw std::runtime_error("kein Element dieser Klasse unter der ID");
        return *p;
    }
    qint32 Neu(short klasse) { return n().AddObject(klasse, QString(), 0, 0, QString()); }
    // A board with the given number of outputs, not fed.
    qint32 Verteilung(int abgaenge)
    {
        const qint32 id = Neu(KlassenID::Verteilung);
        for (int i = 0; i < abgaenge; ++i)
            el<clsVerteilung>(id).AddAbgang_Ende();
        return id;
    }
    // A new element of the class connected at output k of the board.
    qint32 Haenge(qint32 board, short klasse, qint32 k)
    {
        const qint32 id = Neu(klasse);
        EXPECT_TRUE(n().Connect(board, id, k)) << "Anschluss an Abgang " << k;
        return id;
    }
    std::vector<qint32> Abgaenge(qint32 board)
    {
        std::vector<qint32> o, k;
        el<clsVerteilung>(board).Get_ConnectionsOUT(o, k);
        return o;
    }
};

} // namespace vt
