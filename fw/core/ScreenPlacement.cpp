#include "fw/core/ScreenPlacement.h"

namespace fw {

namespace {

int FitSpan(int start, int length, int low, int high)
{
    if (start + length > high)
        start = high - length;
    if (start < low)
        start = low;
    return start;
}

}  // namespace

ScreenPoint FitOnScreen(ScreenPoint at, int width, int height, const ScreenArea& area)
{
    return ScreenPoint{FitSpan(at.x, width, area.left, area.right), FitSpan(at.y, height, area.top, area.bottom)};
}

bool IsPositionToKeep(bool minimised, bool maximised, ScreenPoint at)
{
    return !minimised && !maximised && at.x > kParkedCoordinate && at.y > kParkedCoordinate;
}

}  // namespace fw
