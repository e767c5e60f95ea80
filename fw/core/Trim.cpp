/*
 * Trimmed narrows a view from both ends past IsWhiteSpace characters and copies what remains;
 * empty or all-blank text gives an empty string.
 */
#include "fw/core/Trim.h"

namespace fw {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string Trimmed(std::string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && IsWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

}  // namespace fw
