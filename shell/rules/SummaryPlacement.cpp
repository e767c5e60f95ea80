/*
 * Computes the summary window's top-left corner beside an anchor rectangle, pulls it inside the
 * work area, and reports whether it fits at this size.
 */
#include "shell/rules/SummaryPlacement.h"

namespace daysummary {

SummaryPlace PlaceSummary(const fw::ScreenArea& r, int textWidth, int h, const fw::ScreenArea& area)
{
    const int width = textWidth + 3;
    const int areaWidth = area.right - area.left;
    SummaryPlace p;
    p.left = r.left - width;
    // Example: an anchor at left 100 with 200-pixel text (width 203) gives left -103. If the
    // anchor's right edge lies before the area's last fifth, the summary moves to the anchor's
    // right.
    if (p.left < area.left && r.right < area.right - areaWidth / 5)
        p.left = r.right;
    p.top = r.top;
    if (r.top + h > area.bottom)
        p.top = area.bottom - h - 5;
    if (h < r.bottom - r.top) {
        p.top = (r.bottom - r.top) / 2 + r.top - h / 2;
        // An anchor that reaches below the area must not take the summary
        // with it.
        if (p.top + h > area.bottom)
            p.top = area.bottom - h;
    }
    if (r.left > area.right + 1) {
        p.left = area.right - textWidth - 8;
        p.top = area.bottom - h - 5;
    }
    if (p.top < area.top)
        p.top = area.top;
    p.fits = p.left >= area.left && p.left + width <= area.right && h <= area.bottom - area.top;
    return p;
}

}  // namespace daysummary
