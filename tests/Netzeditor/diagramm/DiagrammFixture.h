#pragma once
// Fixture of the diagram tests: a network of the real element classes, the message service
// scripted, the error partner recording, and helpers that build boards, branches and loads and
// draw the diagram into an image or into a recording that keeps every text drawn.
#include "../support/KontextWaechter.h"
#include "../model/TestElemente.h"
#include "ElementFabrik.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsNetzBildAufzeichnung.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "modAPIDeclare.h"
#include "testsupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace diagtest {

// An element class that logs every diagram drawing call (terminal or symbol, position) and then
// draws as the real class does.
template <class Basis>
class Spion : public Basis {
public:
    std::vector<std::tuple<short, float, float>> aufrufe;
    using Basis::DrawMetafile;
    void DrawMetafile(short t, QPainter &dc, float x, float y, qint32 w = -1, qint32 h = -1) override
    {
        aufrufe.emplace_back(t, x, y);
        Basis::DrawMetafile(t, dc, x, y, w, h);
    }
};
using SpionVerteilung = Spion<clsVerteilung>;
using SpionZweig = Spion<clsZweig>;

// A load that cannot draw its symbol.
struct KaputterVerbraucher : clsVerbraucher {
    using clsVerbraucher::DrawMetafile;
    void DrawMetafile(short, QPainter &, float, float, qint32, qint32) override
    {
        kxp::Raise(5, QStringLiteral("Test"), QStringLiteral("Symbol nicht zeichenbar"));
    }
};

class DiagrammTest : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    testnetz::TErrPtnr err;
    std::optional<clsNetz> netz;
    // A plan read from a project file (Geladen): the network the helpers then work on.
    std::unique_ptr<clsNetz> geladen;
    kxp::MemDC mem;
    kxptest::KontextWaechter kontext; // last: restores the context before the members go

    void SetUp() override
    {
        kxpgrid::SetzeErrPtnr(&err);
        netz.emplace();
        kxpgrid::SetzeAktuellesNetz(&*netz);
    }
    void TearDown() override
    {
        if (netz)
            netz->TempDrawDc(kxp::MemDC{});
        if (geladen)
            geladen->TempDrawDc(kxp::MemDC{});
        kxp::gdiReleaseMemDC(mem);
        geladen.reset();
        netz.reset();
    }

    clsNetz &n() { return geladen ? *geladen : *netz; }
    // Makes the network read from a project file the one the helpers work on.
    void Geladen(std::unique_ptr<clsNetz> plan)
    {
        if (geladen)
            geladen->TempDrawDc(kxp::MemDC{});
        geladen = std::move(plan);
        kxpgrid::SetzeAktuellesNetz(geladen ? geladen.get() : &*netz);
    }
    template <class T = clsNetzElement>
    T &el(qint32 id)
    {
        auto *p = dynamic_cast<T *>(n().GetObjectByID(id, false));
        if (!p)
            throw std::runtime_error("kein Element dieser Klasse unter der ID");
        return *p;
    }
    qint32 Neu(short klasse, const QString &name = QString())
    {
        return n().AddObject(klasse, name, 0, 0, QString());
    }
    // Gives board v at least `anzahl` outputs.
    void Abgaenge(qint32 v, int anzahl)
    {
        while (el<clsVerteilung>(v).AnzahlAbgaenge() < anzahl)
            el(v).AddAbgang_Ende();
    }
    // A load on output `abgang` of board v.
    qint32 Last(qint32 v, qint32 abgang, const QString &name = QStringLiteral("Last"))
    {
        Abgaenge(v, abgang);
        const qint32 l = Neu(KlassenID::Verbraucher, name);
        if (auto *v3 = dynamic_cast<clsVerbraucher *>(n().GetObjectByID(l, false)))
            v3->Set_SymbolID(1);
        EXPECT_TRUE(n().Connect(v, l, abgang));
        return l;
    }
    // A branch with devices of the given classes (0: empty slot) on output `abgang` of board v.
    qint32 Zweig(qint32 v, qint32 abgang, const std::vector<short> &geraete, const QString &name = QStringLiteral("Zweig"))
    {
        Abgaenge(v, abgang);
        const qint32 z = Neu(KlassenID::Zweig, name);
        std::vector<qint32> ids;
        for (short k : geraete)
            ids.push_back(k == 0 ? -1 : Neu(k, QStringLiteral("G%1").arg(k)));
        el<clsZweig>(z).Set_ZweigObjects(ids);
        EXPECT_TRUE(n().Connect(v, z, abgang));
        return z;
    }
    // A board fed by branch z.
    qint32 Unterverteilung(qint32 z, const QString &name = QStringLiteral("UV"))
    {
        const qint32 v = Neu(KlassenID::Verteilung, name);
        EXPECT_TRUE(n().Connect(z, v, 1));
        return v;
    }
    QPointF Pos(qint32 id, qint32 zusatz = 1)
    {
        float x = 0, y = 0;
        qint32 z = zusatz;
        el(id).Get_Position(x, y, z);
        return {x, y};
    }
    // Draws the diagram into an image of w x h (the editor's off-screen surface); returns the picture box.
    QImage Zeichne(int w = 1600, int h = 1200)
    {
        n().TempDrawDc(kxp::MemDC{});
        kxp::gdiReleaseMemDC(mem);
        EXPECT_TRUE(kxp::gdiCreateMemDC(w, h, mem));
        n().TempDrawDc(mem);
        n().DrawMargin(0, 0);
        QImage pb(w, h, QImage::Format_ARGB32);
        pb.fill(Qt::black);
        n().DrawNet(pb);
        return pb;
    }
    // Draws the diagram into a recording (the off-screen surface's painter records); the texts drawn.
    QStringList ZeichneTexte(std::unique_ptr<clsNetzBildAufzeichnung> *aufzeichnung = nullptr)
    {
        auto rec = std::make_unique<clsNetzBildAufzeichnung>(1600, 1200);
        QImage bild(1600, 1200, QImage::Format_ARGB32_Premultiplied);
        QPainter dc(rec.get());
        n().TempDrawDc(kxp::MemDC{&bild, &dc});
        QImage pb(400, 300, QImage::Format_ARGB32);
        n().DrawNet(pb);
        n().TempDrawDc(kxp::MemDC{});
        dc.end();
        const QStringList texte = rec->Texte();
        if (aufzeichnung)
            *aufzeichnung = std::move(rec);
        return texte;
    }
};

} // namespace diagtest
