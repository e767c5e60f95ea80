#include "fw/core/ParseInt.h"

#include <climits>

namespace fw {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Accumulates digits from text[pos...] into a saturated magnitude.
// Returns the number of digits read.
size_t ReadDigits(std::string_view text, size_t pos, uint64_t limit, uint64_t& magnitude,
                  bool& overflow) {
    size_t start = pos;
    magnitude = 0;
    overflow = false;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        unsigned digit = static_cast<unsigned>(text[pos] - '0');
        if (!overflow) {
            if (magnitude > (limit - digit) / 10) {
                overflow = true;
                magnitude = limit;
            } else {
                magnitude = magnitude * 10 + digit;
            }
        }
        ++pos;
    }
    return pos - start;
}

template <typename T>
ParseStatus ParseWhole(std::string_view text, T& value, T minValue, T maxValue) {
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    uint64_t limit = negative ? static_cast<uint64_t>(maxValue) + 1 : static_cast<uint64_t>(maxValue);
    uint64_t magnitude = 0;
    bool overflow = false;
    size_t digits = ReadDigits(text, pos, limit, magnitude, overflow);
    if (digits == 0) return ParseStatus::NotANumber;
    pos += digits;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos != text.size()) return ParseStatus::NotANumber;
    if (overflow) {
        value = negative ? minValue : maxValue;
        return ParseStatus::Overflow;
    }
    value = negative ? static_cast<T>(-static_cast<int64_t>(magnitude - 1) - 1)
                     : static_cast<T>(magnitude);
    if (negative && magnitude == 0) value = 0;
    return ParseStatus::Ok;
}

}  // namespace

ParseStatus ParseInt(std::string_view text, int& value) {
    return ParseWhole<int>(text, value, INT_MIN, INT_MAX);
}

ParseStatus ParseInt64(std::string_view text, int64_t& value) {
    return ParseWhole<int64_t>(text, value, INT64_MIN, INT64_MAX);
}

int ParseLeadingIntSaturating(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    uint64_t limit = negative ? static_cast<uint64_t>(INT_MAX) + 1 : static_cast<uint64_t>(INT_MAX);
    uint64_t magnitude = 0;
    bool overflow = false;
    if (ReadDigits(text, pos, limit, magnitude, overflow) == 0) return 0;
    if (negative) return magnitude == 0 ? 0 : static_cast<int>(-static_cast<int64_t>(magnitude));
    return static_cast<int>(magnitude);
}

}  // namespace fw
