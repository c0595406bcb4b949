#include "ctlKXPLblUnitConvert.h"
#include "Fehler.h"
#include "FehlerBox.h"
#include "modRunden.h"
#include "modSingle.h"
#include "modTwips.h"
#include "modVTGlobal.h"
#include "modWertTexte.h"
#include "modZahlText.h"
#include <QLabel>

using namespace kxp;

namespace {
constexpr double kKommaBreite = 135; // twips, as designed

void setzeFarbe(QLabel *l, const QColor &c)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
}
} // namespace

ctlKXPLblUnitConvert::ctlKXPLblUnitConvert(QWidget *parent)
    : QWidget(parent), lblKomma(new QLabel(QStringLiteral(","), this)), lblValueVor(new QLabel(QStringLiteral("lblI"), this)),
      lblValueNach(new QLabel(QStringLiteral("lblI"), this)), lblEinheit(new QLabel(this))
{
    setAutoFillBackground(true);
    m_font = font();
    const QFont entwurf(QStringLiteral("Arial"), 12);
    for (QLabel *l : {lblKomma, lblValueVor, lblValueNach, lblEinheit}) {
        l->setFont(entwurf);
        l->setAutoFillBackground(false);
        setzeFarbe(l, Qt::black);
    }
    lblKomma->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblValueVor->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lblValueNach->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblEinheit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblKomma->resize(TwipsZuPixel(kKommaBreite, TwipsProPixel(this)), lblKomma->height());

    // The decimal separator of the system: the second character of 0.1 in the pattern "0.0".
    strDezimal = FormatZahl(0.1, 1).mid(1, 1);
    lblKomma->setText(strDezimal);
}

ctlKXPLblUnitConvert *KXPQtyLabel4_Create(QWidget *parent) { return new ctlKXPLblUnitConvert(parent); }

void ctlKXPLblUnitConvert::SkalaLabel()
{
    ConvertUnit(sngWert, strVorsatz, dblFaktor);
    // A time above 1 stays in the base unit; only smaller times get a prefix.
    if (m_time && sngWert > 1) {
        strVorsatz.clear();
        dblFaktor = 1;
    }
}

void ctlKXPLblUnitConvert::FormatLabel(QLabel *vor, QLabel *nach, double x)
{
    // The decimals label sizes itself to its text, whichever way the text was written.
    struct Anpassen {
        QLabel *l;
        ~Anpassen() { l->adjustSize(); }
    } anpassen{nach};
    try {
        // Rounding to a negative number of decimals is an invalid call, as in the old runtime.
        if (m_stellenNach < 0)
            RaiseUngueltigerAufruf(QStringLiteral("KXPQtyLabel4"));
        x = Round(x, m_stellenNach);
        if (x == 0) {
            vor->setText(QStringLiteral("0"));
            nach->setText(QStringLiteral("0"));
            return;
        }
        const QString s = ZahlTextInvariant(x);
        const int p = s.indexOf(QLatin1Char('.')) + 1;
        if (p == 0) {
            vor->setText(s);
            nach->setText(QStringLiteral("0"));
            return;
        }
        if (p == 2) {
            // No digit before the point: the integer part is 0, and a negative value keeps its sign.
            vor->setText(s.startsWith(QLatin1Char('-')) ? QStringLiteral("-0") : QStringLiteral("0"));
        } else {
            vor->setText(s.left(p - 1));
        }
        nach->setText(s.mid(p, m_stellenNach));
    } catch (...) {
        FehlerBox(QStringLiteral("Komponente LabelUnitConvert [FormatLabel]"));
    }
}

void ctlKXPLblUnitConvert::SetStandardValue(double v)
{
    // Every failure is passed over; the next step still runs.
    m_standardValue = v;
    try {
        sngWert = CSng(v);
    } catch (...) {
    }
    if (m_convert) {
        try {
            SkalaLabel();
        } catch (...) {
        }
        try {
            FormatLabel(lblValueVor, lblValueNach, Round(sngWert / dblFaktor, 1));
        } catch (...) {
        }
        lblEinheit->setText(strVorsatz + m_unit);
    } else {
        FormatLabel(lblValueVor, lblValueNach, sngWert);
    }
    emit PropertyChanged(QStringLiteral("StandardValue"));
    emit Change();
}

void ctlKXPLblUnitConvert::setzeTextfarbe()
{
    const QColor c = FarbeZuQColor(m_foreColor);
    for (QLabel *l : {lblValueVor, lblValueNach, lblKomma})
        setzeFarbe(l, c);
}

void ctlKXPLblUnitConvert::resizeEvent(QResizeEvent *) { Reset(); }

void ctlKXPLblUnitConvert::Reset()
{
    const int tpp = TwipsProPixel(this);
    const double W = double(width()) * tpp;
    const double H = double(height()) * tpp;
    auto px = [tpp](double twips) { return TwipsZuPixel(twips, tpp); };

    QFont schrift = lblEinheit->font();
    schrift.setFamily(m_font.family());
    schrift.setPointSizeF(m_font.pointSizeF() > 0 ? m_font.pointSizeF() : schrift.pointSizeF());
    schrift.setBold(m_font.bold());
    schrift.setItalic(m_font.italic());
    lblEinheit->setFont(schrift);
    setzeTextfarbe();
    for (QLabel *l : {lblValueVor, lblValueNach, lblKomma})
        l->setFont(schrift);
    QFont eigene = font();
    eigene.setFamily(m_font.family());
    setFont(eigene);
    if (m_bold) {
        schrift.setBold(true);
        for (QLabel *l : {lblValueVor, lblValueNach, lblKomma, lblEinheit})
            l->setFont(schrift);
    }

    lblValueVor->setGeometry(0, 0, px(W / 3), px(H));
    lblKomma->setGeometry(lblValueVor->width(), 0, lblKomma->width(), px(H));
    lblValueNach->move(lblKomma->x() + lblKomma->width(), 0);
    lblValueNach->setText(QString(qMax(0, m_stellenNach) + 1, QLatin1Char('0')));
    lblValueNach->adjustSize();
    const int einheitLinks = lblValueNach->x() + qRound(1.1 * lblValueNach->width());
    lblEinheit->setGeometry(einheitLinks, 0, qMax(0, width() - einheitLinks), px(H));

    QPalette pal = palette();
    pal.setColor(QPalette::Window, FarbeZuQColor(m_backColor));
    setPalette(pal);

    sngWert = CSng(m_standardValue);
    if (m_convert) {
        SkalaLabel();
        FormatLabel(lblValueVor, lblValueNach, Round(sngWert / dblFaktor, 1));
        lblEinheit->setText(strVorsatz + m_unit);
    } else {
        FormatLabel(lblValueVor, lblValueNach, sngWert);
        lblEinheit->setText(m_unit);
    }
    emit Change();
}

void ctlKXPLblUnitConvert::SetFont(const QFont &f)
{
    m_font = f;
    emit PropertyChanged(QStringLiteral("Font"));
}

void ctlKXPLblUnitConvert::SetFontName(const QString &v)
{
    m_fontName = v;
    emit PropertyChanged(QStringLiteral("FontName"));
}

void ctlKXPLblUnitConvert::SetFontSize(float v)
{
    m_fontSize = v;
    emit PropertyChanged(QStringLiteral("FontSize"));
}

void ctlKXPLblUnitConvert::SetUnit(const QString &v)
{
    m_unit = v;
    emit PropertyChanged(QStringLiteral("Unit"));
}

void ctlKXPLblUnitConvert::SetBorder(bool v)
{
    m_border = v;
    emit PropertyChanged(QStringLiteral("Border"));
}

void ctlKXPLblUnitConvert::SetBold(bool v)
{
    m_bold = v;
    emit PropertyChanged(QStringLiteral("Bold"));
}

void ctlKXPLblUnitConvert::SetTime(bool v)
{
    m_time = v;
    emit PropertyChanged(QStringLiteral("Time"));
}

void ctlKXPLblUnitConvert::SetConvert(bool v)
{
    m_convert = v;
    emit PropertyChanged(QStringLiteral("Convert"));
}

void ctlKXPLblUnitConvert::SetBackColor(qint32 v)
{
    m_backColor = v;
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void ctlKXPLblUnitConvert::SetForeColor(qint32 v)
{
    m_foreColor = v;
    setzeTextfarbe();
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void ctlKXPLblUnitConvert::SetStellenNach(qint32 v)
{
    m_stellenNach = v;
    emit PropertyChanged(QStringLiteral("StellenNach"));
}

void ctlKXPLblUnitConvert::ReadProperties(const PropertyBag &bag)
{
    const QFont umgebung = parentWidget() ? parentWidget()->font() : font();
    m_font = bag.ReadProperty(QStringLiteral("Font"), umgebung).value<QFont>();
    m_fontName = bag.ReadProperty(QStringLiteral("FontName"), QStringLiteral("Arial")).toString();
    m_fontSize = bag.ReadProperty(QStringLiteral("FontSize"), qint16(12)).toFloat();
    m_unit = bag.ReadProperty(QStringLiteral("Unit"), QString()).toString();
    m_standardValue = bag.ReadProperty(QStringLiteral("StandardValue"), qint16(1)).toDouble();
    m_backColor = bag.ReadProperty(QStringLiteral("BackColor"), qint32(0x8000000F)).toInt();
    m_foreColor = bag.ReadProperty(QStringLiteral("ForeColor"), qint32(0)).toInt();
    m_convert = bag.ReadProperty(QStringLiteral("Convert"), false).toBool();
    m_bold = bag.ReadProperty(QStringLiteral("Bold"), false).toBool();
    m_stellenNach = bag.ReadProperty(QStringLiteral("StellenNach"), qint16(3)).toInt();
    m_time = bag.ReadProperty(QStringLiteral("Time"), false).toBool();
    Reset();
}

void ctlKXPLblUnitConvert::WriteProperties(PropertyBag &bag) const
{
    const QFont umgebung = parentWidget() ? parentWidget()->font() : QWidget::font();
    bag.WriteProperty(QStringLiteral("Font"), m_font, umgebung);
    bag.WriteProperty(QStringLiteral("FontName"), m_fontName, QStringLiteral("Arial"));
    bag.WriteProperty(QStringLiteral("FontSize"), m_fontSize, qint16(12));
    bag.WriteProperty(QStringLiteral("Unit"), m_unit, QString());
    bag.WriteProperty(QStringLiteral("StandardValue"), m_standardValue, qint16(1));
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, qint32(0x8000000F));
    bag.WriteProperty(QStringLiteral("ForeColor"), m_foreColor, qint32(0));
    bag.WriteProperty(QStringLiteral("Convert"), m_convert, false);
    bag.WriteProperty(QStringLiteral("Bold"), m_bold, false);
    bag.WriteProperty(QStringLiteral("StellenNach"), m_stellenNach, qint16(3));
    bag.WriteProperty(QStringLiteral("Time"), m_time, false);
}
