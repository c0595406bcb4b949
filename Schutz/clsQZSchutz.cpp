#include "clsQZSchutz.h"
#include "Meldung.h"
#include "modSchutzGlobal.h"

_clsQZSchutz::~_clsQZSchutz() = default;

bool _clsQZSchutz::FormularSicherung(const QString &, SicherungWerte &) { return false; }
bool _clsQZSchutz::FormularMotorSchutz(MotorschutzWerte &) { return false; }
bool _clsQZSchutz::FormularLeistungsschalter(LeistungsschalterWerte &) { return false; }

IfrmSicherung::~IfrmSicherung() = default;
IfrmMotorschutz::~IfrmMotorschutz() = default;
IfrmLstgSchalter::~IfrmLstgSchalter() = default;

kxpguard::DialogMacher &kxpguard::Dialoge()
{
    static DialogMacher macher;
    return macher;
}

bool clsQZSchutz::FormularSicherung(const QString &strGeraeteKennung, SicherungWerte &werte)
{
    if (!m_kennlinien->OpenKennlinienDatabase())
        return false;
    bool ergebnis = false;
    {
        std::unique_ptr<IfrmSicherung> frm;
        if (kxpguard::Dialoge().Sicherung)
            frm = kxpguard::Dialoge().Sicherung();
        if (frm && frm->Init(this, m_kennlinien.get(), strGeraeteKennung, werte)) {
            frm->ZeigeModal();
            ergebnis = frm->FetchData(werte);
        }
    } // the dialog is gone before the catalogue closes
    m_kennlinien->CloseKennlinienDatabase();
    return ergebnis;
}

bool clsQZSchutz::FormularMotorSchutz(MotorschutzWerte &werte)
{
    std::unique_ptr<IfrmMotorschutz> frm;
    if (kxpguard::Dialoge().Motorschutz)
        frm = kxpguard::Dialoge().Motorschutz();
    if (frm && frm->Init(werte)) {
        frm->ZeigeModal();
        frm->FetchData(werte);
    } else {
        werte.strKlasse.clear();
    }
    return !werte.strKlasse.isEmpty();
}

bool clsQZSchutz::FormularLeistungsschalter(LeistungsschalterWerte &werte)
{
    std::unique_ptr<IfrmLstgSchalter> frm;
    if (kxpguard::Dialoge().Leistungsschalter)
        frm = kxpguard::Dialoge().Leistungsschalter();
    if (!frm || !frm->Init(werte))
        return false;
    frm->ZeigeModal();
    if (!frm->OK())
        return false;
    frm->FetchData(werte);
    return true;
}

clsQZSchutz::clsQZSchutz(const QString &programmPfad)
    : m_kennlinien(std::make_unique<clsQZSchutzkennlinie>(programmPfad))
{
}

clsQZSchutz::~clsQZSchutz() = default;

bool clsQZSchutz::Init(IVTRQErrPtnr *oErrPtnr, IVTRQProjekt *oProjekt)
{
    static const QString titel = QStringLiteral("KXPGuard3");
    if (!oErrPtnr) {
        kxp::MsgBox(QStringLiteral("Falscher Objekttyp 'KXPFault4'!"), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler,
                    titel);
        return false;
    }
    kxpguard::SetzeErrPtnr(oErrPtnr);
    if (!oProjekt) {
        kxp::MsgBox(QStringLiteral("Falscher Objekttyp 'KXPArchive4'!"), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler,
                    titel);
        return false;
    }
    return true;
}

std::unique_ptr<_clsQZSchutz> ErzeugeQZSchutz(const QString &programmPfad)
{
    return std::make_unique<clsQZSchutz>(programmPfad);
}
