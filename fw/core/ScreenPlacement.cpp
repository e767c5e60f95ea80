#include "fw/core/ScreenPlacement.h"

#include <algorithm>

namespace fw {

namespace {

// The start and length of one side's span cut and moved into [low, high).
void FitSpan(int& start, int& length, int low, int high)
{
    length = std::min(length, high - low);
    if (start + length > high)
        start = high - length;
    if (start < low)
        start = low;
}

}  // namespace

ScreenBox FitOnScreen(ScreenBox box, const ScreenArea& area)
{
    FitSpan(box.x, box.width, area.left, area.right);
    FitSpan(box.y, box.height, area.top, area.bottom);
    return box;
}

bool IsPositionToKeep(bool minimised, bool maximised, ScreenPoint at)
{
    return !minimised && !maximised && at.x > kParkedCoordinate && at.y > kParkedCoordinate;
}

}  // namespace fw
