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
    // Measures the lines in the summary font (the month font at first,
    // shrunk to 0.9 when asked); sets DaySummaryWidth and
    // DaySummaryLineHeight.
    void MeasureLines(HDC dc, bool shrink);
    // Places the summary beside anchor, on the work area of the anchor's
    // monitor; false when it does not fit there at this size.
    bool ComputePosition(const RECT& anchor);

    SIZE m_lastExtent{0, 0};
    std::vector<std::string> m_lines;
    std::vector<COLORREF> m_colors;  // element i colours line i (i >= 1)
    int m_plannerBackground = 0;
    fw::Icon m_icon;  // the small icon

    // The font of the last measuring, and what it measured.
    std::unique_ptr<fw::Font> DaySummaryFont;
    int DaySummaryLineHeight = 0;
    int DaySummaryWidth = 0;
    // Where ComputePosition placed the summary, in screen pixels.
    int DaySummaryLeft = 0;
    int DaySummaryTop = 0;

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnActivate(UINT state, HWND other, bool minimized) override;
};

// The summary shown; null when none is.
FastView* TheDaySummary();

// Builds and shows the summary of a date; first is the date's first entry
// (or null). Callers hide any previous summary first.
void ShowDaySummary(const store::An_Appointment* first, int year, int month, int day, const RECT& anchor,
                    int plannerBackground);
// Removes the summary and its font, and forgets the date last shown, so
// that the next hover on that date shows it again; harmless when none is
// shown.
void HideDaySummary();
// How long the start-up summary stays, in milliseconds.
int DaySummaryDisplayTime();
