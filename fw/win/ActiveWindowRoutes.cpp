#include "fw/win/ActiveWindowRoutes.h"

#include <algorithm>

namespace fw {

bool ActiveWindowRoutes::Forwards(UINT id) const
{
    return std::find(m_forwarded.begin(), m_forwarded.end(), id) != m_forwarded.end();
}

// Routes are found by the window's class record; the dynamic type then
// confirms it, since a subclass that declares no record of its own reports
// its base's.
const ActiveWindowRoutes::Route* ActiveWindowRoutes::RouteFor(const Window* active, UINT id) const
{
    if (active == nullptr)
        return nullptr;
    const RuntimeClass* record = &active->GetRuntimeClass();
    for (const Route& route : m_routes)
        if (route.id == id && route.record == record && route.isExactly(active))
            return &route;
    return nullptr;
}

bool ActiveWindowRoutes::ActiveWindowServes(UINT id) const
{
    return RouteFor(Window::FromHandle(GetActiveWindow()), id) != nullptr;
}

bool ActiveWindowRoutes::RouteToActiveWindow(UINT id) const
{
    Window* active = Window::FromHandle(GetActiveWindow());
    const Route* route = RouteFor(active, id);
    if (route == nullptr)
        return false;
    route->serve(*active);
    return true;
}

}  // namespace fw
