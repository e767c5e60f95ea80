// The frame windows whose menus wear the menu kit's look: the main window
// and the day planner. The frame attaches the look once its window exists;
// from then on every pop-up is prepared, measured, drawn and searched for
// mnemonics by the kit, after the command tables have enabled and checked it.
#pragma once

#include <windows.h>

#include "fw/win/Frame.h"

namespace ui {

class MenuLookFrame : public fw::FrameWindow {
protected:
    // Prepares the menu bar and turns the look on; call once the window exists.
    void AttachMenuLook();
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
};

}  // namespace ui
