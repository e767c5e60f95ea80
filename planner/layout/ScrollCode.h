// What a scroll request asks of a planner window, from its scroll bar or its
// keys: the day planner and the week view read both into this one code.
#pragma once

namespace planner {

enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbPosition, Other };

}  // namespace planner
