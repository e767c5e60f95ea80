// printf-style formatting into std::string and the "%1"/"%2" substitution
// used by the framework's own messages.
#pragma once

#include <cstdarg>
#include <string>

namespace fw {

#if defined(__GNUC__)
#define FW_PRINTF(a, b) __attribute__((format(printf, a, b)))
#else
#define FW_PRINTF(a, b)
#endif

std::string Format(const char* format, ...) FW_PRINTF(1, 2);
std::string FormatV(const char* format, va_list args);

// Replaces every "%1" with first and every "%2" with second; any other
// character, "%" included, is copied as it is.
std::string SubstituteArgs(const std::string& pattern, const std::string& first,
                           const std::string& second = std::string());

}  // namespace fw
