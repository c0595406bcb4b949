#pragma once
// Reads a recorded picture as a list of shapes, each with the pen, brush and text colour in force
// when it was drawn, so tests can check shapes, texts and colours without looking at pixels.
#include "clsMFPic.h"

#include <QRect>
#include <QString>
#include <algorithm>
#include <vector>

namespace plantest {

struct Form {
    kxp::MFBefehl::Art art;
    std::vector<QPoint> punkte; // 0.01 mm
    QString text;
    bool vertikal = false;
    bool fett = false;
    int32_t stiftFarbe = 0, stiftStil = 0, stiftBreite = 0;
    int32_t pinselFarbe = 0xFFFFFF, pinselModus = 0;
    int32_t textFarbe = 0;
    int32_t flags = 0;
    // Circle radius in mm (for an ellipse with a square box).
    double Radius() const { return (punkte[1].x() - punkte[0].x()) / 200.0; }
    QRectF BoxMM() const
    {
        return QRectF(QPointF(punkte[0]) / 100.0, QPointF(punkte[1]) / 100.0).normalized();
    }
};

inline std::vector<Form> Formen(const kxp::clsMFPic &mf)
{
    using A = kxp::MFBefehl::Art;
    std::vector<Form> formen;
    Form zustand{A::Linie, {}};
    bool fett = false;
    for (const kxp::MFBefehl &b : mf.Befehle()) {
        switch (b.art) {
        case A::Stift:
            zustand.stiftFarbe = b.farbe;
            zustand.stiftStil = b.stil;
            zustand.stiftBreite = b.breite;
            break;
        case A::Pinsel:
            zustand.pinselFarbe = b.farbe;
            zustand.pinselModus = b.modus;
            break;
        case A::Textfarbe:
            zustand.textFarbe = b.farbe;
            break;
        case A::Schrift:
            fett = b.fett;
            break;
        case A::Linie:
        case A::Rechteck:
        case A::Ellipse:
        case A::Text: {
            Form f = zustand;
            f.art = b.art;
            f.punkte = b.punkte;
            f.text = b.text;
            f.vertikal = b.vertikal;
            f.fett = fett;
            f.flags = b.flags;
            formen.push_back(f);
            break;
        }
        default:
            break;
        }
    }
    return formen;
}

inline std::vector<Form> NurArt(const std::vector<Form> &formen, kxp::MFBefehl::Art art)
{
    std::vector<Form> r;
    std::copy_if(formen.begin(), formen.end(), std::back_inserter(r), [art](const Form &f) { return f.art == art; });
    return r;
}

} // namespace plantest
