// The year view: twelve month grids of one year, 4 across and 3 down, the
// days with entries in their own colour and today inverted. Hovering a day
// shows its summary, a left click opens its day planner, a right click its
// week. At most one exists (TheYearView).
#pragma once

#include <windows.h>

#include <string>

#include "fw/win/Gdi.h"
#include "planner/PrintRequester.h"
#include "planner/layout/YearGrid.h"
#include "ui/LookDialog.h"
#include "ui/MenuLookFrame.h"

namespace fw {
class ActiveWindowRoutes;
}

class ViewYear : public ui::MenuLookFrame, public planner::PrintRequester {
    FW_DECLARE_RUNTIME_CLASS(ViewYear)

public:
    ViewYear();
    ~ViewYear() override;

    // Creates and shows the window on year; dc (the main window's) measures
    // the cells and the screen. False when no window could be made; the
    // object is then the caller's to delete.
    bool Create(HDC dc, int year);

    // Commands (menu 121; Next and Previous also from the main frame).
    void OnNext();
    void OnPrevious();
    static void RegisterActiveWindowCommands(fw::ActiveWindowRoutes& routes);
    void OnClearYear();
    void OnPrint();
    void OnCloseWindow();
    void OnQuickHints();

    // Draws on the screen or (printing) on a printer's page.
    void DrawYear(HDC dc, bool printing);

    // The printout of the month view's print job: the year on one page.
    HWND PrintWindow() const override { return Handle(); }
    std::string PrintDocumentName() const override;
    void PrintPage(fw::DC& printer, UINT page) override;

    int Year() const { return m_year; }
    // The cells as the last screen paint drew them.
    const planner::YearGrid& Grid() const { return m_grid; }
    int HoveredMonth() const { return m_hoverMonth; }
    int HoveredDay() const { return m_hoverDay; }

protected:
    bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override;
    void OnPaint() override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnRButtonDown(UINT flags, POINT pt) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnMove(int x, int y) override;

private:
    // Measures the cells on dc into grid and lays the year out.
    void LayoutCells(HDC dc, bool printing, planner::YearGrid& grid);
    void DrawMonth(fw::DC& dc, const planner::YearGrid& grid, int month, const planner::YearMarks& marks,
                   int todayMonth, int todayDay, bool printing);
    void Step(int direction);
    void StopHovering();
    void ReleaseMouse();

    int m_year = 0;
    planner::YearGrid m_grid;
    int m_hoverMonth = -1;
    int m_hoverDay = -1;
};

// The one year view, or null while none is open.
ViewYear* TheYearView();

// "Quick hints on using the Year View".
class YearHelpDialog : public ui::LookDialog {
public:
    YearHelpDialog();

protected:
    bool OnInitDialog() override;
};

namespace planner {

// Clear Year after its two questions: the slot editors of the open planners
// of that year commit and close first, then every entry of the year goes,
// then those planners and the other views repaint.
void EraseYearEntries(int year);

}  // namespace planner
