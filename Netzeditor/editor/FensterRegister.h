#pragma once
// The one window registry of KXPGrid4. Every window of the component is made through it, by the
// interface the caller uses, never by its class:
//
//   // in the window's own source file (as element classes register with ElementFabrik):
//   static const kxpgrid::FensterKlasse<IfrmBeispiel> registriert(
//       [](QWidget *eltern) { return std::make_unique<frmBeispiel>(eltern); });
//
//   // where the window is needed:
//   auto frm = kxpgrid::ErzeugeFenster<IfrmBeispiel>(this);
//   if (!frm) ... // no window registered: the same as a failed Init
//
//   // in a test: a recording fake in its place while the object lives
//   kxpgrid::FensterErsatz<IfrmBeispiel> ersatz([&](QWidget *) { return std::make_unique<Fake>(...); });
//
// The interface of a window is an abstract class with a virtual destructor; the maker returns the
// window owned by the caller.
#include "KXPGrid4_export.h"

#include <QWidget>

#include <any>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace kxpgrid {

template <class I>
using FensterMacher = std::function<std::unique_ptr<I>(QWidget *eltern)>;

// The registry's slot for one interface (empty when nothing is registered).
KXPGRID4_EXPORT std::any &FensterEintrag(std::type_index schnittstelle);

// Registers the maker of the window behind interface I; returns the maker it replaces.
template <class I>
FensterMacher<I> RegistriereFenster(FensterMacher<I> macher)
{
    std::any &eintrag = FensterEintrag(typeid(I));
    FensterMacher<I> alt;
    if (auto *m = std::any_cast<FensterMacher<I>>(&eintrag))
        alt = std::move(*m);
    eintrag = std::move(macher);
    return alt;
}

// A new window behind interface I, or nullptr when none is registered (the caller treats that as
// a failed Init).
template <class I>
std::unique_ptr<I> ErzeugeFenster(QWidget *eltern)
{
    auto *m = std::any_cast<FensterMacher<I>>(&FensterEintrag(typeid(I)));
    if (!m || !*m)
        return nullptr;
    return (*m)(eltern);
}

// Every interface that a window's source registered, with a maker that opens the window now behind
// it as a widget (nullptr when there is none), so that tests can go through every window.
struct RegistriertesFenster {
    const char *Schnittstelle;
    std::function<std::unique_ptr<QWidget>(QWidget *eltern)> Oeffnen;
};
KXPGRID4_EXPORT std::vector<RegistriertesFenster> &AlleFenster();

// A static object in a window's source file registers its maker when the library loads.
template <class I>
struct FensterKlasse {
    explicit FensterKlasse(FensterMacher<I> macher)
    {
        RegistriereFenster<I>(std::move(macher));
        AlleFenster().push_back({typeid(I).name(), [](QWidget *eltern) -> std::unique_ptr<QWidget> {
                                     std::unique_ptr<I> f = ErzeugeFenster<I>(eltern);
                                     auto *w = dynamic_cast<QWidget *>(f.get());
                                     if (!w)
                                         return nullptr;
                                     f.release();
                                     return std::unique_ptr<QWidget>(w);
                                 }});
    }
};

// Puts another maker in place while the object lives (tests), then restores the previous one.
template <class I>
class FensterErsatz {
public:
    explicit FensterErsatz(FensterMacher<I> macher) : m_alt(RegistriereFenster<I>(std::move(macher))) {}
    ~FensterErsatz() { RegistriereFenster<I>(std::move(m_alt)); }
    FensterErsatz(const FensterErsatz &) = delete;
    FensterErsatz &operator=(const FensterErsatz &) = delete;

private:
    FensterMacher<I> m_alt;
};

} // namespace kxpgrid
