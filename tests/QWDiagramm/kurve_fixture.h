#pragma once
// A chart of 400 x 300 pixels that records what it draws, measures text with a fixed rule (width
// per character, one line height, in pixels) and answers message boxes from a script.
#include "Meldung.h"
#include "clsBildflaeche.h"
#include "ctlKXPKurve.h"
#include <gtest/gtest.h>
#include <vector>

class KurveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        k.resize(400, 300);
        k.Flaeche().SetzeGroesse(QSize(400, 300));
        k.Flaeche().SetzeAufzeichnung(true);
        Messung(5, 10);
    }
    void Messung(double proZeichen, double hoehe)
    {
        k.Flaeche().SetzeTextMessung(
            [=](const QString &t, const QFont &) { return QSizeF(proZeichen * t.size(), hoehe); });
    }
    using Art = kxp::BildBefehl::Art;
    std::vector<kxp::BildBefehl> Befehle(Art art) const
    {
        std::vector<kxp::BildBefehl> r;
        for (const auto &b : k.Flaeche().Aufzeichnung())
            if (b.art == art)
                r.push_back(b);
        return r;
    }
    std::vector<kxp::BildBefehl> Linien(qint32 farbe) const
    {
        std::vector<kxp::BildBefehl> r;
        for (const auto &b : Befehle(Art::Linie))
            if (b.farbe == farbe)
                r.push_back(b);
        return r;
    }
    QStringList Texte() const
    {
        QStringList r;
        for (const auto &b : Befehle(Art::Text))
            r << b.text;
        return r;
    }
    const kxp::BildBefehl *Text(const QString &text) const
    {
        for (const auto &b : k.Flaeche().Aufzeichnung())
            if (b.art == Art::Text && b.text == text)
                return &b;
        return nullptr;
    }

    kxp::SkriptMeldungen meldungen;
    ctlKXPKurve k;
};
