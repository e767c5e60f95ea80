// The week view: the entries of 7, 14 or 28 consecutive days as one
// scrolling column, a heading line per day and a line per entry. At most one
// exists (TheWeekView); the main frame opens it and moves it to other weeks.
// It draws the store afresh at every paint and keeps no entry.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "fw/win/Gdi.h"
#include "planner/PrintRequester.h"
#include "planner/layout/WeekLayout.h"
#include "ui/LookDialog.h"
#include "ui/MenuLookFrame.h"

namespace fw {
class ActiveWindowRoutes;
}

class ViewWeek : public ui::MenuLookFrame, public planner::PrintRequester {
    FW_DECLARE_RUNTIME_CLASS(ViewWeek)

public:
    ViewWeek();
    ~ViewWeek() override;

    // Creates and shows the window on the week of the date; dc (the main
    // window's) measures the font and the screen. False, with no window,
    // for a date the view refuses; the object is then the caller's to delete.
    bool Create(HDC dc, int year, int month, int day);
    // Moves to the week of the date, keeping the number of days shown; a
    // refused date changes nothing.
    void GoToDate(int year, int month, int day);

    // Commands (menu 67; Next and Previous also from the main frame).
    void OnNext();
    void OnPrevious();
    static void RegisterActiveWindowCommands(fw::ActiveWindowRoutes& routes);
    void OnCopyToClipboard();
    void OnPrint();
    void OnCloseWindow();
    void OnOneWeek() { ShowDays(7); }
    void OnTwoWeeks() { ShowDays(14); }
    void OnFourWeeks() { ShowDays(28); }
    void OnQuickHints();
    void UpdateOneWeek(fw::CommandUpdate& u) { u.Enable(m_daysShown != 7); }
    void UpdateTwoWeeks(fw::CommandUpdate& u) { u.Enable(m_daysShown != 14); }
    void UpdateFourWeeks(fw::CommandUpdate& u) { u.Enable(m_daysShown != 28); }

    // Draws on the screen (page 0, with font) or a printer page (from 1,
    // the printer's own font).
    void DrawWeek(HDC dc, HFONT font, int page);
    // The start of a print job: the pages of the printout, counted from the
    // store as it is now; the pages drawn next are those pages. Measured on
    // a printer (its font selected, mapped as the page is drawn), entries
    // wider than their column wrap there and take the lines they need;
    // without one each entry counts one line.
    int BeginPrint(HDC printer = nullptr);

    // The printout of the month view's print job: the shown days, as many
    // pages as they fill.
    HWND PrintWindow() const override { return Handle(); }
    std::string PrintDocumentName() const override { return m_caption; }
    UINT PrintPageCount() override { return static_cast<UINT>(BeginPrint()); }
    UINT PrintPagesOn(fw::DC& printer) override;
    void PrintPage(fw::DC& printer, UINT page) override;

    planner::DayNumber FirstDay() const { return m_firstDay; }
    int DaysShown() const { return m_daysShown; }
    int ScrollPosition() const { return m_scrollPos; }
    int LineHeight() const { return m_metrics.lineHeight; }
    const std::string& Caption() const { return m_caption; }
    // The y just below each shown day's last line in the last screen paint.
    int DayBottom(int day) const { return day >= 0 && day < planner::kWeekViewMaxDays ? m_dayBottoms[day] : 0; }
    // The text Copy to Clipboard puts on the clipboard.
    std::string ClipboardText();

protected:
    bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
    void OnMove(int x, int y) override;

private:
    void ShowDays(int days);
    void MoveWeeks(int direction);
    void ScrollTo(int position);
    void SetScrollBar(bool redraw);
    // Measures the font selected in dc.
    void Measure(HDC dc);
    // The font of the screen: the view's own, else the month view's. The
    // window is sized, paged and painted in its lines.
    HFONT ScreenFont() const;
    // What the caption, the menu bar and the borders add to the lines.
    int FrameHeight() const;
    // Shows the week that starts on first, kept within the dates the file
    // keeps.
    void ShowWeek(planner::DayNumber first);
    planner::WeekLayout CurrentLayout();
    void DrawScreen(fw::DC& dc, HFONT font);
    void DrawPage(fw::DC& dc, int page);
    // The size of a printed page in the printer's units: a full page of
    // lines as wide as the window's columns or the heading, whichever is
    // wider. Leaves the printer's metrics measured.
    SIZE PrintContentSize(HDC printer);
    // One day's heading (when asked) and lines [first, first + count); y
    // moves down by the lines drawn.
    void DrawDay(fw::DC& dc, const planner::WeekDay& day, int first, int count, bool heading, int& y);

    planner::DayNumber m_firstDay = 0;
    int m_daysShown = 7;
    int m_scrollPos = 1;
    int m_dayBottoms[planner::kWeekViewMaxDays] = {};
    planner::WeekMetrics m_metrics;
    fw::Font m_font;
    std::string m_caption;
    // The printout being printed, as its job began.
    planner::WeekLayout m_printLayout;
    std::vector<planner::PrintPage> m_printPages;
};

// The one week view, or null while none is open.
ViewWeek* TheWeekView();

// "Quick hints on using the Week View".
class WeekHelpDialog : public ui::LookDialog {
public:
    WeekHelpDialog();

protected:
    bool OnInitDialog() override;
};
