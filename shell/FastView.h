// The day summary: a small borderless top-most window beside an anchor
// rectangle that lists one date's entries (header, an optional notes hint,
// one line per entry in the entry's colour). At most one exists; it is
// rebuilt for every date it shows and shrinks its font until it fits the
// screen.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "fw/win/Gdi.h"
#include "fw/win/Window.h"

namespace store {
class An_Appointment;
}

class FastView : public fw::Window {
public:
    FastView();
    ~FastView() override;

    // The lines of a date: the header, the notes hint when the date has a
    // notes file, then every entry of the date in the order of the sorted
    // store, entries with equal times included.
    void FillLines(const store::An_Appointment* first, int year, int month, int day);
    // Measures the lines in the summary font (shrunk to 0.9 when asked);
    // sets DaySummaryWidth and DaySummaryLineHeight.
    void MeasureLines(HDC dc, bool shrink);
    // Places the summary beside anchor; false when it does not fit.
    bool ComputePosition(HDC dc, const RECT& anchor);

    SIZE m_lastExtent{0, 0};
    std::vector<std::string> m_lines;
    std::vector<COLORREF> m_colors;  // element i colours line i (i >= 1)
    int m_plannerBackground = 0;
    fw::Icon m_icon;  // the small icon

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnActivate(UINT state, HWND other, bool minimized) override;
};

extern FastView* TheDaySummary;
extern fw::Font* DaySummaryFont;
extern int DaySummaryLineHeight;
extern int DaySummaryWidth;
extern int DaySummaryLeft;
extern int DaySummaryTop;

// Builds and shows the summary of a date; first is the date's first entry
// (or null). Callers hide any previous summary first.
void ShowDaySummary(const store::An_Appointment* first, int year, int month, int day,
                    const RECT& anchor, int plannerBackground);
// Removes the summary and its font, and forgets the date last shown, so
// that the next hover on that date shows it again; harmless when none is
// shown.
void HideDaySummary();
// How long the start-up summary stays, in milliseconds.
int DaySummaryDisplayTime();
