// The hint window as the Qt message service shows it.
#include "Meldung.h"
#include "QtMeldungen.h"
#include "clsInfo.h"
#include "frmInfotext.h"
#include "testsupport.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The real message service for one test.
struct QtDienst {
    QtDienst() { kxp::InstalliereQtMeldungen(); }
    ~QtDienst() { kxp::SetzeMeldungsDienst(nullptr); }
};
} // namespace

TEST(frmInfotext, ShowInfoMitAnkreuzenUndEsc)
{
    QtDienst dienst;
    clsInfo info;
    QObject kontext;
    const QString text = QStringLiteral("Anzahl der Stromkreise zu niedrig!");
    bool gesehen = false;
    kxptest::BeiModalemFenster(&kontext, [&](QWidget *w) {
        auto *f = qobject_cast<frmInfotext *>(w);
        ASSERT_NE(f, nullptr);
        gesehen = true;
        EXPECT_EQ(f->lblInfo()->text(), text);
        EXPECT_TRUE(f->windowTitle().isEmpty());
        EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(f->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(f->palette().color(QPalette::Window), QColor(63, 130, 181));
        EXPECT_EQ(f->cmdClose()->palette().color(QPalette::Button), QColor(136, 179, 212));
        EXPECT_EQ(f->cmdClose()->text(), QStringLiteral("Schließen"));
        EXPECT_EQ(f->chkDeaktivate()->text(), QStringLiteral("diesen Hinweis nicht mehr anzeigen"));
        EXPECT_FALSE(f->chkDeaktivate()->isChecked());
        f->grab().save(KXP_AUSGABE(QStringLiteral("frmInfotext.png")));
        f->chkDeaktivate()->setChecked(true);
        QTest::keyClick(f, Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
    });
    info.ShowInfo(text, 1);
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(info.HideMsg(1));

    // number 1 is hidden now: nothing shows
    {
        QObject nurHier;
        bool zweitesMal = false;
        kxptest::BeiModalemFenster(&nurHier, [&](QWidget *) { zweitesMal = true; });
        info.ShowInfo(text, 1);
        EXPECT_FALSE(zweitesMal);
    }

    // number 2 still shows, its box unticked again; closed with "Schließen" it stays shown next time
    bool zwei = false;
    kxptest::BeiModalemFenster(&kontext, [&](QWidget *w) {
        auto *f = qobject_cast<frmInfotext *>(w);
        ASSERT_NE(f, nullptr);
        zwei = true;
        EXPECT_FALSE(f->chkDeaktivate()->isChecked());
        QTest::mouseClick(f->cmdClose(), Qt::LeftButton);
    });
    info.ShowInfo(QStringLiteral("zweiter Hinweis"), 2);
    EXPECT_TRUE(zwei);
    EXPECT_FALSE(info.HideMsg(2));
}

TEST(frmInfotext, EingebauterTextUndSchliessen)
{
    frmInfotext f;
    const QStringList zeilen = f.lblInfo()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(zeilen.size(), 14);
    EXPECT_EQ(zeilen[0], QStringLiteral("Hinweis:"));
    EXPECT_EQ(zeilen[6], QStringLiteral("- Über die rechte Maustaste wählen Sie dann \"Umgebung markieren\"."));
    EXPECT_EQ(zeilen[9], QStringLiteral("   mit dem grünen Haken."));
    EXPECT_EQ(zeilen[13], QStringLiteral("Weitere Information finden Sie im Benutzerhandbuch."));
    EXPECT_EQ(frmInfotext::EingebauterText().count(QStringLiteral("\r\n")), 13);
    EXPECT_EQ(f.ReturnValue(), 0);
    // the whole text fits: the window grows for it, box and button stay below it
    EXPECT_GE(f.lblInfo()->height(), f.lblInfo()->heightForWidth(f.lblInfo()->width()));
    EXPECT_GE(f.chkDeaktivate()->y(), f.lblInfo()->geometry().bottom());
    EXPECT_LE(f.cmdClose()->geometry().bottom(), f.height());
    f.show();
    f.grab().save(KXP_AUSGABE(QStringLiteral("frmInfotext_eingebaut.png")));

    // the window system's close request only hides it; the tick still answers
    f.chkDeaktivate()->setChecked(true);
    EXPECT_FALSE(f.close());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.ReturnValue(), 1);
}
