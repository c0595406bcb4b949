// Real message boxes: texts with names are shown as typed.
#include "Meldung.h"
#include "QtMeldungen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

TEST(QtMeldungen, TextMitSpitzenKlammernErscheintWieGeschrieben)
{
    kxp::QtMeldungen dienst;
    Qt::TextFormat format = Qt::RichText;
    QString text;
    // Reads the open box and closes it from inside its own event loop.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        text = box->text();
        box->accept();
    });
    kxp::MsgAnfrage a;
    a.Text = QStringLiteral("ObjectFound: 7 / 3\nPlan <b>Keller</b> & Co");
    dienst.Zeige(a);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(text, a.Text);
}

TEST(QtMeldungen, EnterPressesTheNamedDefaultButton)
{
    kxp::QtMeldungen dienst;
    for (auto [standard, erwartet] : {std::pair{std::optional<kxp::MsgAntwort>{}, kxp::MsgAntwort::Ja},
                                      std::pair{std::optional{kxp::MsgAntwort::Nein}, kxp::MsgAntwort::Nein}}) {
        // Enter in the open box, from inside its own event loop.
        QTimer::singleShot(0, [] {
            QWidget *box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
        });
        kxp::MsgAnfrage a;
        a.Text = QStringLiteral("Soll die ausgewählte Zeile wirklich gelöscht werden ?");
        a.Knoepfe = kxp::MsgKnoepfe::JaNein;
        a.Standard = standard;
        EXPECT_EQ(dienst.Zeige(a), erwartet);
    }
    // Without a user the scripted service answers with the default button as well.
    kxp::SkriptMeldungen skript;
    EXPECT_EQ(kxp::MsgBox(QStringLiteral("?"), kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Frage, QStringLiteral("T"),
                          kxp::MsgAntwort::Nein),
              kxp::MsgAntwort::Nein);
    EXPECT_EQ(skript.Anfragen.at(0).Standard, kxp::MsgAntwort::Nein);
}

// A Yes/No question is answered only by its buttons: Escape and the close box leave it open (a
// "Nein" that throws work away must be chosen). A question with "Abbrechen" keeps both for
// "Abbrechen".
TEST(QtMeldungen, AYesNoQuestionIsAnsweredOnlyByItsButtons)
{
    kxp::QtMeldungen dienst;
    struct Fall {
        kxp::MsgKnoepfe knoepfe;
        bool escape;                 // Escape, else the close box
        bool bleibtOffen;            // the box still open afterwards
        kxp::MsgAntwort erwartet;    // the answer once the box has ended
    };
    const Fall faelle[] = {
        {kxp::MsgKnoepfe::JaNein, true, true, kxp::MsgAntwort::Ja},
        {kxp::MsgKnoepfe::JaNein, false, true, kxp::MsgAntwort::Ja},
        {kxp::MsgKnoepfe::JaNeinAbbrechen, true, false, kxp::MsgAntwort::Abbrechen},
        {kxp::MsgKnoepfe::JaNeinAbbrechen, false, false, kxp::MsgAntwort::Abbrechen},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.knoepfe == kxp::MsgKnoepfe::JaNein ? "Ja/Nein, " : "Ja/Nein/Abbrechen, ") +
                     (f.escape ? "Escape" : "close box"));
        bool offen = false;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            if (f.escape) {
                // Where a real key arrives: the focused button, from which it goes on to the box.
                QWidget *ziel = box->focusWidget() ? box->focusWidget() : box;
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(ziel, &esc);
            } else {
                box->close();
            }
            offen = box->isVisible();
            // Still open, it is answered with "Ja".
            if (offen)
                box->button(QMessageBox::Yes)->click();
        });
        kxp::MsgAnfrage a;
        a.Text = QStringLiteral("Wollen Sie den Anlagenplan 'Halle' speichern?");
        a.Knoepfe = f.knoepfe;
        EXPECT_EQ(dienst.Zeige(a), f.erwartet);
        EXPECT_EQ(offen, f.bleibtOffen);
    }
}

// A long message (a list of names under its reason) keeps its first paragraph as the box's text
// and shows the rest in a read-only field below it and above its buttons, in which a list longer
// than the field scrolls, so that the box with its OK stays on the screen. A short message is the
// box's text alone.
TEST(QtMeldungen, ALongMessageShowsItsListInAFieldThatScrolls)
{
    kxp::QtMeldungen dienst;
    const QString grund =
        QStringLiteral("Auf dem Blatt 2 fanden diese Bezeichnungen an ihrem Element keinen Platz, auch gekürzt nicht, und fehlen:");
    for (const int zeilen : {3, 150}) {
        SCOPED_TRACE(zeilen);
        QStringList liste;
        for (int i = 1; i <= zeilen; ++i)
            liste << QStringLiteral("Verbraucher \u201ESteckdose %1\u201C an Verteilung \u201EUV %1\u201C").arg(i);
        const QString text = grund + QStringLiteral("\n\n") + liste.join(QLatin1Char('\n'));
        QString boxText, feldText;
        bool feld = false, liestNur = false, ordnung = false, aufDemSchirm = false;
        int rollweite = -1;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            boxText = box->text();
            if (const QPlainTextEdit *f = box->findChild<QPlainTextEdit *>()) {
                feld = true;
                feldText = f->toPlainText();
                liestNur = f->isReadOnly();
                rollweite = f->verticalScrollBar()->maximum();
                const QDialogButtonBox *knoepfe = box->findChild<QDialogButtonBox *>();
                const QLabel *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
                ordnung = knoepfe && label && label->geometry().bottom() <= f->geometry().top() &&
                          f->geometry().bottom() <= knoepfe->geometry().top();
            }
            aufDemSchirm = box->screen()->availableGeometry().height() >= box->frameGeometry().height();
            box->accept();
        });
        kxp::MsgAnfrage a;
        a.Text = text;
        dienst.Zeige(a);
        EXPECT_TRUE(aufDemSchirm);
        if (zeilen < 20) {
            EXPECT_FALSE(feld);
            EXPECT_EQ(boxText, text);
            continue;
        }
        ASSERT_TRUE(feld);
        EXPECT_EQ(boxText, grund);
        EXPECT_EQ(feldText, liste.join(QLatin1Char('\n')));
        EXPECT_TRUE(liestNur);
        EXPECT_TRUE(ordnung);
        EXPECT_GT(rollweite, 0);
    }
}
