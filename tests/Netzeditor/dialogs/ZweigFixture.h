#pragma once
// Fixture of the branch-editor tests: a new network (feed-in 1, board 2 with output 1), the message
// service scripted, a recording error partner, the editor made through the window registry.
#include "../diagramm/BeispielNetze.h"
#include "../model/TestElemente.h"
#include "FensterRegister.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "ctlAnschluss.h"
#include "frmZweig.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace zweigtest {

using kxpgrid::frmZweig;
namespace K = KlassenID;

// Class identifiers of the slots, 0 for an empty slot.
inline std::vector<short> Reihe(const frmZweig &f)
{
    std::vector<short> r;
    for (int k = 1; k <= f.Anzahl(); ++k)
        r.push_back(f.SlotElement(k) ? f.SlotElement(k)->ClassID() : 0);
    return r;
}

// Palette position of a class.
inline int Platz(const frmZweig &f, short klasse)
{
    for (int p = 0; p < frmZweig::kPalette; ++p)
        if (f.PaletteClassID(p) == klasse)
            return p;
    return -1;
}

// A drop of the private drag type on a widget, as the drag of a palette or slot box ends.
inline void Fallen(QWidget *ziel, const QString &quelle)
{
    QMimeData daten;
    daten.setData(QString::fromLatin1(frmZweig::kDragTyp), quelle.toUtf8());
    // The drag enter makes the widget the drag's target; the drop is delivered to that target.
    QDragEnterEvent rein(QPoint(10, 10), Qt::MoveAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ziel, &rein);
    QDropEvent ev(QPointF(10, 10), Qt::MoveAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ziel, &ev);
}
// Palette kind `klasse` dropped on slot k; slot a dropped on slot b.
inline void Einfuegen(frmZweig &f, short klasse, int k)
{
    Fallen(f.pb(k - 1), QStringLiteral("pbE %1").arg(Platz(f, klasse)));
}
inline void Verschieben(frmZweig &f, int a, int b) { Fallen(f.pb(b - 1), QStringLiteral("pb %1").arg(a - 1)); }

class ZweigEditorTest : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    testnetz::TErrPtnr err;
    clsNetz netz;
    std::unique_ptr<IfrmZweig> fenster;

    void SetUp() override
    {
        kxpgrid::SetzeErrPtnr(&err);
        kxpgrid::SetzeGewerbebau(true);
        netz.Create();
    }
    void TearDown() override
    {
        fenster.reset();
        kxpgrid::SetzeErrPtnr(nullptr);
        kxpgrid::SetzeGewerbebau(false);
    }
    clsNetzElement *El(qint32 id) { return netz.GetObjectByID(id, false); }
    // Opens the editor through the registry, as the editor control does.
    frmZweig &Oeffne(qint32 board, qint32 abgang)
    {
        fenster = kxpgrid::ErzeugeFenster<IfrmZweig>(nullptr);
        EXPECT_NE(fenster, nullptr);
        fenster->Init(&netz, El(board), abgang);
        return dynamic_cast<frmZweig &>(*fenster);
    }
    // IDs of the devices of branch z.
    std::vector<qint32> Geraete(qint32 z)
    {
        std::vector<qint32> ids;
        El(z)->Get_ZweigObjects(ids);
        return ids;
    }
    qint32 AmAbgang(qint32 board, qint32 abgang)
    {
        qint32 id = -1;
        dynamic_cast<clsVerteilung *>(El(board))->Get_ConnectionAbgang(abgang, id);
        return id;
    }
    void Phasen(qint32 id, bool l1, bool l2, bool l3, short pen = 0)
    {
        LeiterFlags l{false, l1, l2, l3};
        El(id)->Set_Verschaltung(pen, l, 1);
    }
    LeiterFlags PhasenVon(qint32 id)
    {
        short pen = 0;
        LeiterFlags l{};
        El(id)->Get_Verschaltung(pen, l, 1);
        return l;
    }
};

} // namespace zweigtest
