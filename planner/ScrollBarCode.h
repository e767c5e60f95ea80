// The scroll bar's request (WM_VSCROLL's SB_* code) as a planner window
// reads it.
#pragma once

#include <windows.h>

#include "planner/layout/ScrollCode.h"

namespace planner {

inline ScrollCode ScrollCodeOf(UINT scrollBarCode)
{
    switch (scrollBarCode) {
    case SB_LINEUP:
        return ScrollCode::LineUp;
    case SB_LINEDOWN:
        return ScrollCode::LineDown;
    case SB_PAGEUP:
        return ScrollCode::PageUp;
    case SB_PAGEDOWN:
        return ScrollCode::PageDown;
    case SB_THUMBPOSITION:
        return ScrollCode::ThumbPosition;
    default:
        return ScrollCode::Other;
    }
}

}  // namespace planner
