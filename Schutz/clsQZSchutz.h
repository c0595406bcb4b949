#pragma once
// Entry class of KXPGuard4. The host creates one object (ErzeugeQZSchutz), initialises it with
// the error component and the project-archive component, and hands it to KXPGrid4, which reaches
// the characteristics object through oSchutzkennlinien:
//
//   auto schutz = ErzeugeQZSchutz();
//   schutz->Init(errPtnr, projekt);
//   _clsQZSchutzkennlinie *k = schutz->oSchutzkennlinien();
//   if (k->OpenKennlinienDatabase()) {
//       double tMin = 0, tMax = 0;
//       k->GetAusschaltzeit(500.0, tMin, tMax, sicherungID); // loads the device, then evaluates
//       k->GetAusschaltzeit(600.0, tMin, tMax);              // -1: the same device, no database
//       k->CloseKennlinienDatabase();
//   }
#include "IVTRQErrPtnr.h"
#include "IVTRQProjekt.h"
#include "KXPGuard4_export.h"
#include "SchutzDialoge.h"
#include "clsQZSchutzkennlinie.h"
#include <memory>
#include <type_traits>

// Published interface of the entry class, members in the published order.
class KXPGUARD4_EXPORT _clsQZSchutz {
public:
    static constexpr const char *IID = "CBA9CDF0-DC1A-43FF-BB65-93D8F92CB7BE";
    virtual ~_clsQZSchutz();

    // The device dialogs. Each call makes its dialog, shows it modally and releases it before it
    // returns; the values come back through `werte` (see each member). The defaults show nothing
    // and return False.
    // Fuse family: opens the catalogue for the dialog's lifetime; False (values untouched) when it
    // cannot be opened, when Init fails or when the user cancels.
    virtual bool FormularSicherung(const QString &strGeraeteKennung, SicherungWerte &werte);
    // Motor protection: True when the class that comes back is not empty. Whenever the dialog was
    // shown, all values are written back, also after a cancel (then with an empty class).
    virtual bool FormularMotorSchutz(MotorschutzWerte &werte);
    // Circuit breaker: True and all values written back only when the user accepted.
    virtual bool FormularLeistungsschalter(LeistungsschalterWerte &werte);

    // The one characteristics object of this entry object; every call returns the same object.
    virtual _clsQZSchutzkennlinie *oSchutzkennlinien() = 0;
    // Checks the two objects: the error component must implement IVTRQErrPtnr (it then becomes
    // the component's error component), the archive must implement IVTRQProjekt (only checked).
    // A nullptr counts as an object of the wrong kind.
    virtual bool Init(IVTRQErrPtnr *oErrPtnr, IVTRQProjekt *oProjekt) = 0;

    // Any other objects: the interface test is a cross-cast.
    template <class E, class P>
    bool Init(E *oErrPtnr, P *oProjekt)
    {
        return Init(Als<IVTRQErrPtnr>(oErrPtnr), Als<IVTRQProjekt>(oProjekt));
    }

private:
    template <class Z, class Q>
    static Z *Als(Q *q)
    {
        if constexpr (std::is_base_of_v<Z, Q>)
            return q;
        else if constexpr (std::is_polymorphic_v<Q>)
            return dynamic_cast<Z *>(q);
        else
            return nullptr;
    }
};

class KXPGUARD4_EXPORT clsQZSchutz : public _clsQZSchutz {
public:
    explicit clsQZSchutz(const QString &programmPfad = QString());
    ~clsQZSchutz() override;

    bool FormularSicherung(const QString &strGeraeteKennung, SicherungWerte &werte) override;
    bool FormularMotorSchutz(MotorschutzWerte &werte) override;
    bool FormularLeistungsschalter(LeistungsschalterWerte &werte) override;
    _clsQZSchutzkennlinie *oSchutzkennlinien() override { return m_kennlinien.get(); }
    // The concrete characteristics object (for code inside the component and for tests).
    clsQZSchutzkennlinie &Kennlinien() { return *m_kennlinien; }
    using _clsQZSchutz::Init;
    bool Init(IVTRQErrPtnr *oErrPtnr, IVTRQProjekt *oProjekt) override;

private:
    std::unique_ptr<clsQZSchutzkennlinie> m_kennlinien;
};

// Factory of the component: creates an entry object with its characteristics object.
KXPGUARD4_EXPORT std::unique_ptr<_clsQZSchutz> ErzeugeQZSchutz(const QString &programmPfad = QString());
