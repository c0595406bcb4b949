#pragma once
// An event with any number of listeners, raised synchronously in the order the listeners connected.
// Arguments passed by reference (bool &blnStop) reach every listener as the same variable.
#include <QtGlobal>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class Ereignis {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a listener; the returned number disconnects it again.
    int Verbinde(Handler h)
    {
        m_liste.push_back(Eintrag{++m_letzte, std::make_unique<Handler>(std::move(h))});
        return m_letzte;
    }

    // A listener disconnected while the event is being raised (also from inside its own call) is
    // not called again; it is destroyed once the outermost raise has returned.
    void Trenne(int nummer)
    {
        for (auto &e : m_liste)
            if (e.nummer == nummer)
                e.nummer = 0;
        if (m_tiefe == 0)
            aufraeumen();
        else
            m_getrennt = true;
    }

    bool HatListener() const
    {
        for (const auto &e : m_liste)
            if (e.nummer != 0)
                return true;
        return false;
    }

    // Listeners connected while the event is being raised are first called at the next raise; a
    // listener may connect or disconnect listeners (itself included) from inside its call. The
    // handlers live in their own allocations, so a listener connected during the raise (which may
    // move the list) leaves the one being called where it is.
    void Ausloesen(Args... args)
    {
        struct Tiefe {
            Ereignis &e;
            Tiefe(Ereignis &e_) : e(e_) { ++e.m_tiefe; }
            ~Tiefe()
            {
                if (--e.m_tiefe == 0 && e.m_getrennt)
                    e.aufraeumen();
            }
        } tiefe(*this);
        const size_t n = m_liste.size();
        for (size_t i = 0; i < n; ++i)
            if (m_liste[i].nummer != 0)
                (*m_liste[i].handler)(args...);
    }

private:
    struct Eintrag {
        int nummer; // 0 once disconnected
        std::unique_ptr<Handler> handler;
    };
    void aufraeumen()
    {
        std::erase_if(m_liste, [](const Eintrag &e) { return e.nummer == 0; });
        m_getrennt = false;
    }
    std::vector<Eintrag> m_liste;
    int m_letzte = 0;
    int m_tiefe = 0;
    bool m_getrennt = false; // a listener was disconnected during a raise
};
