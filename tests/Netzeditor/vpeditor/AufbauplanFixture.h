#pragma once
// The layout editor around the sample plan: the window with its popup menu read and answered in
// place, a recording editor control and main window, and scripted fakes of the item dialogs.
#include "../plans/VAPMusterplan.h"
#include "../slp/SlpFenster.h"
#include "FensterRegister.h"
#include "IVAPDialoge.h"
#include "frmVP_Aufbauplan.h"
#include "testsupport.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVariant>
#include <functional>

namespace vpetest {

// The window; its popup menu records the items a planner can choose and triggers the one asked.
class Fenster : public kxpgrid::frmVP_Aufbauplan {
public:
    QStringList angeboten;
    QString waehle;

protected:
    void MenueZeigen(QMenu &mnu) override
    {
        angeboten.clear();
        std::function<void(QMenu &)> lies = [&](QMenu &m) {
            for (QAction *a : m.actions()) {
                if (a->isSeparator() || !a->isVisible())
                    continue;
                angeboten << a->text();
                if (a->menu())
                    lies(*a->menu());
            }
        };
        lies(mnu);
        const QString w = std::exchange(waehle, QString());
        std::function<void(QMenu &)> waehlen = [&](QMenu &m) {
            for (QAction *a : m.actions()) {
                if (a->menu())
                    waehlen(*a->menu());
                else if (!w.isEmpty() && a->text() == w && a->isVisible())
                    a->trigger();
            }
        };
        waehlen(mnu);
    }
};

// The main window: counts its saves; a successful save clears the editor's changed flag, as the
// program's save does.
class Host : public drucktest::Host {
public:
    slptest::Editor *editor = nullptr;
    bool speichernGelingt = false;
    int gespeichert = 0;
    void AnlagenplanSpeichern() override
    {
        ++gespeichert;
        if (speichernGelingt && editor)
            editor->Changed(false);
    }
};

// What a dialog fake was given and answers: Init's arguments in order (the last, and every one),
// FetchData's values in order and whether it reports OK; a dialog shown again answers from
// `spaeter` and `spaeterOk` in turn and, once they are used up, as the first time; from the
// tenth showing on it is cancelled, so that a dialog opened again and again ends.
struct Skript {
    QVariantList init;
    QList<QVariantList> inits;
    QVariantList antwort;
    bool ok = true;
    QList<QVariantList> spaeter;
    QList<bool> spaeterOk;
    int gezeigt = 0;
    int abgeholt = 0;
    void Init(const QVariantList &werte)
    {
        init = werte;
        inits << werte;
    }
    // The answer and the OK of the next FetchData.
    std::pair<QVariantList, bool> Naechste()
    {
        const int n = abgeholt++;
        const QVariantList a = n >= 1 && n - 1 < spaeter.size() ? spaeter[n - 1] : antwort;
        const bool o = n >= 1 && n - 1 < spaeterOk.size() ? spaeterOk[n - 1] : ok && n < 10;
        return {a, o};
    }
};

struct FeldDialog : IfrmVAP_Feld {
    Skript &s;
    explicit FeldDialog(Skript &sk) : s(sk) {}
    bool Init(float h, float w, const QString &n, const QString &a, qint32 ple, qint32 r) override
    {
        s.Init({h, w, n, a, ple, r});
        return true;
    }
    void ZeigeModal() override { ++s.gezeigt; }
    bool FetchData(float &h, float &w, QString &n, QString &a, qint32 &ple, qint32 &r) override
    {
        const auto [antwort, ok] = s.Naechste();
        if (antwort.size() == 6) {
            h = antwort[0].toFloat();
            w = antwort[1].toFloat();
            n = antwort[2].toString();
            a = antwort[3].toString();
            ple = antwort[4].toInt();
            r = antwort[5].toInt();
        }
        return ok;
    }
};

struct AllgemeinDialog : IfrmVAP_Allgemein {
    Skript &s;
    explicit AllgemeinDialog(Skript &sk) : s(sk) {}
    bool Init(float h, float w, bool r, float ple, const QString &n, const QString &a) override
    {
        s.Init({h, w, r, ple, n, a});
        return true;
    }
    void ZeigeModal() override { ++s.gezeigt; }
    bool FetchData(float &h, float &w, bool &r, float &ple, QString &n, QString &a) override
    {
        const auto [antwort, ok] = s.Naechste();
        if (antwort.size() == 6) {
            h = antwort[0].toFloat();
            w = antwort[1].toFloat();
            r = antwort[2].toBool();
            ple = antwort[3].toFloat();
            n = antwort[4].toString();
            a = antwort[5].toString();
        }
        return ok;
    }
};

struct ParameterDialog : IfrmVAP_Parameter {
    Skript &s;
    explicit ParameterDialog(Skript &sk) : s(sk) {}
    bool Init(const QString &t, const QString &n, float h, float w, const QString &m) override
    {
        s.Init({t, n, h, w, m});
        return true;
    }
    void ZeigeModal() override { ++s.gezeigt; }
    bool FetchData(QString &n, float &h, float &w) override
    {
        const auto [antwort, ok] = s.Naechste();
        if (antwort.size() == 3) {
            n = antwort[0].toString();
            h = antwort[1].toFloat();
            w = antwort[2].toFloat();
        }
        return ok;
    }
};

struct KlemmeDialog : IfrmVAP_Klemme {
    Skript &s;
    explicit KlemmeDialog(Skript &sk) : s(sk) {}
    bool Init(float h, float w, qint32 anz, const QString &t, const QString &r, const QString &n,
              const QString &a) override
    {
        s.Init({h, w, anz, t, r, n, a});
        return true;
    }
    void ZeigeModal() override { ++s.gezeigt; }
    bool FetchData(float &h, float &w, qint32 &anz, QString &t, QString &r, QString &n, QString &a) override
    {
        const auto [antwort, ok] = s.Naechste();
        if (antwort.size() == 7) {
            h = antwort[0].toFloat();
            w = antwort[1].toFloat();
            anz = antwort[2].toInt();
            t = antwort[3].toString();
            r = antwort[4].toString();
            n = antwort[5].toString();
            a = antwort[6].toString();
        }
        return ok;
    }
};

class AufbauplanTest : public plantest::MusterplanTest {
protected:
    slptest::Editor editor;
    Host host;
    std::unique_ptr<Fenster> fenster;
    Skript feld, allgemein, parameter, klemme;
    kxpgrid::FensterErsatz<IfrmVAP_Feld> ersatzFeld{[this](QWidget *) { return std::make_unique<FeldDialog>(feld); }};
    kxpgrid::FensterErsatz<IfrmVAP_Allgemein> ersatzAllgemein{
        [this](QWidget *) { return std::make_unique<AllgemeinDialog>(allgemein); }};
    kxpgrid::FensterErsatz<IfrmVAP_Parameter> ersatzParameter{
        [this](QWidget *) { return std::make_unique<ParameterDialog>(parameter); }};
    kxpgrid::FensterErsatz<IfrmVAP_Klemme> ersatzKlemme{
        [this](QWidget *) { return std::make_unique<KlemmeDialog>(klemme); }};

    void SetUp() override
    {
        MusterplanTest::SetUp();
        el(2).Name(QStringLiteral("UV1"));
        host.editor = &editor;
    }
    void TearDown() override
    {
        fenster.reset();
        MusterplanTest::TearDown();
    }
    // Opens the window on the plan at 100 % with a drawing of w x h pixels, the list shown or not.
    Fenster &Oeffnen(int w = 700, int h = 700, bool liste = false)
    {
        fenster = std::make_unique<Fenster>();
        if (!fenster->Init(&plan(), &editor, &host))
            throw std::runtime_error("Init fehlgeschlagen");
        fenster->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
        Bildgroesse(w, h);
        if (fenster->chkListe()->isChecked() != liste)
            fenster->chkListe()->toggle();
        return *fenster;
    }
    // Resizes the window so that its drawing is w x h pixels.
    void Bildgroesse(int w, int h)
    {
        QWidget *pb = fenster->pbNetz();
        fenster->resize(fenster->width() + w - pb->width(), fenster->height() + h - pb->height());
        QCoreApplication::processEvents();
    }
    // Picture pixel of a plan point in mm.
    QPointF Px(double x, double y)
    {
        qint32 l = 0, o = 0, bw = 0, bh = 0;
        plan().VAP_GetDrawParam(l, o, bw, bh);
        const double p = plan().VAP_PixPerMM();
        return {x * p - l, y * p - o};
    }
    void Klick(double xmm, double ymm, Qt::MouseButton b = Qt::LeftButton)
    {
        const QPointF p = Px(xmm, ymm);
        fenster->pbNetz_MouseDown(b, float(p.x()), float(p.y()));
        fenster->pbNetz_MouseUp(b, float(p.x()), float(p.y()));
    }
    // Left button down at a, moved in steps to b, released there.
    void Ziehe(QPointF a, QPointF b, int schritte = 4)
    {
        const QPointF pa = Px(a.x(), a.y()), pb = Px(b.x(), b.y());
        fenster->pbNetz_MouseDown(Qt::LeftButton, float(pa.x()), float(pa.y()));
        for (int i = 1; i <= schritte; ++i) {
            const QPointF q = pa + (pb - pa) * (double(i) / schritte);
            fenster->pbNetz_MouseMove(Qt::LeftButton, float(q.x()), float(q.y()));
        }
        fenster->pbNetz_MouseUp(Qt::LeftButton, float(pb.x()), float(pb.y()));
    }
    // The list row carrying the data value, nullptr when none.
    QTreeWidgetItem *Zeile(qint32 daten)
    {
        for (QTreeWidgetItemIterator it(fenster->fgO()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == daten)
                return *it;
        return nullptr;
    }
    // Presses the left button on the list row of the device: placing mode.
    void AusListeNehmen(qint32 id)
    {
        QTreeWidgetItem *z = Zeile(id);
        ASSERT_NE(z, nullptr);
        fenster->fgO_MouseDown(Qt::LeftButton, fenster->fgO()->visualItemRect(z).center());
    }
    QPointF ItemPos(qint32 id)
    {
        float x = 0, y = 0;
        plan().VAP_GetObjectByID(id)->Get_Position(x, y);
        return {x, y};
    }
    void Bild(const QString &name) { fenster->grab().save(KXP_AUSGABE(name)); }
};

} // namespace vpetest
