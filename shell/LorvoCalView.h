// The month calendar: the whole client area of the main window. A grid of
// 7 x 8 equal cells ("<<", title, ">>"; weekday names; up to six rows of
// days), today inverted, marked days in the "Has Appointment" colour, the
// clock in the bottom-right corner. Hovering a day shows its summary, a click
// opens its day planner, a right click its week.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "fw/core/LocalTime.h"
#include "fw/win/Frame.h"
#include "fw/win/Gdi.h"
#include "fw/win/PrintJob.h"
#include "fw/win/RuntimeClass.h"
#include "planner/DayPlannerList.h"

namespace planner {
class PlannerHost;
class PrintRequester;
}  // namespace planner
namespace store {
class An_Appointment;
}

// A cell frame drawn raised or pressed.
struct CellFrame {
    int x, y, width, height;  // width = height = 0: none
    bool Empty() const { return width == 0 && height == 0; }
};

class CLorvoCalView : public fw::View, public fw::Printable {
public:
    FW_DECLARE_RUNTIME_CLASS(CLorvoCalView)

public:
    // Loads the store at start-up (falling back to the old text file) and
    // builds the month font from the settings.
    CLorvoCalView();
    ~CLorvoCalView() override;

    // --- drawing
    // Draws the whole month at once through the view's own window DC.
    virtual void DrawMonth();
    // The day cells of one month from (x0, y0); fills DayCellRects.
    void DrawMonthDays(fw::DC& dc, int w, int h, int x0, int y0, int year, int month);
    // Rebuilds the italic weekday font and the heavier title font from the
    // month font.
    void CreateDerivedFonts();
    // Posts a repaint when the view shows that month.
    void RefreshIfShowing(int year, int month);
    // Asks for a repaint of the whole view (the clock timer uses it).
    void RequestRepaint();

    // --- navigation (each redraws at once)
    void NextMonth();
    void PreviousMonth();
    void ShowThisMonth();
    void NextYear();
    void PreviousYear();

    // --- what the month view opens
    // Opens or brings forward the day planner of a date; true when the
    // oldest open planner was closed to make room.
    bool OpenDayPlanner(int year, int month, int day);
    void OpenTodaysDayPlanner();
    // The open day planners: the planner windows are this view's, so the
    // list starts empty with the view and closes them when it goes.
    planner::DayPlannerList& DayPlanners() { return m_dayPlanners; }
    void OpenToDoList();
    // Shows the day summary of a date beside anchor (screen coordinates)
    // unless that day and month are already shown; flag chooses the
    // planner background.
    void ShowDaySummaryAt(int year, int month, int day, const RECT& anchor, int flag);
    // Re-shows today's summary while the summary mode is on.
    void RefreshDaySummary();
    void OnSummary();
    void OnSelectBackground();

    // --- printing: the only way the planner windows print. Each records
    // the window, disables it, and runs the print job, whose pages that
    // window draws; it returns when the job has ended or its dialog was
    // cancelled, with the window enabled again and no request recorded.
    // A request while a job runs is refused.
    void PrintDayPlanner(planner::PrintRequester& planner);
    void PrintToDoList(planner::PrintRequester& toDo);
    void PrintWeekView(planner::PrintRequester& week);
    void PrintYearView(planner::PrintRequester& year);
    // A window that goes is forgotten by the job that runs for it.
    void ForgetPrintRequester(const planner::PrintRequester& window);
    bool PrintRequestRecorded() const { return FirstPrintRequester() != nullptr; }

    // The print job's overrides: the page count, the pages, the clean-up.
    bool OnPreparePrinting(fw::PrintInfo& info) override;
    void OnBeginPrinting(fw::DC& dc, fw::PrintInfo& info) override;
    void OnPrint(fw::DC& dc, fw::PrintInfo& info) override;
    void OnEndPrinting(fw::DC& dc, fw::PrintInfo& info) override;

    // --- fonts
    // The font chooser, initialised from font (or all zero when null). On OK
    // out holds the chosen LOGFONT and a new font is returned; the caller
    // replaces (and so releases) its old font with it. Null on Cancel.
    static std::unique_ptr<fw::Font> PickFont(const fw::Font* font, LOGFONTA& out);
    // The "Font" command: a new month font, saved in the settings, and the
    // main window laid out for it.
    void ChangeMonthFont();

    // The font of the weekday row and of the title; the month font itself
    // when the derived one could not be created.
    HFONT WeekdayFont() const;
    HFONT TitleFont() const;
    // The month font; the day summary, the pop-up, the planner windows and
    // the printouts copy its LOGFONT or draw with it.
    fw::Font* MonthFontObject() const { return m_monthFont.get(); }
    HFONT MonthFontHandle() const;

    // --- geometry
    // Measures "Wd" in font (selected into dc, where it stays) and sets the
    // cell size.
    void ComputeCellSize(HDC dc, HFONT font);
    // The view's size for its font: 7 x 8 cells.
    void GetMonthViewSize(HDC dc, int* width, int* height);
    // The next ShowDaySummaryAt shows its date even when it is the last shown.
    void ResetDaySummaryDate();

    // The view's own commands: Today, To Do List, Background, Summary.
    bool OnCmdMsg(UINT id, fw::CommandUpdate* update) override;

    // The month shown, 1..12, and its year: 1970..2036, or today's year
    // from This Month on a clock past 2036.
    int ShownMonth() const { return m_month; }
    int ShownYear() const { return MonthViewYear; }
    // Shows a month, its year kept within the years shown, and redraws at
    // once.
    void ShowMonth(int year, int month);
    // The next count size events leave the month font as it is.
    void SkipSizeEvents(int count) { m_sizeEventsToSkip = count; }
    int SizeEventsToSkip() const { return m_sizeEventsToSkip; }
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    // The grid as last drawn, in client pixels; a day past the month's end
    // has an empty cell.
    const RECT& PrevButtonArea() const { return PrevButtonRect; }
    const RECT& NextButtonArea() const { return NextButtonRect; }
    const RECT& TitleArea() const { return TitleHitRect; }
    const RECT& DayCell(int day) const { return DayCellRects[day >= 1 && day <= 31 ? day : 0]; }
    const CellFrame& HotFrame() const { return HotCellFrame; }
    // The day whose summary shows (see SummaryShownDay).
    int SummaryDay() const { return SummaryShownDay; }

protected:
    int OnCreate(CREATESTRUCTA* cs) override;
    void OnDestroy() override;
    void OnPaint() override;
    void OnSize(UINT type, int width, int height) override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnRButtonDown(UINT flags, POINT pt) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;

private:
    // The print job for the window that asked (LorvoCalViewPrint.cpp).
    void RunPrintRequest(planner::PrintRequester*& slot, planner::PrintRequester& window);
    planner::PrintRequester* FirstPrintRequester() const;
    void EndPrintRequest();
    void SetMonthFont(std::unique_ptr<fw::Font> font);
    void PaintMonth(fw::DC& dc);
    void DrawCell(fw::DC& dc, const char* text, int x, int y, int w, int h, bool framed, bool today, bool marked);
    void DrawHotFrame(bool exchanged);
    void RescaleFontForWidth(int width);
    void HideSummaryCommand();
    // What the planner windows ask of the month view goes to this view
    // while it exists.
    void InstallPlannerHost();
    void RemovePlannerHost();

    int m_month = 1;
    // Size events still to be ignored: those of the main window's creation,
    // of a font change and of the re-layout that a rescale starts.
    int m_sizeEventsToSkip = 5;
    int m_summaryMode = 0;
    int m_headerHeight = 0;
    int m_cellWidth = 0;
    int m_cellHeight = 0;

    // The year shown (see ShownYear).
    int MonthViewYear = 1970;
    // The grid as last drawn, in client pixels.
    RECT PrevButtonRect{};
    RECT NextButtonRect{};
    RECT TitleHitRect{};
    RECT DayCellRects[32]{};  // by day of month; 0 unused

    // Hover and click state.
    CellFrame HotCellFrame{0, 0, 0, 0};
    int LastHoverDay = -1;      // -1 at start, 32 when over no day
    int SummaryShownMonth = 0;  // 0 at start, -1 after a reset
    int SummaryShownDay = 0;    // today at start, 0 after leaving, -1 after a reset

    std::unique_ptr<fw::Font> m_monthFont;
    // A derived font owns its font only when it could be created; otherwise
    // it stands for the month font and releases nothing.
    std::unique_ptr<fw::Font> m_weekdayFont;
    std::unique_ptr<fw::Font> m_titleFont;
    planner::DayPlannerList m_dayPlanners;
    std::unique_ptr<planner::PlannerHost> m_plannerHost;

    // The window whose print job runs, one pointer per kind of window; at
    // most one is set, and only while its job runs.
    planner::PrintRequester* PrintPlannerRequester = nullptr;
    planner::PrintRequester* PrintToDoRequester = nullptr;
    planner::PrintRequester* PrintWeekRequester = nullptr;
    planner::PrintRequester* PrintYearRequester = nullptr;
    bool m_printJobRuns = false;
};

// The one month view, from its construction to its destruction; null
// before and after.
CLorvoCalView* TheMonthView();
// The month view's font; null without a month view.
fw::Font* MonthViewFontObject();

// Two questions, then all entries of the year are erased; Cancel at either
// question erases nothing. True when the year was erased.
bool ConfirmEraseYear(int year);

// --- shared by the month view's and the day summary's sources

// The month font of the settings, or the built-in Palatino when none is set.
LOGFONTA MonthFontFromSettings();
void SaveMonthFontInSettings(const LOGFONTA& lf);
// The LOGFONT of a font (zeroes for none).
LOGFONTA FontDescription(HFONT font);
// The current local time; false when the clock lies outside what the
// program's time type holds.
bool LocalNow(fw::LocalTime& now);

// The month view's calls into its neighbours: the store, the main frame,
// the planner windows, sounds and the background chooser. Each is one small
// function, so the view reads the same whichever of them exist yet.
namespace monthlinks {

// One entry line of the day summary, its colour already made readable.
struct EntryLine {
    int hour = 0;
    int minute = 0;
    std::string text;
    COLORREF colour = 0;
};

// --- the store
void SortStore();
// marked[d] for every day d of the month with an entry that is highlighted;
// one pass over the store.
void MarkHighlightedDays(int year, int month, bool (&marked)[32]);
const store::An_Appointment* FirstEntryOnDate(int year, int month, int day);
// The date of an entry.
void EntryDate(const store::An_Appointment& entry, int& year, int& month, int& day);
// Every entry of first's date from first on, by position in the sorted
// store; each entry's colour passes the contrast rule on the month view's
// background first (which may change the stored colour).
std::vector<EntryLine> EntryLinesFrom(const store::An_Appointment& first);

// --- the other windows
bool NotesFileExists(int year, int month, int day);
void PlayClickSound();
void OpenYearView();
void OpenWeekView(int year, int month, int day);
void LayoutMainWindow();
HBITMAP SelectMonthBackground(HBITMAP current);

}  // namespace monthlinks
