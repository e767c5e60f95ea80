// White space and trimming, as the store and the notes remove it from both
// ends of a text.
#pragma once

#include <string>
#include <string_view>

namespace fw {

// Blank, tab, CR, LF, vertical tab and form feed.
bool IsWhiteSpace(char c);

// text without the white space at either end.
std::string Trimmed(std::string_view text);

}  // namespace fw
