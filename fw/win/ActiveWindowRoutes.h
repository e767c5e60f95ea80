// Commands that a frame passes on to the thread's active window. The frame
// names the commands it forwards; each window class registers the ones it
// serves, and a command reaches the active window only when the window is of
// exactly that class (a class derived from it is not served).
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "fw/win/RuntimeClass.h"
#include "fw/win/Window.h"

namespace fw {

class ActiveWindowRoutes {
public:
    // The ids this table forwards; any other id is not its concern.
    template <std::size_t N>
    explicit ActiveWindowRoutes(const UINT (&forwarded)[N]) : m_forwarded(forwarded, forwarded + N)
    { }

    // When the active window is exactly a T, id runs serve on it: a member
    // function of T (&T::OnNext) or anything callable with a T&. An id the
    // table does not forward is not registered.
    template <class T, class Serve>
    void Register(UINT id, Serve serve)
    {
        if (!Forwards(id))
            return;
        m_routes.push_back(Route{&T::ClassInfo(), &IsExactly<T, Window>, id,
                                 [serve](Window& w) { std::invoke(serve, static_cast<T&>(w)); }});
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
