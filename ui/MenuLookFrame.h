// The frame windows whose menus wear the menu kit's look: the main window,
// the day planner, the week view, the year view and the to-do list. The
// frame attaches the look once its window exists; from then on every pop-up
// is prepared, measured, drawn and searched for mnemonics by the kit, after
// the command tables have enabled and checked it.
#pragma once

#include <windows.h>

#include "fw/win/Frame.h"

namespace ui {

class MenuLookFrame : public fw::FrameWindow {
protected:
    // Prepares the menu bar and turns the look on; call once the window exists.
    void AttachMenuLook();
    // The planner windows get their menu bar at their first paint, after
    // they were placed and shown without one: the first call attaches the
    // menu resource, later calls do nothing.
    void AttachMenuBarAtFirstPaint(UINT menuResource);
    // Menu items that no window on the command route serves are shown greyed
    // (the main window's menus); off unless asked for.
    void GreyUnservedCommands(bool on) { m_greyUnserved = on; }

    void OnInitMenuPopup(HMENU menu, UINT index, bool systemMenu) override;
    bool OnMeasureItem(UINT controlId, MEASUREITEMSTRUCT* mis) override;
    bool OnDrawItem(UINT controlId, DRAWITEMSTRUCT* dis) override;
    LRESULT OnMenuChar(UINT ch, UINT flags, HMENU menu) override;

private:
    void GreyUnserved(HMENU menu);

    bool m_greyUnserved = false;
    int m_menuAttached = 0;
};

}  // namespace ui
