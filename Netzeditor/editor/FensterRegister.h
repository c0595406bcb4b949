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

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include <QWidget>

namespace kxpgrid {

template <class I>
using FensterMacher = std::function<std::unique_ptr<I>(QWidget *eltern)>;

// The registry's slot for one interface (empty when nothing is registered).
KXPGRID4_EXPORT std::any &FensterEintrag(std::type_index schnittstelle);

// Every interface registered so far, with a maker of its window as a plain widget (nullptr when
// the window is none): checks that hold for every window of the component.
KXPGRID4_EXPORT std::map<std::type_index, FensterMacher<QWidget>> &AlleFenster();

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

// Registers the maker of the window behind interface I; returns the maker it replaces.
template <class I>
FensterMacher<I> RegistriereFenster(FensterMacher<I> macher)
{
    std::any &eintrag = FensterEintrag(typeid(I));
    FensterMacher<I> alt;
    if (auto *m = std::any_cast<FensterMacher<I>>(&eintrag))
        alt = std::move(*m);
    eintrag = std::move(macher);
    AlleFenster()[typeid(I)] = [](QWidget *eltern) {
        std::unique_ptr<I> fenster = ErzeugeFenster<I>(eltern);
        std::unique_ptr<QWidget> w(dynamic_cast<QWidget *>(fenster.get()));
        if (w)
            fenster.release();
        return w;
    };
    return alt;
}

// A static object in a window's source file registers its maker when the library loads.
template <class I>
struct FensterKlasse {
    explicit FensterKlasse(FensterMacher<I> macher) { RegistriereFenster<I>(std::move(macher)); }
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
