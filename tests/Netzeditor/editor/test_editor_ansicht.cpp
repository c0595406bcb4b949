// Editor control: layout of the tool panel and the drawing area, redraw, scroll bars and zoom.
#include "EditorFixture.h"
#include "modAPIDeclare.h"
#include "modRunden.h"

#include <QFontMetricsF>
#include <QPainter>

using namespace edtest;

// Table-driven check of the tool buttons: one loop compares geometry, cells, hints and pictures
// with the table. Cells are 45 pixels high and stand two to a row when 65 wide, so six cells give
// 3 * 45 = 135 pixels of height and four give 90.
TEST_F(EditorTest, KnoepfeStehenAnIhrenPlaetzenMitBildUndHinweis)
{
    struct Fall {
        const char *name;
        kxp::fpBtn *btn;
        int top, hoehe, zellen;
        int zellBreite;
        // May be shorter than `zellen`. Cells past its end get no hint, picture or enabled check
        // in the loop; fpBerechnung lists five hints for six cells, and its last cell is checked
        // separately below.
        std::vector<const char *> hinweise;
    };
    const Fall faelle[] = {
        {"fpbMenu", ctl->fpbMenu, 0, 135, 6, 65,
         {"Zweig bearbeiten", "Netzelement bearbeiten", "Abgang hinzufügen", "Teilnetz löschen",
          "Verbraucher anschließen", "Zweig anschließen"}},
        {"fpbVPMenu", ctl->fpbVPMenu, 0, 90, 4, 65,
         {"Verteiler-Aufbauplan anzeigen/bearbeiten", "Verteiler-Stromlaufplan anzeigen/bearbeiten",
          "markierte Elemente in den Verteilerplan übernehmen", "markierte Elemente aus dem Verteilerplan entfernen"}},
        {"fpbZoom", ctl->fpbZoom, 155, 135, 6, 65,
         {"Spannungseinstellung", "Speichern", "Prüfung", "Berechnung", "Betriebsmittelkennzeichen prüfen",
          "Betriebsmittelkennzeichen neu vergeben"}},
        {"fpDruckMode", ctl->fpDruckMode, 295, 45, 1, 130, {"Druckmodus"}},
        {"fpDruckVerwaltung", ctl->fpDruckVerwaltung, 340, 45, 1, 130, {"Verwaltung der Druckbereiche / Drucken"}},
        {"fpVerteilerplan", ctl->fpVerteilerplan, 390, 45, 1, 130, {"Verteilerplan"}},
        {"fpBerechnung", ctl->fpBerechnung, 450, 135, 6, 65,
         {"Spannungen anzeigen", "Ströme anzeigen", "Wirkleistungen anzeigen", "Blindleistungen anzeigen",
          "Spannungsfall in % bezogen auf Einspeisung"}},
        {"fpbToolTip", ctl->fpbToolTip, ctl->pbMenu->height() - 45, 45, 1, 130, {"Infofenster ein-/ausblenden"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.btn->geometry(), QRect(0, f.top, 130, f.hoehe));
        // ASSERT rather than EXPECT, because the inner loop indexes cells up to this count and
        // must not run on a button that has fewer.
        ASSERT_EQ(f.btn->CellCount(), f.zellen);
        for (int i = 0; i < f.zellen; ++i) {
            EXPECT_EQ(f.btn->Cell(i).size(), QSize(f.zellBreite, 45)) << i;
            if (i < static_cast<int>(f.hinweise.size())) {
                EXPECT_EQ(f.btn->CellHint(i), QString::fromUtf8(f.hinweise[i])) << i;
                EXPECT_FALSE(f.btn->CellPicture(i).isNull()) << i;
                EXPECT_TRUE(f.btn->CellEnabled(i)) << i;
            }
        }
    }
    // Same top edge as fpBerechnung (450): the two buttons share one place in the panel, so moving
    // one means moving the other.
    EXPECT_EQ(ctl->fpPruefung->geometry(), QRect(0, 450, 130, 90));
    EXPECT_FALSE(ctl->fpBerechnung->CellEnabled(5));
    EXPECT_TRUE(ctl->fpBerechnung->CellPicture(5).isNull());
    // The panel ends above the status bar, which takes 25 of the 600 pixels. The 575 left also put
    // fpbToolTip at 575 - 45 = 530.
    EXPECT_EQ(ctl->pbMenu->geometry(), QRect(1, 0, 134, 600 - 25));

    // Every button picture, drawn into one review sheet.
    QImage blatt(8 * 140, 6 * 140, QImage::Format_RGB32);
    blatt.fill(Qt::white);
    QPainter p(&blatt);
    int n = 0;
    for (const Fall &f : faelle) {
        f.btn->show();
        // Eight tiles to a row, each 140 pixels square. With the 5 pixel offset a button of 130 x
        // 135 just fits, so a taller one would run into the row below.
        p.drawImage(QPoint((n % 8) * 140 + 5, (n / 8) * 140 + 5), f.btn->grab().toImage());
        ++n;
    }
    // The painter has to let go of the image before it is saved.
    p.end();
    blatt.save(KXP_AUSGABE(QStringLiteral("editor_knoepfe.png")));
}

// Expected values are in twips where multiplied by 15, otherwise in pixels. At 800 x 400 the
// drawing area starts at 2040 / 15 = 136, which leaves 800 - 136 = 664 pixels of width, and 400 -
// 25 = 375 of height.
TEST_F(EditorTest, SichtbereichFolgtDenFormelnInTwips)
{
    // Inner 12000 x 6000 twips, status bar 375 twips.
    Aufbauen(800, 400);
    EXPECT_EQ(ctl->statBar->height() * 15, 375);
    EXPECT_EQ(ctl->pbNetz->x() * 15, 2040);
    EXPECT_EQ(ctl->lngSichtBreite, 664);
    EXPECT_EQ(ctl->lngSichtHoehe, 375);
    EXPECT_EQ(ctl->pbNetz->height() * 15, 5625);
    ctl->fpbToolTip->SetCellValue(0, true);
    ctl->PositionierungControls();
    // The open information panel takes 375 - 260 = 115 pixels off the visible height, while pbNetz
    // itself keeps its full height: the panel reduces what counts as visible, not the widget.
    EXPECT_EQ(ctl->lngSichtHoehe, 260);
    EXPECT_EQ(ctl->pbNetz->height() * 15, 5625);
    EXPECT_TRUE(ctl->fpbToolTip->CellValue(0)); // the toggle keeps its state over the layout
    // The information panel's top follows the main window's outer height.
    const int top = ctl->picToolTip->y();
    // The host height is in twips, so 600 more move the panel down by 600 / 15 = 40 pixels.
    host.hoehe += 600;
    ctl->PositionierungControls();
    EXPECT_EQ(ctl->picToolTip->y(), top + 40);
}

TEST_F(EditorTest, UnterDreihundertPixelBleibtAllesStehen)
{
    struct Fall {
        int w, h;
        bool layout;
    };
    // One side below 300 is enough to skip the layout; exactly 300 x 300 is still laid out.
    for (const Fall f : {Fall{299, 600, false}, Fall{800, 299, false}, Fall{300, 300, true}}) {
        Aufbauen(900, 700);
        const QRect vorher = ctl->pbNetz->geometry();
        ctl->resize(f.w, f.h);
        // Reset after building and resizing, so that the count holds just the redraws of the
        // PositionierungControls call below.
        zeichnungen = 0;
        ctl->PositionierungControls();
        EXPECT_EQ(ctl->pbNetz->geometry() != vorher, f.layout) << f.w << "x" << f.h;
        EXPECT_EQ(zeichnungen, f.layout ? 1 : 0) << f.w << "x" << f.h;
    }
}

TEST_F(EditorTest, ZoomSetztZellgroesseUndBalkenAufNull)
{
    beispiel::MittleresNetz(N());
    ctl->NetzZeichnen();
    // Scrolled away from 0 first, otherwise the reset by Zoom would not show.
    ctl->VScroll->setValue(120);
    ctl->Zoom(150);
    EXPECT_EQ(N().RectL(), 90);
    EXPECT_EQ(ctl->VScroll->value(), 0);
    EXPECT_EQ(ctl->HScroll->value(), 0);
    // Zoom takes a percentage and sets the cell to 60 * 1.5 = 90 pixels, but does not report back
    // to the host; ZoomVollbild does so at its limits.
    EXPECT_TRUE(host.zoom.empty());
    Bild(QStringLiteral("editor_zoom150.png"));
}

TEST_F(EditorTest, VollbildMeldetZoomNurAnDenGrenzen)
{
    struct Fall {
        const char *name;
        int breite, hoehe;
        // A plain function pointer, which the lambdas in the table convert to because they capture
        // nothing.
        void (*netz)(clsNetz &);
        float ergebnis; // 0: between the limits
        std::vector<qint32> meldung;
    };
    const Fall faelle[] = {
        {"klein", 1400, 1000, [](clsNetz &n) { n.Create(); }, 3.0f, {300}},
        {"gross", 800, 600, [](clsNetz &n) { beispiel::GrossesNetz(n, 400); }, 0.5f, {50}},
        {"mittel", 800, 600, [](clsNetz &n) { beispiel::KleinesNetz(n); }, 0.0f, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Aufbauen(f.breite, f.hoehe);
        f.netz(N());
        ctl->NetzZeichnen();
        const float z = ctl->ZoomVollbild();
        if (f.ergebnis > 0) {
            EXPECT_FLOAT_EQ(z, f.ergebnis);
        } else {
            EXPECT_GT(z, 0.5f);
            EXPECT_LT(z, 3.0f);
            EXPECT_FLOAT_EQ(N().ZoomFaktor(), z);
        }
        // Compares the complete list of reports, in percent, so it must be empty after Aufbauen;
        // an entry left over from the previous case would fail this one.
        EXPECT_EQ(host.zoom, f.meldung);
    }
    // A fit within 0.01 of the current zoom keeps it.
    const float z = N().ZoomFaktor();
    // Works on the network of the last table row, "mittel". Its fit lies between the limits; a row
    // ending at a limit would not suit this step.
    N().ZoomFaktor(z + 0.005f);
    EXPECT_FLOAT_EQ(ctl->ZoomVollbild(), z + 0.005f);
    Bild(QStringLiteral("editor_vollbild.png"));
}

// "Vollbild" takes in the load names right of the last column: after the fit every name ends
// inside the visible area.
TEST_F(EditorTest, VollbildZeigtDieLastnamenGanz)
{
    Aufbauen(1400, 1000);
    beispiel::KleinesNetz(N());
    // Longer names make the text reach well past the last column, so a fit that measured just the
    // cells would cut them off.
    for (const auto &o : N().colObjects)
        if (o->ClassID() == KlassenID::Verbraucher)
            o->Name(o->Name() + QStringLiteral(" Steckdosen Nordseite"));
    ctl->NetzZeichnen();
    const float z = ctl->ZoomVollbild();
    // At either limit the zoom is clamped and need not fit the network, so the check below holds
    // just for a result strictly between them.
    ASSERT_GT(z, 0.5f);
    ASSERT_LT(z, 3.0f);
    ctl->NetzZeichnen();
    const qint32 R = N().RectL();
    ASSERT_GE(R, 40) << "names are drawn from 40 pixels a cell";
    const QFontMetricsF fm(kxp::ArialSchrift(std::max(4.0, kxp::Round(16.0 * z)), false));
    qint32 links = 0, oben = 0, w = 0, h = 0;
    N().GetDrawParam(links, oben, w, h);
    for (const auto &o : N().colObjects) {
        if (o->ClassID() != KlassenID::Verbraucher)
            continue;
        float x = 0, y = 0;
        qint32 k = 1;
        o->Get_Position(x, y, k);
        // Right end of the name in view coordinates: it starts 1.1 cells right of the object's
        // position and counts for at most five cells of width. With R = 60 that is 66 pixels to
        // the start and up to 300 of text, less the scroll offset.
        const double ende = std::round(x + 1.1 * R) + std::min(fm.horizontalAdvance(o->Name()), 5.0 * R) - links;
        // The tolerance is one percent of the view plus 3 pixels, 13 pixels for a view 1000 wide.
        EXPECT_LE(ende, ctl->lngSichtBreite * 1.01 + 3) << o->Name().toStdString();
    }
    Bild(QStringLiteral("editor_vollbild_lastnamen.png"));
}

TEST_F(EditorTest, BildlaufSchritteFolgenDerZellgroesse)
{
    beispiel::MittleresNetz(N());
    struct Fall {
        float zoom;
        int klein, gross;
    };
    // A page is one cell and a small step a tenth of it: zoom 1.5 gives 90 and 9. At zoom 0.1 the
    // cell is 6 pixels and the tenth 0.6, yet the step must be 1, since a step of 0 would not
    // scroll.
    for (const Fall f : {Fall{1.0f, 6, 60}, Fall{0.1f, 1, 6}, Fall{1.5f, 9, 90}}) {
        N().ZoomFaktor(f.zoom);
        ctl->NetzZeichnen();
        EXPECT_EQ(ctl->VScroll->singleStep(), f.klein) << f.zoom;
        EXPECT_EQ(ctl->VScroll->pageStep(), f.gross) << f.zoom;
        EXPECT_EQ(ctl->HScroll->singleStep(), f.klein) << f.zoom;
    }
}

TEST_F(EditorTest, BalkenErstUeberDreiKleinenSchrittenUeberhang)
{
    beispiel::MittleresNetz(N());
    ctl->NetzZeichnen();
    qint32 l = 0, t = 0, w = 0, h = 0;
    N().GetDrawParam(l, t, w, h);
    // Heights at which the diagram exceeds the view by 18 (three small changes) or 19 pixels.
    for (const int ueber : {18, 19}) {
        // The 25 pixels make up for the status bar, so the view height is exactly h - ueber. The
        // 200 extra in width cover the 136 of the tool panel and leave 64 spare, which keeps the
        // horizontal bar out of the test.
        Aufbauen(w + 200, h - ueber + 25);
        beispiel::MittleresNetz(N());
        ctl->NetzZeichnen();
        EXPECT_EQ(ctl->lngSichtHoehe, h - ueber);
        // isVisibleTo asks whether the bar would show if the control did, so the result does not
        // depend on the control being on screen.
        EXPECT_EQ(ctl->VScroll->isVisibleTo(ctl.get()), ueber == 19) << ueber;
        EXPECT_FALSE(ctl->HScroll->isVisibleTo(ctl.get()));
    }
    // Shown, scrolled, then the view grows past the diagram: the bar hides and its offset is 0
    // from the next redraw on.
    ctl->VScroll->setValue(ctl->VScroll->maximum());
    N().GetDrawParam(l, t, w, h);
    EXPECT_GT(t, 0);
    ctl->resize(ctl->width(), ctl->height() + 200);
    ctl->PositionierungControls();
    EXPECT_FALSE(ctl->VScroll->isVisibleTo(ctl.get()));
    N().GetDrawParam(l, t, w, h);
    EXPECT_EQ(t, 0);
}

TEST_F(EditorTest, GeschachteltesZeichnenAusDemBalkenZeichnetNicht)
{
    beispiel::MittleresNetz(N());
    ctl->NetzZeichnen();
    ASSERT_TRUE(ctl->VScroll->isVisibleTo(ctl.get()));
    ctl->VScroll->setValue(ctl->VScroll->maximum());
    // Zooming out shrinks the bar's maximum; the value change it causes runs the change handler
    // inside the redraw.
    N().ZoomFaktor(0.5f);
    zeichnungen = 0;
    ctl->NetzZeichnen();
    EXPECT_EQ(zeichnungen, 1);
    qint32 l = 0, t = 0, w = 0, h = 0;
    N().GetDrawParam(l, t, w, h);
    // The offset has to match the bar's value after its maximum shrank; one read before that would
    // leave picture and bar apart.
    EXPECT_EQ(t, ctl->VScroll->isVisibleTo(ctl.get()) ? ctl->VScroll->value() : 0);
}

TEST_F(EditorTest, SeitenweiseBlaetternNurMitSichtbaremBalken)
{
    ctl->NetzZeichnen();
    ASSERT_FALSE(ctl->VScroll->isVisibleTo(ctl.get()));
    zeichnungen = 0;
    // On the empty plan both bars are hidden, and paging must return without a redraw.
    ctl->VScroll_Down();
    ctl->HScroll_Down();
    EXPECT_EQ(zeichnungen, 0);

    beispiel::GrossesNetz(N(), 200);
    ctl->NetzZeichnen();
    ASSERT_TRUE(ctl->VScroll->isVisibleTo(ctl.get()));
    ctl->VScroll_Down();
    EXPECT_EQ(ctl->VScroll->value(), 60);
    qint32 l = 0, t = 0, w = 0, h = 0;
    N().GetDrawParam(l, t, w, h);
    EXPECT_EQ(t, 60);
    ctl->VScroll_Up();
    // The first call goes from 60 back to 0, the second must stay there. At the other end, a page
    // of 60 from 10 below the maximum stops at the maximum.
    ctl->VScroll_Up();
    EXPECT_EQ(ctl->VScroll->value(), 0);
    ctl->VScroll->setValue(ctl->VScroll->maximum() - 10);
    ctl->VScroll_Down();
    EXPECT_EQ(ctl->VScroll->value(), ctl->VScroll->maximum());
    Bild(QStringLiteral("editor_gross.png"));
}
