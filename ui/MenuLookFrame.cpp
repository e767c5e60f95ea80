/*
 * Routes a frame's menu messages to the menu kit. Each pop-up is first handled by the base frame,
 * then optionally greyed where no command handler answers, then prepared by the kit. Measure, draw
 * and mnemonic requests go to the kit first and fall back to the frame when the kit declines.
 */
#include "ui/MenuLookFrame.h"

#include "fw/win/App.h"
#include "fw/win/Commands.h"
#include "menukit/MenuKit.h"

namespace ui {

void MenuLookFrame::AttachMenuLook()
{
    menukit::ConvertMenuBar(Handle());
    menukit::EnableMenuLook(Handle(), true);
}

void MenuLookFrame::AttachMenuBarAtFirstPaint(UINT menuResource)
{
    if (m_menuAttached)
        return;
    // Set before loading, so a failed load is never retried at later paints.
    m_menuAttached = 1;
    if (HMENU menu = LoadMenuA(fw::App::Instance(), MAKEINTRESOURCEA(menuResource)))
        SetMenu(Handle(), menu);
}

void MenuLookFrame::GreyUnserved(HMENU menu)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        UINT id = GetMenuItemID(menu, i);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;  // a separator or a submenu
        fw::CommandUpdate update;
        update.id = id;
        // False means no window on the route answered the update query, so the item is greyed.
        if (!RouteCommand(id, &update))
            EnableMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION | MF_GRAYED);
    }
}

void MenuLookFrame::OnInitMenuPopup(HMENU menu, UINT index, bool systemMenu)
{
    fw::FrameWindow::OnInitMenuPopup(menu, index, systemMenu);
    // The window menu belongs to the system and keeps its drawing, as the
    // menu bar does.
    if (systemMenu)
        return;
    if (m_greyUnserved)
        GreyUnserved(menu);
    menukit::PrepareMenu(Handle(), menu, menukit::HasMenuLook(Handle()), 0);
}

bool MenuLookFrame::OnMeasureItem(UINT controlId, MEASUREITEMSTRUCT* mis)
{
    // The frame's handler sees only the items the kit does not measure.
    return menukit::MeasureMenuEntry(Handle(), mis) || fw::FrameWindow::OnMeasureItem(controlId, mis);
}

bool MenuLookFrame::OnDrawItem(UINT controlId, DRAWITEMSTRUCT* dis)
{
    return menukit::PaintMenuEntry(Handle(), dis) || fw::FrameWindow::OnDrawItem(controlId, dis);
}

LRESULT MenuLookFrame::OnMenuChar(UINT ch, UINT flags, HMENU menu)
{
    if (menukit::MenuUsesOwnerDraw(menu))
        return menukit::FindMenuMnemonic(static_cast<char>(ch), flags, menu);
    return fw::FrameWindow::OnMenuChar(ch, flags, menu);
}

}  // namespace ui
