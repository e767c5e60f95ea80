#include "fw/core/Format.h"

#include <cstdio>

namespace fw {

std::string FormatV(const char* format, va_list args)
{
    // Most texts are short: one pass into a buffer on the stack, and a
    // second pass only for a text that does not fit.
    char small[256];
    va_list probe;
    va_copy(probe, args);
    int needed = std::vsnprintf(small, sizeof small, format, probe);
    va_end(probe);
    if (needed <= 0)
        return std::string();
    if (static_cast<size_t>(needed) < sizeof small)
        return std::string(small, static_cast<size_t>(needed));
    std::string text(static_cast<size_t>(needed), '\0');
    std::vsnprintf(&text[0], text.size() + 1, format, args);
    return text;
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = FormatV(format, args);
    va_end(args);
    return result;
}

std::string SubstituteArgs(const std::string& pattern, const std::string& first, const std::string& second)
{
    std::string out;
    out.reserve(pattern.size() + first.size() + second.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            out += pattern[i + 1] == '1' ? first : second;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace fw
