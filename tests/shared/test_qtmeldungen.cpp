// Real message boxes: texts with names are shown as typed.
#include "Meldung.h"
#include "QtMeldungen.h"

#include <QApplication>
#include <QMessageBox>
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
