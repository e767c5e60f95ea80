// Commands that a frame passes on to the thread's active window. The frame
// names the commands it forwards; each window class registers its command
// table, whose rows name the keys they serve (fw::RoutedKey), and a command
// reaches the active window only when the window is of exactly that class
// (a class derived from it is not served).
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "fw/win/Commands.h"
#include "fw/win/RuntimeClass.h"
#include "fw/win/Window.h"

namespace fw {

class ActiveWindowRoutes {
public:
    // The ids this table forwards; any other id is not its concern.
    template <std::size_t N>
    explicit ActiveWindowRoutes(const UINT (&forwarded)[N]) : m_forwarded(forwarded, forwarded + N)
    { }

    // When the active window is exactly a T, a forwarded key runs the
    // handler of the first row of T's table that names it. Keys the frame
    // does not forward are left out.
    template <class T, std::size_t N>
    void Register(const Command<T> (&table)[N])
    {
        for (const Command<T>& row : table)
            if (row.routedKey != 0 && row.handler != nullptr && Forwards(row.routedKey))
                m_routes.push_back(Route{&T::ClassInfo(), &IsExactly<T, Window>, row.routedKey,
                                         [handler = row.handler](Window& w) { (static_cast<T&>(w).*handler)(); }});
    }

    bool Forwards(UINT id) const;
    // Whether the active window's class serves id.
    bool ActiveWindowServes(UINT id) const;
    // Runs id on the active window when its class serves it; false when
    // nothing served it.
    bool RouteToActiveWindow(UINT id) const;

private:
    struct Route {
        const RuntimeClass* record;
        bool (*isExactly)(const Window*);
        UINT id;
        std::function<void(Window&)> serve;
    };
    const Route* RouteFor(const Window* active, UINT id) const;

    std::vector<UINT> m_forwarded;
    std::vector<Route> m_routes;
};

}  // namespace fw
