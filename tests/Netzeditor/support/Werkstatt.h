#pragma once
// A small workshop as a planner draws it: its own 400 kVA transformer, the main board "HV" with a
// 250 A NH fuse to "UV Werkstatt" and a 63 A NH fuse to "UV Büro"; in the workshop a 15 kW motor
// behind a motor-protection switch and a 32 A welding socket, in the office a socket circuit of
// 1.5 mm² and 1000 m (far too long: its voltage drop is about half the voltage), a lighting
// circuit and a server rack. Every device has its catalogue entry (shipped catalogue), every cable
// its type, length, impedance and permissible current. Commercial plant, TN system.
#include "RechenNetz.h"
#include "clsMotorschutz.h"

#include <QString>

namespace werkstatt {

using rechennetz::Dreiphasig;
using rechennetz::Einphasig;
using rechennetz::Kabel;
using rechennetz::Verdrahtung;

// Catalogue entries of the shipped protective-device catalogue used by the plan.
namespace kat {
constexpr qint32 NH1_gL_250 = 1314;
constexpr qint32 NH00_gL_63 = 1110;
constexpr qint32 LS_B_10 = 202;
constexpr qint32 LS_B_16 = 204;
constexpr qint32 LS_C_16 = 214;
constexpr qint32 LS_C_32 = 217;
} // namespace kat

struct Werkstatt {
    // Boards.
    qint32 HV = 2, UVW = -1, UVB = -1, motorV = -1, schweissV = -1, doseV = -1, lichtV = -1, serverV = -1;
    // Branches.
    qint32 zUVW = -1, zUVB = -1, zMotor = -1, zSchweiss = -1, zDose = -1, zLicht = -1, zServer = -1;
    // Loads and the motor-protection switch.
    qint32 motor = -1, schweiss = -1, dose = -1, licht = -1, server = -1, motorschutz = -1;
};

// Copper cable of cross-section q mm² and length l m: resistance at 20 °C, 0.08 mohm/m reactance.
inline Kabel Kupfer(const char *bauart, double q, double l)
{
    return Kabel{0.0178 * l / q, 0.00008 * l, l, q, QString::fromUtf8(bauart)};
}

// The first device of the class in branch z.
inline qint32 Geraet(clsNetz &n, qint32 z, short klasse)
{
    return dynamic_cast<clsZweig *>(n.GetObjectByID(z, false))->FindClassID(&n, klasse);
}

inline void Fuse(clsNetz &n, qint32 id, qint32 katalog, double in, const QString &ch, const QString &bauform,
                 short pole)
{
    auto *s = dynamic_cast<clsSicherung *>(n.GetObjectByID(id, false));
    s->Set_Parameter(katalog, in, ch, bauform);
    s->AnzahlPole(pole);
    s->AnzahlGeraete(1);
}

// A circuit at board v: branch with the devices and the cable (permissible current iz), its board
// named `name`.
inline qint32 Kreis(clsNetz &n, rechennetz::Bauer &b, qint32 v, const Verdrahtung &w, std::vector<short> geraete,
                    const Kabel &k, double iz, const QString &name, qint32 &board)
{
    const qint32 z = b.Zweig(v, w, geraete, &k);
    dynamic_cast<clsLeitung *>(n.GetObjectByID(Geraet(n, z, KlassenID::Leitung), false))
        ->Set_Parameter2(QStringLiteral("C"), 30, 1, 0, iz);
    n.GetObjectByID(z, false)->Name(QStringLiteral("Abzweig ") + name);
    board = b.Verteilung(z);
    n.GetObjectByID(board, false)->Name(name);
    return z;
}

inline qint32 Last(clsNetz &n, rechennetz::Bauer &b, qint32 v, const Verdrahtung &w, double p, double cosphi,
                   bool konstLeistung, bool stern, const QString &name, bool steckdose = false)
{
    const qint32 id = b.Last(v, w, p, cosphi, konstLeistung, stern);
    auto &l = b.El<clsVerbraucher>(id);
    l.Name(name);
    l.Set_Steckdose(steckdose);
    return id;
}

// Builds the workshop into a new network (Create is called here).
inline Werkstatt Plan(clsNetz &n)
{
    Werkstatt w;
    n.Create();
    // Own transformer 400 kVA, uk 4 %, Pk 4.6 kW, on a 500 MVA medium-voltage grid.
    n.Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 400, 4, 4.6, 4, 0.4, 1);
    n.GetObjectByID(w.HV, false)->Name(QStringLiteral("HV"));
    rechennetz::Bauer b(n);

    w.zUVW = Kreis(n, b, w.HV, Dreiphasig(0), {KlassenID::Sicherung}, Kupfer("NYY-J 5x", 95, 30), 298,
                   QStringLiteral("UV Werkstatt"), w.UVW);
    Fuse(n, Geraet(n, w.zUVW, KlassenID::Sicherung), kat::NH1_gL_250, 250, QStringLiteral("gL"), QStringLiteral("NH1"), 3);
    w.zUVB = Kreis(n, b, w.HV, Dreiphasig(0), {KlassenID::Sicherung}, Kupfer("NYY-J 5x", 16, 40), 96,
                   QStringLiteral("UV Büro"), w.UVB);
    Fuse(n, Geraet(n, w.zUVB, KlassenID::Sicherung), kat::NH00_gL_63, 63, QStringLiteral("gL"), QStringLiteral("NH00"), 3);

    // Workshop: 15 kW motor (class 10A switch 24-32 A set to 29 A), 32 A welding socket.
    w.zMotor = Kreis(n, b, w.UVW, Dreiphasig(1), {KlassenID::Motorschutzschalter}, Kupfer("NYM-J 4x", 4, 20), 36,
                     QStringLiteral("Säge"), w.motorV);
    w.motorschutz = Geraet(n, w.zMotor, KlassenID::Motorschutzschalter);
    b.El<clsMotorschutz>(w.motorschutz).Set_Parameter(QStringLiteral("10A"), 32, 29, true, 13, 32.0 / 24.0, 50);
    w.motor = Last(n, b, w.motorV, Dreiphasig(1), 15000, 0.85, true, false, QStringLiteral("Kreissäge"));
    w.zSchweiss = Kreis(n, b, w.UVW, Dreiphasig(0), {KlassenID::Leitungsschutzschalter}, Kupfer("NYM-J 5x", 6, 15),
                        46, QStringLiteral("Schweißen"), w.schweissV);
    Fuse(n, Geraet(n, w.zSchweiss, KlassenID::Leitungsschutzschalter), kat::LS_C_32, 32, QStringLiteral("C"),
         QString(), 3);
    w.schweiss = Last(n, b, w.schweissV, Dreiphasig(0), 11000, 0.9, true, true, QStringLiteral("Schweißsteckdose"), true);

    // Office: sockets at the end of 1000 m of 1.5 mm², lighting, server rack.
    w.zDose = Kreis(n, b, w.UVB, Einphasig(1), {KlassenID::Leitungsschutzschalter}, Kupfer("NYM-J 3x", 1.5, 1000),
                    19.5, QStringLiteral("Steckdosen Büro"), w.doseV);
    Fuse(n, Geraet(n, w.zDose, KlassenID::Leitungsschutzschalter), kat::LS_B_16, 16, QStringLiteral("B"), QString(), 1);
    w.dose = Last(n, b, w.doseV, Einphasig(1), 2000, 1, false, true, QStringLiteral("Steckdosen"), true);
    w.zLicht = Kreis(n, b, w.UVB, Einphasig(2), {KlassenID::Leitungsschutzschalter}, Kupfer("NYM-J 3x", 1.5, 25), 19.5,
                     QStringLiteral("Licht Büro"), w.lichtV);
    Fuse(n, Geraet(n, w.zLicht, KlassenID::Leitungsschutzschalter), kat::LS_B_10, 10, QStringLiteral("B"), QString(), 1);
    w.licht = Last(n, b, w.lichtV, Einphasig(2), 1200, 0.95, true, true, QStringLiteral("Beleuchtung"));
    w.zServer = Kreis(n, b, w.UVB, Einphasig(3), {KlassenID::Leitungsschutzschalter}, Kupfer("NYM-J 3x", 2.5, 15), 27,
                      QStringLiteral("Server"), w.serverV);
    Fuse(n, Geraet(n, w.zServer, KlassenID::Leitungsschutzschalter), kat::LS_C_16, 16, QStringLiteral("C"), QString(), 1);
    w.server = Last(n, b, w.serverV, Einphasig(3), 3500, 0.95, true, true, QStringLiteral("Serverschrank"));
    return w;
}

} // namespace werkstatt
