// Command tables: one static table per class of {id, handler, update}. A
// command (menu item, accelerator) is offered to the targets of its route,
// the view, then the frame, then the application; the first target whose
// table holds the id takes it. The same tables answer WM_INITMENUPOPUP: the
// update function of an entry decides whether its item is enabled and
// checked.
#pragma once

#include <windows.h>

#include <cstddef>

namespace fw {

struct CommandUpdate {
    UINT id = 0;
    bool enabled = true;
    bool checked = false;
    bool checkSet = false;  // the item's check mark is left alone unless set

    void Enable(bool on) { enabled = on; }
    void SetCheck(bool on)
    {
        checked = on;
        checkSet = true;
    }
};

// A key's command that the main frame passes on to the active window
// (fw/win/ActiveWindowRoutes.h). A row that names one also serves that key
// while its window is the active one: the handler runs without the updater.
struct RoutedKey {
    UINT id;
};

template <class T>
struct Command {
    using Handler = void (T::*)();
    using RangeHandler = void (T::*)(UINT id);
    using Updater = void (T::*)(CommandUpdate&);

    constexpr Command(UINT id_, Handler h, Updater u = nullptr)
        : first(id_), last(id_), handler(h), rangeHandler(nullptr), update(u), routedKey(0)
    { }
    constexpr Command(UINT id_, Handler h, RoutedKey key)
        : first(id_), last(id_), handler(h), rangeHandler(nullptr), update(nullptr), routedKey(key.id)
    { }
    constexpr Command(UINT id_, Handler h, Updater u, RoutedKey key)
        : first(id_), last(id_), handler(h), rangeHandler(nullptr), update(u), routedKey(key.id)
    { }
    // A key's command only: the window's own route never takes it (an
    // empty range of ids), since no item of its menus has this command or
    // the item's command does something else.
    constexpr Command(RoutedKey key, Handler h)
        : first(1), last(0), handler(h), rangeHandler(nullptr), update(nullptr), routedKey(key.id)
    { }
    // A range of ids served by one handler that is told which id came.
    constexpr Command(UINT first_, UINT last_, RangeHandler h, Updater u = nullptr)
        : first(first_), last(last_), handler(nullptr), rangeHandler(h), update(u), routedKey(0)
    { }

    UINT first;
    UINT last;
    Handler handler;
    RangeHandler rangeHandler;
    Updater update;
    UINT routedKey;  // 0: none
};

// Anything that can take commands: windows and the application.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Executes id when update is null, otherwise fills *update. Returns
    // whether this target's table holds the id. Overrides look in their own
    // table first and then call their base class.
    virtual bool OnCmdMsg(UINT id, CommandUpdate* update)
    {
        (void)id;
        (void)update;
        return false;
    }
};

// Looks id up in a class's table; the usual body of an OnCmdMsg override:
//   return fw::DispatchCommand(this, kCommands, id, update) || Base::OnCmdMsg(id, update);
// The table must be complete where this is called: define OnCmdMsg in the
// .cpp after the table, or use the pointer-and-count form.
template <class T>
bool DispatchCommand(T* self, const Command<T>* table, std::size_t count, UINT id, CommandUpdate* update)
{
    for (std::size_t i = 0; i < count; ++i) {
        const Command<T>& c = table[i];
        if (id < c.first || id > c.last)
            continue;
        if (update != nullptr) {
            if (c.update != nullptr)
                (self->*c.update)(*update);
        } else if (c.handler != nullptr) {
            (self->*c.handler)();
        } else if (c.rangeHandler != nullptr) {
            (self->*c.rangeHandler)(id);
        }
        return true;
    }
    return false;
}

template <class T, std::size_t N>
bool DispatchCommand(T* self, const Command<T> (&table)[N], UINT id, CommandUpdate* update)
{
    return DispatchCommand(self, table, N, id, update);
}

// Enables, greys and checks the items of a pop-up menu from the route of
// target (items no target knows are left as they are).
class Window;
void UpdateMenuCommands(Window& target, HMENU menu);

}  // namespace fw
