// Where the day summary stands: beside its anchor (a day cell, the main
// window), wholly on the screen's work area.
#pragma once

#include "fw/core/ScreenPlacement.h"

namespace daysummary {

struct SummaryPlace {
    int left = 0;
    int top = 0;
    // False when the summary at this size passes an edge of the area: the
    // caller shrinks its font and asks again.
    bool fits = false;
};

// The place of a summary whose widest line is textWidth pixels (the window
// is 3 pixels wider) and whose lines are height pixels high, beside anchor,
// in screen pixels: left of the anchor, else right of it when the anchor
// lies left of the area's last fifth; level with the anchor's top, or
// centred on an anchor taller than itself; at the lower right corner when
// the anchor lies beyond the area's right edge (the main window parked off
// the screen).
SummaryPlace PlaceSummary(const fw::ScreenArea& anchor, int textWidth, int height, const fw::ScreenArea& area);

}  // namespace daysummary
