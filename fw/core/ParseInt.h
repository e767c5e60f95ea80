// Integer parsing of our own: the controls' and the C library's parsers
// either wrap silently or accept trailing junk.
#pragma once

#include <cstdint>
#include <string_view>

namespace fw {

enum class ParseStatus { Ok, NotANumber, Overflow };

// Whole-text parse: optional blanks, an optional sign, at least one digit,
// optional blanks; nothing else. On Overflow `value` holds the saturated
// limit; on NotANumber it is left unchanged.
ParseStatus ParseInt(std::string_view text, int& value);

// atoi-like: leading blanks, optional sign, the digits that follow; stops at
// the first other character. Never overflows: saturates at INT_MIN/INT_MAX.
// Text without digits gives 0.
int ParseLeadingIntSaturating(std::string_view text);

}  // namespace fw
