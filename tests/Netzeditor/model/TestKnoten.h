#pragma once
#include <algorithm>
// Small element classes for network tests and benchmarks: they keep their links and wiring the way
// the node classes do and check the connection rule, nothing more.
#include "ElementFabrik.h"
#include "Fehler.h"
#include "clsNetz.h"
#include "modRQNetz.h"

#include <array>
#include <memory>
#include <vector>

namespace testnetz {

constexpr float kZelle = 60.0f;

// Common part: a cell of 60 x 60 pixels at the stored position, one row per place.
class TElement : public clsNetzElement {
public:
    // Height of the element in cells; the board keeps it equal to its number of outputs.
    int intZeilen = 1;
    // The upper limits are exclusive, so a point on the border between two cells belongs to one of
    // them only. lngZusatz is written just for elements of several rows and otherwise keeps the
    // caller's value.
    bool IsGridPosition(float x, float y, qint32 &lngZusatz) override
    {
        float x0, y0;
        qint32 z;
        Get_Position(x0, y0, z);
        if (x < x0 || x >= x0 + kZelle || y < y0 || y >= y0 + kZelle * intZeilen)
            return false;
        // Rows count from 1. With y0 = 120 and three rows, y = 250 gives 130 / 60, cut to 2, plus
        // 1: row 3.
        if (intZeilen > 1)
            lngZusatz = static_cast<qint32>((y - y0) / kZelle) + 1;
        return true;
    }

protected:
    short KlasseVon(qint32 lngID) const
    {
        clsNetzElement *o = Net()->GetObjectByID(lngID, true);
        // An unknown ID raises an error instead of counting as a refused connection, so a wrong ID
        // in a test does not pass as a plain False.
        if (!o)
            kxp::Raise(91, QStringLiteral("Test"), QStringLiteral("kein Objekt"));
        return o->ClassID();
    }
};

// Input side shared by board, branch and load.
class TKnoten : public TElement {
public:
    // lngIn alone tells whether the input is connected; lngInKlemme keeps its last value after a
    // disconnect.
    qint32 lngIn = -1, lngInKlemme = -1;
    // The partner feeds this element, so its class comes first in the check. An existing link is
    // overwritten, while a refused one leaves both fields as they were.
    bool ConnectIN(qint32 id, qint32 klemme) override
    {
        if (!PruefeVerbindung(KlasseVon(id), ClassID()))
            return false;
        lngIn = id;
        lngInKlemme = klemme;
        return true;
    }
    bool DisconnectIN(qint32 id) override
    {
        // Only the partner actually stored can be disconnected; another ID changes nothing.
        if (lngIn != id)
            return false;
        lngIn = -1;
        return true;
    }
    bool Get_ConnectionIN(qint32 &in, qint32 &klemme) const override
    {
        in = lngIn;
        klemme = lngInKlemme;
        // True even for a free input; the caller recognises it by the ID -1.
        return true;
    }
};

// The single output of the feed-in and the branch: a new link replaces the earlier one.
template <class Basis>
class TEinzelausgang : public Basis {
public:
    qint32 lngOut = -1;
    bool ConnectOUT(qint32 id, qint32 klemme) override
    {
        // The only terminal is number 1. The this-> is required because the base is a template
        // parameter and its members are not found by plain name lookup.
        if (klemme != 1 || !PruefeVerbindung(this->ClassID(), this->KlasseVon(id)))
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
        // There is exactly one entry in each list, also when nothing is connected: then the ID is
        // -1 while the terminal stays 1.
        o = {lngOut};
        k = {1};
        return true;
    }
};

class TEinspeisung : public TEinzelausgang<TElement> {
public:
    short intPEN = 2;
    LeiterFlags L{false, true, true, true};
    short ClassID() const override { return KlassenID::Netzeinspeisung; }
    QString BMK_KeyArt() const override { return QStringLiteral("G"); }
    using clsNetzElement::Name;
    // A name that is empty or only blanks falls back to the fixed text; any other is returned
    // untrimmed.
    QString Name() const override
    {
        const QString n = clsNetzElement::Name();
        return n.trimmed().isEmpty() ? QStringLiteral("Netzeinspeisung") : n;
    }
    bool Get_Verschaltung(short &pen, LeiterFlags &l, qint32 klemme) const override
    {
        if (klemme != 1)
            return false;
        pen = intPEN;
        l = L;
        return true;
    }
};

class TVerteilung : public TKnoten {
public:
    struct Abgang {
        qint32 id = -1;
        short pen = 0;
        LeiterFlags L{};
    };
    // Terminal n is stored at index n - 1.
    std::vector<Abgang> abgaenge;
    short ClassID() const override { return KlassenID::Verteilung; }
    QString BMK_KeyArt() const override { return QStringLiteral("+"); }
    // Returns the number of the new terminal. Since the rows grow along, the row found by
    // IsGridPosition is also the terminal number.
    qint32 AddAbgang_Ende() override
    {
        abgaenge.push_back({});
        intZeilen = static_cast<int>(abgaenge.size());
        return intZeilen;
    }
    bool ConnectOUT(qint32 id, qint32 klemme) override
    {
        // Unlike the single output, an occupied terminal refuses a second link. The range check
        // must come first, as it guards the index; a board without outputs therefore refuses every
        // terminal.
        if (klemme < 1 || klemme > static_cast<qint32>(abgaenge.size()) || abgaenge[klemme - 1].id > 0)
            return false;
        if (!PruefeVerbindung(ClassID(), KlasseVon(id)))
            return false;
        abgaenge[klemme - 1].id = id;
        return true;
    }
    bool DisconnectOUT(qint32 id) override
    {
        for (auto &a : abgaenge)
            if (a.id == id) {
                // The place itself stays in the list, so the terminals behind it keep their
                // numbers. Only the first output with this ID is freed.
                a.id = -1;
                return true;
            }
        return false;
    }
    // One entry per output in terminal order. Outputs linked to 7, nothing and 9 give the IDs 7,
    // -1, 9 and the terminals 1, -1, 1.
    bool Get_ConnectionsOUT(std::vector<qint32> &o, std::vector<qint32> &k) const override
    {
        o.clear();
        k.clear();
        for (const auto &a : abgaenge) {
            o.push_back(a.id);
            k.push_back(a.id > 0 ? 1 : -1);
        }
        // A board without outputs reports one free entry, so the lists are never empty.
        if (o.empty()) {
            o = {-1};
            k = {-1};
        }
        return true;
    }
    bool Get_Verschaltung(short &pen, LeiterFlags &l, qint32 klemme) const override
    {
        if (klemme < 1 || klemme > static_cast<qint32>(abgaenge.size()))
            return false;
        pen = abgaenge[klemme - 1].pen;
        l = abgaenge[klemme - 1].L;
        return true;
    }
};

class TZweig : public TEinzelausgang<TKnoten> {
public:
    std::vector<qint32> geraete;
    short ClassID() const override { return KlassenID::Zweig; }
    QString BMK_KeyArt() const override { return QStringLiteral("#"); }
    // Like the real branch: the list holds every place, the result counts the occupied ones.
    qint32 Get_ZweigObjects(std::vector<qint32> &ids) const override
    {
        // With the places 5, -1 and 8 the list gets three entries, but the result is 2; it must
        // not be used as the list's length.
        ids = geraete;
        return static_cast<qint32>(std::count_if(geraete.begin(), geraete.end(), [](qint32 id) { return id > 0; }));
    }
};

class TVerbraucher : public TKnoten {
public:
    // Stays -1 until Set_Verschaltung has handed over a wiring for terminal 1.
    short intPEN = -1;
    LeiterFlags L{};
    short ClassID() const override { return KlassenID::Verbraucher; }
    QString BMK_KeyArt() const override { return QStringLiteral("E"); }
    bool Set_Verschaltung(short pen, const LeiterFlags &l, qint32 klemme) override
    {
        if (klemme != 1)
            return false;
        intPEN = pen;
        L = l;
        return true;
    }
    // Per-conductor results for the value texts (index 0 = N).
    std::array<double, 4> URe{}, UIm{}, IRe{}, IIm{};
    void Get_U(short i, double &re, double &im) override
    {
        // at() throws for an index outside 0 to 3; a negative one becomes a huge size_t and is
        // caught the same way.
        re = URe.at(static_cast<size_t>(i));
        im = UIm.at(static_cast<size_t>(i));
    }
    void Get_I(short i, double &re, double &im) override
    {
        re = IRe.at(static_cast<size_t>(i));
        im = IIm.at(static_cast<size_t>(i));
    }
    // P + jQ = (U(i) - U(0)) * conj(I(i)) for the line conductors; False above 3.
    bool Get_PQ(short i, double &p, double &q) override
    {
        if (i > 3)
            return false;
        const size_t k = static_cast<size_t>(i);
        // The checked at() comes first, so the plain indexing of the currents below stays in
        // range. With U = 230, N at 0 and I = 10 - 5j this gives P = 2300 and Q = 230 * 5 = 1150,
        // positive for a lagging current. Index 0 gives zero for both.
        const double ure = URe.at(k) - URe[0], uim = UIm.at(k) - UIm[0];
        p = ure * IRe[k] + uim * IIm[k];
        q = uim * IRe[k] - ure * IIm[k];
        return true;
    }
};

// One class for the fuse family: it takes its identifier after creation.
class TSicherung : public TElement {
public:
    // Remains 0 until the identifier is set, because the factory builds the same object for all
    // classes of the family.
    short intKlasse = 0;
    qint32 lngZweig = -1;
    using clsNetzElement::ClassID;
    short ClassID() const override { return intKlasse; }
    void ClassID(short k) override { intKlasse = k; }
    QString BMK_KeyArt() const override { return QStringLiteral("F"); }
    qint32 ZweigID() const override { return lngZweig; }
    void ZweigID(qint32 id) override { lngZweig = id; }
};

// A cable, to have a second device class in branches.
class TLeitung : public TElement {
public:
    short ClassID() const override { return KlassenID::Leitung; }
    QString BMK_KeyArt() const override { return QStringLiteral("W"); }
};

// The test classes registered in place of the real ones while the object lives.
struct TestKlassen {
    // Each member holds one replacement for as long as the TestKlassen object exists, so it has to
    // be constructed before the first element is created.
    ElementKlasseErsatz e1{{KlassenID::Netzeinspeisung}, [] { return std::make_shared<TEinspeisung>(); }};
    ElementKlasseErsatz e3{{KlassenID::Verbraucher}, [] { return std::make_shared<TVerbraucher>(); }};
    ElementKlasseErsatz e4{{KlassenID::Verteilung}, [] { return std::make_shared<TVerteilung>(); }};
    ElementKlasseErsatz e9{{KlassenID::Zweig}, [] { return std::make_shared<TZweig>(); }};
    ElementKlasseErsatz e2{{KlassenID::Leitung}, [] { return std::make_shared<TLeitung>(); }};
    // Seven identifiers share this factory, which is not told which one was asked for; that is why
    // TSicherung has a ClassID setter.
    ElementKlasseErsatz eF{{6, 7, 8, 10, 12, 13, 18}, [] { return std::make_shared<TSicherung>(); }};
};

} // namespace testnetz
